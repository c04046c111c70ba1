#pragma once

#include "Optimization/CLayoutSet.h"
#include "Optimization/FillsAhead.h"
#include "Optimization/IParallelOptimizer.h"
#include "Optimization/RecutWalkCounts.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class OptProgressDlgBase;

namespace optimization
{

class DeferredRestyles;
class OptimizationJob;
class OptTopLevelLayout;
class ParLocalOpt;
class ParStockComparer;
class PartProxy;
class PartUsageTracker;
struct RebuildAhead;
struct RecutAttempt;
class RecutFailureMemo;
struct RecutTargetsAhead;
struct RecutWalksAhead;
class StockProxy;
class StockUsageTracker;
struct StyleBuildsAhead;
enum class StyleBuildSteps;

// The engine's optimizer: one job, run once through a fixed sequence of passes. Every trial of a
// pass is a candidate optimizer on a clone of the job; the winner's job is swapped in.
class ParallelOptimizer : public IParallelOptimizer
{
    // The local optimizer rebuilds sheets through the optimizer's own rebuild.
    friend class ParLocalOpt;
    // Lets the tests run one pass on a hand-built solution.
    friend class ParallelOptimizerTestAccess;

public:
    using PartTrackerMap = std::map<const PartProxy*, std::shared_ptr<PartUsageTracker>>;
    using StockTrackerMap = std::map<const StockProxy*, std::shared_ptr<StockUsageTracker>>;
    using StockTrackerList = std::vector<std::shared_ptr<StockUsageTracker>>;
    using PartTrackerList = std::vector<std::shared_ptr<PartUsageTracker>>;
    using PartList = std::vector<const PartProxy*>;
    using SheetList = std::vector<OptTopLevelLayout*>;

    // The optimizer owns the job; the dialog is the program's and may be null.
    ParallelOptimizer(std::unique_ptr<OptimizationJob> job, OptProgressDlgBase* progressDialog);
    ~ParallelOptimizer() override;

    ParallelOptimizer(const ParallelOptimizer&) = delete;
    ParallelOptimizer& operator=(const ParallelOptimizer&) = delete;

    bool Optimize() override;
    std::vector<const ITopLevelLayout*> GetLayouts() const override;
    const PartTrackerMap& GetPartUsageTrackers() const override;

    // What the fill routine, the trials, the local optimizer and the creators reach through the
    // running optimizer.
    OptimizationJob& GetJob() const { return *m_job; }
    OptProgressDlgBase* GetProgressDialog() const { return m_progressDialog; }
    bool IsCancelled() const;

    // Used by the initial layout creators.
    void FillRemainingCopies(OptTopLevelLayout* sheet);
    bool FillPartsIntoSheet(OptTopLevelLayout* sheet, const PartList& parts);
    bool SplitSheetOntoCheaperStock(OptTopLevelLayout* sheet, SheetList& result,
                                    const StockTrackerList& stocks);
    // May hand back a new sheet in place of the given one.
    bool CombineWithSameSizeSheet(OptTopLevelLayout*& layout, bool keepMasterCount);

    // The letters of the first-pass candidates whose creator ran, in run order; lets a caller see
    // which strategies a run tried without changing what it does.
    const std::string& GetCandidatesRun() const { return m_candidatesRun; }

    // How many threads the parallel loops called from here may use: the running arena's limit,
    // one inside a pass run serially.
    static std::size_t ThreadLimit();

private:
    // Candidates: a new optimizer on a clone of this job and the same dialog.
    std::unique_ptr<ParallelOptimizer> MakeGroupedCandidate() const;
    std::unique_ptr<ParallelOptimizer> MakeEmptySheetCandidate() const;
    // An optimizer on this job's settings and trackers without sheets, for a trial on sheets of
    // its own that may run beside other trials.
    std::unique_ptr<ParallelOptimizer> MakeTrialOptimizer() const;
    // A trial optimizer for a rebuild made ahead, and its return once the rebuild is done: making
    // one copies every part's tracker, and a rebuild changes no more of it than its solution's
    // part order, which the next one sets again.
    std::unique_ptr<ParallelOptimizer> TakeTrialOptimizer() const;
    void KeepTrialOptimizer(std::unique_ptr<ParallelOptimizer> trial) const;
    void ForgetKeptTrials();
    void SwapJobs(ParallelOptimizer& other);

    void SetStockComparer(std::unique_ptr<ParStockComparer> comparer);
    void SetPartOrder(int order);
    // True when the second set is better than the first.
    bool IsBetter(const CLayoutSet& first, const CLayoutSet& second) const;
    bool IsBetter(const ParallelOptimizer& first, const ParallelOptimizer& second) const;

    // True when the pre-checks end the run.
    bool RunPreChecks();
    // The passes after the first; false when cancelled.
    bool RunLaterPasses();
    // A small job's strategies each run on one thread, on at most two threads side by side.
    void FirstPass(bool smallJob);

    // Local and special local passes.
    void LocalOptimizationPass();
    void SpecialLocalPass();
    void ChooseLayoutStyle(OptTopLevelLayout* layout, CLayoutSet& layouts);
    // With the rebuilds made ahead for the sheet; null builds each in its turn. stripsMade: the
    // choice's strip builds are made already and found these arrangements (rip, then cross).
    void ChooseLayoutStyle(OptTopLevelLayout* layout, CLayoutSet& layouts, StyleBuildsAhead* ahead,
                           const std::pair<bool, bool>* stripsMade = nullptr);
    // The rebuilds ChooseLayoutStyle will make for the first sheets of those styled in this
    // order, made ahead side by side: one entry per sheet covered, null where each build runs in
    // its turn (on one thread, or where there is too little to share out).
    std::vector<std::unique_ptr<StyleBuildsAhead>> BuildStylesAhead(const SheetList& sheets,
                                                                    std::size_t first) const;
    // The same, the first sheet's builds starting from startOrder rather than the job's order, and
    // only those of steps.
    std::vector<std::unique_ptr<StyleBuildsAhead>>
    BuildStylesAhead(const SheetList& sheets, std::size_t first, int startOrder, StyleBuildSteps steps) const;
    // The choice's first builds, one per strip style: false when there is no such arrangement.
    bool BuildStripAlternative(OptTopLevelLayout* layout, bool ripFirst, StyleBuildsAhead* ahead);
    bool UseRipCrossAlternative(OptTopLevelLayout* layout, bool ripFirst, bool compare, bool dryRun,
                                CLayoutSet& layouts);
    bool UseOffCutAlternative(OptTopLevelLayout* layout, bool bottom, bool dryRun, CLayoutSet& layouts,
                              double* measure = nullptr, std::vector<RebuildAhead>* ahead = nullptr);
    // Empties alternative (its content moves into the sheet); the caller still destroys it.
    void ApplyAlternative(OptTopLevelLayout* layout, OptTopLevelLayout* alternative, CLayoutSet& layouts);

    // Global IsoDim pass.
    void GlobalIsoDimPass();
    bool RebuildByIsoDim(CLayoutSet& layouts, const PartList& parts);

    // Second pass and sheet reduction.
    void SecondPass();
    bool RefillAllParts(const PartTrackerList& partList, CLayoutSet& layouts, bool fillFlag);
    void ReduceSheets();
    void MoveSheetsToSmallerStock();
    bool MoveSheetToSmallerStock(OptTopLevelLayout* layout, CLayoutSet& layouts,
                                 const StockTrackerList& stocks, StockTrackerMap& stockUsage);
    void CombineSheetPairs();
    bool PlaceSideBySide(bool alongLength, OptTopLevelLayout* newSheet, OptTopLevelLayout* first,
                         OptTopLevelLayout* second);
    void RemoveEmptySheets(CLayoutSet& layouts);

    // Layout passes and retry of skipped parts.
    void LayoutPasses(int mode);
    void OrderSheetsForPass(int mode, CLayoutSet& layouts);
    void MovePartsToLaterSheets(int mode);
    void GatherPartTypes();
    void EliminateSheets();
    // Re-cuts every part of sheet into copies of the other sheets of the grouped order of the
    // layouts, which candidate receives; false when a part found no place or the run was
    // cancelled. Only reads the layouts.
    bool RecutSheetAway(const CLayoutSet::GroupedOrder& layouts, const OptTopLevelLayout* sheet,
                        bool offCutOnly, CLayoutSet& candidate);
    void RetrySkippedParts();
    bool PlaceByRecut(const PartProxy* part, SheetList targets, bool offCutOnly, CLayoutSet& layouts);
    // The same over the targets in walk order.
    bool RecutInWalkOrder(const PartProxy* part, const SheetList& targets, bool offCutOnly,
                          CLayoutSet& layouts);
    // PlaceByRecut in its turn, on the walk order the last one kept where the sheets stay as they were.
    bool PlaceByRecutInOrderKept(const PartProxy* part, const SheetList& targets, bool offCutOnly,
                                 CLayoutSet& layouts, RecutWalksAhead& ahead);
    // One re-cut of part into sheet, from the style firstStyle on; reads the sheets only and notes a
    // failure in failures.
    RecutAttempt AttemptRecut(const OptTopLevelLayout* sheet, const PartProxy* part, int firstStyle,
                              RecutFailureMemo& failures);
    // The sheet takes the re-cut that found the part a place.
    void TakeRecut(OptTopLevelLayout* sheet, const PartProxy* part, RecutAttempt& made, CLayoutSet& layouts);
    // PlaceByRecut for the part at the index of parts, a sheet's parts re-cut onto the same targets
    // one after another; the walks of the parts after it are made ahead where threads are free.
    bool PlaceByRecutInTurn(const PartList& parts, std::size_t index, const SheetList& targets,
                            bool offCutOnly, CLayoutSet& layouts, RecutWalksAhead& ahead);
    // The walks of parts from first on made ahead side by side, over targets in their walk order.
    void WalkRecutsAhead(const PartList& parts, std::size_t first, const SheetList& targets, bool offCutOnly,
                         RecutWalksAhead& ahead);
    // The re-cuts of the parts at first + k for k in [from, to) into the target of unit, one after
    // another, each with the marks the failed walks of the parts before it leave, up to the first
    // that ends a walk there (its re-cut in end); none past the first end known. Reads the sheets only.
    void RecutIntoAhead(const PartList& parts, std::size_t first, std::size_t unit, std::size_t from,
                        std::size_t to, const SheetList& order, RecutFailureMemo& failures,
                        RecutTargetsAhead& answers, RecutAttempt& end);
    // The re-cuts known to fail, shared with the trial optimizers of the passes; made on first use.
    RecutFailureMemo& RecutFailures();
    // The style choices a re-cut pass put off (see DeferredRestyles): whether a sheet that
    // took a part may put its choice off, and the choices made late, before what they change is read.
    bool MayDeferRestyle(const OptTopLevelLayout* sheet) const;
    // ahead: the builds made ahead for the choice (see BuildRestyleAhead), or null. stripsNext:
    // the reader reads a strip arrangement next, which needs only the choice's strip builds.
    void RestyleDeferredFor(const OptTopLevelLayout& reader, CLayoutSet& layouts,
                            StyleBuildsAhead* ahead = nullptr, bool stripsNext = false);
    // The builds of the choice put off that reader's re-cut will make, made ahead; null on one
    // thread, without a choice put off, or where there is too little to share out. stripsNext as
    // for RestyleDeferredFor: only the step it makes is built.
    std::unique_ptr<StyleBuildsAhead> BuildRestyleAhead(const OptTopLevelLayout& reader,
                                                        bool stripsNext) const;
    void RestyleDeferredLike(const OptTopLevelLayout& joining, CLayoutSet& layouts);
    void RestyleDeferredNearTies(const SheetList& targets, CLayoutSet& layouts);
    // The sheets whose choice put off RestyleDeferredNearTies would make.
    SheetList DeferredNearTies(const SheetList& targets) const;
    // Makes every choice still put off and stops putting any off.
    void MakeDeferredRestyles(CLayoutSet& layouts);
    // Makes every choice still put off, and may go on putting choices off.
    void MakePendingRestyles(CLayoutSet& layouts);
    bool RebuildSheet(OptTopLevelLayout* sheet, PartList parts);
    // The rebuild's fills and re-layout, also for parts that cannot lie within the sheet.
    bool RebuildSheetByFills(OptTopLevelLayout* sheet, PartList parts);

    std::unique_ptr<OptimizationJob> m_job;
    OptProgressDlgBase* m_progressDialog;
    std::string m_candidatesRun;
    // How the first pass came by the run of F it compared: the runs made ahead beside the others
    // and whether one of them was kept, or F started in the run that made its order known, or
    // after the others.
    struct FirstPassRunsOfF
    {
        std::size_t madeAhead = 0;
        bool keptAhead = false;
        bool startedEarly = false;
        bool madeAfter = false;
    };
    FirstPassRunsOfF m_runsOfF;
    // The trial optimizers kept, all made from the present job.
    mutable std::mutex m_keptTrialsMutex;
    mutable std::vector<std::unique_ptr<ParallelOptimizer>> m_keptTrials;
    std::shared_ptr<RecutFailureMemo> m_recutFailures;
    // Set while an elimination attempt's trial optimizer, or the re-cut pass for one sheet, runs.
    std::shared_ptr<DeferredRestyles> m_deferredRestyles;
    bool m_mayDeferRestyles = true;
    // For the tests: an attempt that emptied its sheet and made choices late is made again
    // choosing every style in its turn, and the two are handed here (the late one first, each with
    // the part order it ended in; the one in turn also says whether it emptied the sheet). May be
    // called side by side.
    std::function<void(const CLayoutSet&, int, const CLayoutSet&, int, bool)> m_lateRestylesWitness;
    // For the tests: every elimination attempt runs in an optimizer made for it alone.
    bool m_keepEliminationTrials = true;
    // How many elimination attempts ran in an optimizer an attempt before them left.
    std::atomic<std::size_t> m_eliminationTrialsReused{0};
    // How many style choices the re-cut passes put off, and made late after all.
    std::atomic<std::size_t> m_restylesPutOff{0};
    std::atomic<std::size_t> m_restylesMadeLate{0};
    // Of those, the choices made late that found their builds made ahead.
    std::atomic<std::size_t> m_restylesBuiltAhead{0};
    // And the strip steps made first of choices made in two that found theirs made ahead.
    std::atomic<std::size_t> m_restyleStripStepsBuiltAhead{0};
    // How the re-cut pass took the walks it made ahead.
    RecutWalkCounts m_recutWalks;
    // How the fills into later sheets took the fills they made ahead.
    FillWalkCounts m_fillWalks;
};

} // namespace optimization
