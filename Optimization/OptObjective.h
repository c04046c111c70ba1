#pragma once

#include <cstdint>

namespace optimization
{

// Which judge the layouts comparer asks first.
enum OptObjective_t : std::int32_t
{
    StockSelection = 0,
    PartDistribution = 1,
};

} // namespace optimization
