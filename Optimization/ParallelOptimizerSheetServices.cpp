// The optimizer's services for the initial layout creators: filling the remaining copies into one
// sheet and replacing one sheet by a set of cheaper stock pieces.
#include "Optimization/ParallelOptimizer.h"

#include "Optimization/Fill.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <cstdint>

namespace optimization
{

namespace
{

// The odometer of piece combinations stops after this many steps.
constexpr int MaxCombinationSteps = 20;
// Costs closer than this count as equal; a piece cheaper than this stops the split.
constexpr double CostEpsilon = 1e-5;

struct PieceCombination
{
    std::vector<std::uint32_t> counts; // one per candidate, in candidate order
    double totalCost = 0.0;
};

std::uint32_t PiecesLeft(const StockUsageTracker& tracker)
{
    const std::uint32_t count = tracker.GetStock()->inventory.count;
    return tracker.GetUsedCount() < count ? count - tracker.GetUsedCount() : 0;
}

// New sheets only: they have no identical copies to look after.
bool PlaceCopy(ParallelOptimizer* optimizer, const std::vector<OptTopLevelLayout*>& sheets,
               const PartProxy* part)
{
    FillRequest request;
    request.part = part;
    request.perSheet = true;
    request.sheets = &sheets;
    request.allSheets = nullptr;
    request.updateCopies = false;
    request.noTrials = false;
    request.optimizer = optimizer;
    return Fill(request);
}

} // namespace

void ParallelOptimizer::FillRemainingCopies(OptTopLevelLayout* sheet)
{
    // After a cancellation no further sheet is filled; the creators then stop at their next poll.
    if (IsCancelled())
        return;
    std::vector<OptTopLevelLayout*> sheets{sheet};
    // The copies are those unplaced when the walk starts, part by part in part order; once a
    // part does not fit, its further copies are passed over.
    for (const auto& tracker : m_job->GetSolution().GetPartList())
    {
        // Parts skipped before optimizing (banding conflicts, ...) are never placed.
        if (tracker->IsSkippedPreOpt())
            continue;
        const PartProxy* part = tracker->GetPartProxy();
        const std::uint32_t unplaced = tracker->GetUnplacedCopiesCount();
        for (std::uint32_t copy = 0; copy < unplaced; ++copy)
        {
            if (!PlaceCopy(this, sheets, part))
            {
                if (IsCancelled())
                    return;
                break;
            }
        }
    }
}

bool ParallelOptimizer::SplitSheetOntoCheaperStock(OptTopLevelLayout* sheet, SheetList& result,
                                                   const StockTrackerList& stocks)
{
    JobSolution& solution = m_job->GetSolution();
    const ParStockComparer& comparer = m_job->GetStockComparer();
    const StockProxy* own = sheet->GetStock();
    const double fullCost = own->canvas.GetFullStockCost();
    const std::vector<const PartProxy*>& parts = sheet->GetPartList();
    double partsArea = 0.0;
    for (const PartProxy* part : parts)
        partsArea += part->descriptor.area;

    const auto ownTracker = solution.GetStockTracker(own);
    const bool preferred = (comparer.UseOffCutsFirst() && own->inventory.offCut) ||
                           (comparer.UseInventoryFirst() && ownTracker && ownTracker->HasInventoryLeft());

    std::vector<std::shared_ptr<StockUsageTracker>> candidates;
    for (const auto& tracker : stocks)
        if (tracker->GetStock() != own &&
            fullCost - tracker->GetStock()->canvas.GetFullStockCost() > CostEpsilon)
            candidates.push_back(tracker);
    if (candidates.empty())
        return false;

    const std::size_t n = candidates.size();
    std::vector<double> cost(n);
    std::vector<double> area(n);
    std::vector<std::uint32_t> maxCount(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        cost[i] = candidates[i]->GetStock()->canvas.GetFullStockCost();
        // A piece that costs nothing would make every combination free.
        if (cost[i] < CostEpsilon)
            return false;
        // No count can exceed the number of steps, so the bound keeps the conversion in range.
        const double pieces = fullCost / cost[i];
        maxCount[i] =
            pieces >= MaxCombinationSteps ? MaxCombinationSteps : static_cast<std::uint32_t>(pieces);
        area[i] = candidates[i]->GetStock()->canvas.GetTrimmedArea();
    }

    std::vector<PieceCombination> kept;
    std::vector<std::uint32_t> counts(n, 0);
    std::size_t current = 0;
    for (int step = 0; step < MaxCombinationSteps && current < n; ++step)
    {
        if (counts[current] >= maxCount[current])
        {
            std::fill(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(current) + 1, 0u);
            ++current;
            continue;
        }
        ++counts[current];
        current = 0;

        bool keep = true;
        double totalCost = 0.0;
        double totalArea = 0.0;
        for (std::size_t i = 0; i < n && keep; ++i)
        {
            const std::uint32_t pieces = counts[i];
            if (pieces == 0)
                continue;
            const InitialInventory& inventory = candidates[i]->GetStock()->inventory;
            const bool limited = inventory.unlimited == 0;
            const std::uint32_t left = PiecesLeft(*candidates[i]);
            if (limited && !inventory.purchasable && left < pieces)
                keep = false;
            if (preferred && comparer.UseOffCutsFirst() && !inventory.offCut)
                keep = false;
            if (preferred && comparer.UseInventoryFirst() && limited && left < pieces)
                keep = false;
            totalCost += pieces * cost[i];
            totalArea += pieces * area[i];
        }
        if (keep && totalCost <= fullCost && totalArea >= partsArea)
            kept.push_back({counts, totalCost});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const PieceCombination& a, const PieceCombination& b) {
        return a.totalCost < b.totalCost;
    });

    for (const PieceCombination& combination : kept)
    {
        std::vector<OptTopLevelLayout*> pieces;
        for (std::size_t i = 0; i < n; ++i)
        {
            const StockUsageTracker& tracker = *candidates[i];
            const InitialInventory& inventory = tracker.GetStock()->inventory;
            for (std::uint32_t k = 0; k < combination.counts[i]; ++k)
            {
                // Pieces made before this one are not yet counted, yet they take inventory too.
                const bool fromInventory =
                    inventory.unlimited != 0 || tracker.GetUsedCount() + k < inventory.count;
                pieces.push_back(
                    new OptTopLevelLayout(m_job->GetLocalOpt(), tracker.GetStock(), fromInventory ? 1 : 0));
            }
        }
        bool allFit = true;
        for (const PartProxy* part : parts)
        {
            if (!PlaceCopy(this, pieces, part))
            {
                allFit = false;
                break;
            }
        }
        if (!allFit)
        {
            for (OptTopLevelLayout* piece : pieces)
                delete piece;
            if (IsCancelled())
                return false;
            continue;
        }
        for (OptTopLevelLayout* piece : pieces)
        {
            if (piece->IsEmpty())
                delete piece;
            else
                result.push_back(piece);
        }
        return true;
    }
    return false;
}

} // namespace optimization
