// A raw-materials database file of the older forms (schema words 0x80000004 to 0x8000000A, or
// versions 0 to 2), with the readers of older files installed: the input is the file. A file that
// reads is written in the current form and read again.
#include "MaterialsRoundTrip.h"

#include "legacy/LegacyReaders.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>

namespace
{
void Setup()
{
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
    CheckMaterialsRoundTrip(data, size, "a database written from an older one does not read");
    return 0;
}
