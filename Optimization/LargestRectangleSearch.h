#pragma once

#include <cstdint>

namespace optimization
{

class CFreeRectangle;
class OptTopLevelLayout;

// The search for the largest free rectangle; equal areas go to the sheet with more free area.
struct LargestRectangleSearch
{
    const OptTopLevelLayout* sheet = nullptr; // only rectangles of this sheet, when set
    CFreeRectangle* best = nullptr;
    std::int64_t bestArea = 0;

    void Consider(CFreeRectangle* rect);
};

} // namespace optimization
