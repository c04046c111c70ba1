#include "Optimization/TryOCD.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/Fill.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartFit.h"
#include "Optimization/PartOrders.h"
#include "Optimization/PartProxy.h"
#include "Optimization/RootTrialFailures.h"
#include "Optimization/TrialMemo.h"
#include "Optimization/TrialRoom.h"
#include "Optimization/TrialStateShelf.h"
#include "platform/concurrency/combinable.h"
#include "platform/concurrency/parallel_for_each.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// A sheet's trial walk seldom visits more nodes than this.
constexpr std::size_t UsualTrialNodes = 32;

[[gnu::always_inline]] inline bool CanTry(const CutState& state, const PartProxy* part)
{
    if (state.forcedDirection != 0 || state.flipped)
        return false;
    if (state.IsDirectionLocked())
        return false;
    return state.styleMarker != 1 || part != nullptr;
}

// Whether a trial of node could start at all, from what the node alone shows. Emptied, the node
// offers only its whole-node candidate, on side 0; below the root the search wants side 1 unless
// the node was cut in direction 1, so such a trial cannot place its first part. Inline: asked of
// every node of every walk.
[[gnu::always_inline]] inline bool CouldStart(const OptLayout* node, const PartProxy* part)
{
    if (!node || !CanTry(node->GetCutState(), part))
        return false;
    const OptTopLevelLayout* sheet = node->GetTopLevel();
    return sheet && (node == sheet || node->GetCutState().direction == 1);
}

// Every trial for a part places all the sheet's parts and that part again inside the sheet. When
// their area, less a margin for the 2-count tolerance of every fit, exceeds the sheet's, no trial
// can succeed.
bool AreaCouldHold(const OptTopLevelLayout& sheet, const PartProxy* part)
{
    const std::int64_t sheetArea =
        static_cast<std::int64_t>(sheet.GetWidth().ToEncodedInt()) * sheet.GetLength().ToEncodedInt();
    std::int64_t needed = 0;
    const auto add = [&needed](const PartProxy* p) {
        const std::int64_t w = p->descriptor.width.ToEncodedInt();
        const std::int64_t l = p->descriptor.length.ToEncodedInt();
        needed += w * l - 4 * (w + l) - 16;
    };
    add(part);
    for (const PartProxy* placed : sheet.GetPartList())
    {
        if (needed > sheetArea)
            return false;
        add(placed);
    }
    return needed <= sheetArea;
}

// Every unit refills a share of the sheet's parts, so units times parts measures a trial set's
// work. Below this a set costs less than handing it to other threads (and the passes above it
// already run side by side): it runs serially, which finds the same winner.
constexpr std::size_t ParallelTrialWorkAtLeast = 4096;

bool CancelSeen(ParallelOptimizer* optimizer)
{
    return optimizer->GetProgressDialog() && optimizer->IsCancelled();
}

// a comes before b when a trial's parts are sorted in part order order: a larger key first, then
// the lower part number, as the sort orders them; the run's order, which the sort reads for the
// rare different parts that tie on both, through the sort itself.
bool PlacedBefore(const PartProxy* a, const PartProxy* b, const JobSolution& solution, int order)
{
    if (a == b)
        return false;
    const PartDescriptor& da = a->descriptor;
    const PartDescriptor& db = b->descriptor;
    const std::pair<std::int64_t, std::int64_t> keyA = PartOrderKey(order, da);
    const std::pair<std::int64_t, std::int64_t> keyB = PartOrderKey(order, db);
    if (keyA != keyB)
        return keyA > keyB;
    if (da.partNumber != db.partNumber)
        return da.partNumber < db.partNumber;
    // The sort breaks the last ties by the place in the list: b, first here, stays first.
    std::vector<const PartProxy*> pair{b, a};
    solution.SortParts(pair, order);
    return pair.front() == a;
}

// The parts the trial places into the emptied node, in the order it places them: the node's own,
// sorted, then part (when given) where the sort puts it. The node's parts are sorted once per
// memo, and part comes last in the list the sort is given, so it goes after every part it ties
// with.
// parts is overwritten; its memory is reused from trial to trial.
void TrialParts(const OptLayout& node, const PartProxy* part, const JobSolution& solution, TrialMemo* memo,
                std::size_t unit, std::vector<const PartProxy*>& parts)
{
    const int order = solution.GetPartOrder();
    parts.clear();
    if (!memo || !memo->OwnParts(unit, order, parts))
    {
        parts.clear();
        parts.reserve(node.GetTopLevel()->GetPartList().size() + 1);
        node.CollectParts(parts);
        solution.SortParts(parts, order);
        if (memo)
            memo->KeepOwnParts(unit, order, parts);
    }
    if (parts.empty() || !part)
        return;
    std::size_t at = parts.size();
    while (at > 0 && PlacedBefore(part, parts[at - 1], solution, order))
        --at;
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), part);
#ifndef NDEBUG
    std::vector<const PartProxy*> sorted;
    node.CollectParts(sorted);
    sorted.push_back(part);
    solution.SortParts(sorted, order);
    assert(sorted == parts);
#endif
}

// The trial's copy of sheet with node emptied and first placed into it, the node's cut reversed;
// null when first finds no place there.
std::unique_ptr<OptTopLevelLayout> StartTrial(const OptTopLevelLayout& sheet, const OptLayout* node,
                                              const PartProxy* first, int direction,
                                              bool skipDirectionChanges)
{
    // The copy's candidates are built once, when its node is emptied below; the node's parts,
    // taken out at once, are not copied.
    OptLayout* counterpart = const_cast<OptLayout*>(node);
    std::unique_ptr<OptTopLevelLayout> copy = sheet.CloneTopLevelEmptying(counterpart, node);
    copy->SetIdenticalTo(nullptr);

    std::vector<const PartProxy*> taken;
    counterpart->TakeParts(taken);

    // The search runs over a copy, since the placement rebuilds the node's lists.
    const FreeRectRange range = counterpart->GetSubtreeFreeRects();
    const FreeRectList rects(range.begin(), range.end());
    CandidateSearch search{first, nullptr, nullptr, !copy->IsEmpty(), direction != 1, skipDirectionChanges};
    for (CFreeRectangle* rect : rects)
        search.Consider(rect);
    if (!search.best)
        return nullptr;

    OptLayout* owner = search.best->GetOwner();
    CutState& state = owner->ChangeCutState();
    state.flipped = true;
    state.direction = direction == 1 ? 2 : 1;
    if (!OptLayout::Place(owner, first, *search.best))
        return nullptr;
    return copy;
}

} // namespace

bool TryOCDCouldWork(const OptTopLevelLayout& sheet, const PartProxy* part,
                     const ParallelOptimizer& optimizer)
{
    if (optimizer.GetJob().GetLocalOpt().GetLevel() == 0)
        return false;
    if (!sheet.GetSideRegion() && !sheet.GetLowerRegion())
        return false;
    return !part || AreaCouldHold(sheet, part);
}

bool TryOCD(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer)
{
    if (!sheet || !optimizer || !TryOCDCouldWork(*sheet, part, *optimizer))
        return false;

    // The walk rewrites the depths of the nodes it visits, so it is made here, before any
    // worker copies the sheet. Only the nodes that could start a trial are handed on (most
    // cannot), each with its place in the walk, which names it in the memo.
    std::vector<TryOCDWorkUnit> work;
    work.reserve(UsualTrialNodes);
    std::size_t units = 0;
    for (OptLayout* node = sheet->FirstTrialNode(); node; node = node->NextTrialNode(), ++units)
    {
        if (CouldStart(node, part))
            work.push_back(TryOCDWorkUnit{node, static_cast<int>(units)});
    }
    // Every trial would end before it reads or writes the memo: the look-up is not worth its
    // comparison of the whole tree.
    if (work.empty())
        return false;

    // A failure to place the parts again is the same fact with or without a part to add, so the
    // trials that only seek a better layout read and add records too.
    TrialMemoStore* store = &optimizer->GetJob().GetTrialMemos();
    const bool skipDirectionChanges = optimizer->GetJob().GetLocalOpt().GetFlag();
    std::size_t hash = 0;
    std::shared_ptr<TrialMemo> memo = store->Find(*sheet, skipDirectionChanges, units, hash);
    const bool fresh = !memo;
    if (fresh)
        memo = std::make_shared<TrialMemo>(nullptr, hash, skipDirectionChanges, units);
    const bool parallel = units >= TRY_OCD_PARALLEL_THRESHOLD &&
                          units * sheet->GetPartList().size() >= ParallelTrialWorkAtLeast;
    TryOCDResultUnit result = parallel ? TryInParallel(work, part, optimizer, memo.get())
                                       : TrySerially(work, part, optimizer, memo.get());
    // The trials only read the sheet, so it is still the one they ran on; a copy is kept only when
    // there is something to remember.
    if (fresh && memo->HasRecords())
    {
        memo->Attach(*sheet);
        store->Add(memo);
    }
    if (CancelSeen(optimizer))
        return false;
    if (!result.success)
        return false;
    if (result.layout)
        sheet->AssignFrom(result.layout.get());
    return true;
}

namespace
{

// What the checks before a trial's copy found: the parts it places, in their order.
struct PreparedTrial
{
    std::vector<const PartProxy*> parts;
    bool stoppedByMark = false;
};

// The checks of a trial that need no copy of the sheet: the trial's outcome when they decide it,
// else nothing, and prepared holds what the trial needs.
std::optional<TryOCDResultUnit> PrepareTrial(const TryOCDWorkUnit& unit, const PartProxy* part,
                                             ParallelOptimizer* optimizer, TrialMemo* memo,
                                             PreparedTrial& prepared)
{
    const TryOCDResultUnit failure{unit.index, nullptr, false, false};
    OptLayout* node = unit.node;
    // What the copy would show is known here already, so a trial that cannot start costs no copy
    // of the sheet, nor the gathering and sorting of its parts.
    if (!CouldStart(node, part))
        return failure;
    OptTopLevelLayout* sheet = node->GetTopLevel();
    const OptimizationJob& job = optimizer->GetJob();

    const std::size_t unitIndex = static_cast<std::size_t>(unit.index);
    std::vector<const PartProxy*>& parts = prepared.parts;
    TrialParts(*node, part, job.GetSolution(), memo, unitIndex, parts);
    if (parts.empty())
        return failure;

    if (!FitsEitherWay(parts.front(), node->GetWidth(), node->GetLength()))
        return failure;

    // The copy takes the sheet's failed-part mark, which can only stop the second part: the first
    // is placed without a search and every placement clears the mark. Emptying the whole sheet
    // clears it.
    prepared.stoppedByMark = node != sheet && parts.size() > 1 && sheet->GetFailedPart() == parts[1];
    if (node == sheet && job.GetTrialMemos().RootFailures().KnownToFail(
                             RootTrialFailures::KeyOf(*sheet, job.GetLocalOpt().GetFlag()), parts))
        return failure;
    if (memo && memo->KnownToFail(unitIndex, parts, prepared.stoppedByMark))
        return failure;

    // Most trials fail at their second part; when no candidate of the copy could hold it, that is
    // known without the copy. The fill would have looked for a cancellation first. A trial that
    // goes on from a kept copy has no copy to make.
    if (node != sheet && parts.size() > 1 &&
        !(memo && job.GetTrialMemos().States().Holds(memo->Serial(), unitIndex, parts)) &&
        !SecondPartCouldFit(*node, parts[0], parts[1], job.GetLocalOpt().GetFlag()))
    {
        if (CancelSeen(optimizer))
            return TryOCDResultUnit{unit.index, nullptr, false, true};
        if (memo)
            memo->Record(unitIndex, parts, 1, prepared.stoppedByMark);
        return failure;
    }
    return std::nullopt;
}

// The trial proper, on a copy of the sheet or on a copy an earlier trial kept.
TryOCDResultUnit FinishTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                             TrialMemo* memo, const PreparedTrial& prepared)
{
    const TryOCDResultUnit failure{unit.index, nullptr, false, false};
    OptLayout* node = unit.node;
    OptTopLevelLayout* sheet = node->GetTopLevel();
    const OptimizationJob& job = optimizer->GetJob();
    const int direction = node->GetCutState().direction;
    const std::size_t unitIndex = static_cast<std::size_t>(unit.index);
    const std::vector<const PartProxy*>& parts = prepared.parts;
    const bool stoppedByMark = prepared.stoppedByMark;
    TrialStateShelf* shelf = memo ? &job.GetTrialMemos().States() : nullptr;
    const auto keep = [&](std::unique_ptr<OptTopLevelLayout> copy, std::size_t placed) {
        if (!shelf || placed == 0)
            return;
        auto state = std::make_unique<TrialStateShelf::State>();
        state->placed.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(placed));
        state->sheet = std::move(copy);
        memo->NoteKeptState();
        shelf->Put(memo->Serial(), unitIndex, std::move(state));
    };
    const auto failedAt = [&](std::size_t index) {
        if (memo)
            memo->Record(unitIndex, parts, index, stoppedByMark);
        if (node == sheet)
            job.GetTrialMemos().RootFailures().Record(
                RootTrialFailures::KeyOf(*sheet, job.GetLocalOpt().GetFlag()), parts, index);
        return failure;
    };

    // A copy kept by an earlier trial of this node of this sheet, whose parts began as these do,
    // goes on where it stopped; else the sheet is copied and the node emptied and refilled.
    std::unique_ptr<OptTopLevelLayout> copy;
    std::size_t next = 0;
    if (shelf)
    {
        if (std::unique_ptr<TrialStateShelf::State> state = shelf->Take(memo->Serial(), unitIndex, parts))
        {
            copy = std::move(state->sheet);
            next = state->placed.size();
            // The kept copy may come from another sheet of the same tree: the links are this one's,
            // and the mark as a fresh copy would hold it by now. Emptying the whole sheet clears
            // its mark, so a copy of the root trial never holds one.
            copy->SetIdenticalTo(nullptr);
            copy->SetIdenticalCopies(sheet->GetIdenticalCopiesCount());
            const PartProxy* mark = next == 1 && node != sheet ? sheet->GetFailedPart() : nullptr;
            if (mark)
                copy->MarkFailed(mark);
            else
                copy->ClearFailed();
        }
    }
    if (!copy)
    {
        copy = StartTrial(*sheet, node, parts.front(), direction, job.GetLocalOpt().GetFlag());
        if (!copy)
            return failedAt(0);
        next = 1;
    }
    // The copy stands alone while it is refilled: the fills then read and write the copy's own
    // failed-part mark, never the master's, which other trials may be reading on other threads.
    OptTopLevelLayout* const master = sheet->GetIdenticalTo();

    for (std::size_t i = next; i < parts.size(); ++i)
    {
        const FillRequest request{parts[i], true, nullptr, nullptr, false, true, optimizer, copy.get()};
        const FillOutcome outcome = FillWithOutcome(request);
        if (CancelSeen(optimizer))
            return TryOCDResultUnit{unit.index, nullptr, false, true};
        if (outcome == FillOutcome::NoRoom)
            keep(std::move(copy), i);
        if (outcome != FillOutcome::Placed)
            return failedAt(i);
    }

    bool better = part != nullptr;
    if (!better)
    {
        const std::unique_ptr<ParLocalOpt> settings = job.GetLocalOpt().Clone();
        better = settings->CompareSameParts(sheet, copy.get()) == 1;
    }
    if (!better)
    {
        keep(std::move(copy), parts.size());
        return TryOCDResultUnit{unit.index, nullptr, true, false};
    }
    copy->SetIdenticalTo(master);
    return TryOCDResultUnit{unit.index, std::shared_ptr<OptTopLevelLayout>(std::move(copy)), true, false};
}

} // namespace

namespace
{

// prepared is scratch: the trials of one walk share its memory.
TryOCDResultUnit RunTrialWith(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                              TrialMemo* memo, PreparedTrial& prepared)
{
    prepared.stoppedByMark = false;
    if (const std::optional<TryOCDResultUnit> outcome = PrepareTrial(unit, part, optimizer, memo, prepared))
        return *outcome;
    return FinishTrial(unit, part, optimizer, memo, prepared);
}

} // namespace

TryOCDResultUnit RunTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                          TrialMemo* memo)
{
    PreparedTrial prepared;
    return RunTrialWith(unit, part, optimizer, memo, prepared);
}

TryOCDResultUnit CombineResults(TryOCDResultUnit a, TryOCDResultUnit b)
{
    if (a.success != b.success)
        return a.success ? std::move(a) : std::move(b);
    if (a.success)
        return b.index <= a.index ? std::move(b) : std::move(a);
    // Neither completed: a cancellation seen by either is kept, so no further trial starts.
    a.cancelled = a.cancelled || b.cancelled;
    return a;
}

TryOCDResultUnit TrySerially(const std::vector<TryOCDWorkUnit>& work, const PartProxy* part,
                             ParallelOptimizer* optimizer, TrialMemo* memo)
{
    TryOCDResultUnit result;
    PreparedTrial prepared;
    for (const TryOCDWorkUnit& unit : work)
    {
        if (result.success || result.cancelled)
            break;
        // Most nodes cannot start a trial; their failure would leave the result as it is.
        if (!CouldStart(unit.node, part))
            continue;
        result = CombineResults(std::move(result), RunTrialWith(unit, part, optimizer, memo, prepared));
    }
    return result;
}

TryOCDResultUnit TryInParallel(const std::vector<TryOCDWorkUnit>& work, const PartProxy* part,
                               ParallelOptimizer* optimizer, TrialMemo* memo)
{
    // Most trials end in the checks that need no copy; they run here one after another, and only
    // the trials that copy a sheet are shared out, which is worth a thread each.
    TryOCDResultUnit result;
    std::vector<std::pair<const TryOCDWorkUnit*, PreparedTrial>> pending;
    pending.reserve(work.size());
    PreparedTrial prepared;
    for (const TryOCDWorkUnit& unit : work)
    {
        if (!CouldStart(unit.node, part))
            continue;
        prepared.stoppedByMark = false;
        if (std::optional<TryOCDResultUnit> outcome = PrepareTrial(unit, part, optimizer, memo, prepared))
        {
            result = CombineResults(std::move(result), std::move(*outcome));
            if (result.cancelled)
                return result;
            continue;
        }
        pending.emplace_back(&unit, std::move(prepared));
    }
    if (pending.size() < 2)
    {
        for (const auto& [unit, kept] : pending)
            result = CombineResults(std::move(result), FinishTrial(*unit, part, optimizer, memo, kept));
        return result;
    }

    // The lowest index of a completed trial so far, seen by every thread: a trial above it
    // cannot win and is not started. Every trial below the winner still runs, so the winner is
    // the one the serial walk finds.
    std::atomic<int> lowestSuccess{std::numeric_limits<int>::max()};
    std::atomic<bool> cancelled{false};
    concurrency::combinable<TryOCDResultUnit> accumulators([] { return TryOCDResultUnit{}; });
    concurrency::parallel_for_each(pending.begin(), pending.end(), [&](const auto& entry) {
        const TryOCDWorkUnit& unit = *entry.first;
        if (unit.index > lowestSuccess.load(std::memory_order_relaxed) ||
            cancelled.load(std::memory_order_relaxed))
            return;
        TryOCDResultUnit& accumulator = accumulators.local();
        accumulator =
            CombineResults(std::move(accumulator), FinishTrial(unit, part, optimizer, memo, entry.second));
        if (accumulator.cancelled)
            cancelled.store(true, std::memory_order_relaxed);
        if (accumulator.success)
        {
            int lowest = lowestSuccess.load(std::memory_order_relaxed);
            while (accumulator.index < lowest &&
                   !lowestSuccess.compare_exchange_weak(lowest, accumulator.index, std::memory_order_relaxed))
            {
            }
        }
    });
    return CombineResults(std::move(result),
                          accumulators.combine([](const TryOCDResultUnit& a, const TryOCDResultUnit& b) {
                              return CombineResults(a, b);
                          }));
}

} // namespace optimization
