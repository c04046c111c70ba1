/*
 * Fills the solution greedily, one stock entry at a time: a new sheet is filled with remaining
 * copies, perhaps moved to a smaller stock, perhaps given a substitute when it wastes too much,
 * and then committed. Subclasses steer the walk through the stock order and the smaller-stock
 * switch. A sheet that comes out empty is deleted rather than committed. Cancellation ends the
 * walk, and a restart sends it back to the first entry.
 */
#include "Optimization/CSequenceLOCreator.h"

#include "Optimization/CLayoutsComparer.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/StockUsageTracker.h"

namespace optimization
{

CSequenceLOCreator::CSequenceLOCreator(ParallelOptimizer* optimizerToFill)
    : CInitialLayoutsCreator(optimizerToFill)
{
}

CSequenceLOCreator::~CSequenceLOCreator() = default;

bool CSequenceLOCreator::TriesSmallerStock() const
{
    return false;
}

void CSequenceLOCreator::CreateLayouts()
{
    OrderStocks();
    // The partitions must follow the sort, which would otherwise scatter the preferred entries
    // again.
    ApplyPreferencePartitions();
    const double wasteConstraint = job->GetComparer().GetWasteConstraint();
    std::size_t position = 0;
    bool restart = false;
    bool cancelled = false;
    // Every pass of the inner loop commits a sheet that places at least one copy, or leaves the
    // stock; so the walk ends even when restarts bring it back to the first entry.
    while ((position < stocks.size() || restart) && !cancelled)
    {
        if (restart)
        {
            position = 0;
            restart = false;
        }
        // A restart enters the loop without the size test, so an empty list has to be caught
        // before it is indexed.
        if (stocks.empty())
            break;
        // Held by pointer: a repositioning re-sorts the list under the walk.
        const std::shared_ptr<StockUsageTracker> stock = stocks[position];
        while (IsAvailable(*stock))
        {
            OptTopLevelLayout* sheet = MakeSheet(*stock);
            optimizer->FillRemainingCopies(sheet);
            CountSheet(sheet);
            if (sheet->IsEmpty())
            {
                delete sheet;
                // An empty sheet means either cancellation or a stock that takes none of the
                // remaining copies; only the first ends the whole walk.
                cancelled = optimizer->IsCancelled();
                break;
            }
            if (TriesSmallerStock())
                MoveToSmallerStock(sheet, position);
            // The waste is measured after the possible move, so a sheet that now fits its stock
            // well is left alone.
            if (sheet->WasteRatio() > wasteConstraint)
            {
                OptTopLevelLayout* substitute = SubstituteStock(sheet, !solution->IsAnyPartUnplaced());
                if (substitute != sheet)
                {
                    delete sheet;
                    sheet = substitute;
                }
            }
            cancelled = CommitSheet(sheet, &position, restart);
            if (cancelled || restart)
                break;
        }
        if (!restart)
            ++position;
    }
}

void CSequenceLOCreator::MoveToSmallerStock(OptTopLevelLayout*& sheet, std::size_t position)
{
    const ParStockComparer& comparer = job->GetStockComparer();
    PartList parts = sheet->GetPartList();
    solution->SortParts(parts, solution->GetPartOrder());
    for (std::size_t q = position + 1; q < stocks.size(); ++q)
    {
        if (comparer.CompareStock(stocks[position], stocks[q]) == -1)
            break;
        if (!IsAvailable(*stocks[q]))
            continue;
        OptTopLevelLayout* smaller = MakeSheet(*stocks[q]);
        // Only the trial sheet is offered to PlaceCopy, so success for each part means this one
        // sheet holds them all.
        const std::vector<OptTopLevelLayout*> alone{smaller};
        bool allFit = true;
        for (const PartProxy* part : parts)
        {
            if (!PlaceCopy(alone, part, false))
            {
                allFit = false;
                break;
            }
        }
        if (!allFit)
        {
            delete smaller;
            // On cancellation the caller keeps the last sheet that held all its parts.
            if (optimizer->IsCancelled())
                return;
            continue;
        }
        optimizer->FillRemainingCopies(smaller);
        SwapLayouts(sheet, smaller);
        // The sheet now holds what the smaller stock took, further copies included.
        parts = sheet->GetPartList();
        solution->SortParts(parts, solution->GetPartOrder());
    }
}

} // namespace optimization
