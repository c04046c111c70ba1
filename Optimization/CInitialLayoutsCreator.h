#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace optimization
{

class JobSolution;
class OptimizationJob;
class OptTopLevelLayout;
class ParallelOptimizer;
class PartProxy;
class StockUsageTracker;

// Builds an initial solution on one candidate optimizer: decides which stock each new sheet is cut
// from and how long one size goes on; the placing itself is the fill routine's.
class CInitialLayoutsCreator
{
public:
    using StockList = std::vector<std::shared_ptr<StockUsageTracker>>;
    using PartList = std::vector<const PartProxy*>;

    // Takes the stock trackers of the optimizer's solution, in the run's stock order; they stay
    // shared with the solution, so counts written through either are the same.
    explicit CInitialLayoutsCreator(ParallelOptimizer* optimizer);
    virtual ~CInitialLayoutsCreator();

    CInitialLayoutsCreator(const CInitialLayoutsCreator&) = delete;
    CInitialLayoutsCreator& operator=(const CInitialLayoutsCreator&) = delete;

    virtual void CreateLayouts() = 0;
    // The stock comparer's own order.
    virtual void OrderStocks();

    // A counted identical copy of the sheet when stock and unplaced copies allow, else null.
    OptTopLevelLayout* RepeatLayout(OptTopLevelLayout* sheet);
    // The sheet to keep: the given one or a substitute on a later stock of the list.
    OptTopLevelLayout* SubstituteStock(OptTopLevelLayout* sheet, bool allPlaced);
    // Re-sorts the list after a stock ran out; true when the walk must begin again at the first entry.
    bool RepositionAfterExhaustion(const OptTopLevelLayout* sheet, std::size_t& position);
    // Uncounts sheet, counts replacement, destroys sheet; sheet = replacement, replacement = null.
    void SwapLayouts(OptTopLevelLayout*& sheet, OptTopLevelLayout*& replacement);

    const StockList& GetStocks() const { return stocks; }

protected:
    // Unlimited, purchasable, or a counted piece left.
    static bool IsAvailable(const StockUsageTracker& tracker);
    // A new empty sheet with the job's local optimizer settings, taking its piece from inventory when
    // one is left at this moment.
    OptTopLevelLayout* MakeSheet(const StockUsageTracker& tracker) const;
    // One copy of the part into the one new sheet of the list, trials allowed.
    bool PlaceCopy(const std::vector<OptTopLevelLayout*>& sheet, const PartProxy* part, bool updateCopies);

    void CountSheet(const OptTopLevelLayout* sheet);
    void UncountSheet(const OptTopLevelLayout* sheet);
    void CountParts(const PartList& parts);
    void UncountParts(const PartList& parts);

    // Off-cuts first, then stock with inventory left, each as the stock comparer asks.
    void ApplyPreferencePartitions();
    // The entry of the stock in the list, or the list's size when it is not there.
    std::size_t FindEntry(const OptTopLevelLayout* sheet) const;

    // Commits a counted sheet (split or normal route) with its identical repeats. With a position the
    // walk repositions when a stock runs out (and may set restart). Returns true when cancelled.
    bool CommitSheet(OptTopLevelLayout* sheet, std::size_t* position, bool& restart);

    ParallelOptimizer* optimizer;
    OptimizationJob* job;
    JobSolution* solution;
    StockList stocks;

private:
    bool UsesSplitRoute() const;
    // Merges the sheet with a same-size sheet of the solution onto a double stock while that works.
    void MergeWithSameSizeSheets(OptTopLevelLayout*& sheet);
    // Returns false when the split did not succeed; the sheet is then still the caller's.
    bool CommitSplit(OptTopLevelLayout* sheet, std::size_t* position, bool& restart, bool& cancelled);
    bool CommitNormal(OptTopLevelLayout* sheet, std::size_t* position, bool& restart);
    // Adds one used piece; true when that made a limited stock reach its inventory count.
    bool UsePiece(const OptTopLevelLayout* sheet);
    void TakeSubstitute(OptTopLevelLayout*& current, OptTopLevelLayout* substitute, PartList& rememberedParts,
                        const OptTopLevelLayout* given);
};

} // namespace optimization
