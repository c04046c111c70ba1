#pragma once

#include <map>
#include <memory>
#include <vector>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class StockProxy;
class StockUsageTracker;

// The engine's judge by the stock used: which stock size is tried first, which of two sheets or
// solutions uses the better stock, and whether merging two sheets onto a third is allowed and
// worth it. Honours the two inventory preferences of the run. Comparisons: negative = the first
// argument is better, positive = the second (or the combined layout), 0 = no preference.
class ParStockComparer
{
public:
    using TrackerPtr = std::shared_ptr<StockUsageTracker>;
    using TrackerList = std::vector<TrackerPtr>;
    using TrackerMap = std::map<const StockProxy*, TrackerPtr>;

    ParStockComparer(bool useOffCutsFirst, bool useInventoryFirst);
    virtual ~ParStockComparer();

    // The base has nothing to copy and gives null.
    virtual std::unique_ptr<ParStockComparer> Clone() const;
    virtual void SortStock(TrackerList& stocks, bool byPieceCost) const;
    virtual void OrderLayouts(OptTopLevelLayout** first, OptTopLevelLayout** last, bool keepCostOrder) const;
    virtual bool IsSizeBased() const { return false; }
    virtual int GetKind() const { return 0; }
    virtual bool IsCostBased() const { return false; }
    virtual bool IsProRated() const { return false; }
    virtual void SetProRated(bool) {}
    virtual int CompareCombine(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                               const OptTopLevelLayout* combined) const;
    virtual int CompareTrackers(TrackerPtr lhs, TrackerPtr rhs) const;
    virtual int CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const;
    virtual int CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const;

    int CompareInventoryPreferences(TrackerPtr lhs, TrackerPtr rhs) const;
    int CompareSetPreferences(const CLayoutSet& lhs, const CLayoutSet& rhs) const;
    int CompareStock(TrackerPtr lhs, TrackerPtr rhs) const;
    int CompareLayoutStock(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs,
                           const TrackerMap& trackers) const;
    // May the parts of two sheets move onto a sheet of the combined tracker's stock?
    bool IsCombinationAllowed(TrackerPtr first, TrackerPtr second, TrackerPtr combined) const;

    bool UseOffCutsFirst() const { return m_useOffCutsFirst; }
    bool UseInventoryFirst() const { return m_useInventoryFirst; }

protected:
    ParStockComparer(const ParStockComparer&) = default;
    ParStockComparer& operator=(const ParStockComparer&) = default;

    // The two preference partitions that end every stock sort: stock with inventory left first,
    // then off-cuts first, so off-cuts lead and the inventory order holds inside each group.
    void PartitionByPreferences(TrackerList& stocks) const;
    // The same two partitions for layouts, by the sheet's own inventory flag and its stock.
    void PartitionLayoutsByPreferences(OptTopLevelLayout** first, OptTopLevelLayout** last) const;

private:
    bool m_useOffCutsFirst;
    bool m_useInventoryFirst;
};

} // namespace optimization
