// A project file of document versions 4 to 7 as the document opens it, with the readers of older
// files installed: the input is the file. A file that opens is saved in the current form and
// opened again, which must give the same parts and materials.
#include "FuzzFiles.h"
#include "FuzzInput.h"
#include "ProjectDescription.h"

#include "document/CPKRDoc.h"
#include "legacy/LegacyReaders.h"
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup();
    const auto input = FuzzFolder() / "legacy.pkd";
    const auto saved = FuzzFolder() / "saved.pkd";
    WriteFuzzFile(input, std::string(reinterpret_cast<const char*>(data), size));
    CPKRDoc doc(true);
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
            FuzzFail("an older project that opened could not be saved");
        CPKRDoc again(true);
        if (again.Open(CString(saved.wstring())).failed)
            FuzzFail("a project saved from an older one does not open");
        if (DescribeProject(again) != DescribeProject(doc))
            FuzzFail("saving an older project changed it");
    }
    catch (const CException&)
    {
        FuzzFail("a project saved from an older project failed to save or open");
    }
    return 0;
}
