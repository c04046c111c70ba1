// A locked project file of document versions 4 to 7, opened with the optimization manager so that
// its stored pick lists and layouts are converted: the input is the file. A file that opens is saved
// in the current form and opened again, which must give the same parts, materials, diagrams and pins.
#include "FuzzFiles.h"
#include "FuzzInput.h"
#include "ProjectDescription.h"

#include "document/CPKRDoc.h"
#include "legacy/LegacyReaders.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/core/CException.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <string>

namespace
{
void Setup()
{
    // Set once; the preferences own the object, the readers live as long as the process.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        static legacy::LegacyReaders readers;
        return true;
    }();
    (void)set;
}

ProjectServices WithManager()
{
    ProjectServices services;
    services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    return services;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the program installs at start-up.
    InstallOptimizationHooks();
    Setup();
    const auto input = FuzzFolder() / "locked.pkd";
    const auto saved = FuzzFolder() / "saved.pkd";
    WriteFuzzFile(input, std::string(reinterpret_cast<const char*>(data), size));
    CPKRDoc doc(WithManager());
    try
    {
        if (doc.Open(CString(input.wstring())).failed)
            return 0;
    }
    catch (const CArchiveException&)
    {
        // The specified failure of a damaged file.
        return 0;
    }
    catch (const CFileException&)
    {
        return 0;
    }
    // What opened must save and open again, the same, without an error of any kind.
    try
    {
        if (!doc.Save(CString(saved.wstring())))
            FuzzFail("an older locked project that opened could not be saved");
        CPKRDoc again(WithManager());
        if (again.Open(CString(saved.wstring())).failed)
            FuzzFail("a project saved from an older locked one does not open");
        if (DescribeProject(again) != DescribeProject(doc))
            FuzzFail("saving an older locked project changed it");
    }
    catch (const CException&)
    {
        FuzzFail("a project saved from an older locked project failed to save or open");
    }
    return 0;
}
