/*
 * Supplies the shared steps with which a derived creator turns stock into committed sheets. A
 * sheet is made on a stock, filled, has its parts counted as placed, may move to a later stock,
 * and is then handed to the solution, followed by identical repeats while stock and unplaced
 * copies last. Two sets of counters steer this: placed copies per part and used pieces per stock,
 * both read and written through the solution's trackers. A sheet's parts must therefore be counted
 * before it is substituted or committed, while its stock piece is counted only at the commit.
 * Sorting the stock list invalidates indexes into it, so a caller's position is recomputed after
 * each sort.
 */
#include "Optimization/CInitialLayoutsCreator.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/Fill.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>

namespace optimization
{

namespace
{

bool IsLimited(const StockUsageTracker& tracker)
{
    return tracker.GetStock()->inventory.unlimited == 0;
}

} // namespace

// The initializers depend on the order in which the members are declared: job comes from the
// optimizer, solution from job and stocks from solution. The list is this object's own vector, so
// sorting it here moves entries without touching the solution's own order.
CInitialLayoutsCreator::CInitialLayoutsCreator(ParallelOptimizer* optimizerToFill)
    : optimizer(optimizerToFill), job(&optimizerToFill->GetJob()), solution(&job->GetSolution()),
      // The run's stock order rather than the map's address order, so that runs repeat.
      stocks(solution->GetStockTrackers())
{
}

CInitialLayoutsCreator::~CInitialLayoutsCreator() = default;

void CInitialLayoutsCreator::OrderStocks()
{
    job->GetStockComparer().SortStock(stocks, false);
}

bool CInitialLayoutsCreator::IsAvailable(const StockUsageTracker& tracker)
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    return inventory.unlimited != 0 || inventory.purchasable || tracker.GetUsedCount() < inventory.count;
}

OptTopLevelLayout* CInitialLayoutsCreator::MakeSheet(const StockUsageTracker& tracker) const
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    // A purchasable stock may be used beyond its count. With a count of 3, the sheet made when 2
    // are used gets 1, and the one made when 3 are used gets 0.
    const int fromInventory = (inventory.unlimited != 0 || tracker.GetUsedCount() < inventory.count) ? 1 : 0;
    return new OptTopLevelLayout(job->GetLocalOpt(), tracker.GetStock(), fromInventory);
}

bool CInitialLayoutsCreator::PlaceCopy(const std::vector<OptTopLevelLayout*>& sheet, const PartProxy* part,
                                       bool updateCopies)
{
    FillRequest request;
    request.part = part;
    request.perSheet = true;
    // The request keeps only the address of the caller's vector, which must live until Fill
    // returns.
    request.sheets = &sheet;
    // A sheet of its own has no identical copies to look after.
    request.allSheets = nullptr;
    request.updateCopies = updateCopies;
    request.noTrials = false;
    request.optimizer = optimizer;
    return Fill(request);
}

void CInitialLayoutsCreator::CountParts(const PartList& parts)
{
    // A part listed twice is counted twice, and one the solution has no tracker for is passed
    // over. UncountParts mirrors this, so the same list undoes the count exactly.
    for (const PartProxy* part : parts)
        if (auto tracker = solution->GetPartTracker(part))
            tracker->IncrementPlacedCount();
}

void CInitialLayoutsCreator::UncountParts(const PartList& parts)
{
    for (const PartProxy* part : parts)
        if (auto tracker = solution->GetPartTracker(part))
            tracker->DecrementPlacedCount();
}

void CInitialLayoutsCreator::CountSheet(const OptTopLevelLayout* sheet)
{
    CountParts(sheet->GetPartList());
}

void CInitialLayoutsCreator::UncountSheet(const OptTopLevelLayout* sheet)
{
    UncountParts(sheet->GetPartList());
}

void CInitialLayoutsCreator::ApplyPreferencePartitions()
{
    // The partition done last decides the outermost grouping. With both preferences on, the order
    // becomes off-cuts with inventory, other off-cuts, remaining stock with inventory, then the
    // rest. Both partitions are stable, so the comparer's order survives inside each group.
    const ParStockComparer& comparer = job->GetStockComparer();
    if (comparer.UseInventoryFirst())
        std::stable_partition(stocks.begin(), stocks.end(),
                              [](const auto& tracker) { return tracker->HasInventoryLeft(); });
    if (comparer.UseOffCutsFirst())
        std::stable_partition(stocks.begin(), stocks.end(),
                              [](const auto& tracker) { return tracker->IsOffCut(); });
}

std::size_t CInitialLayoutsCreator::FindEntry(const OptTopLevelLayout* sheet) const
{
    const StockProxy* stock = sheet->GetStock();
    const auto it = std::find_if(stocks.begin(), stocks.end(),
                                 [stock](const auto& tracker) { return tracker->GetStock() == stock; });
    return static_cast<std::size_t>(it - stocks.begin());
}

OptTopLevelLayout* CInitialLayoutsCreator::RepeatLayout(OptTopLevelLayout* sheet)
{
    // The sheet's own piece must already be counted as used, because this test asks whether one
    // more can be had.
    const auto tracker = solution->GetStockTracker(sheet->GetStock());
    if (!tracker || !JobSolution::CanUseAnotherPiece(*tracker, job->GetStockComparer().UseInventoryFirst()) ||
        !solution->HasCopiesForLayout(sheet))
        return nullptr;
    // A copy of a copy is linked to the first sheet, so the links never form a chain.
    OptTopLevelLayout* master = sheet->IsIdenticalCopy() ? sheet->GetIdenticalTo() : sheet;
    OptTopLevelLayout* copy = sheet->CloneSharingAlternatives(true).release();
    copy->LinkAsCopyOf(master);
    // The clone is made from a sheet that may have come from inventory. With a count of 2 and both
    // used, the next copy is a third piece and must not claim to be from inventory.
    if (IsLimited(*tracker) && tracker->GetUsedCount() >= tracker->GetStock()->inventory.count)
        copy->SetFromInventory(0);
    // The copy is returned already counted, and the caller must not count it again.
    CountSheet(copy);
    return copy;
}

void CInitialLayoutsCreator::SwapLayouts(OptTopLevelLayout*& sheet, OptTopLevelLayout*& replacement)
{
    UncountSheet(sheet);
    CountSheet(replacement);
    delete sheet;
    sheet = replacement;
    replacement = nullptr;
}

// Moves the placed counts from the current sheet to the substitute. The remembered list must be
// the one counted for current, and it becomes the substitute's list, so that a later exchange
// undoes the right counts. The sheet first given to SubstituteStock is never destroyed here; only
// substitutes that are superseded in turn are.
void CInitialLayoutsCreator::TakeSubstitute(OptTopLevelLayout*& current, OptTopLevelLayout* substitute,
                                            PartList& rememberedParts, const OptTopLevelLayout* given)
{
    UncountParts(rememberedParts);
    CountSheet(substitute);
    rememberedParts = substitute->GetPartList();
    if (current != given)
        delete current;
    current = substitute;
}

OptTopLevelLayout* CInitialLayoutsCreator::SubstituteStock(OptTopLevelLayout* sheet, bool allPlaced)
{
    const std::size_t cur = FindEntry(sheet);
    if (cur >= stocks.size())
        return sheet;
    // This list is both what a substitute has to hold and what is currently counted as placed. The
    // given sheet must arrive counted, or the first exchange would take off copies that were never
    // added.
    PartList parts = sheet->GetPartList();
    const double unitCost = sheet->GetStock()->canvas.GetUnitAreaCost();
    const ParStockComparer& comparer = job->GetStockComparer();
    // The limits below are taken once from the given sheet and stay in force after an exchange. A
    // sheet on an off-cut may then only move to another off-cut, and one on stock with inventory
    // left may not move to a limited stock whose count is used up, even if that is purchasable.
    const bool offCutOnly = comparer.UseOffCutsFirst() && stocks[cur]->IsOffCut();
    const bool inventoryOnly = comparer.UseInventoryFirst() && stocks[cur]->HasInventoryLeft();
    const bool proRated = comparer.IsProRated();
    const double wasteConstraint = job->GetComparer().GetWasteConstraint();

    OptTopLevelLayout* current = sheet;
    for (std::size_t q = cur + 1; q < stocks.size(); ++q)
    {
        const StockUsageTracker& candidate = *stocks[q];
        if (!IsAvailable(candidate))
            continue;
        if (offCutOnly && !candidate.IsOffCut())
            continue;
        if (inventoryOnly && IsLimited(candidate) &&
            candidate.GetUsedCount() >= candidate.GetStock()->inventory.count)
            continue;
        if (proRated && unitCost < candidate.GetStock()->canvas.GetUnitAreaCost())
            continue;

        OptTopLevelLayout* substitute = MakeSheet(candidate);
        const std::vector<OptTopLevelLayout*> alone{substitute};
        bool abandoned = false;
        bool previousFailed = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            // In a list A, B, B, C where the first B fails, the second B is skipped without
            // another attempt, while C is still tried because it is a different part.
            if (i > 0 && previousFailed && parts[i] == parts[i - 1])
                continue;
            previousFailed = !PlaceCopy(alone, parts[i], true);
            if (!previousFailed)
                continue;
            if (optimizer->IsCancelled())
            {
                // Nothing more is tried once the run is cancelled.
                delete substitute;
                return current;
            }
            // When every part must be placed, one failure rules out this stock and the walk goes
            // on to the next. Otherwise failing parts are left out, but failure of the very first
            // one ends the whole search with the sheet held so far.
            if (allPlaced)
            {
                abandoned = true;
                break;
            }
            if (i == 0)
            {
                delete substitute;
                return current;
            }
        }
        if (abandoned)
        {
            delete substitute;
            continue;
        }

        // Free room is filled before rating, so the substitute is judged by its final content.
        optimizer->FillRemainingCopies(substitute);
        // Meeting the waste constraint settles the search at once, without a comparison with the
        // current sheet. With a constraint of 0.1, a ratio of exactly 0.1 is enough.
        if (substitute->WasteRatio() <= wasteConstraint)
        {
            TakeSubstitute(current, substitute, parts, sheet);
            return current;
        }
        // Only a result of 1 replaces the current sheet; a tie keeps it.
        if (comparer.CompareLayoutStock(current, substitute, solution->GetStockUsage()) == 1)
            TakeSubstitute(current, substitute, parts, sheet);
        else
            delete substitute;
    }
    return current;
}

bool CInitialLayoutsCreator::RepositionAfterExhaustion(const OptTopLevelLayout* sheet, std::size_t& position)
{
    // The place is remembered by tracker, since sorting changes the indexes. If the walk stands on
    // the sheet's own stock, the entry before it is remembered instead: in A, B, C at position 1
    // with a sheet on B, that is A, and position becomes wherever A lands. At position 0 on that
    // stock, or past the end, nothing is remembered and the walk starts over.
    std::shared_ptr<StockUsageTracker> resume;
    if (position < stocks.size())
    {
        resume = stocks[position];
        if (resume->GetStock() == sheet->GetStock())
            resume = position > 0 ? stocks[position - 1] : nullptr;
    }
    OrderStocks();
    ApplyPreferencePartitions();
    if (resume)
    {
        position = static_cast<std::size_t>(std::find(stocks.begin(), stocks.end(), resume) - stocks.begin());
        return false;
    }
    position = 0;
    return true;
}

bool CInitialLayoutsCreator::UsesSplitRoute() const
{
    const ParStockComparer& comparer = job->GetStockComparer();
    return job->GetComparer().IsStockSelectionPrimary() && comparer.GetKind() == 2 && !comparer.IsProRated();
}

bool CInitialLayoutsCreator::UsePiece(const OptTopLevelLayout* sheet)
{
    const auto tracker = solution->GetStockTracker(sheet->GetStock());
    if (!tracker)
        return false;
    const std::uint32_t count = tracker->GetStock()->inventory.count;
    const bool wasBelow = tracker->GetUsedCount() < count;
    tracker->IncrementUsedCount();
    // True only for the step that reaches the count. With a count of 3, going from 2 to 3 reports
    // it, while a purchased fourth piece does not, so the list is not sorted again for each
    // further piece.
    return IsLimited(*tracker) && wasBelow && tracker->GetUsedCount() >= count;
}

void CInitialLayoutsCreator::MergeWithSameSizeSheets(OptTopLevelLayout*& sheet)
{
    // Every merge takes its partner out of the solution, so there are at most as many merges as
    // sheets in it.
    for (std::size_t partners = solution->GetLayouts().GetCount(); partners > 0; --partners)
        if (!optimizer->CombineWithSameSizeSheet(sheet, true))
            break;
}

bool CInitialLayoutsCreator::CommitSplit(OptTopLevelLayout* sheet, std::size_t* position, bool& restart,
                                         bool& cancelled)
{
    std::vector<OptTopLevelLayout*> pieces;
    // On failure nothing has been committed, and CommitSheet passes the same sheet on to
    // CommitNormal.
    if (!optimizer->SplitSheetOntoCheaperStock(sheet, pieces, stocks))
        return false;
    bool exhausted = false;
    for (OptTopLevelLayout* piece : pieces)
    {
        // The merge may put another sheet in the pointer, so adding and counting must follow it.
        MergeWithSameSizeSheets(piece);
        solution->GetLayouts().Add(piece);
        if (UsePiece(piece))
            exhausted = true;
    }
    // One repositioning serves all the pieces, however many stocks ran out. It reads the original
    // sheet's stock and so has to come before the delete.
    if (exhausted && position)
        restart = RepositionAfterExhaustion(sheet, *position);
    delete sheet;
    cancelled = optimizer->IsCancelled();
    return true;
}

bool CInitialLayoutsCreator::CommitNormal(OptTopLevelLayout* sheet, std::size_t* position, bool& restart)
{
    bool repeat = false;
    while (sheet)
    {
        MergeWithSameSizeSheets(sheet);
        solution->GetLayouts().Add(sheet);
        // A merge hands back a sheet of its own, which repeats nothing.
        if (repeat && sheet->IsIdenticalCopy())
        {
            OptTopLevelLayout* master = sheet->GetIdenticalTo();
            // RepeatLayout only links the copy; the master's number rises here, once the copy is
            // really in the solution. A sheet followed by two unmerged repeats ends with its
            // number raised by two.
            master->SetIdenticalCopies(master->GetIdenticalCopiesCount() + 1);
        }
        // The piece is counted before RepeatLayout runs, which reads the used count to decide
        // whether another sheet can be cut.
        if (UsePiece(sheet) && position)
            restart = RepositionAfterExhaustion(sheet, *position);
        // Checked before a repeat is made, so no counted copy is left outside the solution on
        // cancelling.
        if (optimizer->IsCancelled())
            return true;
        sheet = RepeatLayout(sheet);
        repeat = true;
    }
    return false;
}

bool CInitialLayoutsCreator::CommitSheet(OptTopLevelLayout* sheet, std::size_t* position, bool& restart)
{
    if (UsesSplitRoute())
    {
        bool cancelled = false;
        if (CommitSplit(sheet, position, restart, cancelled))
            return cancelled;
    }
    return CommitNormal(sheet, position, restart);
}

} // namespace optimization
