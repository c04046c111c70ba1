#pragma once

#include "Optimization/OptDim.h"
#include "Optimization/PartDescriptor.h"
#include "Optimization/PartProxy.h"

#include <cstdint>

namespace optimization
{

// The fit test of every candidate: a part fits extents width x length (in counts) when it is
// no larger along either axis than the lengths' tolerance allows, in a turn its rotation rule
// permits.
inline bool FitsAsItLies(const PartDescriptor& d, std::int64_t width, std::int64_t length)
{
    return d.rotation != RotationAlways && d.width.ToEncodedInt() <= width + OptDim::INTERNAL_EPSILON &&
           d.length.ToEncodedInt() <= length + OptDim::INTERNAL_EPSILON;
}

inline bool FitsTurned(const PartDescriptor& d, std::int64_t width, std::int64_t length)
{
    return d.rotation != RotationNever && d.length.ToEncodedInt() <= width + OptDim::INTERNAL_EPSILON &&
           d.width.ToEncodedInt() <= length + OptDim::INTERNAL_EPSILON;
}

inline bool FitsEitherWay(const PartProxy* part, const OptDim& width, const OptDim& length)
{
    const PartDescriptor& d = part->descriptor;
    return FitsAsItLies(d, width.ToEncodedInt(), length.ToEncodedInt()) ||
           FitsTurned(d, width.ToEncodedInt(), length.ToEncodedInt());
}

} // namespace optimization
