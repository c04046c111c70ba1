#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptProgressDlgBase.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PassTimes.h"
#include "Optimization/StockUsageTracker.h"
#include "platform/concurrency/run_serially.h"

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace optimization
{

namespace
{

// A count with the top bit set is a negative number of copies that wrapped on its way in; no pass
// may expand it into one entry per copy.
constexpr std::uint32_t kWrappedCopies = 0x80000000u;

// More kept trial optimizers than threads are never in use at once.
constexpr std::size_t KeptTrialsAtMost = 64;

bool HasCopiesToPlace(const PartProxy& part)
{
    return part.descriptor.copies > 0 && part.descriptor.copies < kWrappedCopies;
}

// Below this estimate of a re-lay's cost the later passes run on one thread whatever the limit.
constexpr std::size_t SerialRelayWorkBelow = 2000;

// What re-laying every sheet once costs, in the square of each sheet's parts.
std::size_t RelayWork(const CLayoutSet& layouts)
{
    std::size_t work = 0;
    for (const OptTopLevelLayout* layout : layouts)
        work += layout->GetPartList().size() * layout->GetPartList().size();
    return work;
}

// Below this estimate of the first pass's cost a strategy's own loops are shorter than handing
// them out: the strategies then run side by side each on one thread (see FirstPass).
constexpr std::size_t SmallFirstPassWorkBelow = 200;

// What one first-pass strategy costs: every copy to place is tried against every stock kind.
std::size_t FirstPassWork(const JobSolution& solution)
{
    std::size_t copies = 0;
    for (const auto& [part, tracker] : solution.GetPartUsage())
        if (HasCopiesToPlace(*part))
            copies += part->descriptor.copies;
    return copies * solution.GetStockUsage().size();
}

} // namespace

ParallelOptimizer::ParallelOptimizer(std::unique_ptr<OptimizationJob> job, OptProgressDlgBase* progressDialog)
    : m_job(std::move(job)), m_progressDialog(progressDialog)
{
}

ParallelOptimizer::~ParallelOptimizer() = default;

bool ParallelOptimizer::IsCancelled() const
{
    return m_progressDialog != nullptr && m_progressDialog->IsCancelRequested();
}

std::vector<const ITopLevelLayout*> ParallelOptimizer::GetLayouts() const
{
    std::vector<ITopLevelLayout*> layouts;
    m_job->GetSolution().GetLayouts().GetTopLevelLayouts(layouts);
    return {layouts.begin(), layouts.end()};
}

const ParallelOptimizer::PartTrackerMap& ParallelOptimizer::GetPartUsageTrackers() const
{
    return m_job->GetSolution().GetPartUsage();
}

std::size_t ParallelOptimizer::ThreadLimit()
{
    return static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
}

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::MakeGroupedCandidate() const
{
    return std::make_unique<ParallelOptimizer>(m_job->CloneGrouped(), m_progressDialog);
}

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::MakeEmptySheetCandidate() const
{
    return std::make_unique<ParallelOptimizer>(m_job->CloneWithEmptySheets(), m_progressDialog);
}

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::MakeTrialOptimizer() const
{
    return std::make_unique<ParallelOptimizer>(m_job->CloneWithoutSheets(), m_progressDialog);
}

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::TakeTrialOptimizer() const
{
    {
        const std::lock_guard<std::mutex> lock(m_keptTrialsMutex);
        while (!m_keptTrials.empty())
        {
            std::unique_ptr<ParallelOptimizer> trial = std::move(m_keptTrials.back());
            m_keptTrials.pop_back();
            // The job's settings may have been changed in place since.
            if (trial->m_job->GetLocalOpt() == m_job->GetLocalOpt())
                return trial;
        }
    }
    return MakeTrialOptimizer();
}

void ParallelOptimizer::KeepTrialOptimizer(std::unique_ptr<ParallelOptimizer> trial) const
{
    const std::lock_guard<std::mutex> lock(m_keptTrialsMutex);
    if (m_keptTrials.size() < KeptTrialsAtMost)
        m_keptTrials.push_back(std::move(trial));
}

void ParallelOptimizer::ForgetKeptTrials()
{
    const std::lock_guard<std::mutex> lock(m_keptTrialsMutex);
    m_keptTrials.clear();
}

void ParallelOptimizer::SwapJobs(ParallelOptimizer& other)
{
    std::swap(m_job, other.m_job);
    ForgetKeptTrials();
    other.ForgetKeptTrials();
}

void ParallelOptimizer::SetStockComparer(std::unique_ptr<ParStockComparer> comparer)
{
    m_job->SetStockComparer(std::move(comparer));
    ForgetKeptTrials();
}

void ParallelOptimizer::SetPartOrder(int order)
{
    m_job->GetSolution().SetPartOrder(order);
}

bool ParallelOptimizer::IsBetter(const CLayoutSet& first, const CLayoutSet& second) const
{
    return m_job->GetComparer().CompareGeneral(first, second, m_job->GetLocalOpt(),
                                               m_job->GetStockComparer()) > 0;
}

bool ParallelOptimizer::IsBetter(const ParallelOptimizer& first, const ParallelOptimizer& second) const
{
    return IsBetter(first.m_job->GetSolution().GetLayouts(), second.m_job->GetSolution().GetLayouts());
}

bool ParallelOptimizer::Optimize()
{
    NESTREL_PASS_TIMER(Pass::TargetRun);
    if (IsCancelled())
        return false;
    if (RunPreChecks())
        return true;

    const auto uidLow = static_cast<std::uint32_t>(m_job->GetTarget().GetUID() & 0xFFFFFFFFu);
    if (m_progressDialog != nullptr)
        m_progressDialog->OnTargetStarted(uidLow);

    FirstPass(FirstPassWork(m_job->GetSolution()) < SmallFirstPassWorkBelow);
    if (IsCancelled())
        return false;
    // The later passes re-lay sheets over and over, each in short tries: where the sheets are
    // few and hold few parts, handing the tries out costs more than running them, and idle
    // threads looking for work slow the one that has it.
    const bool serial =
        ThreadLimit() > 1 && RelayWork(m_job->GetSolution().GetLayouts()) < SerialRelayWorkBelow;
    if (!(serial ? concurrency::run_serially([this] { return RunLaterPasses(); }) : RunLaterPasses()))
        return false;

    if (m_progressDialog != nullptr)
        m_progressDialog->OnTargetFinished(uidLow);
    return true;
}

bool ParallelOptimizer::RunLaterPasses()
{
    GlobalIsoDimPass();
    if (IsCancelled())
        return false;
    SecondPass();
    if (IsCancelled())
        return false;

    JobSolution& solution = m_job->GetSolution();
    NESTREL_TIME_PASS(Pass::Grouping, solution.GroupIdenticalLayouts());
    solution.GetLayouts().SetPartOrder(solution.GetPartOrder());

    NESTREL_TIME_PASS(Pass::LocalPass, LocalOptimizationPass());
    if (IsCancelled())
        return false;
    LayoutPasses(0);
    if (IsCancelled())
        return false;
    SpecialLocalPass();
    if (IsCancelled())
        return false;
    RetrySkippedParts();
    // The retry polls too; a cancellation there must not let the run report itself finished.
    if (IsCancelled())
        return false;

    const bool stockSelection = m_job->GetComparer().GetPrimaryObjective() == StockSelection;
    if (stockSelection && m_job->GetLocalOpt().GetMode() == 1)
    {
        LayoutPasses(1);
        if (IsCancelled())
            return false;
    }
    if (stockSelection && !m_job->GetStockComparer().IsProRated())
    {
        LayoutPasses(2);
        if (IsCancelled())
            return false;
    }

    NESTREL_TIME_PASS(Pass::Grouping, m_job->GetSolution().GroupIdenticalLayouts());
    return true;
}

bool ParallelOptimizer::RunPreChecks()
{
    JobSolution& solution = m_job->GetSolution();
    const PartTrackerMap& partUsage = solution.GetPartUsage();

    bool anyCopies = false;
    for (const auto& [part, tracker] : partUsage)
    {
        anyCopies = anyCopies || HasCopiesToPlace(*part);
        if (part->descriptor.copies >= kWrappedCopies)
            tracker->SetAllCopiesSkippedPreOpt(Undetermined);
    }
    if (!anyCopies)
        return true;

    if (m_job->GetTarget().IsMaterialUnspecifiedOrDeleted())
    {
        for (const auto& tracker : solution.GetPartList())
            tracker->SetAllCopiesSkippedPreOpt(NoMaterial);
        return true;
    }

    if (solution.GetStockUsage().empty())
    {
        for (const auto& tracker : solution.GetPartList())
            tracker->SetAllCopiesSkippedPreOpt(NoStockThickness);
        return true;
    }

    for (const auto& [part, tracker] : partUsage)
    {
        if (part->descriptor.bandingConflict)
            tracker->SetAllCopiesSkippedPreOpt(Banding);
    }
    return false;
}

} // namespace optimization
