#pragma once

#include "Optimization/TryOCDResultUnit.h"
#include "Optimization/TryOCDWorkUnit.h"

#include <cstddef>
#include <span>

namespace optimization
{

class OptTopLevelLayout;
class ParallelOptimizer;
class PartProxy;
class TrialMemo;

// OCD: opposite cut direction, the one change each trial makes to a node.
// Tries the sheet's nodes, in the trial order, with their cut reversed and their parts placed
// again together with part (which may be null); the first node that works decides. True when a
// trial completed; the sheet then holds the rebuilt tree when one was kept. remember false, for a
// sheet whose tree no later walk meets: the walk neither looks up a memo of the tree nor leaves one,
// and its trials run as under a fresh memo that is dropped after (the whole-sheet failures are
// still recorded); the outcome is the same either way.
bool TryOCD(OptTopLevelLayout* sheet, const PartProxy* part, ParallelOptimizer* optimizer,
            bool remember = true);
// False when TryOCD on the sheet (or a copy of it) would fail before any trial; it only reads.
bool TryOCDCouldWork(const OptTopLevelLayout& sheet, const PartProxy* part,
                     const ParallelOptimizer& optimizer);

// For a sheet TryOCDCouldWork lets through: true when TryOCD on a copy of it, made as the sheet
// stands and holding its failed-part mark and links' count, would fail with every trial decided
// before it copies the sheet; false says nothing. It writes no node of the sheet, and to the
// memos only what that walk would write.
bool TryOCDKnownToFailOnCopy(const OptTopLevelLayout& sheet, const PartProxy* part,
                             ParallelOptimizer& optimizer);

// True when TryOCD on the sheet, holding mark as its failed-part mark, would complete no trial and
// see no cancellation, and its walk would leave the sheet's nodes as they are; false says nothing.
// It writes no node or mark of the sheet, and to the memos what that walk would write: walks of
// other parts may read the sheet at the same time.
bool TryOCDFailsWithMark(const OptTopLevelLayout& sheet, const PartProxy* part, const PartProxy* mark,
                         ParallelOptimizer& optimizer);

// One trial on a private copy of the unit's sheet. With a memo, a trial it knows to fail is not
// run, and a failed one is recorded in it.
TryOCDResultUnit RunTrial(const TryOCDWorkUnit& unit, const PartProxy* part, ParallelOptimizer* optimizer,
                          TrialMemo* memo = nullptr);
// The completed trial of the lower index wins.
TryOCDResultUnit CombineResults(TryOCDResultUnit a, TryOCDResultUnit b);
TryOCDResultUnit TrySerially(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                             ParallelOptimizer* optimizer, TrialMemo* memo = nullptr);
TryOCDResultUnit TryInParallel(std::span<const TryOCDWorkUnit> work, const PartProxy* part,
                               ParallelOptimizer* optimizer, TrialMemo* memo = nullptr);

// From this many work units on, the trials run in parallel.
inline constexpr std::size_t TRY_OCD_PARALLEL_THRESHOLD = 4;

} // namespace optimization
