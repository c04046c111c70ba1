#pragma once

class CPKRDoc;
class IOptimizationProgress;

// Kinds asked for and texts of the run.
namespace OptimizationRunText
{
inline constexpr int SkippedPartsCaption = 5016;
inline constexpr int SkippedPartsMessage = 5018;
} // namespace OptimizationRunText

// Optimizes every target of the kinds in kindMask (1 sheet goods, 2 dimensioned lumber, 4 rough
// lumber, -1 all) that still needs layouts, behind the progress, on worker threads. The results
// are committed and the diagram names rebuilt here, on the calling (user-interface) thread, once
// every worker has returned. True when there was nothing to do or every target was optimized;
// false when the user cancelled, the progress could not come up, or a target's job failed.
// After a completed run with unplaced copies the skipped-parts warning goes to the prompt,
// unless the user turned it off.
bool OptimizeTargets(CPKRDoc& document, int kindMask, IOptimizationProgress& progress);
