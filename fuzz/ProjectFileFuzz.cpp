// The project file "*.pkd" as the document opens it: the input is the file. A file that opens is
// saved and opened again, which must succeed.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "document/CPKRDoc.h"
#include "platform/core/CException.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <string>

namespace
{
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Prefs();
    const auto input = FuzzFolder() / "input.pkd";
    const auto saved = FuzzFolder() / "saved.pkd";
    WriteFuzzFile(input, std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        CPKRDoc doc(true);
        if (doc.Open(CString(input.wstring())).failed)
            return 0;
        if (!doc.Save(CString(saved.wstring())))
            FuzzFail("a project that opened could not be saved");
        CPKRDoc again(true);
        if (again.Open(CString(saved.wstring())).failed)
            FuzzFail("a project saved from one that opened does not open");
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
