#pragma once

class CPKRDoc;
class IOptimizationProgress;

// Optimizes every target of the kinds in kindMask (1 sheet goods, 2 dimensioned lumber, 4 rough
// lumber, -1 all) that still needs layouts, behind the progress, on worker threads. The results
// are committed and the diagram names rebuilt here, on the calling (user-interface) thread, once
// every worker has returned. True when there was nothing to do or every target was optimized;
// false when the user cancelled, the progress could not come up, or a target's job failed.
// Parts left with unplaced copies are only marked: the caller warns of them once the progress has
// gone.
bool OptimizeTargets(CPKRDoc& document, int kindMask, IOptimizationProgress& progress);
