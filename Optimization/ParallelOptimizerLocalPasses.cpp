#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PassTimes.h"
#include "Optimization/StyleBuildsAhead.h"

#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/run_serially.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

namespace optimization
{

namespace
{

// The rebuilds of the local pass are handed out to at most this many workers.
constexpr std::size_t RebuildWorkersAtMost = 16;

// Moves every master ahead of every identical copy and returns the masters in their new order.
// A stable partition is one of the orders allowed and does not depend on the library.
std::vector<OptTopLevelLayout*> PartitionMastersFirst(CLayoutSet& layouts)
{
    auto& list = layouts.GetList();
    const auto firstCopy = std::stable_partition(
        list.begin(), list.end(), [](const OptTopLevelLayout* layout) { return !layout->IsIdenticalCopy(); });
    return {list.begin(), firstCopy};
}

// The identical copies of master in list order.
std::vector<OptTopLevelLayout*> CopiesOf(const CLayoutSet& layouts, const OptTopLevelLayout* master)
{
    std::vector<OptTopLevelLayout*> copies;
    for (OptTopLevelLayout* layout : layouts)
        if (layout->GetIdenticalTo() == master)
            copies.push_back(layout);
    return copies;
}

// Calls work(i) for every i below sizes.size(), one call at a time to each of at most workersAtMost
// workers as they free up, the largest sizes first (equal ones in index order): the rebuilds'
// cost grows faster than their parts, and a long one started last keeps one thread busy long
// after the others. Where the calls are enough to keep every worker busy, a call's own loops run
// in turn: handed out, they only slow the other calls down; with fewer calls, idle threads help
// with them. One worker makes the calls in that order.
template <typename Work>
void HandOutLargestFirst(const std::vector<std::size_t>& sizes, std::size_t workersAtMost, const Work& work)
{
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::vector<std::size_t> workers(std::min(order.size(), workersAtMost));
    std::iota(workers.begin(), workers.end(), std::size_t{0});
    std::atomic<std::size_t> next{0};
    const auto calls = [&] {
        for (std::size_t k = next++; k < order.size(); k = next++)
            work(order[k]);
    };
    const bool busy = workers.size() > 1 && order.size() >= workersAtMost;
    concurrency::parallel_for_each(workers.begin(), workers.end(), [&](std::size_t) {
        if (busy)
            concurrency::run_serially(calls);
        else
            calls();
    });
}

} // namespace

void ParallelOptimizer::LocalOptimizationPass()
{
    JobSolution& solution = m_job->GetSolution();
    CLayoutSet& layouts = solution.GetLayouts();
    const std::vector<OptTopLevelLayout*> masters = PartitionMastersFirst(layouts);

    // A rebuild reads only its master, and before anything else sets the solution's part order to
    // the one of the job's settings, so that no rebuild depends on another: they run side by
    // side, each in an optimizer of its own (kept for the next trials), and are taken over in the
    // masters' order.
    std::vector<std::unique_ptr<OptTopLevelLayout>> rebuilds(masters.size());
    std::vector<char> rebuilt(masters.size(), 0);
    std::vector<std::size_t> sizes(masters.size());
    for (std::size_t i = 0; i < masters.size(); ++i)
        sizes[i] = masters[i]->GetPartList().size();
    HandOutLargestFirst(sizes, std::min(RebuildWorkersAtMost, ThreadLimit()), [&](std::size_t i) {
        if (IsCancelled() || masters[i]->GetRestyled() != 0)
            return;
        std::unique_ptr<ParallelOptimizer> trial = TakeTrialOptimizer();
        rebuilds[i] = m_job->GetLocalOpt().Clone()->ReLayout(masters[i], trial.get(), true, true);
        rebuilt[i] = 1;
        KeepTrialOptimizer(std::move(trial));
    });

    for (std::size_t i = 0; i < masters.size(); ++i)
    {
        OptTopLevelLayout* master = masters[i];
        if (IsCancelled())
            return;
        if (master->GetRestyled() != 0)
            continue;
        // A rebuild a cancellation stopped leaves the masters after it untouched.
        if (!rebuilt[i])
            return;
        if (solution.GetPartOrder() != m_job->GetLocalOpt().GetPartOrder())
            solution.SetPartOrder(m_job->GetLocalOpt().GetPartOrder());

        const std::unique_ptr<OptTopLevelLayout> rebuiltSheet = std::move(rebuilds[i]);
        if (!rebuiltSheet)
        {
            master->SetRestyled(1);
            continue;
        }
        rebuiltSheet->SetRestyled(1);

        const std::vector<OptTopLevelLayout*> copies = master->GetIdenticalCopiesCount() > 0
                                                           ? CopiesOf(layouts, master)
                                                           : std::vector<OptTopLevelLayout*>{};
        for (OptTopLevelLayout* copy : copies)
        {
            std::unique_ptr<OptTopLevelLayout> replacement = rebuiltSheet->CloneTopLevel();
            replacement->LinkAsCopyOf(master);
            replacement->SetFromInventory(copy->GetFromInventory());
            replacement->SetRestyled(1);
            rebuiltSheet->SetIdenticalCopies(rebuiltSheet->GetIdenticalCopiesCount() + 1);
            copy->AssignFrom(replacement.get());
        }
        master->AssignFrom(rebuiltSheet.get());
        // Taking over a sheet clears its marker, but a handled sheet must not be offered again;
        // and the master now holds the rebuilt sheet's alternatives, which its copies share.
        master->SetRestyled(1);
        for (OptTopLevelLayout* copy : copies)
        {
            copy->SetRestyled(1);
            copy->ShareAlternativesOf(master);
        }
    }
}

void ParallelOptimizer::SpecialLocalPass()
{
    NESTREL_PASS_TIMER(Pass::SpecialLocalPass);
    JobSolution& solution = m_job->GetSolution();
    solution.GroupIdenticalLayouts();
    CLayoutSet& layouts = solution.GetLayouts();
    // A style choice changes no master but its own (and its copies), so the rebuilds of several
    // masters are made ahead together: enough of them to keep the threads busy.
    const SheetList masters = PartitionMastersFirst(layouts);
    std::vector<std::unique_ptr<StyleBuildsAhead>> ahead;
    std::size_t aheadFrom = 0;
    const std::size_t threads = ThreadLimit();
    for (std::size_t i = 0; i < masters.size(); ++i)
    {
        if (IsCancelled())
            break;
        if (threads > 1 && i == aheadFrom + ahead.size())
        {
            ahead = BuildStylesAhead(masters, i);
            aheadFrom = i;
        }
        ChooseLayoutStyle(masters[i], layouts, threads > 1 ? ahead[i - aheadFrom].get() : nullptr);
    }
    // Also after a cancellation: a sheet left halfway through its style trials must name a style
    // that has a stored layout.
    for (OptTopLevelLayout* layout : layouts)
        layout->AdoptIdenticalAlternativeStyle();
}

namespace
{

constexpr std::array<GeometryStyle, 4> StylesInTurn{PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut};

// What the style choice of one sheet will rebuild, known before any stand-in is made.
struct SheetStylePlan
{
    std::array<bool, StylesInTurn.size()> build{};
    // The side and the bottom off-cut trials.
    std::array<OffCutPlan, 2> offCuts;
    std::size_t tasks = 0;
    // The last style built: the stand-ins are made up to it.
    std::size_t last = 0;
    std::array<std::unique_ptr<OptTopLevelLayout>, StylesInTurn.size()> standIns;
    // The off-cut trials stop at the first depth that fails: none beyond it is started.
    std::array<std::atomic<std::size_t>, 2> firstFailed;
};

bool InSteps(GeometryStyle style, StyleBuildSteps steps)
{
    const bool strip = style == PreferRip || style == PreferCross;
    return steps == StyleBuildSteps::All || strip == (steps == StyleBuildSteps::StripsOnly);
}

void PlanStyleBuilds(const OptTopLevelLayout* layout, StyleBuildSteps steps, SheetStylePlan& plan)
{
    // A style is built unless it has an entry, or is the present one, which the first style call
    // stores.
    const GeometryStyle present = layout->GetLocalOpt().GetGeometryStyle();
    for (std::size_t i = 0; i < StylesInTurn.size(); ++i)
    {
        const GeometryStyle style = StylesInTurn[i];
        if (style == present || layout->HasStyleEntry(style) || !InSteps(style, steps))
            continue;
        std::size_t tasks = 1;
        if (style == MaxSideOffCut || style == MaxBottomOffCut)
        {
            OffCutPlan& offCut = plan.offCuts[style == MaxBottomOffCut ? 1 : 0];
            if (!ParLocalOpt::PlanOffCut(layout, style, offCut))
                continue;
            tasks = offCut.trials.size();
        }
        if (tasks == 0)
            continue;
        plan.build[i] = true;
        plan.tasks += tasks;
        plan.last = i;
    }
    for (auto& failed : plan.firstFailed)
        failed = std::numeric_limits<std::size_t>::max();
}

} // namespace

std::vector<std::unique_ptr<StyleBuildsAhead>> ParallelOptimizer::BuildStylesAhead(const SheetList& sheets,
                                                                                   std::size_t first) const
{
    return BuildStylesAhead(sheets, first, m_job->GetSolution().GetPartOrder(), StyleBuildSteps::All);
}

std::vector<std::unique_ptr<StyleBuildsAhead>>
ParallelOptimizer::BuildStylesAhead(const SheetList& sheets, std::size_t first, int startOrder,
                                    StyleBuildSteps steps) const
{
    // Sheets are taken on until every thread has a few builds, so that the longest of them
    // leaves the others little waiting; and never so many that the builds kept ahead take much
    // memory.
    constexpr std::size_t TasksPerThread = 4;
    constexpr std::size_t SheetsAtOnceAtMost = 64;
    // Builds of a few small sheets (counted in parts rebuilt) cost less than waking threads.
    constexpr std::size_t PartBuildsToShareAtLeast = 48;

    const std::size_t threads = ThreadLimit();
    if (threads <= 1 || IsCancelled() || first >= sheets.size())
    {
        std::vector<std::unique_ptr<StyleBuildsAhead>> inTurn;
        inTurn.emplace_back();
        return inTurn;
    }

    // The sheets covered: from first until there are tasks enough.
    // Each plan stays where it was made: the tasks point into it.
    std::deque<SheetStylePlan> plans;
    std::size_t tasks = 0;
    std::size_t partBuilds = 0;
    for (std::size_t i = first;
         i < sheets.size() && plans.size() < SheetsAtOnceAtMost && tasks < threads * TasksPerThread; ++i)
    {
        PlanStyleBuilds(sheets[i], steps, plans.emplace_back());
        tasks += plans.back().tasks;
        partBuilds += plans.back().tasks * sheets[i]->GetPartList().size();
    }
    std::vector<std::unique_ptr<StyleBuildsAhead>> ahead(plans.size());
    if (tasks < 2 || partBuilds < PartBuildsToShareAtLeast)
        return ahead;

    struct Task
    {
        RebuildAhead* slot;
        OptTopLevelLayout* standIn;
        SheetStylePlan* plan;
        // -1 for a strip rebuild, else the off-cut (0 side, 1 bottom) whose trial this is.
        int offCut;
        std::size_t index;
    };
    std::vector<Task> taskList;
    taskList.reserve(tasks);
    // The part order each build starts from: a strip rebuild sets the sheet's own, and every
    // off-cut trial ends in the job's; the next sheet starts from the order the last one left.
    int order = startOrder;
    for (std::size_t s = 0; s < plans.size(); ++s)
    {
        SheetStylePlan& plan = plans[s];
        if (plan.tasks == 0)
            continue;
        const OptTopLevelLayout* layout = sheets[first + s];
        ahead[s] = std::make_unique<StyleBuildsAhead>();
        ahead[s]->steps = steps;
        // Stand-ins for the sheet as each build will find it, after the style calls before it: an
        // empty copy holding the sheet's parts, which is all a rebuild reads of the sheet.
        const OptTopLevelLayout* previous = layout;
        for (std::size_t i = 0; i <= plan.last; ++i)
        {
            std::unique_ptr<OptTopLevelLayout> standIn = previous->CreateEmptyLike();
            standIn->SetPartList(layout->GetPartList());
            if (StylesInTurn[i] == PreferRip || StylesInTurn[i] == PreferCross)
                standIn->ApplyStripStyle(StylesInTurn[i] == PreferRip, false, false);
            else
                standIn->ChangeCutState().styleMarker = StylesInTurn[i] == MaxBottomOffCut ? 4 : 3;
            standIn->GetLocalOpt().SetGeometryStyle(StylesInTurn[i]);
            previous = standIn.get();
            plan.standIns[i] = std::move(standIn);
        }
        for (std::size_t i = 0; i <= plan.last; ++i)
        {
            if (!plan.build[i])
                continue;
            OptTopLevelLayout* standIn = plan.standIns[i].get();
            if (StylesInTurn[i] == PreferRip || StylesInTurn[i] == PreferCross)
            {
                RebuildAhead* slot = ahead[s]->Strip(StylesInTurn[i] == PreferRip);
                order = layout->GetLocalOpt().GetPartOrder();
                slot->startOrder = order;
                slot->input = StyleBuildInput::Of(*standIn);
                taskList.push_back({slot, standIn, &plan, -1, 0});
                continue;
            }
            const bool bottom = StylesInTurn[i] == MaxBottomOffCut;
            const OffCutPlan& offCut = plan.offCuts[bottom ? 1 : 0];
            std::vector<RebuildAhead>& trials = *ahead[s]->OffCut(bottom);
            trials.resize(offCut.trials.size());
            for (std::size_t k = 0; k < trials.size(); ++k)
            {
                trials[k].startOrder = order;
                trials[k].depth = offCut.trials[k];
                trials[k].input = StyleBuildInput::Of(*standIn);
                taskList.push_back({&trials[k], standIn, &plan, bottom ? 1 : 0, k});
                order = m_job->GetLocalOpt().GetPartOrder();
            }
        }
    }

    // A sheet's off-cut trials share its parts count, so they start in their turns' order, and a
    // failure stops the ones after it before they start.
    std::vector<std::size_t> sizes(taskList.size());
    for (std::size_t k = 0; k < taskList.size(); ++k)
        sizes[k] = taskList[k].standIn->GetPartList().size();
    HandOutLargestFirst(sizes, threads, [&](std::size_t k) {
        const Task& task = taskList[k];
        std::atomic<std::size_t>* failed =
            task.offCut < 0 ? nullptr : &task.plan->firstFailed[static_cast<std::size_t>(task.offCut)];
        if (IsCancelled() || (failed != nullptr && task.index > failed->load(std::memory_order_relaxed)))
            return;
        RebuildAhead& slot = *task.slot;
        std::unique_ptr<ParallelOptimizer> trial = TakeTrialOptimizer();
        if (trial->m_job->GetSolution().GetPartOrder() != slot.startOrder)
            trial->SetPartOrder(slot.startOrder);
        if (failed == nullptr)
            slot.result = task.standIn->GetLocalOpt().ReLayout(task.standIn, trial.get(), false, false);
        else
            slot.result = ParLocalOpt::OffCutTrial(
                *task.standIn, task.plan->offCuts[static_cast<std::size_t>(task.offCut)], slot.depth, *trial);
        slot.endOrder = trial->m_job->GetSolution().GetPartOrder();
        KeepTrialOptimizer(std::move(trial));
        // A cancelled rebuild is made again in its turn, which sees the cancellation itself.
        slot.made = !IsCancelled();
        if (failed != nullptr && !slot.result)
        {
            std::size_t firstFailure = failed->load(std::memory_order_relaxed);
            while (task.index < firstFailure &&
                   !failed->compare_exchange_weak(firstFailure, task.index, std::memory_order_relaxed))
            {
            }
        }
    });
    return ahead;
}

void ParallelOptimizer::ChooseLayoutStyle(OptTopLevelLayout* layout, CLayoutSet& layouts)
{
    if (ThreadLimit() <= 1)
    {
        ChooseLayoutStyle(layout, layouts, nullptr);
        return;
    }
    const std::vector<std::unique_ptr<StyleBuildsAhead>> ahead = BuildStylesAhead(SheetList{layout}, 0);
    ChooseLayoutStyle(layout, layouts, ahead.front().get());
}

void ParallelOptimizer::ChooseLayoutStyle(OptTopLevelLayout* layout, CLayoutSet& layouts,
                                          StyleBuildsAhead* ahead, const std::pair<bool, bool>* stripsMade)
{
    const FirstCutSpecification firstCut = m_job->GetRules().GetFirstCutSpecification();

    // The builds below run in this order and each leaves the part order the next starts from;
    // made ahead side by side, each is taken in its turn only where it started from the sheet
    // and the part order it finds then, so the outcome is the one of building in turn.

    const bool haveRip = stripsMade ? stripsMade->first : BuildStripAlternative(layout, true, ahead);
    if (IsCancelled())
        return;
    const bool haveCross = stripsMade ? stripsMade->second : BuildStripAlternative(layout, false, ahead);
    if (IsCancelled())
        return;
    double sideMeasure = 0.0;
    const bool haveSide = UseOffCutAlternative(layout, false, true, layouts, &sideMeasure,
                                               ahead ? ahead->OffCut(false) : nullptr);
    if (IsCancelled())
        return;
    double bottomMeasure = 0.0;
    const bool haveBottom = UseOffCutAlternative(layout, true, true, layouts, &bottomMeasure,
                                                 ahead ? ahead->OffCut(true) : nullptr);
    if (IsCancelled())
        return;

    bool applied = false;
    const int mode = m_job->GetLocalOpt().GetMode();
    if (mode == 0 || layout->WasteRatio() < 0.1)
    {
        switch (firstCut)
        {
        case FirstCutAny:
            if (haveRip)
                applied = UseRipCrossAlternative(layout, true, true, false, layouts);
            else if (haveCross)
                applied = UseRipCrossAlternative(layout, false, true, false, layouts);
            break;
        case FirstCutWithGrain:
            if (haveRip)
                applied = UseRipCrossAlternative(layout, true, true, false, layouts);
            break;
        case FirstCutAgainstGrain:
            if (haveCross)
                applied = UseRipCrossAlternative(layout, false, true, false, layouts);
            break;
        }
    }
    else
    {
        switch (firstCut)
        {
        case FirstCutWithGrain:
            if (haveBottom)
                applied = UseOffCutAlternative(layout, true, false, layouts);
            break;
        case FirstCutAgainstGrain:
            if (haveSide)
                applied = UseOffCutAlternative(layout, false, false, layouts);
            break;
        case FirstCutAny:
            if (haveBottom && haveSide)
                applied = UseOffCutAlternative(layout, bottomMeasure > sideMeasure, false, layouts);
            else if (haveBottom || haveSide)
                applied = UseOffCutAlternative(layout, haveBottom, false, layouts);
            break;
        }
    }
    if (applied)
        return;

    // Nothing better: back to the arrangement the sheet had before its styles were tried.
    if (!layout->IsIdenticalCopy() && layout->HasStyleEntry(StdLayout))
    {
        layout->ChangeCutState().styleMarker = layout->GetSavedStyleMarker();
        if (layout->HasLayoutForStyle(StdLayout))
        {
            const std::unique_ptr<OptTopLevelLayout> standard(layout->GetLayoutForStyle(StdLayout));
            if (standard)
                ApplyAlternative(layout, standard.get(), layouts);
        }
    }
}

bool ParallelOptimizer::BuildStripAlternative(OptTopLevelLayout* layout, bool ripFirst,
                                              StyleBuildsAhead* ahead)
{
    // Builds (or finds) the strip alternative only to learn whether there is one.
    layout->ApplyStripStyle(ripFirst, false, true);
    const bool built = layout->GetLocalOpt().StoreStyleLayout(
        layout, this, ripFirst ? PreferRip : PreferCross, ahead ? ahead->Strip(ripFirst) : nullptr);
    return built && !IsCancelled();
}

bool ParallelOptimizer::UseRipCrossAlternative(OptTopLevelLayout* layout, bool ripFirst, bool compare,
                                               bool dryRun, CLayoutSet& layouts)
{
    layout->ApplyStripStyle(ripFirst, false, true);
    const std::unique_ptr<OptTopLevelLayout> alternative =
        layout->GetLocalOpt().BuildStyleLayout(layout, this, ripFirst ? PreferRip : PreferCross);
    if (!alternative || IsCancelled())
        return false;
    if (compare && m_job->GetLocalOpt().Clone()->CompareSameParts(alternative.get(), layout) > 0)
        return false;
    if (!dryRun)
        ApplyAlternative(layout, alternative.get(), layouts);
    return true;
}

bool ParallelOptimizer::UseOffCutAlternative(OptTopLevelLayout* layout, bool bottom, bool dryRun,
                                             CLayoutSet& layouts, double* measure,
                                             std::vector<RebuildAhead>* ahead)
{
    const GeometryStyle style = bottom ? MaxBottomOffCut : MaxSideOffCut;
    layout->ApplyOffCutStyle(bottom);
    layout->GetLocalOpt().SetGeometryStyle(style);

    // A dry run asks only whether there is an alternative: the one built is stored itself, and
    // one stored already is not copied.
    std::unique_ptr<OptTopLevelLayout> alternative;
    bool found = false;
    if (!layout->HasStyleEntry(style))
    {
        alternative = layout->GetLocalOpt().BuildOffCutLayout(layout, this, measure, ahead);
        found = alternative != nullptr;
        if (dryRun)
            layout->StoreAlternative(style, std::move(alternative));
        else
            layout->StoreAlternative(style, alternative.get());
    }
    else if (dryRun)
    {
        found = layout->HasLayoutForStyle(style);
    }
    else
    {
        alternative.reset(layout->GetLayoutForStyle(style));
        found = alternative != nullptr;
    }
    if (!found || IsCancelled())
        return false;
    if (!dryRun)
        ApplyAlternative(layout, alternative.get(), layouts);
    return true;
}

void ParallelOptimizer::ApplyAlternative(OptTopLevelLayout* layout, OptTopLevelLayout* alternative,
                                         CLayoutSet& layouts)
{
    if (layout->GetIdenticalCopiesCount() > 0)
    {
        for (OptTopLevelLayout* copy : CopiesOf(layouts, layout))
        {
            std::unique_ptr<OptTopLevelLayout> replacement = alternative->CloneTopLevel();
            replacement->SetFromInventory(copy->GetFromInventory());
            copy->AssignFrom(replacement.get());
            copy->LinkAsCopyOf(layout);
        }
    }
    layout->AssignKeepingIdentity(alternative);
}

} // namespace optimization
