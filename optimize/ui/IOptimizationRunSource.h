#pragma once

#include "optimize/ui/CTaskProgressDialog.h"

#include <vector>

// What the progress dialog's run needs of optimization management: the targets to run, the work
// itself on a worker thread, and the end of the run back on the UI thread.
class IOptimizationRunSource
{
public:
    virtual ~IOptimizationRunSource() = default;

    // Collects the targets of the kinds (-1 all) that still need layouts; one row each, in order.
    virtual std::vector<CTaskProgressDialog::TaskRow> CollectRunTargets(int kindMask) = 0;
    // On a worker thread: optimizes the collected targets, reporting each target's start and end to
    // the dialog and stopping when it asks to cancel. Reads nothing the UI thread writes.
    virtual void OptimizeRunTargets(OptProgressDlgBase& dialog) = 0;
    // On the UI thread once the worker has finished: results are committed only for a completed run;
    // the collected targets are let go either way.
    virtual void FinishRun(bool completed) = 0;
};
