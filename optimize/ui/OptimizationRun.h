#pragma once

class CWnd;
class IOptimizationRunSource;

// One optimization run behind the modal progress dialog: the targets of the kinds are collected,
// optimized on a worker while the dialog shows their progress, and finished on the UI thread
// after the dialog has closed. True when the run completed or there was nothing to do; false when
// the user cancelled or a target that needed work was not run (the task failed, or the dialog
// could not come up).
bool RunOptimizationTargets(IOptimizationRunSource& source, int kindMask, CWnd* pParentWnd = nullptr);
