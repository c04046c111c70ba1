// The raw-materials database file "Matls.pkm" (and the reduced "Matls.pkme", which the same reader
// takes by its version): the input is the file. A file that reads is written back and read again.
#include "MaterialsRoundTrip.h"

#include "tests/common/FoundationTestSupport.h"

#include <cstdint>

namespace
{
// Reading unit names and defaults consults the preferences.
void UsePrefs()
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
    UsePrefs();
    CheckMaterialsRoundTrip(data, size, "a database written from one that read does not read");
    return 0;
}
