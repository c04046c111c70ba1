/*
 * Runs the optimization of a document's pending targets on a background task while the calling
 * thread sits in the modal progress. The task waits on an event, optimizes the targets and writes
 * its flags into a run state that lives on this function's stack. Results are committed only after
 * the task group has been joined and the run turned out not to be cancelled.
 */
#include "optimize_bom/OptimizationRun.h"

#include "document/CPKRDoc.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/OptTargetBase.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptimizationTask.h"
#include "optimize_bom/ProjectJobInputs.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/task_group.h"

#include <algorithm>

namespace
{
IOptimizationProgress::Rows MakeRows(const std::vector<std::shared_ptr<OptTargetBase>>& targets)
{
    IOptimizationProgress::Rows rows;
    for (const auto& target : targets)
    {
        TaskRow row;
        if (const auto criteria = target->GetCriteria())
            criteria->GetDisplayText(row.text);
        row.targetID = target->GetIdentity();
        rows.push_back(row);
    }
    return rows;
}

} // namespace

bool OptimizeTargets(CPKRDoc& document, int kindMask, IOptimizationProgress& progress)
{
    if (kindMask == 0 || document.IsLocked())
        return true;
    const auto manager = GetBOMOptMgr(document.GetOptMgr());
    if (!manager)
        return true;

    OptimizationRunState state;
    manager->CollectTargetsToDo(kindMask, state.targets);
    if (state.targets.empty())
        return true;
    // One char per target instead of vector<bool>, whose packed bits several workers could not
    // write at once without a race.
    state.finished.assign(state.targets.size(), 0);
    state.settings = MakeJobSettings(ReadProjectJobInputs(document), &progress);

    concurrency::event ready;
    concurrency::task_group group;
    group.run(OptimizationTask(*manager, state, progress, ready));
    // A progress that never came up must not leave the task waiting for it.
    if (!progress.RunModal(MakeRows(state.targets), ready))
        state.abandoned = true;
    ready.set();
    // The task points at state and ready, both locals here, so no return may come before this
    // join.
    group.wait();

    const bool cancelled = state.abandoned || progress.IsCancelRequested();
    if (cancelled)
        return false;
    // A failed target does not hold back the commit; it only turns the return value to false.
    manager->CommitResults();
    const bool allFinished =
        std::all_of(state.finished.begin(), state.finished.end(), [](char f) { return f != 0; });
    return allFinished && !state.failed;
}
