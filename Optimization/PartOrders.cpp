/*
 * Sorts parts, or the trackers that count their placed copies, by a key from PartOrderKey, larger
 * first. Both sorts go through Before, so they rank by one rule. PartOrderPrecedes compares the
 * key alone and is false both ways on a tie, where the sorts go on to the part number.
 */
#include "Optimization/PartOrders.h"

#include "Optimization/PartDescriptor.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"

#include <algorithm>

namespace optimization
{

bool PartOrderPrecedes(int order, const PartDescriptor& a, const PartDescriptor& b)
{
    // Pairs compare first element first: in order 1, sides of 30 and 20 precede 30 and 10, since
    // the longer sides tie and 20 > 10.
    return PartOrderKey(order, a) > PartOrderKey(order, b);
}

bool PartOrderPrecedes(int order, const PartProxy* a, const PartProxy* b)
{
    return PartOrderPrecedes(order, a->descriptor, b->descriptor);
}

namespace
{

// Larger key first, then ascending part number: one stable sort does what sorting by part
// number and then stable-sorting by the key does.
bool Before(int order, const PartProxy* a, const PartProxy* b)
{
    const auto keyA = PartOrderKey(order, a->descriptor);
    const auto keyB = PartOrderKey(order, b->descriptor);
    if (keyA != keyB)
        return keyA > keyB;
    return a->descriptor.partNumber < b->descriptor.partNumber;
}

} // namespace

void SortByPartOrder(std::vector<const PartProxy*>& parts, int order)
{
    std::stable_sort(parts.begin(), parts.end(),
                     [order](const PartProxy* a, const PartProxy* b) { return Before(order, a, b); });
}

void SortByPartOrder(std::vector<std::shared_ptr<PartUsageTracker>>& trackers, int order)
{
    std::stable_sort(
        trackers.begin(), trackers.end(),
        [order](const std::shared_ptr<PartUsageTracker>& a, const std::shared_ptr<PartUsageTracker>& b) {
            return Before(order, a->GetPartProxy(), b->GetPartProxy());
        });
}

} // namespace optimization
