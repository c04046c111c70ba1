#pragma once

#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace optimization
{

// The least area a part can take, in square counts, given the tolerance of the fit tests: the
// slack covers the 2-count tolerance by which every placed part may exceed its room.
inline std::int64_t PartAreaWithSlack(const PartProxy* p)
{
    constexpr std::int64_t toleranceSides = 4;
    constexpr std::int64_t toleranceCorners = 16;
    const std::int64_t width = p->descriptor.width.ToEncodedInt();
    const std::int64_t length = p->descriptor.length.ToEncodedInt();
    const std::int64_t slack = toleranceSides * (std::abs(width) + std::abs(length)) + toleranceCorners;
    return std::max<std::int64_t>(0, width * length - slack);
}

// What a trial counts a part's area as, in square counts: its area less the same slack, unclamped,
// so that a part too small for the tolerance counts less than nothing.
inline std::int64_t TrialAreaOf(const PartProxy* p)
{
    constexpr std::int64_t toleranceSides = 4;
    constexpr std::int64_t toleranceCorners = 16;
    const std::int64_t width = p->descriptor.width.ToEncodedInt();
    const std::int64_t length = p->descriptor.length.ToEncodedInt();
    return width * length - toleranceSides * (width + length) - toleranceCorners;
}

} // namespace optimization
