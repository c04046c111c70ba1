// A locked project file of document versions 4 to 7, opened with the optimization manager so that
// its stored pick lists and layouts are converted: the input is the file. A file that opens is saved
// in the current form and opened again, which must give the same diagrams.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "document/CPKRDoc.h"
#include "legacy/LegacyReaders.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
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

int SheetCount(CPKRDoc& doc)
{
    int count = 0;
    for (bool dimLumber : {false, true})
        for (const auto& results : GetBOMOptMgr(doc.GetOptMgr())->GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
                count += stack->GetCount();
    return count;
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
    try
    {
        CPKRDoc doc(WithManager());
        if (doc.Open(CString(input.wstring())).failed)
            return 0;
        if (!doc.Save(CString(saved.wstring())))
            FuzzFail("an older locked project that opened could not be saved");
        CPKRDoc again(WithManager());
        if (again.Open(CString(saved.wstring())).failed)
            FuzzFail("a project saved from an older locked one does not open");
        if (SheetCount(again) != SheetCount(doc))
            FuzzFail("saving an older locked project changed its diagrams");
    }
    catch (const CArchiveException&)
    {
    }
    catch (const CFileException&)
    {
    }
    return 0;
}
