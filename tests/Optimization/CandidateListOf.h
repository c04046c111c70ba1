#pragma once

#include "Optimization/OptLayout.h"

namespace optimization
{

// A node's candidate range as a list of its own, to keep or compare.
inline FreeRectList ListOf(FreeRectRange range)
{
    return FreeRectList(range.begin(), range.end());
}

} // namespace optimization
