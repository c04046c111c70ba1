// The project file "*.pkd" as the project window opens it: the input is the file, opened over the
// optimization manager and a database of its own, then told that a whole project arrived. A file
// that opens is saved; the saved file must open again and save to the same bytes, and a second open
// of the input in the same session must save to them too.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "commands/CmdHistory.h"
#include "commands/DefaultUpdateInfo.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "materials/CMaterials.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/core/CException.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
// What the project window sends once a project has opened.
constexpr uint64_t OpenedExtraFlags = 1;

// The document reads preferences (units, defaults) while it reads parts.
void Prefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens the file in a document of the session and saves it; false when it does not open.
bool OpenAndSave(const std::filesystem::path& from, const std::filesystem::path& to)
{
    ProjectServices services;
    services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    CPKRDoc doc(std::move(services));
    if (doc.Open(CString(from.wstring())).failed)
        return false;
    {
        const auto scope = GetCmdHistory().BeginNotifyScope(HintFlags::WholeProject, OpenedExtraFlags,
                                                            std::make_shared<DefaultUpdateInfo>());
    }
    if (!doc.Save(CString(to.wstring())))
        FuzzFail("a project that opened could not be saved");
    return true;
}

// The session's raw-materials database, new for every input, so that one input does not change
// what the next one finds. The program's database takes over the object.
struct SessionDatabase
{
    SessionDatabase() { SetMaterialsDatabase(new CMaterials(false)); }
    ~SessionDatabase() { SetMaterialsDatabase(nullptr); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the program installs at start-up.
    InstallOptimizationHooks();
    Prefs();
    const auto input = FuzzFolder() / "input.pkd";
    const auto saved = FuzzFolder() / "saved.pkd";
    const auto again = FuzzFolder() / "again.pkd";
    WriteFuzzFile(input, std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        const SessionDatabase session;
        if (!OpenAndSave(input, saved))
            return 0;
        const std::string first = FileBytes(saved);
        if (!OpenAndSave(saved, again))
            FuzzFail("a project saved from one that opened does not open");
        if (FileBytes(again) != first)
            FuzzFail("opening and saving the saved project changed it");
        if (!OpenAndSave(input, again))
            FuzzFail("a project that opened does not open a second time");
        if (FileBytes(again) != first)
            FuzzFail("a second open of the project in the session differs from the first");
    }
    catch (const CArchiveException&)
    {
        // The specified failure of a damaged file.
    }
    catch (const CFileException&)
    {
    }
    return 0;
}
