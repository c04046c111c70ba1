#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/OptTargetProxy.h"

#include <memory>
#include <vector>

namespace optimization
{

class CLayoutsComparer;
class IterativeRunMemo;
class JobSolution;
class ParLocalOpt;
class ParStockComparer;
class PartProxy;
class StockProxy;
class TrialMemoStore;

// The whole mutable state of one optimizer run. Trials work on clones; a winning clone's job is
// swapped into the optimizer.
class OptimizationJob
{
public:
    // Takes a clone of the stock comparer; one tracker per stock and part.
    OptimizationJob(const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                    const CLayoutsComparer& comparer, const OptTargetProxy& target, const CuttingRules& rules,
                    const std::vector<const StockProxy*>& stocks, const std::vector<const PartProxy*>& parts);
    virtual ~OptimizationJob();
    OptimizationJob(const OptimizationJob&) = delete;
    OptimizationJob& operator=(const OptimizationJob&) = delete;

    // Deep copy keeping identical-layout groups.
    std::unique_ptr<OptimizationJob> CloneGrouped() const;
    // The same sheets emptied, the trackers keeping their counts: to be refilled.
    std::unique_ptr<OptimizationJob> CloneWithEmptySheets() const;
    // The settings, trackers and part order without any sheet, for a trial that works on sheets
    // of its own: what the trial changes in its job (the part order its rebuilds leave) stays
    // there until the caller takes it over.
    std::unique_ptr<OptimizationJob> CloneWithoutSheets() const;

    ParLocalOpt& GetLocalOpt() { return *m_localOpt; }
    const ParLocalOpt& GetLocalOpt() const { return *m_localOpt; }
    ParStockComparer& GetStockComparer() { return *m_stockComparer; }
    const ParStockComparer& GetStockComparer() const { return *m_stockComparer; }
    // Replaces the stock comparer, destroying the old one.
    void SetStockComparer(std::unique_ptr<ParStockComparer> comparer);
    CLayoutsComparer& GetComparer() { return *m_comparer; }
    const CLayoutsComparer& GetComparer() const { return *m_comparer; }
    const OptTargetProxy& GetTarget() const { return m_target; }
    const CuttingRules& GetRules() const { return m_rules; }
    JobSolution& GetSolution() { return *m_solution; }
    const JobSolution& GetSolution() const { return *m_solution; }
    // What failed trials found, for this job and every job cloned from it.
    TrialMemoStore& GetTrialMemos() const { return *m_trialMemos; }
    // What iterative runs of this job and its clones left, for a run of the same input.
    IterativeRunMemo& GetIterativeRuns() const { return *m_iterativeRuns; }
    // Gives this job an empty trial memo store, shared from then on only with the jobs cloned
    // from it: runs side by side that keep apart never wait for each other's look-ups.
    void KeepTrialMemosApart();

private:
    OptimizationJob(const OptimizationJob& other, std::unique_ptr<JobSolution> solution);

    std::unique_ptr<ParLocalOpt> m_localOpt;
    std::unique_ptr<ParStockComparer> m_stockComparer;
    std::unique_ptr<CLayoutsComparer> m_comparer;
    OptTargetProxy m_target;
    CuttingRules m_rules;
    std::unique_ptr<JobSolution> m_solution;
    // Shared with the jobs cloned from this one.
    std::shared_ptr<TrialMemoStore> m_trialMemos;
    std::shared_ptr<IterativeRunMemo> m_iterativeRuns;
};

} // namespace optimization
