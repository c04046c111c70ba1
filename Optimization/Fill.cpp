#include "Optimization/Fill.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartFit.h"
#include "Optimization/SheetVisitOrder.h"
#include "Optimization/ThreadScratch.h"
#include "Optimization/TryOCD.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

using Entry = SheetVisitOrder::Entry;

#ifndef NDEBUG
// The search over all sheets from the first entry, for checking one that went on from a kept
// point.
CFreeRectangle* FreshSearch(std::span<const Entry> keys, const PartProxy* part, bool skipDirectionChanges)
{
    CandidateSearch search{part, nullptr, nullptr, false, false, skipDirectionChanges};
    for (const Entry& key : keys)
    {
        if (key.sheet->IsIdenticalCopy() || SheetVisitOrder::CannotHold(key, part))
            continue;
        for (CFreeRectangle* rect : key.sheet->GetSubtreeFreeRects())
            search.Consider(rect);
    }
    return search.best;
}
#endif

} // namespace

void OrderForFill(const std::vector<OptTopLevelLayout*>& sheets, std::vector<SheetVisitOrder::Entry>& order)
{
    order.clear();
    for (std::size_t i = 0; i < sheets.size(); ++i)
    {
        OptTopLevelLayout* sheet = sheets[i];
        if (!sheet || sheet->IsIdenticalCopy())
            continue;
        Entry entry;
        entry.key = MakeSheetVisitKey(sheet->IsEmpty(), sheet->WasteRatio(), i);
        entry.sheet = sheet;
        order.push_back(entry);
    }
    std::sort(order.begin(), order.end(),
              [](const Entry& a, const Entry& b) { return VisitsBefore(a.key, b.key); });
}

bool FillPassesBy(const OptTopLevelLayout& sheet, const PartProxy* part, const PartProxy* mark,
                  ParallelOptimizer& optimizer)
{
    if (part && mark == part)
        return true;
    // A candidate that holds the part may take it; rating it would write to it.
    return !CandidateSearch::AnyFits(sheet.GetSubtreeFreeRects(), part,
                                     optimizer.GetJob().GetLocalOpt().GetFlag()) &&
           TryOCDFailsWithMark(sheet, part, mark, optimizer);
}

bool Fill(const FillRequest& request)
{
    return FillWithOutcome(request) == FillOutcome::Placed;
}

FillOutcome FillWithOutcome(const FillRequest& request)
{
    if (!request.part || (!request.sheets && !request.sheet && !request.visitOrder) || !request.optimizer)
        return FillOutcome::NoRoom;
    ParallelOptimizer* optimizer = request.optimizer;
    const bool skipDirectionChanges = optimizer->GetJob().GetLocalOpt().GetFlag();

    // Most fills (the trials' refills, a sheet's re-lay) are given one sheet, which needs no
    // visit order.
    // Fill runs for every placed copy and may nest (a trial fills its own copy), so the sorted
    // sheet list is borrowed from a per-thread stock instead of being allocated each time.
    std::optional<ThreadScratch<std::vector<Entry>>> scratch;
    Entry lone;
    std::span<const Entry> keys;
    // Only a kept order knows its sheets' extents; it holds identical copies too.
    const bool kept = request.visitOrder != nullptr && !request.sheet;
    if (kept)
    {
        assert(request.visitOrder->IsCurrent());
        keys = request.visitOrder->Entries();
    }
    else if (request.sheet || request.sheets->size() == 1)
    {
        lone.sheet = request.sheet ? request.sheet : request.sheets->front();
        if (lone.sheet && !lone.sheet->IsIdenticalCopy())
            keys = std::span<const Entry>(&lone, 1);
    }
    else
    {
        std::vector<Entry>& sorted = scratch.emplace().Get();
        OrderForFill(*request.sheets, sorted);
        keys = sorted;
    }
    // Whether the search may pass the entry's candidates by: they cannot hold the part, and
    // Evaluate changes no candidate it rejects.
    const auto passBy = [&](const Entry& entry) {
        return kept && SheetVisitOrder::CannotHold(entry, request.part);
    };

    CFreeRectangle* best = nullptr;
    OptTopLevelLayout* changed = nullptr;
    bool placedByTrial = false;
    if (request.perSheet)
    {
        // These searches rate candidates with other parts and stop early.
        if (kept)
            request.visitOrder->ForgetSearch();
        const std::size_t first = kept ? request.visitOrder->MarkedUpTo(request.part) : 0;
        assert(
            std::all_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(first), [&](const Entry& e) {
                return e.sheet->IsIdenticalCopy() || e.sheet->HasFailed(request.part);
            }));
        std::size_t reached = keys.size();
        for (const Entry& key : keys.subspan(first))
        {
            OptTopLevelLayout* sheet = key.sheet;
            if ((kept && sheet->IsIdenticalCopy()) || sheet->HasFailed(request.part))
                continue;
            CandidateSearch search{request.part, nullptr, nullptr, false, false, skipDirectionChanges};
            if (!passBy(key))
                for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
                    search.Consider(rect);
            if (search.best)
            {
                best = search.best;
                changed = sheet;
                sheet->ClearFailed();
                reached = static_cast<std::size_t>(&key - keys.data());
                break;
            }
            if (!request.noTrials)
            {
                placedByTrial = TryOCD(sheet, request.part, optimizer, request.rememberTrials);
                if (placedByTrial)
                {
                    // The copy has landed: report it even if a cancellation comes now, so that
                    // the caller's counts match the sheets.
                    changed = sheet;
                    sheet->ClearFailed();
                    reached = static_cast<std::size_t>(&key - keys.data());
                    break;
                }
                if (optimizer->IsCancelled())
                    return FillOutcome::NoRoom;
            }
            sheet->MarkFailed(request.part);
        }
        if (kept)
            request.visitOrder->EndMarkedSearch(request.part, reached);
    }
    else
    {
        // This search reads and sets no failed-part marks.
        CandidateSearch search{request.part, nullptr, nullptr, false, false, skipDirectionChanges};
        const std::size_t start =
            kept ? request.visitOrder->BeginSearch(request.part, skipDirectionChanges, search.best) : 0;
        for (std::size_t i = start; i < keys.size(); ++i)
        {
            const Entry& key = keys[i];
            if (!kept)
            {
                for (CFreeRectangle* rect : key.sheet->GetSubtreeFreeRects())
                    search.Consider(rect);
                continue;
            }
            request.visitOrder->NoteBestBefore(i, search.best);
            if (key.sheet->IsIdenticalCopy() || passBy(key))
                continue;
            if (const std::vector<CFreeRectangle*>* fits = request.visitOrder->KnownFits(key))
            {
                // Their ratings for this part stand: only the comparison is left.
                for (CFreeRectangle* rect : *fits)
                {
                    if (!search.best || rect->IsBetterThan(*search.best))
                        search.best = rect;
                }
                continue;
            }
            // Consider, keeping the candidates that fit. Evaluate answers those that do not hold
            // the part as the fit test does, so their call is spared.
            std::vector<CFreeRectangle*>& fits = request.visitOrder->NewFits(key);
            for (CFreeRectangle* rect : key.sheet->GetSubtreeFreeRects())
            {
                if (!rect || (skipDirectionChanges && rect->ChangesDirection()) ||
                    !FitsEitherWay(request.part, rect->GetWidth(), rect->GetLength()) ||
                    !rect->Evaluate(request.part))
                    continue;
                fits.push_back(rect);
                if (!search.best || rect->IsBetterThan(*search.best))
                    search.best = rect;
            }
        }
        if (kept)
        {
            request.visitOrder->NoteBestBefore(keys.size(), search.best);
            request.visitOrder->EndSearch(request.part, skipDirectionChanges);
            assert(search.best == FreshSearch(keys, request.part, skipDirectionChanges));
        }
        if (search.best)
        {
            best = search.best;
            changed = best->GetOwner()->GetTopLevel();
        }
    }

    if (!changed)
        return FillOutcome::NoRoom;
    // A candidate that no longer matches its node places nothing; the copy is not counted then.
    const bool refused = best && !OptLayout::Place(best->GetOwner(), request.part, *best);
    if (kept)
    {
        // Only this sheet changed: leaving a group below changes no sheet's key or candidates,
        // but may bring a copy into the visits.
        request.visitOrder->Refresh(changed);
        if (refused || changed->IsIdenticalCopy() || changed->GetIdenticalCopiesCount() > 0)
        {
            request.visitOrder->ForgetSearch();
            request.visitOrder->ForgetMarks();
        }
    }
    if (refused)
        return FillOutcome::Refused;
    if (request.updateCopies && request.allSheets)
        JobSolution::DetachFromIdenticalGroup(changed, *request.allSheets, false);
    return FillOutcome::Placed;
}

} // namespace optimization
