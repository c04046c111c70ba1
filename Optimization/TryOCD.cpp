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
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PartFit.h"
#include "Optimization/PartOrders.h"
#include "Optimization/PartProxy.h"
#include "Optimization/RootTrialFailures.h"
#include "Optimization/ThreadScratch.h"
#include "Optimization/TrialMemo.h"
#include "Optimization/TrialRoom.h"
#include "Optimization/TrialStateShelf.h"
#include "platform/concurrency/parallel_for_each.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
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

using TrialWork = boost::container::small_vector<TryOCDWorkUnit, UsualTrialNodes>;

// The nodes of a trial walk that could start a trial of part, each with its place in the walk,
// which names it in the memo; returns the walk's length. next steps the walk from a node, as the
// caller walks: setting the depths, or only reading them.
template <typename Node, typename Next>
std::size_t CollectTrialUnits(Node* first, Next next, const PartProxy* part, TrialWork& work)
{
    std::size_t units = 0;
    for (Node* node = first; node; node = next(node), ++units)
    {
        if (CouldStart(node, part))
            work.push_back(TryOCDWorkUnit{const_cast<OptLayout*>(node), static_cast<int>(units)});
    }
    return units;
}

// The memo that knows the sheet's tree for a walk of units nodes, or a fresh one for the walk to
// fill.
struct WalkMemo
{
    std::shared_ptr<TrialMemo> memo;
    bool fresh = false;
};

// Inline: every trial walk starts here, and the call cost more than the copies it replaced.
[[gnu::always_inline]] inline WalkMemo FindWalkMemo(const OptTopLevelLayout& sheet, std::size_t units,
                                                    const ParallelOptimizer& optimizer)
{
    const bool skipDirectionChanges = optimizer.GetJob().GetLocalOpt().GetFlag();
    std::size_t hash = 0;
    WalkMemo found{optimizer.GetJob().GetTrialMemos().Find(sheet, skipDirectionChanges, units, hash)};
    found.fresh = !found.memo;
    if (found.fresh)
        found.memo = std::make_shared<TrialMemo>(nullptr, hash, skipDirectionChanges, units);
    return found;
}

// The trials only read the sheet, so it is still the one they ran on; a fresh memo is kept only
// when there is something to remember.
[[gnu::always_inline]] inline void KeepWalkMemo(const WalkMemo& walk, const OptTopLevelLayout& sheet,
                                                const ParallelOptimizer& optimizer)
{
    if (walk.fresh && walk.memo->HasRecords())
    {
        walk.memo->Attach(sheet);
        optimizer.GetJob().GetTrialMemos().Add(walk.memo);
    }
}

// Every trial for a part places all the sheet's parts and that part again inside the sheet. When
// their area, less a margin for the 2-count tolerance of every fit, exceeds the sheet's, no trial
// can succeed: the part's own area and the sheet's parts' in list order, checked as the sum grows.
bool AreaCouldHold(const OptTopLevelLayout& sheet, const PartProxy* part)
{
    const std::int64_t sheetArea =
        static_cast<std::int64_t>(sheet.GetWidth().ToEncodedInt()) * sheet.GetLength().ToEncodedInt();
    std::int64_t needed = TrialAreaOf(part);
    // Where no listed part counts less than nothing the sum only grows: the whole sum answers.
    if (const std::int64_t placed = sheet.GetPartsTrialArea(); placed != OptTopLevelLayout::NoTrialAreaSum)
        return needed + placed <= sheetArea;
    for (const PartProxy* placed : sheet.GetPartList())
    {
        if (needed > sheetArea)
            return false;
        needed += TrialAreaOf(placed);
    }
    return needed <= sheetArea;
}

// Every unit refills a share of the sheet's parts, so units times parts measures a trial set's
// work. Below this a set costs less than handing it to other threads: the walks that reach a trial
// proper last 10 to 100 microseconds, about when another thread would join, and the passes above
// them mostly keep the threads busy already. Measured set against set, no size below this ran
// faster side by side on 2 or 8 threads. It runs serially, which finds the same winner.
constexpr std::size_t ParallelTrialWorkAtLeast = 4096;

bool CancelSeen(ParallelOptimizer* optimizer)
{
    return optimizer->GetProgressDialog() && optimizer->IsCancelled();
}

// a comes before b when a trial's parts are sorted in part order order: a larger key first, then
// the lower part number, as the sort orders them; the run's order, which the sort reads for the
// rare different parts that tie on both, through the sort itself.
// keyA is a's key in that order, worked out once for the whole walk along the list.
[[gnu::always_inline]] inline bool PlacedBefore(const PartProxy* a,
                                                const std::pair<std::int64_t, std::int64_t>& keyA,
                                                const PartProxy* b, const JobSolution& solution, int order)
{
    if (a == b)
        return false;
    const PartDescriptor& da = a->descriptor;
    const PartDescriptor& db = b->descriptor;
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

#ifndef NDEBUG
// parts are the node's own and part (when given), sorted as a trial places them.
void AssertTrialParts(const OptLayout& node, const PartProxy* part, const JobSolution& solution,
                      const std::vector<const PartProxy*>& parts)
{
    std::vector<const PartProxy*> sorted;
    node.CollectParts(sorted);
    if (part)
        sorted.push_back(part);
    solution.SortParts(sorted, solution.GetPartOrder());
    assert(sorted == parts);
}
#endif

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
    const std::pair<std::int64_t, std::int64_t> key = PartOrderKey(order, part->descriptor);
    std::size_t at = parts.size();
    while (at > 0 && PlacedBefore(part, key, parts[at - 1], solution, order))
        --at;
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), part);
#ifndef NDEBUG
    AssertTrialParts(node, part, solution, parts);
#endif
}

// The trial's copy of sheet with node emptied and first placed into it, the node's cut reversed,
// holding mark as the sheet's failed-part mark; null when first finds no place there.
std::unique_ptr<OptTopLevelLayout> StartTrial(const OptTopLevelLayout& sheet, const OptLayout* node,
                                              const PartProxy* first, int direction,
                                              bool skipDirectionChanges, const PartProxy* mark)
{
    // The copy's candidates are built once, when its node is emptied below; the node's parts,
    // taken out at once, are not copied.
    OptLayout* counterpart = const_cast<OptLayout*>(node);
    std::unique_ptr<OptTopLevelLayout> copy = sheet.CloneTopLevelEmptying(counterpart, node);
    copy->SetIdenticalTo(nullptr);
    // The copy took the sheet's own mark; a walk made ahead reads another.
    if (copy->GetFailedPart() != mark)
    {
        if (mark)
            copy->MarkFailed(mark);
        else
            copy->ClearFailed();
    }

    ThreadScratch<std::vector<const PartProxy*>> taken;
    taken.Get().clear();
    counterpart->TakeParts(taken.Get());

    // The search reads the node's list where it stands: rating changes no list, and the
    // placement that rebuilds it comes after.
    CandidateSearch search{first, nullptr, nullptr, !copy->IsEmpty(), direction != 1, skipDirectionChanges};
    for (CFreeRectangle* rect : counterpart->GetSubtreeFreeRects())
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

namespace
{

[[gnu::always_inline]] inline bool CouldWork(const OptTopLevelLayout& sheet, const PartProxy* part,
                                             const ParallelOptimizer& optimizer)
{
    if (!sheet.GetSideRegion() && !sheet.GetLowerRegion())
        return false;
    if (optimizer.GetJob().GetLocalOpt().GetLevel() == 0)
        return false;
    return !part || AreaCouldHold(sheet, part);
}

// The walk over the sheet's trial nodes, once the checks before it have passed. Apart from the
// checks, most calls never get here: kept out of line, their exit pays for none of its frame.
[[gnu::noinline]] bool WalkTrials(OptTopLevelLayout* sheet, const PartProxy* part,
                                  ParallelOptimizer* optimizer, bool remember);

// TrySerially and TryInParallel with the sheet's failed-part mark read as mark.
TryOCDResultUnit TrySeriallyWith(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                                 ParallelOptimizer* optimizer, TrialMemo* memo, const PartProxy* mark);
TryOCDResultUnit TryInParallelWith(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                                   ParallelOptimizer* optimizer, TrialMemo* memo, const PartProxy* mark);

} // namespace

bool TryOCDCouldWork(const OptTopLevelLayout& sheet, const PartProxy* part,
                     const ParallelOptimizer& optimizer)
{
    return CouldWork(sheet, part, optimizer);
}

bool TryOCD(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer, bool remember)
{
    if (!sheet || !optimizer || !CouldWork(*sheet, part, *optimizer))
        return false;
    return WalkTrials(sheet, part, optimizer, remember);
}

namespace
{

bool WalkTrials(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer, bool remember)
{

    // The walk rewrites the depths of the nodes it visits, so it is made here, before any
    // worker copies the sheet. Only the nodes that could start a trial are handed on (most
    // cannot), each with its place in the walk, which names it in the memo.
    TrialWork work;
    const std::size_t units = CollectTrialUnits(
        sheet->FirstTrialNode(), [](OptLayout* node) { return node->NextTrialNode(); }, part, work);
    // Every trial would end before it reads or writes the memo: the look-up is not worth its
    // comparison of the whole tree.
    if (work.empty())
        return false;

    // A failure to place the parts again is the same fact with or without a part to add, so the
    // trials that only seek a better layout read and add records too. Within one walk no unit
    // reads another's records, so a walk that forgets its memo runs its trials without one.
    TrialMemoStore& memos = optimizer->GetJob().GetTrialMemos();
    remember = remember || memos.RemembersEveryWalk();
    if (!remember)
        memos.NoteWalkForgotten();
    const WalkMemo memo = remember ? FindWalkMemo(*sheet, units, *optimizer) : WalkMemo{};
    const bool parallel = units >= TRY_OCD_PARALLEL_THRESHOLD &&
                          units * sheet->GetPartList().size() >= ParallelTrialWorkAtLeast;
    const std::span<const TryOCDWorkUnit> walk{work.data(), work.size()};
    const PartProxy* mark = sheet->GetFailedPart();
    TryOCDResultUnit result = parallel ? TryInParallelWith(walk, part, optimizer, memo.memo.get(), mark)
                                       : TrySeriallyWith(walk, part, optimizer, memo.memo.get(), mark);
    KeepWalkMemo(memo, *sheet, *optimizer);
    if (CancelSeen(optimizer))
        return false;
    if (!result.success)
        return false;
    if (result.layout)
        sheet->AssignFrom(result.layout.get());
    return true;
}

} // namespace

namespace
{

// What the checks before a trial's copy found: the parts it places, in their order.
struct PreparedTrial
{
    std::vector<const PartProxy*> parts;
    // The sheet's failed-part mark as the walk reads it: the sheet's own, or the one a failed fill
    // before leaves, for a walk made ahead of it.
    const PartProxy* mark = nullptr;
    bool stoppedByMark = false;
    // For a trial of the whole sheet: what the sheet empties to.
    RootTrialFailures::Key rootKey;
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
    // Most trials are decided by the memo alone: one look tells, and gives the parts of those it
    // does not decide. The failed-part mark counts below the root only.
    std::vector<const PartProxy*>& parts = prepared.parts;
    TrialMemo::OwnTrial own = TrialMemo::OwnTrial::NotKept;
    if (memo && memo->Attached())
    {
        const JobSolution& solution = job.GetSolution();
        const int order = solution.GetPartOrder();
        const std::pair<std::int64_t, std::int64_t> key =
            part ? PartOrderKey(order, part->descriptor) : std::pair<std::int64_t, std::int64_t>{};
        const auto goesBefore = [&](const PartProxy* ownPart) {
            return PlacedBefore(part, key, ownPart, solution, order);
        };
        const PartProxy* mark = node != sheet ? prepared.mark : nullptr;
        own = memo->LookUpOwnTrial(unitIndex, order, part, mark, goesBefore, parts);
        if (own == TrialMemo::OwnTrial::KnownToFail)
            return failure;
    }
    if (own == TrialMemo::OwnTrial::NotKept)
        TrialParts(*node, part, job.GetSolution(), memo, unitIndex, parts);
#ifndef NDEBUG
    else
        AssertTrialParts(*node, part, job.GetSolution(), parts);
#endif
    if (parts.empty())
        return failure;

    if (!FitsEitherWay(parts.front(), node->GetWidth(), node->GetLength()))
        return failure;

    // The copy takes the sheet's failed-part mark, which can only stop the second part: the first
    // is placed without a search and every placement clears the mark. Emptying the whole sheet
    // clears it.
    prepared.stoppedByMark = node != sheet && parts.size() > 1 && prepared.mark == parts[1];
    if (node == sheet)
    {
        prepared.rootKey = RootTrialFailures::KeyOf(*sheet, job.GetLocalOpt().GetFlag());
        if (job.GetTrialMemos().RootFailures().KnownToFail(prepared.rootKey, parts))
            return failure;
    }
    if (memo && own == TrialMemo::OwnTrial::NotKept &&
        memo->KnownToFail(unitIndex, parts, prepared.stoppedByMark))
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

// Every content of node's tree lies at its node's corner; a copy moves any other there, which
// moves the copy's stamp on.
bool ContentsAtCorners(const OptLayout& node)
{
    const OptLayout* content = node.GetContent();
    const OptLayout* side = node.GetSideRegion();
    const OptLayout* lower = node.GetLowerRegion();
    if (content != nullptr &&
        (content->GetX() != node.GetX() || content->GetY() != node.GetY() || !ContentsAtCorners(*content)))
        return false;
    return (side == nullptr || ContentsAtCorners(*side)) && (lower == nullptr || ContentsAtCorners(*lower));
}

// The units of the trial walk on the sheet as it stands, which only reads the depths; false when
// the walk would set one, which only the walk in its turn may.
bool CollectTrialUnitsAsItStands(const OptTopLevelLayout& sheet, const PartProxy* part, TrialWork& work,
                                 std::size_t& units)
{
    bool keeps = true;
    units = CollectTrialUnits(
        sheet.FirstTrialNodeAsItStands(keeps),
        [&keeps](const OptLayout* node) { return node->NextTrialNodeAsItStands(keeps); }, part, work);
    return keeps;
}

} // namespace

bool TryOCDKnownToFailOnCopy(const OptTopLevelLayout& sheet, const PartProxy* part,
                             ParallelOptimizer& optimizer)
{
    assert(CouldWork(sheet, part, optimizer));
    // The copy, a sheet at the origin, keeps the sheet's stamp, by which the memos know it, only
    // when it copies every node where it stands.
    if (sheet.GetX() != 0 || sheet.GetY() != 0)
        return false;
    // The walk's nodes as WalkTrials finds them on the copy, whose depths are the sheet's.
    TrialWork work;
    std::size_t units = 0;
    if (!CollectTrialUnitsAsItStands(sheet, part, work, units))
        return false;
    if (work.empty())
        return true;
    // The look-up and the checks before each copy are the walk's own, and write what they would
    // there; the nodes are only read.
    const WalkMemo memo = FindWalkMemo(sheet, units, optimizer);
    // A memo knows only trees whose contents lie at their corners, as it records them; another
    // tree is checked here.
    assert(memo.fresh || ContentsAtCorners(sheet));
    if (memo.fresh && !ContentsAtCorners(sheet))
        return false;
    ThreadScratch<PreparedTrial> scratch;
    PreparedTrial& prepared = scratch.Get();
    prepared.mark = sheet.GetFailedPart();
    for (const TryOCDWorkUnit& unit : work)
    {
        prepared.stoppedByMark = false;
        const std::optional<TryOCDResultUnit> outcome =
            PrepareTrial(unit, part, &optimizer, memo.memo.get(), prepared);
        if (!outcome || outcome->success || outcome->cancelled)
            return false;
    }
    // A memo the walk would make and keep is left to it.
    return !(memo.fresh && memo.memo->HasRecords());
}

bool TryOCDFailsWithMark(const OptTopLevelLayout& sheet, const PartProxy* part, const PartProxy* mark,
                         ParallelOptimizer& optimizer)
{
    if (!CouldWork(sheet, part, optimizer))
        return true;
    // WalkTrials on the sheet, but for the depths, which its walk would leave as they are.
    TrialWork work;
    std::size_t units = 0;
    if (!CollectTrialUnitsAsItStands(sheet, part, work, units))
        return false;
    if (work.empty())
        return true;
    const WalkMemo memo = FindWalkMemo(sheet, units, optimizer);
    // Walks made ahead run side by side already: their trials run one after another.
    const TryOCDResultUnit result = TrySeriallyWith(std::span<const TryOCDWorkUnit>{work.data(), work.size()},
                                                    part, &optimizer, memo.memo.get(), mark);
    KeepWalkMemo(memo, sheet, optimizer);
    return !result.success && !result.cancelled && !CancelSeen(&optimizer);
}

namespace
{

// Where a trial stands in a walk run side by side, and the walk's end as known so far: the
// position of the first trial that completed or saw a cancellation.
struct WalkPlace
{
    const std::atomic<std::size_t>* end = nullptr;
    std::size_t position = 0;

    // The walk's outcome will not read this trial's.
    bool Passed() const { return end && position > end->load(std::memory_order_relaxed); }
};

// The trial proper, on a copy of the sheet or on a copy an earlier trial kept.
TryOCDResultUnit FinishTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                             TrialMemo* memo, const PreparedTrial& prepared, WalkPlace place)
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
    // The record of a copy taken from the shelf serves for keeping the copy again.
    std::unique_ptr<TrialStateShelf::State> spare;
    const auto keep = [&](std::unique_ptr<OptTopLevelLayout> copy, std::size_t placed) {
        if (!shelf || placed == 0)
            return;
        std::unique_ptr<TrialStateShelf::State> state =
            spare ? std::move(spare) : std::make_unique<TrialStateShelf::State>();
        state->placed.assign(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(placed));
        state->sheet = std::move(copy);
        memo->NoteKeptState();
        shelf->Put(memo->Serial(), unitIndex, std::move(state));
    };
    const auto failedAt = [&](std::size_t index) {
        if (memo)
            memo->Record(unitIndex, parts, index, stoppedByMark);
        if (node == sheet)
            job.GetTrialMemos().RootFailures().Record(prepared.rootKey, parts, index);
        return failure;
    };

    if (place.Passed())
        return failure;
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
            spare = std::move(state);
            // The kept copy may come from another sheet of the same tree: the links are this one's,
            // and the mark as a fresh copy would hold it by now. Emptying the whole sheet clears
            // its mark, so a copy of the root trial never holds one.
            copy->SetIdenticalTo(nullptr);
            copy->SetIdenticalCopies(sheet->GetIdenticalCopiesCount());
            const PartProxy* mark = next == 1 && node != sheet ? prepared.mark : nullptr;
            if (mark)
                copy->MarkFailed(mark);
            else
                copy->ClearFailed();
        }
    }
    if (!copy)
    {
        copy = StartTrial(*sheet, node, parts.front(), direction, job.GetLocalOpt().GetFlag(), prepared.mark);
        if (!copy)
            return failedAt(0);
        next = 1;
    }
    // The copy stands alone while it is refilled: the fills then read and write the copy's own
    // failed-part mark, never the master's, which other trials may be reading on other threads.
    OptTopLevelLayout* const master = sheet->GetIdenticalTo();

    for (std::size_t i = next; i < parts.size(); ++i)
    {
        // A trial the walk has passed stops between placements; what it placed so far is kept as
        // any stopped trial's is, for the trial of this node to go on from.
        if (place.Passed())
        {
            keep(std::move(copy), i);
            return failure;
        }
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
    // The comparison only reads the settings, which other trials read at the same time.
    if (!better)
        better = job.GetLocalOpt().CompareSameParts(sheet, copy.get()) == 1;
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

// The failed-part mark of the sheet the units' nodes hang in (all in one), as it stands.
const PartProxy* SheetMarkOf(std::span<const TryOCDWorkUnit> work)
{
    for (const TryOCDWorkUnit& unit : work)
    {
        if (unit.node && unit.node->GetTopLevel())
            return unit.node->GetTopLevel()->GetFailedPart();
    }
    return nullptr;
}

// prepared is scratch: the trials of one walk share its memory, and its mark is the walk's.
TryOCDResultUnit RunTrialWith(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                              TrialMemo* memo, PreparedTrial& prepared, WalkPlace place = {})
{
    prepared.stoppedByMark = false;
    if (const std::optional<TryOCDResultUnit> outcome = PrepareTrial(unit, part, optimizer, memo, prepared))
        return *outcome;
    return FinishTrial(unit, part, optimizer, memo, prepared, place);
}

} // namespace

TryOCDResultUnit RunTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                          TrialMemo* memo)
{
    PreparedTrial prepared;
    prepared.mark = SheetMarkOf(std::span<const TryOCDWorkUnit>(&unit, 1));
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

namespace
{

TryOCDResultUnit TrySeriallyWith(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                                 ParallelOptimizer* optimizer, TrialMemo* memo, const PartProxy* mark)
{
    TryOCDResultUnit result;
    // Every walk of a sheet runs this: the parts list keeps its storage from walk to walk.
    ThreadScratch<PreparedTrial> scratch;
    PreparedTrial& prepared = scratch.Get();
    prepared.mark = mark;
    for (const TryOCDWorkUnit& unit : work)
    {
        if (result.success || result.cancelled)
            break;
        // A trial that neither completed nor saw a cancellation leaves the result as it is, as
        // combining it would; a node that cannot start a trial fails so in its first check.
        TryOCDResultUnit outcome = RunTrialWith(unit, part, optimizer, memo, prepared);
        if (outcome.success || outcome.cancelled)
            result = CombineResults(std::move(result), std::move(outcome));
    }
    return result;
}

} // namespace

TryOCDResultUnit TrySerially(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                             ParallelOptimizer* optimizer, TrialMemo* memo)
{
    return TrySeriallyWith(work, part, optimizer, memo, SheetMarkOf(work));
}

namespace
{

// The walk from work[first] on, which is prepared (prepared holds it), its units side by side:
// the outcome the serial walk over those units gives. The units are handed out in walk order,
// each prepared and finished by the thread that takes it, and none is started past the first that
// completed or saw a cancellation, so every unit before that one has run when the walk ends.
TryOCDResultUnit FinishSideBySide(std::span<const TryOCDWorkUnit> work, std::size_t first,
                                  const PreparedTrial& prepared, std::size_t workers, const PartProxy* part,
                                  ParallelOptimizer* optimizer, TrialMemo* memo)
{
    const std::size_t count = work.size();
    std::vector<TryOCDResultUnit> outcomes(count - first);
    std::vector<char> ran(count - first, 0);
    std::atomic<std::size_t> next{first + 1};
    std::atomic<std::size_t> stopAt{count};
    const auto note = [&](std::size_t k, TryOCDResultUnit outcome) {
        const bool ends = outcome.success || outcome.cancelled;
        outcomes[k - first] = std::move(outcome);
        ran[k - first] = 1;
        if (!ends)
            return;
        std::size_t stop = stopAt.load(std::memory_order_relaxed);
        while (k < stop && !stopAt.compare_exchange_weak(stop, k, std::memory_order_relaxed))
        {
        }
    };
    const auto take = [&](std::size_t slot) {
        if (slot == 0)
            note(first, FinishTrial(work[first], part, optimizer, memo, prepared, WalkPlace{&stopAt, first}));
        PreparedTrial own;
        own.mark = prepared.mark;
        for (;;)
        {
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= count || k > stopAt.load(std::memory_order_relaxed))
                return;
            if (CouldStart(work[k].node, part))
                note(k, RunTrialWith(work[k], part, optimizer, memo, own, WalkPlace{&stopAt, k}));
        }
    };
    std::vector<std::size_t> slots(workers);
    std::iota(slots.begin(), slots.end(), std::size_t{0});
    concurrency::parallel_for_each(slots.begin(), slots.end(), take);

    TryOCDResultUnit result;
    const std::size_t stop = std::min(stopAt.load(std::memory_order_relaxed), count - 1);
    for (std::size_t k = first; k <= stop; ++k)
    {
        assert(ran[k - first] || !CouldStart(work[k].node, part));
        if (ran[k - first])
            result = CombineResults(std::move(result), std::move(outcomes[k - first]));
    }
    return result;
}

} // namespace

namespace
{

TryOCDResultUnit TryInParallelWith(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                                   ParallelOptimizer* optimizer, TrialMemo* memo, const PartProxy* mark)
{
    // Inside a part of a pass run serially the limit is one.
    const std::size_t threads = ParallelOptimizer::ThreadLimit();
    if (threads < 2)
        return TrySeriallyWith(work, part, optimizer, memo, mark);

    // Most trials end in the checks that need no copy, sooner than another thread could take a
    // unit; the walk goes on alone until a trial must copy the sheet, and the units after that
    // one go to other threads while it runs.
    TryOCDResultUnit result;
    PreparedTrial prepared;
    prepared.mark = mark;
    for (std::size_t k = 0; k < work.size(); ++k)
    {
        const TryOCDWorkUnit& unit = work[k];
        if (!CouldStart(unit.node, part))
            continue;
        prepared.stoppedByMark = false;
        if (std::optional<TryOCDResultUnit> outcome = PrepareTrial(unit, part, optimizer, memo, prepared))
        {
            result = CombineResults(std::move(result), std::move(*outcome));
            if (result.success || result.cancelled)
                return result;
            continue;
        }
        const std::size_t workers = std::min(threads, work.size() - k);
        if (workers >= 2)
            return CombineResults(std::move(result),
                                  FinishSideBySide(work, k, prepared, workers, part, optimizer, memo));
        result = CombineResults(std::move(result), FinishTrial(unit, part, optimizer, memo, prepared, {}));
    }
    return result;
}

} // namespace

TryOCDResultUnit TryInParallel(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                               ParallelOptimizer* optimizer, TrialMemo* memo)
{
    return TryInParallelWith(work, part, optimizer, memo, SheetMarkOf(work));
}

} // namespace optimization
