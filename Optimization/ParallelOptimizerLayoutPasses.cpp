#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/EliminationWalk.h"
#include "Optimization/FailedFillOrders.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/FillsAhead.h"
#include "Optimization/JobSolution.h"
#include "Optimization/KerfedPartsExceed.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "Optimization/RecutFailureMemo.h"
#include "Optimization/RecutWalkAhead.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StyleBuildsAhead.h"
#include "Optimization/TallPartsExceed.h"
#include "Optimization/TryOCD.h"
#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/run_serially.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_set>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

bool IsMaster(const OptTopLevelLayout* sheet)
{
    return !sheet->IsIdenticalCopy();
}

// Stable sort by a key computed once per sheet; keys are plain numbers, so the order is strict.
template <typename Key, typename Less>
void StableSortByKey(std::vector<OptTopLevelLayout*>& sheets, Key key, Less less)
{
    using Value = decltype(key(sheets.front()));
    std::vector<std::pair<Value, OptTopLevelLayout*>> keyed;
    keyed.reserve(sheets.size());
    for (OptTopLevelLayout* sheet : sheets)
        keyed.emplace_back(key(sheet), sheet);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&less](const auto& lhs, const auto& rhs) { return less(lhs.first, rhs.first); });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sheets[i] = keyed[i].second;
}

void OrderByStockComparer(const ParStockComparer& comparer, std::vector<OptTopLevelLayout*>& sheets,
                          bool keepCostOrder)
{
    if (!sheets.empty())
        comparer.OrderLayouts(sheets.data(), sheets.data() + sheets.size(), keepCostOrder);
}

void EraseSheet(std::vector<OptTopLevelLayout*>& sheets, const OptTopLevelLayout* sheet)
{
    sheets.erase(std::remove(sheets.begin(), sheets.end(), sheet), sheets.end());
}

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
    const auto& rects = sheet->GetSubtreeFreeRects();
    if (rects.empty())
        return 0;
    const CFreeRectangle* largest = rects.front();
    for (const CFreeRectangle* rect : rects)
        if (rect->GetArea() > largest->GetArea())
            largest = rect;
    return CopiesOf(sheet, part) + largest->GridFitCount(part);
}

std::int64_t TrimmedRoom(const OptTopLevelLayout* sheet)
{
    return static_cast<std::int64_t>(sheet->GetTrimmedWidth().ToEncodedInt()) *
           sheet->GetTrimmedLength().ToEncodedInt();
}

// The sheet's parts and one more copy of part cannot lie side by side within the sheet, whatever
// the arrangement: no stored style and no re-cut can take it. The re-cut pass asks this of every
// sheet for every part it moves: the sheet keeps its parts' sum.
bool IsTooFullFor(const OptTopLevelLayout* sheet, const PartProxy* part)
{
    return PartAreaWithSlack(part) + sheet->GetPartsAreaWithSlack() > TrimmedRoom(sheet);
}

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
    if (mode == 1 || mode == 2)
        m_job->GetSolution().RestyleLayouts();
}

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
        const SheetList targets(list.begin() + i + 1, list.end());

        PartList moved;
        PartList kept;
        // The parts of one sheet often go to one sheet after another: each choice a sheet put off
        // is made once the sheet's parts are placed, unless the next part it takes replaced it.
        // A lone part leaves nothing to replace.
        if (mode != 0 && m_mayDeferRestyles && parts.size() > 1)
            m_deferredRestyles = std::make_shared<DeferredRestyles>();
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
        if (mode != 0 && !sheet->IsIdenticalCopy())
        {
            ChooseLayoutStyle(sheet, layouts);
            if (IsCancelled())
            {
                endCancelled();
                return;
            }
        }
        OrderSheetsForPass(mode, layouts);
        if (IsCancelled())
        {
            endCancelled();
            return;
        }
    }

    if (anyMoved)
    {
        layouts.RemoveEmptyLayouts();
        solution.RecountStockUsage();
        if (mode == 0)
            LocalOptimizationPass();
    }
}

void ParallelOptimizer::GatherPartTypes()
{
    JobSolution& solution = m_job->GetSolution();
    const ParStockComparer& stockComparer = m_job->GetStockComparer();

    // committed holds the gathering as far as it is complete, work the sheets being worked on;
    // both own their sheets until the end, and the solution is only touched when all went through.
    CLayoutSet committed;
    CLayoutSet work;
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
            std::size_t n = CleanCopies(sheet, part);
            if (phaseB)
                n += 2u * RunPairs(sheet, part);
            // Pairs may be counted among the clean copies too: never more than the sheet holds.
            return std::min(n, CopiesOf(sheet, part));
        };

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
                    if (target == master || target->GetIdenticalTo() == master)
                        continue;
                    if (stockComparer.UseOffCutsFirst() && source->IsOffCutStock() &&
                        !target->IsOffCutStock())
                        continue;
                    if (stockComparer.IsProRated() && target->GetStock()->canvas.GetUnitAreaCost() >
                                                          source->GetStock()->canvas.GetUnitAreaCost())
                        continue;
                    if (total == 1 && CopiesOf(target, part) == 0)
                        continue;
                    if (phaseB && (target->GetSubtreeFreeRects().empty() || GatheringKey(target, part) <= 1))
                        continue;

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

                    const auto at = std::find(sources.begin(), sources.end(), target);
                    if (at != sources.end())
                    {
                        if (static_cast<std::size_t>(at - sources.begin()) < s)
                            --s;
                        sources.erase(at);
                    }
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

    if (cancelled)
        return;
    work.DeleteAll();
    if (anyMoved)
    {
        CLayoutSet& layouts = solution.GetLayouts();
        layouts.DeleteAll();
        layouts.Swap(committed);
        layouts.RemoveEmptyLayouts();
        solution.RecountStockUsage();
    }
}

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

bool ParallelOptimizer::MayDeferRestyle(const OptTopLevelLayout* sheet) const
{
    // With another preferred style the choice may move the standard arrangement under it.
    return m_deferredRestyles != nullptr && !sheet->IsIdenticalCopy() &&
           m_job->GetRules().GetPreferredGeometryStyle() == StdLayout;
}

std::unique_ptr<StyleBuildsAhead> ParallelOptimizer::BuildRestyleAhead(const OptTopLevelLayout& reader,
                                                                       bool stripsNext) const
{
    if (ThreadLimit() <= 1 || !m_deferredRestyles)
        return nullptr;
    const DeferredRestyles::Entry* entry = m_deferredRestyles->For(reader);
    if (entry == nullptr)
        return nullptr;
    // The choice starts from the part order recorded with it, its rest from the order its strip
    // builds left (see RestyleDeferredFor).
    StyleBuildSteps steps = stripsNext ? StyleBuildSteps::StripsOnly : StyleBuildSteps::All;
    int order = entry->order;
    if (entry->stripsMade)
    {
        steps = StyleBuildSteps::OffCutsOnly;
        order = entry->orderAfterStrips;
    }
    std::vector<std::unique_ptr<StyleBuildsAhead>> ahead =
        BuildStylesAhead(SheetList{entry->sheet}, 0, order, steps);
    return std::move(ahead.front());
}

void ParallelOptimizer::RestyleDeferredFor(const OptTopLevelLayout& reader, CLayoutSet& layouts,
                                           StyleBuildsAhead* ahead, bool stripsNext)
{
    if (!m_deferredRestyles)
        return;
    const DeferredRestyles::Entry* found = m_deferredRestyles->For(reader);
    if (found == nullptr)
        return;
    const DeferredRestyles::Entry entry = *found;
    // A re-cut reads the strip arrangements before the off-cut ones and mostly places its part in
    // one of them; the rest of the choice, which takes the off-cut builds, waits for a reader.
    const bool stripsOnly = stripsNext && !entry.stripsMade;
    if (!stripsOnly)
        m_deferredRestyles->Discard(entry.sheet);

    // The choice runs on the sheet as it was when it took its part: the mark and part order it
    // had then, which nothing but the choice itself would have changed since; the rest of a choice
    // whose strip builds are made goes on from the mark and order they left.
    OptTopLevelLayout* sheet = entry.sheet;
    JobSolution& solution = m_job->GetSolution();
    const int order = solution.GetPartOrder();
    const PartProxy* mark = sheet->GetFailedPart();
    const PartProxy* markInChoice = entry.stripsMade ? entry.markAfterStrips : entry.mark;
    solution.SetPartOrder(entry.stripsMade ? entry.orderAfterStrips : entry.order);
    if (markInChoice != nullptr)
        sheet->MarkFailed(markInChoice);
    else
        sheet->ClearFailed();
    if (stripsOnly)
    {
        std::pair<bool, bool> strips;
        strips.first = BuildStripAlternative(sheet, true, ahead);
        if (IsCancelled())
            return;
        strips.second = BuildStripAlternative(sheet, false, ahead);
        if (IsCancelled())
            return;
        m_deferredRestyles->NoteStripsMade(sheet, strips, sheet->GetFailedPart(), solution.GetPartOrder());
        if (ahead != nullptr)
            m_deferredRestyles->NoteStripStepBuiltAhead();
    }
    else
    {
        // The off-cut builds of a choice begun with its strips are made ahead only now that
        // they are read.
        std::unique_ptr<StyleBuildsAhead> offCutsAhead;
        if (entry.stripsMade && ThreadLimit() > 1 &&
            (ahead == nullptr || ahead->steps == StyleBuildSteps::StripsOnly))
        {
            offCutsAhead = std::move(
                BuildStylesAhead(SheetList{sheet}, 0, solution.GetPartOrder(), StyleBuildSteps::OffCutsOnly)
                    .front());
            ahead = offCutsAhead.get();
        }
        m_deferredRestyles->NoteMadeLate();
        if (ahead != nullptr)
            m_deferredRestyles->NoteBuiltAhead();
        // A choice whose strip builds are made goes on from what they found.
        if (entry.stripsMade)
            ChooseLayoutStyle(sheet, layouts, ahead, &entry.stripsFound);
        else if (ahead != nullptr)
            ChooseLayoutStyle(sheet, layouts, ahead);
        else
            ChooseLayoutStyle(sheet, layouts);
        sheet->AdoptIdenticalAlternativeStyle();
    }
    if (IsCancelled())
        return;
    if (solution.GetPartOrder() != order)
    {
        m_deferredRestyles->MarkInexact();
        solution.SetPartOrder(order);
    }
    if (mark != nullptr)
        sheet->MarkFailed(mark);
    else
        sheet->ClearFailed();
}

void ParallelOptimizer::MakeDeferredRestyles(CLayoutSet& layouts)
{
    if (!m_deferredRestyles)
        return;
    NESTREL_PASS_TIMER(Pass::RecutChoicesPutOff);
    MakePendingRestyles(layouts);
    // Every choice leaves the part order a choice put off assumes (see PlaceByRecut).
    assert(IsCancelled() || !m_deferredRestyles->Inexact());
    m_restylesPutOff.fetch_add(m_deferredRestyles->Deferred(), std::memory_order_relaxed);
    m_restylesMadeLate.fetch_add(m_deferredRestyles->MadeLate(), std::memory_order_relaxed);
    m_restylesBuiltAhead.fetch_add(m_deferredRestyles->BuiltAhead(), std::memory_order_relaxed);
    m_restyleStripStepsBuiltAhead.fetch_add(m_deferredRestyles->StripStepsBuiltAhead(),
                                            std::memory_order_relaxed);
    m_deferredRestyles.reset();
}

void ParallelOptimizer::MakePendingRestyles(CLayoutSet& layouts)
{
    while (m_deferredRestyles && !m_deferredRestyles->Pending().empty() && !IsCancelled())
        RestyleDeferredFor(*m_deferredRestyles->Pending().front().sheet, layouts);
}

void ParallelOptimizer::RestyleDeferredLike(const OptTopLevelLayout& joining, CLayoutSet& layouts)
{
    if (!m_deferredRestyles || m_deferredRestyles->Pending().empty())
        return;
    std::vector<const PartProxy*> parts = joining.GetPartList();
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    std::vector<OptTopLevelLayout*> alike;
    for (const DeferredRestyles::Entry& entry : m_deferredRestyles->Pending())
    {
        const OptTopLevelLayout* sheet = entry.sheet;
        if (sheet == &joining || sheet->GetStock() != joining.GetStock() ||
            sheet->GetPartList().size() != parts.size())
            continue;
        std::vector<const PartProxy*> held = sheet->GetPartList();
        std::sort(held.begin(), held.end(), OptTopLevelLayout::PartIdentityLess);
        if (held == parts)
            alike.push_back(entry.sheet);
    }
    for (OptTopLevelLayout* sheet : alike)
    {
        RestyleDeferredFor(*sheet, layouts);
        if (IsCancelled())
            return;
    }
}

void ParallelOptimizer::RestyleDeferredNearTies(const SheetList& targets, CLayoutSet& layouts)
{
    for (OptTopLevelLayout* sheet : DeferredNearTies(targets))
    {
        RestyleDeferredFor(*sheet, layouts);
        if (IsCancelled())
            return;
    }
}

ParallelOptimizer::SheetList ParallelOptimizer::DeferredNearTies(const SheetList& targets) const
{
    SheetList tied;
    if (!m_deferredRestyles || m_deferredRestyles->Pending().empty())
        return tied;
    // Far wider than the rounding of a sum of a sheet's part areas in another order.
    constexpr double TieWidth = 1e-9;
    for (const DeferredRestyles::Entry& entry : m_deferredRestyles->Pending())
    {
        const double ratio = entry.sheet->WasteRatio();
        for (const OptTopLevelLayout* other : targets)
        {
            if (other == entry.sheet || other->IsEmpty() != entry.sheet->IsEmpty())
                continue;
            if (std::abs(other->WasteRatio() - ratio) <= TieWidth * std::max(1.0, std::abs(ratio)))
            {
                tied.push_back(entry.sheet);
                break;
            }
        }
    }
    return tied;
}

RecutFailureMemo& ParallelOptimizer::RecutFailures()
{
    if (!m_recutFailures)
        m_recutFailures = std::make_shared<RecutFailureMemo>();
    return *m_recutFailures;
}

bool ParallelOptimizer::RebuildSheet(OptTopLevelLayout* sheet, PartList parts)
{
    // Parts that cannot lie within the sheet, by their area or as parts too deep to lie two
    // across it, fail every fill and the re-layout after them, as in an off-cut trial too shallow
    // for its parts; of that work only the part order the re-layout sets first, the job's
    // settings', is left.
    const OptDim& kerf = sheet->GetRules().GetKerf();
    if (KerfedPartsExceed(parts, sheet->GetWidth(), sheet->GetLength(), kerf) ||
        TallPartsExceed(parts, sheet->GetWidth(), sheet->GetLength(), kerf))
    {
        m_job->GetSolution().SetPartOrder(m_job->GetLocalOpt().GetPartOrder());
        return false;
    }
    return RebuildSheetByFills(sheet, std::move(parts));
}

bool ParallelOptimizer::RebuildSheetByFills(OptTopLevelLayout* sheet, PartList parts)
{
    const JobSolution& solution = m_job->GetSolution();
    const PartList given = parts;
    std::unique_ptr<OptTopLevelLayout> rebuilt = sheet->CreateEmptyLike();

    bool filled = false;
    int orderThatWorked = 0;
    bool first = true;
    FailedFillOrders failed;
    for (const int order : {0, 2, 3, 1})
    {
        if (!first)
            rebuilt->Clear();
        first = false;
        solution.SortParts(parts, order);
        const FailedFillOrders::RootRecord start = FailedFillOrders::RootRecord::Of(*rebuilt);
        if (const FailedFillOrders::RootRecord* end = failed.Find(parts, start))
        {
            end->ApplyTo(*rebuilt);
        }
        else if (FillPartsIntoSheet(rebuilt.get(), parts))
        {
            filled = true;
            orderThatWorked = order;
            break;
        }
        else
        {
            failed.Add(parts, start, FailedFillOrders::RootRecord::Of(*rebuilt));
        }
        // A cancelled rebuild leaves the sheet as it was.
        if (IsCancelled())
            return false;
    }
    rebuilt->SetPartOrder(orderThatWorked);
    if (!filled)
    {
        rebuilt->Clear();
        rebuilt->SetPartList(given);
    }

    const std::unique_ptr<ParLocalOpt> localOpt = m_job->GetLocalOpt().Clone();
    std::unique_ptr<OptTopLevelLayout> relaid = localOpt->ReLayout(rebuilt.get(), this, filled, false);
    if (relaid)
        rebuilt->AssignFrom(relaid.get());
    else if (!filled)
        return false;

    sheet->AssignFrom(rebuilt.get());
    return true;
}

bool ParallelOptimizer::FillPartsIntoSheet(OptTopLevelLayout* sheet, const PartList& parts)
{
    const SheetList alone{sheet};
    for (const PartProxy* part : parts)
    {
        const FillRequest request{part, true, &alone, nullptr, false, false, this};
        if (!Fill(request))
            return false;
    }
    return true;
}

} // namespace optimization
