// One PC of the shop with the Raw Materials tab's view manager, in a process of its own. Every
// message the program would show is written to standard output, one line each, and answered OK.
//   hold <settings> <folder> <labor> <rate>  checks out through the edit check, gives the labor rate
//                                           the amount, stores, writes "ready", waits until its
//                                           standard input closes, then checks in (exit 0 when in)
//   edit <settings> <folder>                asks to edit: exit 0 allowed, 1 refused
//   latest <settings> <folder> <labor>      gets the latest revisions and writes the labor's rate
#include "commands/CmdHistory.h"
#include "materials/CLaborMaterial.h"
#include "materials/CMaterials.h"
#include "materials/LaborCommands.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "materials_window/IMaterialsViewHost.h"
#include "materials_window/MaterialsViewMgr.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kUsage = 100;
constexpr int kRefused = 1;
constexpr int kCheckInFailed = 3;
constexpr int kNoLabor = 4;

class PrintingPrompts : public IPromptProvider
{
public:
    int MessageBox(const PromptRequest& request) override
    {
        CString text = request.text;
        text.Replace(L"\n", L" ");
        std::printf("message: %s\n", ToUtf8(text).c_str());
        std::fflush(stdout);
        return (request.type & MB_YESNO) ? IDYES : IDOK;
    }
};

class AcceptingSharedPrompts : public ISharedFilePrompts
{
public:
    CheckoutPromptAnswer AskCheckoutRequired() override { return {true, false}; }
    bool ShowNetworkStatus(const NetworkStatusPromptTexts&) override { return false; }
    int AskOfflineReintegration() override { return 2; }
};

class QuietHost : public IMaterialsViewHost
{
public:
    void CommitPendingEdits() override {}
    void RefreshView() override {}
    void PostViewRefresh() override {}
    bool CloseProjectWithPrompt() override { return true; }
    void SyncProjectMaterials() override {}
    void ShowSharedStateImages(int) override {}
};

std::shared_ptr<CLaborMaterial> FindLabor(MaterialsBase& db, const CString& name)
{
    for (const auto& labor : db.GetLaborList())
        if (labor->GetName() == name)
            return labor;
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return kUsage;
    const std::string mode = argv[1];
    SharedSettingsFile::GetInstance().SetPath(FromUtf8(argv[2]));
    SharedSettingsFile::GetInstance().Load();
    auto* database = new CMaterials(false);
    database->SetFolder(FromUtf8(argv[3]));
    SetMaterialsDatabase(database);
    if (!database->Load(false, false, false))
        return kUsage;
    CreateCmdHistory(nullptr);
    PrintingPrompts prompts;
    CPromptProviderScope scope(&prompts);
    QuietHost host;
    AcceptingSharedPrompts sharedPrompts;
    MaterialsViewMgr view(host, sharedPrompts);
    int result = 0;
    if (mode == "hold" && argc == 6)
    {
        const auto labor = FindLabor(*database, FromUtf8(argv[4]));
        if (!labor)
            return kNoLabor;
        if (!view.EnsureEditable())
            result = kRefused;
        else
        {
            auto copy = std::shared_ptr<CLaborMaterial>(labor->Clone());
            copy->SetUnitCost(CMoney(std::atof(argv[5])));
            GetCmdHistory().Execute(CreateLaborEditCmd(labor, copy));
            database->Store();
            std::printf("ready\n");
            std::fflush(stdout);
            char gate = 0;
            while (::read(STDIN_FILENO, &gate, 1) > 0)
            {
            }
            result = view.CheckInWithMessages() ? 0 : kCheckInFailed;
        }
    }
    else if (mode == "edit")
    {
        result = view.EnsureEditable() ? 0 : kRefused;
        if (result == 0 && SharedMaterialsMgr::GetInstance().GetState() == SharedState::CheckedOutToMe)
            view.CheckInWithMessages();
    }
    else if (mode == "latest" && argc == 5)
    {
        SharedMaterialsMgr::GetInstance().SetState(SharedState::NotCurrent);
        view.FetchLatestWithMessages();
        const auto labor = FindLabor(*database, FromUtf8(argv[4]));
        if (!labor)
            return kNoLabor;
        std::printf("rate: %.2f\n", labor->GetUnitCost().GetAmount());
    }
    else
    {
        result = kUsage;
    }
    SharedMaterialsMgr::DestroyInstance();
    CreateCmdHistory(nullptr);
    SetMaterialsDatabase(nullptr);
    return result;
}
