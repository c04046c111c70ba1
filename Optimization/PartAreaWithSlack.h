#pragma once

#include "Optimization/PartProxy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace optimization
{

// The slack that covers the 2-count tolerance by which every placed part may exceed its room, in
// counts per unit of the part's sides, and in square counts for its corners.
inline constexpr std::int64_t SlackPerSide = 4;
inline constexpr std::int64_t SlackOfCorners = 16;

// The least area a part can take, in square counts, given the tolerance of the fit tests.
inline std::int64_t PartAreaWithSlack(const PartProxy* p)
{
    const std::int64_t width = p->descriptor.width.ToEncodedInt();
    const std::int64_t length = p->descriptor.length.ToEncodedInt();
    const std::int64_t slack = SlackPerSide * (std::abs(width) + std::abs(length)) + SlackOfCorners;
    return std::max<std::int64_t>(0, width * length - slack);
}

// What a trial counts a part's area as, in square counts: its area less the same slack, unclamped,
// so that a part too small for the tolerance counts less than nothing.
inline std::int64_t TrialAreaOf(const PartProxy* p)
{
    const std::int64_t width = p->descriptor.width.ToEncodedInt();
    const std::int64_t length = p->descriptor.length.ToEncodedInt();
    return width * length - SlackPerSide * (width + length) - SlackOfCorners;
}

} // namespace optimization
