// The project settings body of project files older than document version 8. The first byte picks
// a detached or an attached record and the object schema the file stored; the rest is the body.
// No database is open, so an attached record makes its materials itself.
#include "FuzzInput.h"

#include "document/ProjSettings.h"
#include "foundation/RealArchive.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr UINT OldestReadSchema = 0x80000007;

void Setup()
{
    // Set once; the preferences own the object. The old optimization settings are a stand-in of
    // one int, so that the bodies that hold them read on.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        ProjSettings::SetLegacyOptionsReader([](ArchiveWrapper& ar) {
            OptimizationOptions options;
            ar.ReadInt(options.primaryObjective);
            return options;
        });
        return true;
    }();
    (void)set;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Setup();
    FuzzInput input(data, size);
    const int pick = input.Byte();
    const bool detached = (pick & 1) != 0;
    const UINT schema = (pick & 2) != 0 ? OldestReadSchema - 1 : OldestReadSchema;
    std::vector<BYTE> bytes = input.Rest();
    try
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SetFilePath(L"/fuzz/settings.pkd");
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(schema);
        RealArchive wrapper(ar);
        ProjSettings settings(detached);
        settings.SerializeLegacy(wrapper);
        if (!detached && (!settings.GetPrimaryMaterial() || !settings.GetSecondaryMaterial()))
            FuzzFail("a legacy body that read left a material empty");
    }
    catch (const CArchiveException&)
    {
        // The specified failure of a damaged body.
    }
    return 0;
}
