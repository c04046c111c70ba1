/*
 * Collects the run's targets, has them optimized behind the progress dialog, and tells the source
 * once whether the run completed.
 */
#include "optimize/ui/OptimizationRun.h"

#include "optimize/ui/CTaskProgressDialog.h"
#include "optimize/ui/IOptimizationRunSource.h"
#include "optimize/ui/ProgressDialogRun.h"
#include "platform/concurrency/event.h"

bool RunOptimizationTargets(IOptimizationRunSource& source, int kindMask, CWnd* pParentWnd)
{
    std::vector<CTaskProgressDialog::TaskRow> rows = source.CollectRunTargets(kindMask);
    if (rows.empty())
    {
        source.FinishRun(true);
        return true;
    }
    concurrency::event dialogReady;
    // The event is declared before the dialog that receives its address, so it is destroyed after
    // it.
    CTaskProgressDialog dialog(&dialogReady, std::move(rows), pParentWnd);
    const ProgressDialogOutcome outcome =
        RunWithProgressDialog(dialog, dialogReady, [&] { source.OptimizeRunTargets(dialog); });
    source.FinishRun(outcome.Completed());
    return outcome.Completed();
}
