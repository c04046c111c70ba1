#pragma once

#include <cstdint>

namespace optimization
{

// Why copies of a part were left unplaced; the program's skipped-part records share the codes.
enum SkipReason : std::int32_t
{
    NotSkipped = 0,
    Undetermined = 1,
    NoMaterial = 2,
    NoStockSize = 3,
    NoStockThickness = 4,
    NoStockWL = 5,
    Banding = 6,
    NoInventory = 7,
    ManualEdit = 8,
};

} // namespace optimization
