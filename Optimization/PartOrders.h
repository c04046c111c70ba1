#pragma once

#include "Optimization/PartDescriptor.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace optimization
{

class PartProxy;
class PartUsageTracker;

// The four part orders (0 area, 1 longer then shorter side, 2 width, 3 length; larger first).
// Keys are compared exactly in counts, so these are strict weak orders a sort may use; within
// the 2-count tolerance they may order parts that a tolerant comparison would call equal.
inline constexpr int PartOrderCount = 4;

// The key of the given order in counts, then the second key (order 1's shorter side, else 0).
// Order 0's area is taken from width and length, so a stale areaCounts cannot misplace a part.
// Inline: every sort of a trial's parts asks it for each part.
inline std::pair<std::int64_t, std::int64_t> PartOrderKey(int order, const PartDescriptor& part)
{
    const std::int64_t width = part.width.ToEncodedInt();
    const std::int64_t length = part.length.ToEncodedInt();
    const std::int64_t shorter = std::min(width, length);
    const std::int64_t longer = std::max(width, length);
    const bool mayRotate = part.rotation == RotationFree;
    switch (order)
    {
    case 1:
        return {longer, shorter};
    case 2:
        return {mayRotate ? shorter : width, 0};
    case 3:
        return {mayRotate ? shorter : length, 0};
    default:
        return {width * length, 0};
    }
}
// Strictly larger key; orders out of range behave as order 0.
bool PartOrderPrecedes(int order, const PartDescriptor& a, const PartDescriptor& b);
bool PartOrderPrecedes(int order, const PartProxy* a, const PartProxy* b);

// By ascending part number, then by the order's key; the sort is stable, so parts that tie on
// both keep the order they came in.
void SortByPartOrder(std::vector<const PartProxy*>& parts, int order);
void SortByPartOrder(std::vector<std::shared_ptr<PartUsageTracker>>& trackers, int order);

} // namespace optimization
