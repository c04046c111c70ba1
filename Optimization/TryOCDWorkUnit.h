#pragma once

namespace optimization
{

class OptLayout;

// OCD: opposite cut direction (see TryOCD.h).
// One node of a sheet to try with its cut reversed, and its place in the trial order.
struct TryOCDWorkUnit
{
    OptLayout* node = nullptr;
    int index = 0;
};

} // namespace optimization
