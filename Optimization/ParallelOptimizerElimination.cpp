#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/EliminationWalk.h"
#include "Optimization/JobSolution.h"
#include "Optimization/LayoutPassSheets.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "platform/concurrency/run_serially.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// A re-cut puts a part only into a sheet that IsTooFullFor lets take it, so the parts still to
// place must fit, by that measure, into the room the sheets they may go to have left. When they
// do not, the attempt is bound to fail.
bool RoomLeftFor(const std::vector<OptTopLevelLayout*>& sheets, const OptTopLevelLayout* excluded,
                 std::int64_t needed, bool offCutOnly)
{
    std::int64_t room = 0;
    for (const OptTopLevelLayout* sheet : sheets)
    {
        if (sheet == excluded || (offCutOnly && !sheet->IsOffCutStock()))
            continue;
        room += std::max<std::int64_t>(0, TrimmedRoom(sheet) - sheet->GetPartsAreaWithSlack());
        if (room >= needed)
            return true;
    }
    return room >= needed;
}

// The part fits the sheet's trimmed size in an orientation its rotation rule allows.
bool FitsSheetSize(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    const PartDescriptor& d = part->descriptor;
    const OptDim& width = sheet->GetTrimmedWidth();
    const OptDim& length = sheet->GetTrimmedLength();
    const bool unrotated = d.rotation != RotationAlways && d.width <= width && d.length <= length;
    const bool rotated = d.rotation != RotationNever && d.length <= width && d.width <= length;
    return unrotated || rotated;
}

// Some sheet other than the excluded one could still take the part. Sheets only gain parts while
// a sheet's parts are re-cut onto the others, so a part no other sheet can take now makes the
// whole attempt fail.
bool AnotherSheetCouldTake(const CLayoutSet& layouts, const OptTopLevelLayout* excluded,
                           const PartProxy* part, bool offCutOnly)
{
    for (const OptTopLevelLayout* sheet : layouts)
    {
        if (sheet == excluded || (offCutOnly && !sheet->IsOffCutStock()))
            continue;
        if (FitsSheetSize(sheet, part) && !IsTooFullFor(sheet, part))
            return true;
    }
    return false;
}

} // namespace

void ParallelOptimizer::EliminateSheets()
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();
    const ParStockComparer& stockComparer = m_job->GetStockComparer();

    SheetList& list = layouts.GetList();
    std::stable_partition(list.begin(), list.end(), IsMaster);
    StableSortByKey(list, CLayoutSet::PartsAreaOf, [](double lhs, double rhs) { return lhs < rhs; });
    OrderByStockComparer(stockComparer, list, true);

    const auto offCutOnlyFor = [&](const OptTopLevelLayout* sheet) {
        return stockComparer.UseOffCutsFirst() && sheet->IsOffCutStock();
    };
    // Re-cutting is costly (every sheet that takes a part gets its styles built again); an
    // attempt that must fail is not started. None of these checks depends on the part order.
    const auto worthTrying = [&](const OptTopLevelLayout* sheet) {
        if (sheet->IsIdenticalCopy())
            return false;
        const double used = CLayoutSet::KerfedPartsAreaOf(sheet);
        const double free = layouts.GetWasteAreaExcluding(sheet);
        if (!(used <= free))
            return false;
        const bool offCutOnly = offCutOnlyFor(sheet);
        const PartList& parts = sheet->GetPartList();
        if (!std::all_of(parts.begin(), parts.end(), [&](const PartProxy* part) {
                return AnotherSheetCouldTake(layouts, sheet, part, offCutOnly);
            }))
            return false;
        return RoomLeftFor(layouts.GetList(), sheet, sheet->GetPartsAreaWithSlack(), offCutOnly);
    };

    // The attempts of a walk only read the sheets, so they share the order of their copies.
    CLayoutSet::GroupedOrder cloneOrder;

    // Each attempt runs on its own copy of the sheets and in an optimizer of its own, whose
    // rebuilds leave their part order in it (see EliminationWalk for the order of the attempts).
    struct Attempt
    {
        CLayoutSet candidate;
        int endOrder = 0;
        bool emptied = false;
        bool inexact = false;
        bool madeLate = false;
    };
    // An attempt puts its style choices off where it can (see DeferredRestyles). One that empties
    // its sheet makes those still put off at its end, as the re-cut pass does once a sheet's parts
    // are placed. Each runs on its sheet as the sheet took its part, since a re-cut that would read
    // past the arrangement the part went in makes the choice first, from the mark and part order
    // recorded then, and restores the mark and order the attempt ended with: those choosing in turn
    // leaves too, every choice ending in the part order of its settings (or the attempt is inexact).
    // The sheets' part lists may stand in another order, which the walk's regrouping of the attempt
    // it takes sorts before anything reads them; what the choices add to the shared memos holds
    // whoever asks. One whose choices did not end in the order assumed is made again without, so
    // that its sheets are those of choosing every style in its turn.
    //
    // The attempts' optimizers are kept for the attempts after them: making one for each copied
    // every part's tracker. They are kept for this pass only, which changes the sheets and the
    // part order but never the trackers or the stock usage a new one would copy.
    std::mutex trialsMutex;
    std::vector<std::unique_ptr<ParallelOptimizer>> trials;
    const auto takeTrial = [&] {
        {
            const std::lock_guard<std::mutex> lock(trialsMutex);
            if (!trials.empty())
            {
                std::unique_ptr<ParallelOptimizer> trial = std::move(trials.back());
                trials.pop_back();
                m_eliminationTrialsReused.fetch_add(1, std::memory_order_relaxed);
                return trial;
            }
        }
        return MakeTrialOptimizer();
    };
    const auto keepTrial = [&](std::unique_ptr<ParallelOptimizer> trial) {
        if (!m_keepEliminationTrials)
            return;
        trial->m_recutFailures.reset();
        trial->m_deferredRestyles.reset();
        const std::lock_guard<std::mutex> lock(trialsMutex);
        trials.push_back(std::move(trial));
    };
    const auto attemptOnce = [&](const OptTopLevelLayout* sheet, int startOrder, bool deferRestyles) {
        Attempt made;
        std::unique_ptr<ParallelOptimizer> trial = takeTrial();
        trial->m_recutFailures = m_recutFailures;
        if (deferRestyles)
            trial->m_deferredRestyles = std::make_shared<DeferredRestyles>();
        if (trial->m_job->GetSolution().GetPartOrder() != startOrder)
            trial->SetPartOrder(startOrder);
        made.emptied = trial->RecutSheetAway(cloneOrder, sheet, offCutOnlyFor(sheet), made.candidate);
        const DeferredRestyles* deferred = trial->m_deferredRestyles.get();
        if (made.emptied && deferred != nullptr && !deferred->Pending().empty())
        {
            made.madeLate = true;
            trial->MakePendingRestyles(made.candidate);
        }
        made.endOrder = trial->m_job->GetSolution().GetPartOrder();
        made.inexact = deferred != nullptr && deferred->Inexact();
        if (deferred != nullptr)
        {
            m_restylesPutOff.fetch_add(deferred->Deferred(), std::memory_order_relaxed);
            m_restylesMadeLate.fetch_add(deferred->MadeLate(), std::memory_order_relaxed);
            m_restylesBuiltAhead.fetch_add(deferred->BuiltAhead(), std::memory_order_relaxed);
            m_restyleStripStepsBuiltAhead.fetch_add(deferred->StripStepsBuiltAhead(),
                                                    std::memory_order_relaxed);
        }
        keepTrial(std::move(trial));
        return made;
    };
    const auto attempt = [&](const OptTopLevelLayout* sheet, int startOrder) {
        Attempt made = attemptOnce(sheet, startOrder, m_mayDeferRestyles);
        if (made.inexact && !IsCancelled())
        {
            made.candidate.DeleteAll();
            made = attemptOnce(sheet, startOrder, false);
        }
        else if (made.madeLate && m_lateRestylesWitness && !IsCancelled())
        {
            Attempt inTurn = attemptOnce(sheet, startOrder, false);
            m_lateRestylesWitness(made.candidate, made.endOrder, inTurn.candidate, inTurn.endOrder,
                                  inTurn.emptied);
            inTurn.candidate.DeleteAll();
        }
        return made;
    };
    RecutFailures();

    // The copies of the attempt per sheet the walk may try; only one that emptied its sheet
    // keeps them.
    std::vector<CLayoutSet> candidates;
    struct DeleteCandidates
    {
        std::vector<CLayoutSet>& candidates;
        void operator()()
        {
            for (CLayoutSet& candidate : candidates)
                candidate.DeleteAll();
        }
        ~DeleteCandidates() { (*this)(); }
    } deleteCandidates{candidates};

    const std::size_t threads = ThreadLimit();
    bool eliminated = false;
    // Every restart follows the removal of a sheet, so the walk ends.
    while (layouts.GetCount() > 1 && !IsCancelled())
    {
        NESTREL_PASS_TIMER(eliminated ? Pass::EliminationLaterWalks : Pass::EliminationFirstWalk);
        // The last sheet is never tried.
        const std::size_t count = layouts.GetCount() - 1;
        deleteCandidates();
        candidates.clear();
        candidates.resize(count);
        const auto worthAt = [&](std::size_t k) { return worthTrying(layouts.GetAt(k)); };
        const auto attemptAt = [&](std::size_t k, int startOrder, bool besideOthers) {
            // Beside other attempts that keep the threads busy, the loops inside this one run in
            // turn: side by side they try sheets and build styles that the first success in
            // their order leaves unread, and only slow the other attempts down.
            Attempt made =
                besideOthers
                    ? concurrency::run_serially([&] { return attempt(layouts.GetAt(k), startOrder); })
                    : attempt(layouts.GetAt(k), startOrder);
            candidates[k].DeleteAll();
            if (made.emptied)
                candidates[k].Swap(made.candidate);
            else
                made.candidate.DeleteAll();
            return EliminationWalk::Outcome{made.emptied, made.endOrder};
        };
        cloneOrder = layouts.GetGroupedOrder();
        int order = solution.GetPartOrder();
        const std::size_t emptied =
            EliminationWalk::Run(count, threads, order, worthAt, attemptAt, [this] { return IsCancelled(); });
        if (order != solution.GetPartOrder())
            solution.SetPartOrder(order);
        if (emptied >= count)
            break;
        layouts.DeleteAll();
        layouts.Swap(candidates[emptied]);
        solution.GroupIdenticalLayouts();
        eliminated = true;
    }
    if (eliminated)
        solution.RecountStockUsage();
}

bool ParallelOptimizer::RecutSheetAway(const CLayoutSet::GroupedOrder& layouts,
                                       const OptTopLevelLayout* sheet, bool offCutOnly, CLayoutSet& candidate)
{
    const JobSolution& solution = m_job->GetSolution();
    PartList parts = sheet->GetPartList();
    solution.SortParts(parts, solution.GetPartOrder());
    std::int64_t needed = sheet->GetPartsAreaWithSlack();

    CLayoutSet::CloneWithout(layouts, candidate, sheet);
    for (const PartProxy* part : parts)
    {
        if (!RoomLeftFor(candidate.GetList(), nullptr, needed, offCutOnly))
            return false;
        needed -= PartAreaWithSlack(part);
        if (!PlaceByRecut(part, candidate.GetList(), offCutOnly, candidate))
            return false;
    }
    candidate.CollectPendingCandidates();
    return true;
}

void ParallelOptimizer::RetrySkippedParts()
{
    NESTREL_PASS_TIMER(Pass::Retry);
    JobSolution& solution = m_job->GetSolution();
    PartTrackerList trackers = solution.GetUnplacedParts();
    if (trackers.empty())
        return;
    PartList parts;
    parts.reserve(trackers.size());
    for (const auto& tracker : trackers)
        parts.push_back(tracker->GetPartProxy());
    solution.SortParts(parts, solution.GetPartOrder());

    CLayoutSet& layouts = solution.GetLayouts();
    for (const PartProxy* part : parts)
    {
        if (IsCancelled())
            return;
        const std::shared_ptr<PartUsageTracker> tracker = solution.GetPartTracker(part);
        bool placed = true;
        while (placed && tracker->GetUnplacedCopiesCount() > 0)
        {
            placed = PlaceByRecut(part, layouts.GetList(), false, layouts);
            if (placed)
                tracker->IncrementPlacedCount();
        }
    }
}

} // namespace optimization
