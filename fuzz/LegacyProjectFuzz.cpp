// A project file of document versions 4 to 7 as the document opens it, with the readers of older
// files installed: the input is the file. A file that opens is saved in the current form and
// opened again, which must succeed.
#include "FuzzFiles.h"
#include "FuzzInput.h"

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
    try
    {
        CPKRDoc doc(true);
        if (doc.Open(CString(input.wstring())).failed)
            return 0;
        if (!doc.Save(CString(saved.wstring())))
            FuzzFail("an older project that opened could not be saved");
        CPKRDoc again(true);
        if (again.Open(CString(saved.wstring())).failed)
            FuzzFail("a project saved from an older one does not open");
        if (again.GetMilledParts().GetCount() != doc.GetMilledParts().GetCount())
            FuzzFail("saving an older project lost milled parts");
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
