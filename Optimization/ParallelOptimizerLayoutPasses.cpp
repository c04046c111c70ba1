/*
 * Moves parts between the sheets of a solution that has at least two, either a sheet's parts onto
 * the sheets after it or copies of one part onto the sheets best able to gather them. LayoutPasses
 * picks the walk from the mode, the local optimization mode and the stock objective.
 * MovePartsToLaterSheets changes the solution's own sheets, so its cancelled exits have to put
 * groups and counts right. GatherPartTypes works on clones and replaces the solution's sheets only
 * once its whole run went through. In both, a sheet that gave parts away is laid out again with
 * the rest, and if that fails its former layout returns without the moved copies.
 */
#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/FillsAhead.h"
#include "Optimization/JobSolution.h"
#include "Optimization/LayoutPassSheets.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "Optimization/RecutWalkAhead.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace optimization
{

namespace
{

// Does nothing when the sheet is not in the list. walkSources relies on that: a source handled for
// a second round has already left the targets.
void EraseSheet(std::vector<OptTopLevelLayout*>& sheets, const OptTopLevelLayout* sheet)
{
    sheets.erase(std::remove(sheets.begin(), sheets.end(), sheet), sheets.end());
}

// Each copy has its own entry in the part list, so counting equal pointers counts copies.
std::size_t CopiesOf(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    const auto& parts = sheet->GetPartList();
    return static_cast<std::size_t>(std::count(parts.begin(), parts.end(), part));
}

bool RemoveOneCopy(std::vector<const PartProxy*>& parts, const PartProxy* part)
{
    const auto it = std::find(parts.begin(), parts.end(), part);
    if (it == parts.end())
        return false;
    parts.erase(it);
    return true;
}

// An identical copy counts as its master does.
const OptTopLevelLayout* CountingSheet(const OptTopLevelLayout* sheet)
{
    return sheet->IsIdenticalCopy() ? sheet->GetIdenticalTo() : sheet;
}

unsigned CleanCopies(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    return CountingSheet(sheet)->CountCleanCopies(part);
}

unsigned RunPairs(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    return CountingSheet(sheet)->CountRunPairs(part);
}

// How well the sheet could gather more copies of the part: 0 without free rectangles, else the
// copies it holds plus the grid count of its largest free rectangle.
unsigned long long GatheringKey(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    // A sheet with 4 copies whose largest free rectangle has a grid count of 6 rates 10. Without a
    // free rectangle it rates 0, whatever it holds, since it cannot take more.
    const auto& rects = sheet->GetSubtreeFreeRects();
    if (rects.empty())
        return 0;
    const CFreeRectangle* largest = rects.front();
    for (const CFreeRectangle* rect : rects)
        if (rect->GetArea() > largest->GetArea())
            largest = rect;
    return CopiesOf(sheet, part) + largest->GridFitCount(part);
}

} // namespace

// Mode 2 goes to EliminateSheets; the other modes move parts between sheets. GatherPartTypes is
// not told the mode, so its moves are the same for each of them. With fewer than two sheets there
// is nowhere to move a part, hence the early return.
void ParallelOptimizer::LayoutPasses(int mode)
{
    NESTREL_PASS_TIMER(LayoutPassOf(mode));
    JobSolution& solution = m_job->GetSolution();
    if (solution.GetLayouts().GetCount() <= 1)
        return;

    if (mode == 2)
    {
        EliminateSheets();
    }
    else
    {
        const bool proRatedStock = m_job->GetComparer().GetPrimaryObjective() == StockSelection &&
                                   m_job->GetStockComparer().IsProRated();
        if (m_job->GetLocalOpt().GetMode() == 1 || proRatedStock)
            MovePartsToLaterSheets(mode);
        else
            GatherPartTypes();
    }
    // The solution is fetched through m_job again: the reference taken above would still name the
    // former job's solution if a pass had swapped jobs.
    if (mode == 1 || mode == 2)
        m_job->GetSolution().RestyleLayouts();
}

// The sort key outranks the masters-first order, which is left to settle ties. Mode 1 puts the
// smallest parts area first, other modes the highest waste ratio: ratios 0.1, 0.4 and 0.25 become
// 0.4, 0.25, 0.1. The front sheets, which have the most sheets behind them to give to, are thus
// the least filled ones, as far as the stock comparer, applied last, leaves that order.
void ParallelOptimizer::OrderSheetsForPass(int mode, CLayoutSet& layouts)
{
    SheetList& list = layouts.GetList();
    std::stable_partition(list.begin(), list.end(), IsMaster);
    if (mode == 1)
        StableSortByKey(list, CLayoutSet::PartsAreaOf, [](double lhs, double rhs) { return lhs < rhs; });
    else
        StableSortByKey(
            list, [](const OptTopLevelLayout* sheet) { return sheet->WasteRatio(); },
            [](double lhs, double rhs) { return lhs > rhs; });
    OrderByStockComparer(m_job->GetStockComparer(), list, mode == 1);
}

// Walks from the last sheet but one to the front and offers each part of a sheet to the sheets
// behind it, by fills in mode 0 and by recuts otherwise. As the list is sorted again after a sheet
// has given parts, a sheet may come up twice or be passed over; the code must not count on exactly
// one visit each.
void ParallelOptimizer::MovePartsToLaterSheets(int mode)
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();
    const ParStockComparer& stockComparer = m_job->GetStockComparer();
    bool anyMoved = false;

    // A cancelled pass still leaves every sheet in the solution counted once and the groups true
    // to the sheets.
    const auto endCancelled = [&]() {
        solution.GroupIdenticalLayouts();
        if (anyMoved)
        {
            layouts.RemoveEmptyLayouts();
            solution.RecountStockUsage();
        }
    };

    OrderSheetsForPass(mode, layouts);
    SheetList& list = layouts.GetList();
    // i only goes down while the list is reordered between the sheets, so the walk ends.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(list.size()) - 2; i >= 0; --i)
    {
        OptTopLevelLayout* sheet = list[static_cast<std::size_t>(i)];
        if (sheet->IsIdenticalCopy())
            continue;

        const bool offCutOnly = stockComparer.UseOffCutsFirst() && sheet->IsOffCutStock();
        PartList parts = sheet->GetPartList();
        solution.SortParts(parts, solution.GetPartOrder());
        // Of five sheets, the one at index 3 can give only to index 4, the one at index 0 to the
        // other four. Identical copies are skipped as givers but stay in this list as receivers.
        const SheetList targets(list.begin() + i + 1, list.end());

        // A part that finds a place elsewhere also stays on this sheet for now. Until the moved
        // copies are removed or the sheet is refilled, they are held twice, so no exit may skip
        // that step.
        PartList moved;
        PartList kept;
        // The parts of one sheet often go to one sheet after another: each choice a sheet put off
        // is made once the sheet's parts are placed, unless the next part it takes replaced it.
        // A lone part leaves nothing to replace.
        if (mode != 0 && m_mayDeferRestyles && parts.size() > 1)
            m_deferredRestyles = std::make_shared<DeferredRestyles>();
        // Both helpers live for one giving sheet, because its parts and targets are what they are
        // handed at each turn.
        RecutWalksAhead walksAhead;
        FillsAhead fillsAhead;
        for (std::size_t k = 0; k < parts.size(); ++k)
        {
            const PartProxy* part = parts[k];
            bool placed = false;
            if (mode == 0)
                placed = fillsAhead.FillInTurn(parts, k, targets, layouts, *this, m_fillWalks);
            else
                placed = PlaceByRecutInTurn(parts, k, targets, offCutOnly, layouts, walksAhead);
            (placed ? moved : kept).push_back(part);
            if (IsCancelled())
            {
                MakeDeferredRestyles(layouts);
                // The copies that landed elsewhere leave this sheet, so none is held twice.
                if (!moved.empty())
                {
                    sheet->RemoveParts(moved);
                    anyMoved = true;
                }
                endCancelled();
                return;
            }
        }
        MakeDeferredRestyles(layouts);
        // The cancellation may have come during the restyles, after the loop's last check, so the
        // moved copies have to leave the sheet here as well.
        if (IsCancelled())
        {
            if (!moved.empty())
            {
                sheet->RemoveParts(moved);
                anyMoved = true;
            }
            endCancelled();
            return;
        }
        if (moved.empty())
            continue;
        anyMoved = true;
        NESTREL_PASS_TIMER(mode == 0 ? Pass::FillsGiverRefill : Pass::RecutGiverRecut);

        solution.SortParts(kept, solution.GetPartOrder());
        // The clone has to be taken before the sheet is cleared, as it is the only way back. If 2
        // of 6 parts moved, the refill must seat the other 4; when it cannot, the clone drops the
        // 2 and is copied back, so the sheet ends with the same 4 either way.
        std::unique_ptr<OptTopLevelLayout> former = sheet->CloneSharingAlternatives(true);
        sheet->Unlink();
        sheet->Clear();
        if (!FillPartsIntoSheet(sheet, kept))
        {
            former->RemoveParts(moved);
            former->Unlink();
            sheet->AssignFrom(former.get());
        }
        former.reset();
        if (IsCancelled())
        {
            endCancelled();
            return;
        }

        // The stored alternatives belong to the former set of parts, so they are dropped and the
        // new layout is stored as the standard one before a style is chosen below.
        if (mode != 0)
        {
            sheet->SetLocalOpt(m_job->GetLocalOpt());
            sheet->ResetAlternatives();
            sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
            sheet->GetLocalOpt().SetGeometryStyle(StdLayout);
            sheet->StoreAlternative(StdLayout, sheet);
        }
        solution.GroupIdenticalLayouts();
        if (IsCancelled())
        {
            endCancelled();
            return;
        }
        // Grouping comes first because it decides whether the refilled sheet is now a copy of
        // another; a copy gets no style choice of its own.
        if (mode != 0 && !sheet->IsIdenticalCopy())
        {
            ChooseLayoutStyle(sheet, layouts);
            if (IsCancelled())
            {
                endCancelled();
                return;
            }
        }
        // The refill changed this sheet's parts area and waste, so the order is made anew before
        // the next index is read.
        OrderSheetsForPass(mode, layouts);
        if (IsCancelled())
        {
            endCancelled();
            return;
        }
    }

    // Emptied sheets stay in the list until the walk is over; taking them out earlier would shift
    // the sheets under the index.
    if (anyMoved)
    {
        layouts.RemoveEmptyLayouts();
        solution.RecountStockUsage();
        if (mode == 0)
            LocalOptimizationPass();
    }
}

// Handles the distinct parts one after another, each in two phases on the sheets in work. Each
// finished move is cloned into committed, and work is filled from committed again for the next
// part.
void ParallelOptimizer::GatherPartTypes()
{
    JobSolution& solution = m_job->GetSolution();
    const ParStockComparer& stockComparer = m_job->GetStockComparer();

    // committed holds the gathering as far as it is complete, work the sheets being worked on;
    // both own their sheets until the end, and the solution is only touched when all went through.
    CLayoutSet committed;
    CLayoutSet work;
    // Frees the sheets of both sets on every return, the cancelled one included. It is declared
    // after the sets, so it is destroyed before them.
    struct OwnedSets
    {
        CLayoutSet& a;
        CLayoutSet& b;
        ~OwnedSets()
        {
            a.DeleteAll();
            b.DeleteAll();
        }
    } owned{committed, work};
    solution.GetLayouts().CloneGrouped(committed);

    PartList all;
    committed.CollectParts(all);
    solution.SortParts(all, 0);
    PartList distinct;
    for (const PartProxy* part : all)
        if (std::find(distinct.begin(), distinct.end(), part) == distinct.end())
            distinct.push_back(part);

    bool anyMoved = false;
    bool cancelled = false;

    // The sources ordered for one part: smallest gathering key first, then as the stock comparer
    // orders sheets to empty.
    const auto orderSources = [&](SheetList& sources, const PartProxy* part) {
        StableSortByKey(
            sources, [part](const OptTopLevelLayout* sheet) { return GatheringKey(sheet, part); },
            [](unsigned long long lhs, unsigned long long rhs) { return lhs < rhs; });
        OrderByStockComparer(stockComparer, sources, false);
    };

    // Restores the links a sheet had before it was rebuilt, then lets it leave its group.
    const auto relinkAndDetach = [&](OptTopLevelLayout* sheet, OptTopLevelLayout* formerMaster,
                                     unsigned formerCopies) {
        if (formerMaster != nullptr)
            sheet->LinkAsCopyOf(formerMaster);
        else
            sheet->SetIdenticalCopies(formerCopies);
        JobSolution::DetachFromIdenticalGroup(sheet, work, false);
    };

    // Moves copies of the part from the sources to the targets. phaseB counts pairs as well and
    // asks more of a target. False when the run was cancelled.
    const auto walkSources = [&](const PartProxy* part, SheetList& sources, SheetList& targets,
                                 unsigned total, bool phaseB) -> bool {
        const auto toMove = [&](const OptTopLevelLayout* sheet) -> std::size_t {
            // In phase B, 3 clean copies and 2 pairs give 3 + 4 = 7; on a sheet holding 5 copies
            // the result is 5.
            std::size_t n = CleanCopies(sheet, part);
            if (phaseB)
                n += 2u * RunPairs(sheet, part);
            // Pairs may be counted among the clean copies too: never more than the sheet holds.
            return std::min(n, CopiesOf(sheet, part));
        };

        // The index advances only past a source that gave nothing. One that gave copies is erased,
        // and the next slides into its place.
        std::size_t s = 0;
        while (s < sources.size())
        {
            OptTopLevelLayout* source = sources[s];
            bool left = false;

            // Every round moves at least one copy off the source, so it is handled a bounded
            // number of times.
            for (std::size_t n = toMove(source); n != 0 && !targets.empty(); n = toMove(source))
            {
                const OptTopLevelLayout* master = CountingSheet(source);
                PartList working = source->GetPartList();
                PartList moved;
                bool received = false;

                for (OptTopLevelLayout* target : targets)
                {
                    // Leaves out the source itself, its master and the other copies of that
                    // master.
                    if (target == master || target->GetIdenticalTo() == master)
                        continue;
                    if (stockComparer.UseOffCutsFirst() && source->IsOffCutStock() &&
                        !target->IsOffCutStock())
                        continue;
                    if (stockComparer.IsProRated() && target->GetStock()->canvas.GetUnitAreaCost() >
                                                          source->GetStock()->canvas.GetUnitAreaCost())
                        continue;
                    // Moving the only counted copy to a sheet without the part would gather
                    // nothing. In phase B the total counts pairs, not copies.
                    if (total == 1 && CopiesOf(target, part) == 0)
                        continue;
                    // A sheet without the part and with room for one copy rates 1 and is refused;
                    // one that holds a copy and has room for another rates 2 and passes.
                    if (phaseB && (target->GetSubtreeFreeRects().empty() || GatheringKey(target, part) <= 1))
                        continue;

                    // The fills run on a clone, so a target that takes nothing stays as it was.
                    // The first target to take at least one copy ends the search, even if it takes
                    // fewer than n; the next round counts afresh on the rebuilt source.
                    std::unique_ptr<OptTopLevelLayout> receiver = target->CloneSharingAlternatives(true);
                    const SheetList alone{receiver.get()};
                    std::size_t placed = 0;
                    while (placed < n)
                    {
                        const FillRequest request{part, false, &alone, nullptr, false, false, this};
                        const bool ok = Fill(request);
                        if (IsCancelled())
                            return false;
                        if (!ok)
                            break;
                        ++placed;
                        RemoveOneCopy(working, part);
                        moved.push_back(part);
                    }
                    if (placed == 0)
                        continue;

                    // A sheet that received copies no longer gives any in this walk, or they could
                    // wander back. Erasing it ahead of the current source shifts that source: with
                    // s at 3 and the target at 1, s becomes 2.
                    const auto at = std::find(sources.begin(), sources.end(), target);
                    if (at != sources.end())
                    {
                        if (static_cast<std::size_t>(at - sources.begin()) < s)
                            --s;
                        sources.erase(at);
                    }
                    // The links are read before the target is overwritten, since relinkAndDetach
                    // needs them to take it out of its group. The content is assigned into the
                    // existing sheet because work and the source and target lists hold pointers to
                    // it.
                    OptTopLevelLayout* formerMaster = target->GetIdenticalTo();
                    const unsigned formerCopies = target->GetIdenticalCopiesCount();
                    receiver->Unlink();
                    RebuildSheet(receiver.get(), receiver->GetPartList());
                    if (IsCancelled())
                        return false;
                    target->AssignFrom(receiver.get());
                    relinkAndDetach(target, formerMaster, formerCopies);
                    received = true;
                    break;
                }
                if (!received)
                    break;

                std::unique_ptr<OptTopLevelLayout> former = source->CloneSharingAlternatives(true);
                OptTopLevelLayout* formerMaster = source->GetIdenticalTo();
                const unsigned formerCopies = source->GetIdenticalCopiesCount();
                source->Unlink();
                const bool rebuilt = RebuildSheet(source, working);
                if (IsCancelled())
                    return false;
                if (!rebuilt)
                {
                    former->RemoveParts(moved);
                    source->AssignFrom(former.get());
                }
                former.reset();
                relinkAndDetach(source, formerMaster, formerCopies);

                // Only now are receiver and giver both finished. Committing any earlier would keep
                // the moved copies on two sheets at once.
                committed.DeleteAll();
                work.CloneGrouped(committed);
                anyMoved = true;
                EraseSheet(targets, source);
                if (!left)
                {
                    EraseSheet(sources, source);
                    left = true;
                }
            }
            if (!left)
                ++s;
        }
        return true;
    };

    for (const PartProxy* part : distinct)
    {
        const std::shared_ptr<PartUsageTracker> tracker = solution.GetPartTracker(part);
        if (tracker && tracker->GetUnplacedCopiesCount() == 1)
            continue;

        // Phase A: copies that end their runs both ways.
        work.DeleteAll();
        committed.CloneGrouped(work);
        SheetList& list = work.GetList();
        std::stable_partition(list.begin(), list.end(), IsMaster);
        unsigned total = 0;
        for (const OptTopLevelLayout* sheet : list)
            total += CleanCopies(sheet, part);
        if (total != 0)
        {
            StableSortByKey(
                list, [part](const OptTopLevelLayout* sheet) { return GatheringKey(sheet, part); },
                [](unsigned long long lhs, unsigned long long rhs) { return lhs > rhs; });
            // Receivers are tried from the highest gathering key down, while the sources start
            // from the lowest. A sheet may stand in both lists.
            SheetList targets = list;
            SheetList sources;
            for (OptTopLevelLayout* sheet : list)
                if (CleanCopies(sheet, part) > 0)
                    sources.push_back(sheet);
            orderSources(sources, part);
            if (!walkSources(part, sources, targets, total, false))
            {
                cancelled = true;
                break;
            }
        }

        // Phase B: runs of two, on the sheets as phase A left them.
        unsigned pairs = 0;
        for (const OptTopLevelLayout* sheet : list)
            pairs += RunPairs(sheet, part);
        if (pairs == 0)
            continue;
        // The list is not sorted again: it keeps the order phase A gave it before its moves, or
        // just masters first if phase A had nothing to count.
        SheetList targets = list;
        SheetList sources;
        for (OptTopLevelLayout* sheet : list)
            if (RunPairs(sheet, part) > 0)
                sources.push_back(sheet);
        orderSources(sources, part);
        if (!walkSources(part, sources, targets, pairs, true))
        {
            cancelled = true;
            break;
        }
    }

    // Even the moves already in committed are dropped here, and the solution keeps the sheets it
    // came with.
    if (cancelled)
        return;
    work.DeleteAll();
    if (anyMoved)
    {
        CLayoutSet& layouts = solution.GetLayouts();
        // The old sheets are deleted before the swap, so committed receives an empty set and its
        // cleanup cannot touch the sheets the solution now owns.
        layouts.DeleteAll();
        layouts.Swap(committed);
        layouts.RemoveEmptyLayouts();
        solution.RecountStockUsage();
    }
}

} // namespace optimization
