#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/JobSolution.h"
#include "Optimization/LayoutPassSheets.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PassTimes.h"
#include "Optimization/RecutFailureMemo.h"
#include "Optimization/RecutWalkAhead.h"
#include "Optimization/StyleBuildsAhead.h"
#include "Optimization/TryOCD.h"
#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/run_serially.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <numeric>
#include <unordered_set>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// How many sheets a re-cut tries at once: enough to keep the threads busy, few enough that a
// success early in the walk leaves little work behind it.
constexpr std::size_t RecutAttemptsAtOnce = 8;

// The order of a re-cut's walk: sheets with parts before empty ones, each kind by waste ratio.
// The ratio is a sum of areas whose last bit follows the order the sheet lists its parts in; a
// choice put off could leave that order otherwise (see RestyleDeferredNearTies).
void SortForRecut(std::vector<OptTopLevelLayout*>& targets)
{
    StableSortByKey(
        targets,
        [](const OptTopLevelLayout* sheet) { return std::make_pair(!sheet->IsEmpty(), sheet->WasteRatio()); },
        [](const std::pair<bool, double>& lhs, const std::pair<bool, double>& rhs) { return lhs < rhs; });
}

// Makes every item from the first on, side by side on the given threads (more than one), handed
// out in order as threads free up. Beside other items the loops inside each run in turn, on one
// arena a thread keeps for all the items it takes: an arena per item cost more than the many
// items that make no re-cut at all.
template <class Item, class Cancelled>
void MakeItemsInOrder(std::size_t count, std::size_t threads, const Item& item, const Cancelled& cancelled)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t) {
        std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
        concurrency::run_serially([&] {
            for (; k < count && count - k >= threads && !cancelled();
                 k = next.fetch_add(1, std::memory_order_relaxed))
                item(k);
        });
        for (; k < count && !cancelled(); k = next.fetch_add(1, std::memory_order_relaxed))
            item(k);
    };
    std::vector<std::size_t> workers(threads);
    std::iota(workers.begin(), workers.end(), std::size_t{0});
    concurrency::parallel_for_each(workers.begin(), workers.end(), work);
}

bool StyleAllowedByFirstCut(FirstCutSpecification firstCut, int style)
{
    if (firstCut == FirstCutAny || style == StdLayout)
        return true;
    if (firstCut == FirstCutWithGrain)
        return style == PreferRip || style == MaxBottomOffCut;
    return style == PreferCross || style == MaxSideOffCut;
}

} // namespace

RecutAttempt ParallelOptimizer::AttemptRecut(const OptTopLevelLayout* sheet, const PartProxy* part,
                                             int firstStyle, RecutFailureMemo& failures)
{
    const FirstCutSpecification firstCut = m_job->GetRules().GetFirstCutSpecification();
    const bool skipDirectionChanges = m_job->GetLocalOpt().GetFlag();

    RecutAttempt result;
    result.made = true;
    // A sheet whose choice was put off holds its standard arrangement only, which the choice
    // leaves as it is; what failed there is no failure of the whole re-cut.
    const DeferredRestyles::Entry* pending = m_deferredRestyles ? m_deferredRestyles->For(*sheet) : nullptr;
    const bool deferred = pending != nullptr;
    const RecutFailureMemo::Settings settings{m_job->GetSolution().GetPartOrder(),
                                              m_job->GetLocalOpt().GetLevel(), skipDirectionChanges,
                                              static_cast<int>(firstCut)};
    const RecutFailureMemo::Key key = RecutFailureMemo::KeyOf(*sheet, part, settings);
    if (!deferred && failures.KnownToFail(key))
        return result;
    for (int value = firstStyle; value <= MaxBottomOffCut; ++value)
    {
        if (deferred && !pending->Made(value))
        {
            result.needsRestyle = true;
            result.restyleFrom = value;
            return result;
        }
        const auto style = static_cast<GeometryStyle>(value);
        // A stored arrangement that no longer holds the sheet's parts would lose some of them.
        if (!StyleAllowedByFirstCut(firstCut, style) || (key.holdsParts & (1u << value)) == 0)
            continue;
        const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(style);
        if (stored == nullptr)
            continue;
        // A stored arrangement's candidates are those a copy of it gets, so what it cannot
        // offer a copy cannot either. The trials search only copies of their own, so theirs
        // goes without candidates, and none is made for trials that cannot start.
        const bool fits = CandidateSearch::AnyFits(stored->GetSubtreeFreeRects(), part, skipDirectionChanges);
        if (!fits && !TryOCDCouldWork(*stored, part, *this))
            continue;
        std::unique_ptr<OptTopLevelLayout> copy;
        if (fits)
        {
            copy.reset(sheet->GetLayoutForStyle(style));
            CandidateSearch search;
            search.part = part;
            search.skipDirectionChanges = skipDirectionChanges;
            for (CFreeRectangle* rect : copy->GetSubtreeFreeRects())
                search.Consider(rect);
            assert(search.best != nullptr);
            if (search.best != nullptr)
            {
                result.best = search.best;
                result.recut = std::move(copy);
                return result;
            }
        }
        else
        {
            // Most trials on the copy are answered by the memo; when that says all would fail,
            // no copy is made.
            if (sheet->StoredCopyKeepsMarkAndCount(*stored) && TryOCDKnownToFailOnCopy(*stored, part, *this))
            {
                if (IsCancelled())
                    return result;
                continue;
            }
            copy = sheet->StoredCopyWithoutCandidates(style);
        }
        const bool trialPlaced = TryOCD(copy.get(), part, this);
        if (IsCancelled())
            return result;
        if (trialPlaced)
        {
            result.recut = std::move(copy);
            return result;
        }
    }
    if (deferred)
    {
        result.needsRestyle = true;
        return result;
    }
    // A cancelled re-cut may have stopped short of the place it would have found.
    if (!IsCancelled())
        failures.NoteFailure(key, *sheet);
    return result;
}

bool ParallelOptimizer::PlaceByRecut(const PartProxy* part, SheetList targets, bool offCutOnly,
                                     CLayoutSet& layouts)
{
    RestyleDeferredNearTies(targets, layouts);
    SortForRecut(targets);
    return RecutInWalkOrder(part, targets, offCutOnly, layouts);
}

bool ParallelOptimizer::RecutInWalkOrder(const PartProxy* part, const SheetList& targets, bool offCutOnly,
                                         CLayoutSet& layouts)
{
    // Made here, before the attempts side by side share it.
    RecutFailureMemo& failures = RecutFailures();

    // The walk goes through the sheets a batch at a time. A failure marks the end of the sheet's
    // identical-copy chain, so of the sheets that share one only the first is ever tried; the
    // attempts on the batch's sheets the walk can reach run first, side by side, and none
    // beyond the first that worked is started. On one thread they run in order, so no attempt
    // is made that the walk would not make.
    std::unordered_set<const OptTopLevelLayout*> chainsSeen;
    std::vector<RecutAttempt> attempts;
    std::vector<std::size_t> reachable;
    // Per sheet of the batch: 1 too full, 0 not, -1 not asked (a sheet's parts do not change
    // before the walk ends).
    std::vector<signed char> tooFull;
    // Per sheet of the batch, the builds of the style choice its re-cut reads, made ahead beside
    // the other attempts; on one thread every build runs in its turn.
    const bool buildRestylesAhead = m_deferredRestyles != nullptr && ThreadLimit() > 1;
    std::vector<std::unique_ptr<StyleBuildsAhead>> restylesAhead;
    for (std::size_t start = 0; start < targets.size();)
    {
        reachable.clear();
        tooFull.clear();
        std::size_t end = start;
        for (; end < targets.size() && reachable.size() < RecutAttemptsAtOnce; ++end)
        {
            const OptTopLevelLayout* sheet = targets[end];
            signed char full = -1;
            if (!sheet->HasFailed(part) && !(offCutOnly && !sheet->IsOffCutStock()))
                full = IsTooFullFor(sheet, part) ? 1 : 0;
            tooFull.push_back(full);
            if (full != 0)
                continue;
            if (!chainsSeen.insert(sheet->GetChainEnd()).second)
                continue;
            reachable.push_back(end);
        }
        attempts.clear();
        attempts.resize(end - start);
        if (buildRestylesAhead)
        {
            restylesAhead.clear();
            restylesAhead.resize(end - start);
        }
        std::atomic<std::size_t> firstWorked{end};
        concurrency::parallel_for_each(reachable.begin(), reachable.end(), [&](std::size_t i) {
            if (i > firstWorked.load(std::memory_order_relaxed) || IsCancelled())
                return;
            RecutAttempt& made = attempts[i - start];
            made = AttemptRecut(targets[i], part, StdLayout, failures);
            // The choice's builds read only the sheet as it was put off, which the walk leaves
            // as it is until its turn; they are taken there only if it is so. Only the step the
            // re-cut reads next is built: mostly the part lands in a strip arrangement.
            if (buildRestylesAhead && made.needsRestyle && i < firstWorked.load(std::memory_order_relaxed))
                restylesAhead[i - start] = BuildRestyleAhead(
                    *targets[i], made.restyleFrom == PreferRip || made.restyleFrom == PreferCross);
            if (made.recut)
            {
                std::size_t first = firstWorked.load(std::memory_order_relaxed);
                while (i < first && !firstWorked.compare_exchange_weak(first, i, std::memory_order_relaxed))
                {
                }
            }
        });

        for (std::size_t i = start; i < end; ++i)
        {
            OptTopLevelLayout* sheet = targets[i];
            if (IsCancelled())
                return false;
            if (sheet->HasFailed(part))
                continue;
            if (offCutOnly && !sheet->IsOffCutStock())
                continue;
            if (tooFull[i - start] < 0 ? IsTooFullFor(sheet, part) : tooFull[i - start] == 1)
            {
                sheet->MarkFailed(part);
                continue;
            }

            RecutAttempt& made = attempts[i - start];
            if (!made.made)
                made = AttemptRecut(sheet, part, StdLayout, failures);
            while (made.needsRestyle)
            {
                // The rest of the re-cut reads the arrangements the style choice makes; those
                // already tried are the same with or without the rest of them.
                const int from = made.restyleFrom;
                RestyleDeferredFor(*sheet, layouts,
                                   buildRestylesAhead ? restylesAhead[i - start].get() : nullptr,
                                   from == PreferRip || from == PreferCross);
                if (IsCancelled())
                    return false;
                made = AttemptRecut(sheet, part, from, failures);
            }
            if (IsCancelled())
                return false;
            if (!made.recut)
            {
                sheet->MarkFailed(part);
                continue;
            }
            TakeRecut(sheet, part, made, layouts);
            return true;
        }
        start = end;
    }
    return false;
}

void ParallelOptimizer::TakeRecut(OptTopLevelLayout* sheet, const PartProxy* part, RecutAttempt& made,
                                  CLayoutSet& layouts)
{
    const std::unique_ptr<OptTopLevelLayout> recut = std::move(made.recut);
    if (made.best != nullptr)
        OptLayout::Place(made.best->GetOwner(), part, *made.best);
    recut->SetLocalOpt(m_job->GetLocalOpt());
    recut->SetIdenticalCopies(sheet->GetIdenticalCopiesCount());
    if (m_deferredRestyles)
        m_deferredRestyles->Discard(sheet);
    sheet->ResetAlternatives();
    sheet->AssignKeepingIdentity(recut.get());
    // Joining a group compares the sheet with the others as their style choices leave them.
    // The part is on the sheet now: a cancellation from here on still reports it placed.
    if (m_deferredRestyles)
        RestyleDeferredLike(*sheet, layouts);
    JobSolution::DetachFromIdenticalGroup(sheet, layouts, true);
    if (!sheet->IsIdenticalCopy())
    {
        sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
        sheet->GetLocalOpt().SetGeometryStyle(StdLayout);
        sheet->StoreAlternative(StdLayout, sheet);
        if (MayDeferRestyle(sheet))
        {
            // The choice would leave the part order of the rebuilds' settings; the re-cuts
            // that follow read it.
            m_deferredRestyles->Defer(sheet, sheet->GetFailedPart(), m_job->GetSolution().GetPartOrder());
            m_job->GetSolution().SetPartOrder(m_job->GetLocalOpt().GetPartOrder());
        }
        else
        {
            ChooseLayoutStyle(sheet, layouts);
            // The style trials leave the last style tried on the sheet, which may have no
            // stored layout (its arrangement can sit under the preferred style instead).
            sheet->AdoptIdenticalAlternativeStyle();
            // Every rebuild of the choice sets the part order of the settings it copied
            // from the job's, which is what a choice put off assumes.
            assert(IsCancelled() ||
                   m_job->GetSolution().GetPartOrder() == m_job->GetLocalOpt().GetPartOrder());
        }
    }
    sheet->ClearFailed();
}

void ParallelOptimizer::RecutIntoAhead(const PartList& parts, std::size_t first, std::size_t unit,
                                       std::size_t from, std::size_t to, const SheetList& order,
                                       RecutFailureMemo& failures, RecutTargetsAhead& answers,
                                       RecutAttempt& end)
{
    const OptTopLevelLayout* sheet = order[answers.at[unit]];
    const std::size_t units = answers.Units();
    const std::size_t count = parts.size() - first;
    for (std::size_t k = from; k < to; ++k)
    {
        // Past the walk that ends first nothing is read; before it, every target's answer is.
        const std::size_t key = k * units + unit;
        if (key > answers.firstEnd.load(std::memory_order_relaxed) || IsCancelled())
            return;
        const PartProxy* part = parts[first + k];
        const PartProxy* previous = k == 0 ? nullptr : parts[first + k - 1];
        // The failed walk before left every target it may go to marked for its part.
        const bool failedBefore = previous != nullptr ? previous == part : sheet->HasFailed(part);
        bool ends = false;
        if (!failedBefore && !IsTooFullFor(sheet, part))
        {
            // A copy's re-cut reads its chain's mark, which is the one foreseen only if it is so now.
            ends = previous != nullptr && sheet->IsIdenticalCopy() && sheet->GetFailedPart() != previous;
            if (!ends)
            {
                RecutAttempt made = AttemptRecut(sheet, part, StdLayout, failures);
                if (IsCancelled())
                    return;
                ends = made.needsRestyle || made.recut;
                if (ends)
                    end = std::move(made);
            }
        }
        answers.answers[unit * count + k] =
            ends ? RecutTargetsAhead::Answer::Ends : RecutTargetsAhead::Answer::Passes;
        if (ends)
        {
            std::size_t known = answers.firstEnd.load(std::memory_order_relaxed);
            while (key < known &&
                   !answers.firstEnd.compare_exchange_weak(known, key, std::memory_order_relaxed))
            {
            }
            return;
        }
    }
}

void ParallelOptimizer::WalkRecutsAhead(const PartList& parts, std::size_t first, const SheetList& targets,
                                        bool offCutOnly, RecutWalksAhead& ahead)
{
    NESTREL_PASS_TIMER(Pass::RecutWalksAhead);
    ahead.ForgetWalks();
    ahead.first = first;
    ahead.deferredVersion = m_deferredRestyles ? m_deferredRestyles->Version() : 0;
    // The first walk would make a choice put off before it starts.
    if (!DeferredNearTies(targets).empty())
        return;
    // With no near tie the order stands while the sheets stay as they are: the walk in its turn
    // that goes on from one of these, and the walks made ahead after it, take it as it is.
    if (!ahead.walkOrderKept || ahead.walkOrderVersion != ahead.deferredVersion)
    {
        ahead.walkOrder = targets;
        SortForRecut(ahead.walkOrder);
        ahead.walkOrderKept = true;
        ahead.walkOrderVersion = ahead.deferredVersion;
        ahead.walkOrderSortedAhead = true;
    }
    else
    {
        ++m_recutWalks.orderKept;
    }
    ahead.targets = ahead.walkOrder;
    // Made here, before the re-cuts side by side share it.
    RecutFailureMemo& failures = RecutFailures();

    // A walk marks the chain of every target it passes, so it tries only the first target of each
    // identical-copy chain it may go to.
    RecutTargetsAhead answers;
    std::unordered_set<const OptTopLevelLayout*> chainsSeen;
    for (std::size_t i = 0; i < ahead.targets.size(); ++i)
    {
        const OptTopLevelLayout* sheet = ahead.targets[i];
        if (offCutOnly && !sheet->IsOffCutStock())
            continue;
        if (chainsSeen.insert(sheet->GetChainEnd()).second)
            answers.at.push_back(i);
    }
    const std::size_t count = parts.size() - first;
    const std::size_t units = answers.Units();
    answers.answers.assign(count * units, RecutTargetsAhead::Answer::NotMade);
    answers.firstEnd.store(count * units, std::memory_order_relaxed);
    // The re-cuts go out target by target over a stretch of parts, each target taking the parts
    // in turn: its copies and memos serve one thread from one part to the next, as they serve the
    // walk of one part after another. The stretches double from one part on, so that a walk
    // ending early leaves little made past it.
    std::vector<std::size_t> stretchEnds;
    for (std::size_t end = 1; end < count; end = 2 * end + 1)
        stretchEnds.push_back(end);
    stretchEnds.push_back(count);
    std::vector<RecutAttempt> ends(stretchEnds.size() * units);
    MakeItemsInOrder(
        ends.size(), ThreadLimit(),
        [&](std::size_t item) {
            const std::size_t stretch = item / units;
            const std::size_t from = stretch == 0 ? 0 : stretchEnds[stretch - 1];
            // Within a stretch the targets go out from the last in walk order back: the targets
            // before an end are read only up to its part, and with the end found first they stop
            // there instead of going on past it.
            const std::size_t unit = units - 1 - item % units;
            RecutIntoAhead(parts, first, unit, from, stretchEnds[stretch], ahead.targets, failures, answers,
                           ends[stretch * units + unit]);
        },
        [this] { return IsCancelled(); });

    // The walks in turn, each over the targets' answers in walk order, up to the first that ends
    // its sheet's run: what a walk after it reads is not foreseen.
    ahead.walks.resize(count);
    std::size_t stretch = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        if (k == stretchEnds[stretch])
            ++stretch;
        RecutWalkAhead& walk = ahead.walks[k];
        for (std::size_t unit = 0; unit < units; ++unit)
        {
            const RecutTargetsAhead::Answer answer = answers.answers[unit * count + k];
            if (answer == RecutTargetsAhead::Answer::NotMade)
                return;
            if (answer == RecutTargetsAhead::Answer::Passes)
                continue;
            RecutAttempt& made = ends[stretch * units + unit];
            walk.at = answers.at[unit];
            walk.restyles = made.needsRestyle;
            walk.end = made.recut ? RecutWalkAhead::End::Placed : RecutWalkAhead::End::Stopped;
            walk.attempt = std::move(made);
            return;
        }
        walk.end = RecutWalkAhead::End::Failed;
        walk.at = ahead.targets.size();
    }
}

bool ParallelOptimizer::PlaceByRecutInTurn(const PartList& parts, std::size_t index, const SheetList& targets,
                                           bool offCutOnly, CLayoutSet& layouts, RecutWalksAhead& ahead)
{
    NESTREL_PASS_TIMER(Pass::RecutPlacing);
    const PartProxy* part = parts[index];
    const auto version = [this] { return m_deferredRestyles ? m_deferredRestyles->Version() : 0; };
    RecutWalkAhead* walk = ahead.For(index, version());
    if (walk == nullptr && ThreadLimit() > 1 && parts.size() - index > 1)
    {
        WalkRecutsAhead(parts, index, targets, offCutOnly, ahead);
        walk = ahead.For(index, version());
    }
    if (walk == nullptr || IsCancelled())
    {
        ahead.ForgetWalks();
        return PlaceByRecutInOrderKept(part, targets, offCutOnly, layouts, ahead);
    }
    // The walk in its turn marks every target it may go to before the one it stops at.
    for (std::size_t i = 0; i < walk->at; ++i)
    {
        OptTopLevelLayout* sheet = ahead.targets[i];
        if (!(offCutOnly && !sheet->IsOffCutStock()))
            sheet->MarkFailed(part);
    }
    switch (walk->end)
    {
    case RecutWalkAhead::End::Failed:
        ++m_recutWalks.failed;
        return false;
    case RecutWalkAhead::End::Placed:
        ++(index + 1 < parts.size() ? m_recutWalks.placedBeforeLast : m_recutWalks.placedLast);
        TakeRecut(ahead.targets[walk->at], part, walk->attempt, layouts);
        ahead.Clear();
        return true;
    default:
    {
        ++(walk->restyles ? m_recutWalks.stoppedAtChoice : m_recutWalks.stoppedAtMark);
        // The targets passed are marked failed, so the walk goes on from where this one stopped.
        const bool placed = PlaceByRecutInOrderKept(part, targets, offCutOnly, layouts, ahead);
        if (placed)
            ahead.Clear();
        return placed;
    }
    }
}

bool ParallelOptimizer::PlaceByRecutInOrderKept(const PartProxy* part, const SheetList& targets,
                                                bool offCutOnly, CLayoutSet& layouts, RecutWalksAhead& ahead)
{
    NESTREL_PASS_TIMER(Pass::RecutWalksInTurn);
    const auto version = [this] { return m_deferredRestyles ? m_deferredRestyles->Version() : 0; };
    bool placed = false;
    if (ahead.walkOrderKept && ahead.walkOrderVersion == version())
    {
#ifndef NDEBUG
        SheetList afresh = targets;
        SortForRecut(afresh);
        assert(afresh == ahead.walkOrder && DeferredNearTies(targets).empty());
#endif
        if (ahead.walkOrderSortedAhead)
            ++m_recutWalks.orderKept;
        placed = RecutInWalkOrder(part, ahead.walkOrder, offCutOnly, layouts);
    }
    else
    {
        // With no near tie now there is none while the sheets stay as they are, and their order
        // stands with them.
        const bool tied = !DeferredNearTies(targets).empty();
        RestyleDeferredNearTies(targets, layouts);
        ahead.walkOrder = targets;
        SortForRecut(ahead.walkOrder);
        ahead.walkOrderKept = !tied;
        ahead.walkOrderSortedAhead = false;
        ahead.walkOrderVersion = version();
        placed = RecutInWalkOrder(part, ahead.walkOrder, offCutOnly, layouts);
    }
    if (placed)
        ahead.Clear();
    return placed;
}

RecutFailureMemo& ParallelOptimizer::RecutFailures()
{
    if (!m_recutFailures)
        m_recutFailures = std::make_shared<RecutFailureMemo>();
    return *m_recutFailures;
}

} // namespace optimization
