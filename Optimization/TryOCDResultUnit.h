#pragma once

#include <memory>

namespace optimization
{

class OptTopLevelLayout;

// OCD: opposite cut direction (see TryOCD.h).
// The outcome of one trial, or the kept one of several.
struct TryOCDResultUnit
{
    int index = 0;
    std::shared_ptr<OptTopLevelLayout> layout; // the rebuilt copy of the sheet, when kept
    bool success = false;                      // every part was placed again
    bool cancelled = false;                    // a cancellation was seen during the trial
};

} // namespace optimization
