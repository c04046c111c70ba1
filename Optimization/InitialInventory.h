#pragma once

#include "Optimization/NestrelApi.h"

#include <cstdint>

namespace optimization
{

// The pieces of one stock row available to a run.
class NESTREL_API InitialInventory
{
public:
    std::int32_t unlimited = 0; // 0 or 1: no inventory count is kept
    std::uint32_t count = 0;
    bool purchasable = false;
    bool offCut = false;
};

} // namespace optimization
