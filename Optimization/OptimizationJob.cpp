/*
 * Builds the state of an optimizer run and makes the clones that trials work on. A clone gets its
 * own local settings, comparers and solution, so a trial can change them without touching the
 * source job. The two memo stores are shared by pointer instead, so what one job records there is
 * visible to its relatives until KeepTrialMemosApart gives a job a new trial store. The three
 * clone methods differ only in which sheets they put into the cloned solution.
 */
#include "Optimization/OptimizationJob.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/IterativeRunMemo.h"
#include "Optimization/JobSolution.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/TrialMemo.h"

namespace optimization
{

namespace
{

// The base comparer clones to null; a job must always hold a comparer, so such a one is
// replaced by the size comparer with the same preferences.
std::unique_ptr<ParStockComparer> CloneComparer(const ParStockComparer& comparer)
{
    std::unique_ptr<ParStockComparer> clone = comparer.Clone();
    if (!clone)
        clone = std::make_unique<CStockCompBySize>(comparer.UseOffCutsFirst(), comparer.UseInventoryFirst());
    return clone;
}

std::unique_ptr<ParLocalOpt> CloneLocalOpt(const ParLocalOpt& localOpt)
{
    std::unique_ptr<ParLocalOpt> clone = localOpt.Clone();
    // The accessors dereference this pointer unchecked, so null must not get through. The fallback
    // copies the ParLocalOpt settings alone, without what a subclass adds.
    if (!clone)
        clone = std::make_unique<ParLocalOpt>(localOpt);
    return clone;
}

} // namespace

OptimizationJob::OptimizationJob(const ParLocalOpt& localOpt, const ParStockComparer& stockComparer,
                                 const CLayoutsComparer& comparer, const OptTargetProxy& target,
                                 const CuttingRules& rules, const std::vector<const StockProxy*>& stocks,
                                 const std::vector<const PartProxy*>& parts)
    : m_localOpt(CloneLocalOpt(localOpt)), m_stockComparer(CloneComparer(stockComparer)),
      m_comparer(std::make_unique<CLayoutsComparer>(comparer)), m_target(target), m_rules(rules),
      m_solution(std::make_unique<JobSolution>(stocks, parts)),
      m_trialMemos(std::make_shared<TrialMemoStore>()), m_iterativeRuns(std::make_shared<IterativeRunMemo>())
{
}

// Used by the clone methods, which prepare the solution first. It takes ownership of that
// solution, which must not be null because GetSolution dereferences it.
OptimizationJob::OptimizationJob(const OptimizationJob& other, std::unique_ptr<JobSolution> solution)
    : m_localOpt(CloneLocalOpt(*other.m_localOpt)), m_stockComparer(CloneComparer(*other.m_stockComparer)),
      m_comparer(std::make_unique<CLayoutsComparer>(*other.m_comparer)), m_target(other.m_target),
      m_rules(other.m_rules), m_solution(std::move(solution)), m_trialMemos(other.m_trialMemos),
      m_iterativeRuns(other.m_iterativeRuns)
{
}

// The solution deletes its layouts; the comparers go with their owners.
OptimizationJob::~OptimizationJob() = default;

void OptimizationJob::KeepTrialMemosApart()
{
    // Read before the store is replaced, since the new one has to be told to go on remembering
    // every walk. Jobs cloned earlier keep the old store.
    const bool rememberEveryWalk = m_trialMemos->RemembersEveryWalk();
    m_trialMemos = std::make_shared<TrialMemoStore>();
    if (rememberEveryWalk)
        m_trialMemos->RememberEveryWalk();
}

std::unique_ptr<OptimizationJob> OptimizationJob::CloneGrouped() const
{
    std::unique_ptr<JobSolution> solution = m_solution->CloneTrackers();
    m_solution->GetLayouts().CloneGrouped(solution->GetLayouts());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<OptimizationJob>(new OptimizationJob(*this, std::move(solution)));
}

std::unique_ptr<OptimizationJob> OptimizationJob::CloneWithEmptySheets() const
{
    std::unique_ptr<JobSolution> solution = m_solution->CloneTrackers();
    m_solution->GetLayouts().CloneEmpty(solution->GetLayouts());
    return std::unique_ptr<OptimizationJob>(new OptimizationJob(*this, std::move(solution)));
}

std::unique_ptr<OptimizationJob> OptimizationJob::CloneWithoutSheets() const
{
    return std::unique_ptr<OptimizationJob>(new OptimizationJob(*this, m_solution->CloneTrackers()));
}

void OptimizationJob::SetStockComparer(std::unique_ptr<ParStockComparer> comparer)
{
    // A null comparer is ignored, which keeps GetStockComparer valid. After a replacement,
    // references obtained from it earlier dangle.
    if (comparer)
        m_stockComparer = std::move(comparer);
}

} // namespace optimization
