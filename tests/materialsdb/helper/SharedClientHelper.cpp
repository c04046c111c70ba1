// Runs the shared master client of one PC in a process of its own:
//   checkout <settings file> <local folder>     waits until its standard input closes, then
//                                               checks out; the exit code is the result
//   checkin-loop <settings file> <local folder> checks out, changes and checks in the local
//                                               database over and over until it is killed
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/TextEncoding.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kUsage = 100;
constexpr int kFailed = 101;
constexpr int kLaborPerRound = 200;
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return kUsage;
    const std::string mode = argv[1];
    SharedSettingsFile::GetInstance().SetPath(FromUtf8(argv[2]));
    SharedSettingsFile::GetInstance().Load();
    auto* database = new CMaterials(false);
    database->SetFolder(FromUtf8(argv[3]));
    SetMaterialsDatabase(database);
    int result = kFailed;
    if (mode == "checkout")
    {
        SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
        char gate = 0;
        while (::read(STDIN_FILENO, &gate, 1) > 0)
        {
        }
        result = client.CheckOutMaster();
    }
    else if (mode == "checkin-loop")
    {
        SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
        for (int round = 0;; ++round)
        {
            if (client.CheckOutMaster() != 0)
                break;
            // Each round's file is larger than the last, so a half-copied master cannot pass
            // for a whole one.
            for (int i = 0; i < kLaborPerRound; ++i)
                database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(
                    FromUtf8("Labor " + std::to_string(round) + "-" + std::to_string(i))));
            database->SetDirty(true);
            if (client.CheckInMaster() != 0)
                break;
        }
    }
    SharedMaterialsMgr::DestroyInstance();
    SetMaterialsDatabase(nullptr);
    return result;
}
