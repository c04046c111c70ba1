// The optimization settings block of older project settings (creator, stock comparer, engine
// values and local-optimization setting, objects with their class information): the input is the
// block, read with the newest stored schema.
#include "FuzzInput.h"

#include "foundation/RealArchive.h"
#include "legacy/LegacyOptimizationOptions.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    try
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SetFilePath(L"/fuzz/settings.pkd");
        CArchive ar(&file, CArchive::load);
        ar.SetObjectSchema(0x8000000F);
        RealArchive wrapper(ar);
        const OptimizationOptions options = legacy::ReadLegacyOptimizationOptions(wrapper);
        if (options.primaryObjective < OptimizationOptions::LeastWaste ||
            options.primaryObjective > OptimizationOptions::ProRatedCost)
            FuzzFail("an objective outside its range");
        if (options.packingOther < 0 || options.packingOther > OptimizationOptions::LastPackingStrategy)
            FuzzFail("a packing strategy outside its range");
    }
    catch (const CArchiveException&)
    {
        // The specified failure of a damaged block.
    }
    return 0;
}
