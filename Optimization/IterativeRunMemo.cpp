/*
 * Lets runs that start from equal input share one result. A snapshot of the job's keys, trackers
 * and settings serves as the lookup key, compared member by member. Register adds an entry without
 * a solution, which stands for a run still going; Finish then fills that entry or erases it, and
 * Take moves a stored outcome out. One mutex guards the list, so jobs on several threads can use
 * the same memo.
 */
#include "Optimization/IterativeRunMemo.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartOrders.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>

namespace optimization
{

std::unique_ptr<IterativeRunInput> IterativeRunInput::Of(const OptimizationJob& job)
{
    const JobSolution& solution = job.GetSolution();
    if (!solution.GetLayouts().IsEmpty())
        return nullptr;
    auto input = std::make_unique<IterativeRunInput>();
    // SortKeys walks the run's fixed part order, which clones share, so equal positions mean the
    // same part.
    input->sortKeys = solution.SortKeys(solution.GetPartOrder());
    input->parts.reserve(solution.GetPartList().size());
    // Entries are compared by position: the same states in another list order make a different
    // input.
    for (const auto& tracker : solution.GetPartList())
        input->parts.push_back({tracker->GetPartProxy(), tracker->GetPlacedCopiesCount(),
                                static_cast<int>(tracker->GetSkipReason()), tracker->IsSkippedPreOpt()});
    // These come in the run's stock order, so the counts need no stock pointer beside them.
    for (const auto& tracker : solution.GetStockTrackers())
        input->stocksUsed.push_back(tracker->GetUsedCount());
    const ParLocalOpt& local = job.GetLocalOpt();
    const ParStockComparer& stock = job.GetStockComparer();
    const CLayoutsComparer& comparer = job.GetComparer();
    // A setting left out here does not tell inputs apart: runs differing only in it would share an
    // outcome.
    input->settings = {static_cast<double>(local.GetMode()),
                       static_cast<double>(local.GetFlag()),
                       static_cast<double>(local.GetGeometryStyle()),
                       static_cast<double>(local.GetLevel()),
                       static_cast<double>(local.GetReserved()),
                       static_cast<double>(local.GetSpare()),
                       static_cast<double>(local.GetPartOrder()),
                       static_cast<double>(local.GetVariant()),
                       static_cast<double>(stock.GetKind()),
                       static_cast<double>(stock.IsSizeBased()),
                       static_cast<double>(stock.IsCostBased()),
                       static_cast<double>(stock.IsProRated()),
                       static_cast<double>(stock.UseOffCutsFirst()),
                       static_cast<double>(stock.UseInventoryFirst()),
                       comparer.GetWasteConstraint(),
                       static_cast<double>(comparer.GetPrimaryObjective())};
    return input;
}

IterativeRunMemo::Outcome IterativeRunMemo::Take(const IterativeRunInput& input)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.input == input; });
    if (found == m_entries.end())
        return {};
    // The mark makes IsWanted return false from now on and Finish erase the entry.
    if (!found->outcome.solution)
    {
        found->overtaken = true;
        return {};
    }
    // Moved out first, since erase destroys the entry that holds it.
    Outcome outcome = std::move(found->outcome);
    m_entries.erase(found);
    return outcome;
}

bool IterativeRunMemo::Register(const IterativeRunInput& input)
{
    const std::lock_guard lock(m_mutex);
    // Finished entries block too, so an input has at most one entry and the first match is the
    // only one.
    if (std::any_of(m_entries.begin(), m_entries.end(),
                    [&](const Entry& entry) { return entry.input == input; }))
        return false;
    m_entries.push_back({input, {}, false});
    return true;
}

bool IterativeRunMemo::IsWanted(const IterativeRunInput& input)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.input == input && !entry.outcome.solution;
    });
    // False as well for an input never registered or already finished.
    return found != m_entries.end() && !found->overtaken;
}

void IterativeRunMemo::Finish(const IterativeRunInput& input, Outcome outcome)
{
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.input == input && !entry.outcome.solution;
    });
    if (found == m_entries.end())
        return;
    // Erasing frees the input: if A registers, B calls Take and A finishes, a later run C can
    // register it again.
    if (!outcome.solution || found->overtaken)
        m_entries.erase(found);
    else
        found->outcome = std::move(outcome);
}

} // namespace optimization
