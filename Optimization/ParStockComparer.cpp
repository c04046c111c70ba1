/*
 * Ranks stocks, sheets and layout sets by two switchable preferences, off-cuts before inventory,
 * and leaves finer judgements to virtual methods that express no preference here. CompareStock and
 * CompareLayoutStock ask the preferences first and reach the virtual comparison only on a tie, so
 * an override refines the preferences but cannot outvote them there. The partitions give lists the
 * same priority by applying the preferences in reverse order. The two flags set by the constructor
 * are the only state, and the methods here just read them.
 */
#include "Optimization/ParStockComparer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>

namespace optimization
{

namespace
{

std::shared_ptr<StockUsageTracker> FindTracker(const ParStockComparer::TrackerMap& trackers,
                                               const OptTopLevelLayout* layout)
{
    // The layout must not be null; a stock missing from the map gives a null tracker, which
    // CompareInventoryPreferences treats as a tie.
    const auto it = trackers.find(layout->GetStock());
    return it == trackers.end() ? nullptr : it->second;
}

// Larger is better, so the sign is the reverse of a plain subtraction: 12 against 10 gives -1.
int PreferLarger(double lhs, double rhs)
{
    if (lhs > rhs)
        return -1;
    if (rhs > lhs)
        return 1;
    return 0;
}

} // namespace

ParStockComparer::ParStockComparer(bool useOffCutsFirst, bool useInventoryFirst)
    : m_useOffCutsFirst(useOffCutsFirst), m_useInventoryFirst(useInventoryFirst)
{
}

ParStockComparer::~ParStockComparer() = default;

std::unique_ptr<ParStockComparer> ParStockComparer::Clone() const
{
    return nullptr;
}

void ParStockComparer::SortStock(TrackerList&, bool) const {}

void ParStockComparer::OrderLayouts(OptTopLevelLayout**, OptTopLevelLayout**, bool) const {}

int ParStockComparer::CompareCombine(const OptTopLevelLayout*, const OptTopLevelLayout*,
                                     const OptTopLevelLayout*) const
{
    return 0;
}

int ParStockComparer::CompareTrackers(TrackerPtr, TrackerPtr) const
{
    return 0;
}

int ParStockComparer::CompareLayouts(const OptTopLevelLayout*, const OptTopLevelLayout*) const
{
    return 0;
}

int ParStockComparer::CompareLayoutSets(const CLayoutSet&, const CLayoutSet&) const
{
    return 0;
}

int ParStockComparer::CompareInventoryPreferences(TrackerPtr lhs, TrackerPtr rhs) const
{
    // A stock without a tracker has no preference to claim.
    if (!lhs || !rhs)
        return 0;
    if (m_useOffCutsFirst)
    {
        const bool l = lhs->IsOffCut();
        const bool r = rhs->IsOffCut();
        if (l && !r)
            return -1;
        if (r && !l)
            return 1;
    }
    // Reached only when off-cuts did not decide: the preference is off, or both stocks or neither
    // are off-cuts.
    if (m_useInventoryFirst)
    {
        const bool l = lhs->HasInventoryLeft();
        const bool r = rhs->HasInventoryLeft();
        if (l && !r)
            return -1;
        if (r && !l)
            return 1;
    }
    return 0;
}

int ParStockComparer::CompareSetPreferences(const CLayoutSet& lhs, const CLayoutSet& rhs) const
{
    if (m_useOffCutsFirst)
    {
        // Any difference in off-cut area decides at once, however much the inventory areas differ
        // the other way.
        if (const int r = PreferLarger(lhs.GetOffCutPartsArea(), rhs.GetOffCutPartsArea()); r != 0)
            return r;
    }
    if (m_useInventoryFirst)
    {
        if (const int r = PreferLarger(lhs.GetInventoryPartsArea(), rhs.GetInventoryPartsArea()); r != 0)
            return r;
    }
    return 0;
}

int ParStockComparer::CompareStock(TrackerPtr lhs, TrackerPtr rhs) const
{
    if (const int r = CompareInventoryPreferences(lhs, rhs); r != 0)
        return r;
    return CompareTrackers(lhs, rhs);
}

int ParStockComparer::CompareLayoutStock(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                                         const TrackerMap& trackers) const
{
    if (const int r = CompareInventoryPreferences(FindTracker(trackers, lhs), FindTracker(trackers, rhs));
        r != 0)
        return r;
    return CompareLayouts(lhs, rhs);
}

bool ParStockComparer::IsCombinationAllowed(TrackerPtr first, TrackerPtr second, TrackerPtr combined) const
{
    if (!first || !second || !combined)
        return true;
    // One off-cut source is enough to demand an off-cut target; passing this test still leaves the
    // inventory rule to be met.
    if (m_useOffCutsFirst && (first->IsOffCut() || second->IsOffCut()) && !combined->IsOffCut())
        return false;
    if (m_useInventoryFirst && (first->HasInventoryLeft() || second->HasInventoryLeft()))
        return combined->HasInventoryLeft();
    return true;
}

void ParStockComparer::PartitionByPreferences(TrackerList& stocks) const
{
    // The partition run last dominates, so the order of the two matters. With both flags on, A
    // (inventory), B (off-cut), C (both), D (neither) become A, C, B, D and then C, B, A, D.
    // Entries must not be null, and stability keeps the caller's earlier sort within each group.
    if (m_useInventoryFirst)
        std::stable_partition(stocks.begin(), stocks.end(),
                              [](const TrackerPtr& t) { return t->HasInventoryLeft(); });
    if (m_useOffCutsFirst)
        std::stable_partition(stocks.begin(), stocks.end(),
                              [](const TrackerPtr& t) { return t->IsOffCut(); });
}

void ParStockComparer::PartitionLayoutsByPreferences(OptTopLevelLayout** first,
                                                     OptTopLevelLayout** last) const
{
    // The range is half-open and reordered in place.
    if (first == nullptr || last == nullptr || first >= last)
        return;
    if (m_useInventoryFirst)
        std::stable_partition(first, last, [](const OptTopLevelLayout* l) { return l->IsFromInventory(); });
    if (m_useOffCutsFirst)
        std::stable_partition(first, last, [](const OptTopLevelLayout* l) { return l->IsOffCutStock(); });
}

} // namespace optimization
