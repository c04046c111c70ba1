#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class PartProxy;
class PartUsageTracker;
class StockProxy;
class StockUsageTracker;

// The current solution of a job: its sheets and the usage trackers of every part and stock.
class JobSolution
{
public:
    using StockTrackerMap = std::map<const StockProxy*, std::shared_ptr<StockUsageTracker>>;
    using PartTrackerMap = std::map<const PartProxy*, std::shared_ptr<PartUsageTracker>>;
    using PartTrackerList = std::vector<std::shared_ptr<PartUsageTracker>>;
    using StockTrackerList = std::vector<std::shared_ptr<StockUsageTracker>>;
    using PartList = std::vector<const PartProxy*>;

    // One tracker per stock and part, in the run's order; part order 0, no layouts.
    JobSolution(const std::vector<const StockProxy*>& stocks, const std::vector<const PartProxy*>& parts);
    // Deletes every layout.
    ~JobSolution();
    JobSolution(const JobSolution&) = delete;
    JobSolution& operator=(const JobSolution&) = delete;

    // A copy with cloned trackers and the same part order; the layouts are left empty for the
    // caller to fill (grouped or empty copies).
    std::unique_ptr<JobSolution> CloneTrackers() const;
    // A copy with cloned trackers and the layouts cloned in their order, links kept.
    std::unique_ptr<JobSolution> CloneExactly() const;
    // Takes over the sheets (cloned in order) and the tracker counts of a solution of the same
    // run; the part order stays. False, and nothing changed, when other is of another run.
    bool TakeOverCopyOf(const JobSolution& other);

    int GetPartOrder() const { return m_partOrder; }
    CLayoutSet& GetLayouts() { return *m_layouts; }
    const CLayoutSet& GetLayouts() const { return *m_layouts; }
    StockTrackerMap& GetStockUsage() { return m_stockUsage; }
    const StockTrackerMap& GetStockUsage() const { return m_stockUsage; }
    // Built on first use: most solutions are clones for one trial and never look a part up by
    // its address. The entries share the trackers of the part list.
    const PartTrackerMap& GetPartUsage() const;
    const PartTrackerList& GetPartList() const { return m_partList; }

    // The stock trackers in the run's stock order (the order of the factory's stock list), the
    // address-free order for anything that walks or sorts the stocks.
    StockTrackerList GetStockTrackers() const;
    // The part trackers in the run's part order.
    PartTrackerList GetPartTrackers() const;
    std::shared_ptr<StockUsageTracker> GetStockTracker(const StockProxy* stock) const;
    std::shared_ptr<PartUsageTracker> GetPartTracker(const PartProxy* part) const;

    // Stores the order and re-sorts the part list by it (a list sorted by it already stays as
    // it is: the sort's order is total).
    void SetPartOrder(int order);
    // Used counts from the layouts; each layout's fromInventory from the count before it.
    void RecountStockUsage();
    void GroupIdenticalLayouts();
    void RestyleLayouts();
    bool IsAnyPartUnplaced() const;
    // Trackers of parts not skipped before optimizing that have unplaced copies, in run order.
    PartTrackerList GetUnplacedParts() const;
    // One entry per unplaced copy, tracker by tracker; parts skipped before optimizing give none.
    static PartList ExpandUnplacedCopies(const PartTrackerList& trackers);
    // By part number, then stable by the order's key; parts that tie on both go in run order.
    void SortParts(PartList& parts, int order) const;
    // The key of every part of the run under the order, in the run's order: two orders with the
    // same keys sort every list of the run alike.
    std::vector<std::pair<std::int64_t, std::int64_t>> SortKeys(int order) const;

    static bool CanUseAnotherPiece(const StockUsageTracker& tracker, bool inventoryOnly);
    static bool CanUseAnotherPiece(const std::shared_ptr<StockUsageTracker>& tracker, bool inventoryOnly)
    {
        return CanUseAnotherPiece(*tracker, inventoryOnly);
    }
    // Every part of the layout still has at least as many unplaced copies as the layout holds.
    bool HasCopiesForLayout(const OptTopLevelLayout* layout) const;

    static void DetachFromIdenticalGroup(OptTopLevelLayout* layout, CLayoutSet& layouts, bool regroup);
    static void JoinIdenticalGroup(OptTopLevelLayout* layout, CLayoutSet& layouts);

private:
    JobSolution() = default;

    // The tracker of a part of the run by its position in the run's order.
    std::shared_ptr<PartUsageTracker> TrackerAt(std::size_t rank) const;
    // The run's parts by their position in the run's order, sorted by the order.
    const std::vector<std::size_t>& RanksInOrder(int order) const;
    PartUsageTracker* FindTracker(const PartProxy* part) const;

    int m_partOrder = 0;
    std::unique_ptr<CLayoutSet> m_layouts;
    StockTrackerMap m_stockUsage;
    // Every part tracker in the run's order, in one block: a clone copies the block instead of
    // allocating each tracker, and the handed-out pointers share the block's lifetime.
    std::shared_ptr<std::vector<PartUsageTracker>> m_partTrackers;
    mutable std::once_flag m_partUsageBuilt;
    mutable PartTrackerMap m_partUsage;
    PartTrackerList m_partList;
    // The order m_partList was last sorted in; only SetPartOrder reorders the list.
    std::optional<int> m_partListOrder;
    // The run's order of parts and stocks, shared by every clone.
    std::shared_ptr<const std::vector<const StockProxy*>> m_stockOrder;
    std::shared_ptr<const std::vector<const PartProxy*>> m_partOrderInRun;
    std::shared_ptr<const std::map<const PartProxy*, std::size_t>> m_partRank;
    // The part list holds every part of the run once and the sort's order is total, so each
    // order arranges it one way: worked out on first use and shared by every clone.
    struct RankOrders;
    std::shared_ptr<RankOrders> m_rankOrders;
};

} // namespace optimization
