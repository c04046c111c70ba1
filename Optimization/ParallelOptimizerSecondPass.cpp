#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "Optimization/SheetVisitOrder.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"
#include "platform/concurrency/parallel_for_each.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// A further piece may be cut from the stock.
bool HasPieceAvailable(const StockUsageTracker& tracker)
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    return inventory.unlimited != 0 || inventory.purchasable || tracker.GetUsedCount() < inventory.count;
}

// A new sheet takes its piece from inventory while the stock is unlimited or pieces are left.
int TakesFromInventory(const StockUsageTracker& tracker)
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    return inventory.unlimited != 0 || tracker.GetUsedCount() < inventory.count ? 1 : 0;
}

// The sheets in use do not exceed the stock's inventory.
bool IsWithinInventory(const StockUsageTracker& tracker)
{
    const InitialInventory& inventory = tracker.GetStock()->inventory;
    return inventory.unlimited != 0 || tracker.GetUsedCount() <= inventory.count;
}

std::unique_ptr<OptTopLevelLayout> NewSheetOn(const OptimizationJob& job, const StockUsageTracker& tracker)
{
    return std::make_unique<OptTopLevelLayout>(job.GetLocalOpt(), tracker.GetStock(),
                                               TakesFromInventory(tracker));
}

void DropOneCopy(OptTopLevelLayout* master)
{
    if (master != nullptr && master->GetIdenticalCopiesCount() > 0)
        master->SetIdenticalCopies(master->GetIdenticalCopiesCount() - 1);
}

// A sheet that took its piece from inventory has left the stock: the next sheet on that stock
// that was counted beyond the inventory now holds the freed piece.
void PassInventoryPieceOn(CLayoutSet& layouts, const StockProxy* stock)
{
    for (OptTopLevelLayout* sheet : layouts)
    {
        if (sheet->GetStock() == stock && !sheet->IsFromInventory())
        {
            sheet->SetFromInventory(1);
            return;
        }
    }
}

} // namespace

void ParallelOptimizer::SecondPass()
{
    NESTREL_PASS_TIMER(Pass::SecondPass);
    std::unique_ptr<ParallelOptimizer> a = MakeEmptySheetCandidate();
    std::unique_ptr<ParallelOptimizer> b = MakeEmptySheetCandidate();

    // Each refill works on a job of its own, so the two run side by side; the second does not
    // start once the run is cancelled, and on one thread they run in order.
    const auto refillAndReduce = [this](ParallelOptimizer& candidate, bool fillFlag, bool& ok) {
        if (IsCancelled())
            return;
        JobSolution& solution = candidate.m_job->GetSolution();
        ok = candidate.RefillAllParts(solution.GetPartList(), solution.GetLayouts(), fillFlag);
        if (ok)
            candidate.ReduceSheets();
    };
    bool okA = false;
    bool okB = false;
    const std::vector<std::function<void()>> refills{[&] { refillAndReduce(*a, true, okA); },
                                                     [&] { refillAndReduce(*b, false, okB); }};
    concurrency::parallel_for_each(refills.begin(), refills.end(),
                                   [](const std::function<void()>& refill) { refill(); });
    if (IsCancelled())
        return;

    if (!okA && !okB)
        return;
    ParallelOptimizer* taken = nullptr;
    if (okA && okB)
        taken = IsBetter(*b, *a) ? a.get() : b.get();
    else
        taken = okA ? a.get() : b.get();

    if (IsBetter(*this, *taken))
    {
        taken->m_job->GetSolution().RecountStockUsage();
        SwapJobs(*taken);
    }
}

bool ParallelOptimizer::RefillAllParts(const PartTrackerList& partList, CLayoutSet& layouts, bool fillFlag)
{
    // Every copy visits every sheet: the order is kept across the fills, each of which changes
    // one sheet, rather than sorted for each copy.
    SheetVisitOrder order(layouts.GetList());
    for (const auto& tracker : partList)
    {
        const PartProxy* part = tracker->GetPartProxy();
        const std::uint32_t placed = tracker->GetPlacedCopiesCount();
        for (std::uint32_t copy = 0; copy < placed; ++copy)
        {
            const FillRequest request{part, fillFlag, nullptr, &layouts, true, true, this, nullptr, &order};
            if (!Fill(request))
                return false;
            if (IsCancelled())
                return false;
        }
    }
    RemoveEmptySheets(layouts);
    return true;
}

void ParallelOptimizer::ReduceSheets()
{
    MoveSheetsToSmallerStock();
    CombineSheetPairs();
}

void ParallelOptimizer::MoveSheetsToSmallerStock()
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();

    // The copy of the list stays valid: a move changes sheets in place and deletes none.
    SheetList sheets = layouts.GetList();
    std::stable_partition(sheets.begin(), sheets.end(),
                          [](const OptTopLevelLayout* sheet) { return !sheet->IsIdenticalCopy(); });
    StockTrackerList stocks = solution.GetStockTrackers();

    for (OptTopLevelLayout* sheet : sheets)
    {
        if (IsCancelled())
            return;
        if (sheet->IsIdenticalCopy())
            continue;
        m_job->GetStockComparer().SortStock(stocks, true);
        MoveSheetToSmallerStock(sheet, layouts, stocks, solution.GetStockUsage());
    }
}

bool ParallelOptimizer::MoveSheetToSmallerStock(OptTopLevelLayout* layout, CLayoutSet& layouts,
                                                const StockTrackerList& stocks, StockTrackerMap& stockUsage)
{
    if (layout->IsIdenticalCopy())
        return false;

    const JobSolution& solution = m_job->GetSolution();
    const ParStockComparer& stockComparer = m_job->GetStockComparer();
    const bool offCutOnly = stockComparer.UseOffCutsFirst() && layout->IsOffCutStock();

    const auto own = std::find_if(stocks.begin(), stocks.end(), [layout](const auto& tracker) {
        return tracker->GetStock() == layout->GetStock();
    });
    if (own == stocks.end())
        return false;
    const std::shared_ptr<StockUsageTracker> ownTracker = *own;

    PartList parts = layout->GetPartList();
    solution.SortParts(parts, solution.GetPartOrder());

    for (auto it = stocks.begin(); it != own; ++it)
    {
        const std::shared_ptr<StockUsageTracker>& target = *it;
        if (!HasPieceAvailable(*target) || (offCutOnly && !target->IsOffCut()))
            continue;

        std::unique_ptr<OptTopLevelLayout> moved = NewSheetOn(*m_job, *target);
        if (!FillPartsIntoSheet(moved.get(), parts))
            continue;

        // A sheet bought beyond the inventory moves only when the smaller stock is not worse.
        const bool lowered = !IsWithinInventory(*ownTracker);
        if (lowered)
        {
            ownTracker->DecrementUsedCount();
            const int verdict = m_job->GetComparer().CompareSameParts(
                layout, moved.get(), m_job->GetLocalOpt(), stockComparer, stockUsage);
            if (verdict < 0)
            {
                ownTracker->IncrementUsedCount();
                return false;
            }
        }

        if (!lowered)
            ownTracker->DecrementUsedCount();
        target->IncrementUsedCount();
        layout->AssignKeepingIdentity(moved.get());
        // Arrangements stored for the former stock do not fit the new one; the copies that
        // follow share the new, empty table.
        layout->ResetAlternatives();

        SheetList copies;
        for (OptTopLevelLayout* sheet : layouts)
            if (sheet->GetIdenticalTo() == layout)
                copies.push_back(sheet);
        for (OptTopLevelLayout* copy : copies)
        {
            if (!HasPieceAvailable(*target))
            {
                JobSolution::DetachFromIdenticalGroup(copy, layouts, false);
                continue;
            }
            std::unique_ptr<OptTopLevelLayout> follower = layout->CloneTopLevel();
            follower->SetFromInventory(TakesFromInventory(*target));
            copy->AssignFrom(follower.get());
            copy->LinkAsCopyOf(layout);
            ownTracker->DecrementUsedCount();
            target->IncrementUsedCount();
        }
        return true;
    }
    return false;
}

void ParallelOptimizer::CombineSheetPairs()
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();
    SheetList& list = layouts.GetList();

    // Every merge takes two sheets off the list and puts one back, so the restarts end.
    std::size_t index = 0;
    while (index < list.size())
    {
        if (IsCancelled())
            return;
        OptTopLevelLayout* sheet = list[index];
        if (sheet->GetIdenticalCopiesCount() != 0)
        {
            ++index;
            continue;
        }
        const bool fromInventory = sheet->IsFromInventory();
        const StockProxy* formerStock = sheet->GetStock();

        // Out of the list while it is tried, so the merge never meets it as a partner or as the
        // sheet that takes over a freed piece.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        OptTopLevelLayout* merged = sheet;
        if (!CombineWithSameSizeSheet(merged, false))
        {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), sheet);
            ++index;
            continue;
        }
        list.push_back(merged);
        solution.GetStockTracker(formerStock)->DecrementUsedCount();
        solution.GetStockTracker(merged->GetStock())->IncrementUsedCount();
        if (fromInventory)
            PassInventoryPieceOn(layouts, formerStock);
        index = 0;
    }
}

bool ParallelOptimizer::CombineWithSameSizeSheet(OptTopLevelLayout*& layout, bool keepMasterCount)
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();
    if (solution.GetStockUsage().size() <= 1)
        return false;

    OptTopLevelLayout* partner = layouts.FindSameSizeLayout(layout);
    if (partner == nullptr)
        return false;

    const ParStockComparer& stockComparer = m_job->GetStockComparer();
    const OptDim kerf = m_job->GetRules().GetKerf();
    const CanvasDescriptor& own = layout->GetStock()->canvas;
    const OptDim doubleLength = layout->GetUsedExtent(true) * 2u + kerf;
    const OptDim doubleWidth = layout->GetUsedExtent(false) * 2u + kerf;
    const std::shared_ptr<StockUsageTracker> layoutTracker = solution.GetStockTracker(layout->GetStock());
    const std::shared_ptr<StockUsageTracker> partnerTracker = solution.GetStockTracker(partner->GetStock());

    // The run's stock order, so the first stock that qualifies does not depend on addresses.
    std::shared_ptr<StockUsageTracker> doubled;
    bool alongLength = false;
    for (const auto& candidate : solution.GetStockTrackers())
    {
        if (!HasPieceAvailable(*candidate))
            continue;
        const CanvasDescriptor& canvas = candidate->GetStock()->canvas;
        const bool longer =
            canvas.GetTrimmedLength() >= doubleLength && canvas.GetTrimmedWidth() == own.GetTrimmedWidth();
        const bool wider =
            canvas.GetTrimmedWidth() >= doubleWidth && canvas.GetTrimmedLength() == own.GetTrimmedLength();
        if (!longer && !wider)
            continue;
        if (!stockComparer.IsCombinationAllowed(layoutTracker, partnerTracker, candidate))
            continue;
        doubled = candidate;
        alongLength = longer;
        break;
    }
    if (!doubled)
        return false;

    std::unique_ptr<OptTopLevelLayout> merged = NewSheetOn(*m_job, *doubled);
    PartList parts = partner->GetPartList();
    parts.insert(parts.end(), layout->GetPartList().begin(), layout->GetPartList().end());
    solution.SortParts(parts, solution.GetPartOrder());

    bool filled = true;
    const SheetList alone{merged.get()};
    for (const PartProxy* part : parts)
    {
        const FillRequest request{part, false, &alone, nullptr, false, false, this};
        if (!Fill(request))
        {
            filled = false;
            break;
        }
    }
    const bool sideBySide = !filled;
    if (sideBySide)
    {
        merged->Clear();
        // The side-by-side construction takes the trees of the sheets it is given: it gets copies,
        // so a merge that is refused leaves both sheets as they were.
        std::unique_ptr<OptTopLevelLayout> first = layout->CloneTopLevel();
        std::unique_ptr<OptTopLevelLayout> second = partner->CloneTopLevel();
        if (!PlaceSideBySide(alongLength, merged.get(), first.get(), second.get()))
            return false;
    }

    const int verdict = m_job->GetComparer().CompareCombineLayouts(
        layout, partner, merged.get(), m_job->GetLocalOpt(), stockComparer, solution.GetStockUsage());
    if (verdict < 0 && (sideBySide || stockComparer.GetKind() == 2))
        return false;

    const StockProxy* partnerStock = partner->GetStock();
    const bool partnerFromInventory = partner->IsFromInventory();
    partnerTracker->DecrementUsedCount();
    if (partner->IsIdenticalCopy())
        DropOneCopy(partner->GetIdenticalTo());
    if (layout->IsIdenticalCopy() && !keepMasterCount)
        DropOneCopy(layout->GetIdenticalTo());
    layouts.Remove(partner);
    delete partner;
    delete layout;
    layout = merged.release();
    if (partnerFromInventory)
        PassInventoryPieceOn(layouts, partnerStock);
    return true;
}

bool ParallelOptimizer::PlaceSideBySide(bool alongLength, OptTopLevelLayout* newSheet,
                                        OptTopLevelLayout* first, OptTopLevelLayout* second)
{
    const CutState& rootState = newSheet->GetCutState();
    int fixedDirection = 0;
    if (rootState.forcedDirection != 0)
        fixedDirection = rootState.forcedDirection;
    else if (rootState.flipped)
        fixedDirection = rootState.direction;
    else if (rootState.stripDirection != 0)
        fixedDirection = rootState.stripDirection;
    if (fixedDirection != 0 && (alongLength == (fixedDirection == 1)))
        return false;

    const std::int64_t kerf = newSheet->GetKerf().ToEncodedInt();
    const std::int64_t used1 = first->GetUsedExtent(alongLength).ToEncodedInt();
    const std::int64_t used2 = second->GetUsedExtent(alongLength).ToEncodedInt();
    const std::int64_t room =
        (alongLength ? newSheet->GetTrimmedLength() : newSheet->GetTrimmedWidth()).ToEncodedInt();
    if (room + 2 < used1 + used2 + kerf)
        return false;

    // The sheet with the clearly smaller used extent goes first; on a tie the second sheet does.
    OptTopLevelLayout* a = used1 + 2 < used2 ? first : second;
    OptTopLevelLayout* b = a == first ? second : first;

    const OptDim usedA = a->GetUsedExtent(alongLength);
    if (alongLength)
        a->NarrowLength(a->GetLength() - usedA);
    else
        a->NarrowWidth(a->GetWidth() - usedA);

    a->ClearFreeRects();
    auto* c1 = new OptLayout(newSheet->GetX(), newSheet->GetY(), a->GetWidth(), a->GetLength(), newSheet,
                             CutState());
    c1->TakeChildrenFrom(a);
    // A keeps no tree; its lists must not point into the new sheet's nodes.
    a->RebuildLists();
    CutState c1State;
    c1State.direction = a->GetCutState().direction;
    c1->SetCutState(c1State);
    newSheet->SetContent(c1);
    // The cut between the two contents is the sheet's first cut.
    newSheet->ChangeCutState().direction = alongLength ? 2 : 1;

    const int kind = alongLength ? CutState::SideRegionChild : CutState::LowerRegionChild;
    OptDim width;
    OptDim length;
    int x = 0;
    int y = 0;
    if (!newSheet->ComputeRegion(alongLength ? 2 : 1, c1->GetRotation(), kind, false, width, length, x, y))
        return false;

    auto* c2 = new OptLayout(x, y, width, length, newSheet, newSheet->GetCutState().DeriveChild(kind));
    const int c2Extent = (alongLength ? length : width).ToEncodedInt();
    const int bExtent = (alongLength ? b->GetLength() : b->GetWidth()).ToEncodedInt();
    const int difference = c2Extent - bExtent;
    if (difference >= -2)
    {
        if (alongLength)
            b->GrowLength(OptDim::FromInternalRep(difference));
        else
            b->GrowWidth(OptDim::FromInternalRep(difference));
    }
    else
    {
        // The room beside the first content is shorter than the second sheet: its unused end is
        // cut off, so its tree never reaches past the new sheet.
        if (alongLength)
            b->NarrowLength(OptDim::FromInternalRep(-difference));
        else
            b->NarrowWidth(OptDim::FromInternalRep(-difference));
    }
    b->ClearFreeRects();
    c2->TakeChildrenFrom(b);
    b->RebuildLists();
    c2->ChangeCutState().direction = b->GetCutState().direction;
    if (alongLength)
        newSheet->SetSideRegion(c2);
    else
        newSheet->SetLowerRegion(c2);

    newSheet->SetPositions(newSheet->GetX(), newSheet->GetY());
    newSheet->RebuildLists();
    newSheet->RederiveChildStates();
    newSheet->CollectFreeRects(true);
    return true;
}

void ParallelOptimizer::RemoveEmptySheets(CLayoutSet& layouts)
{
    SheetList& list = layouts.GetList();
    std::set<const OptTopLevelLayout*> removed;
    for (const OptTopLevelLayout* sheet : list)
        if (sheet->IsEmpty())
            removed.insert(sheet);
    if (removed.empty())
        return;

    SheetList kept;
    kept.reserve(list.size() - removed.size());
    for (OptTopLevelLayout* sheet : list)
    {
        if (removed.count(sheet) != 0)
            continue;
        // Identical copies hold the same parts, so a group empties as a whole; a link into a
        // removed sheet is dropped all the same rather than left dangling.
        if (sheet->IsIdenticalCopy() && removed.count(sheet->GetIdenticalTo()) != 0)
            sheet->SetIdenticalTo(nullptr);
        kept.push_back(sheet);
    }
    for (OptTopLevelLayout* sheet : list)
    {
        if (removed.count(sheet) == 0)
            continue;
        OptTopLevelLayout* master = sheet->GetIdenticalTo();
        if (master != nullptr && removed.count(master) == 0)
            DropOneCopy(master);
    }
    for (OptTopLevelLayout* sheet : list)
        if (removed.count(sheet) != 0)
            delete sheet;
    list.swap(kept);
}

} // namespace optimization
