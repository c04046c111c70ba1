#include "Optimization/CIterativeLOCreator.h"

#include "Optimization/CLayoutsComparer.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/StockUsageTracker.h"
#include "Optimization/TryOCD.h"

#include <memory>

namespace optimization
{

namespace
{

// Every sheet made during the rounds carries spare = 1; the job's settings get 0 back however the
// rounds end.
class SpareScope
{
public:
    explicit SpareScope(ParLocalOpt& settings) : m_settings(settings) { m_settings.SetSpare(1); }
    ~SpareScope() { m_settings.SetSpare(0); }
    SpareScope(const SpareScope&) = delete;
    SpareScope& operator=(const SpareScope&) = delete;

private:
    ParLocalOpt& m_settings;
};

} // namespace

CIterativeLOCreator::CIterativeLOCreator(ParallelOptimizer* optimizerToFill)
    : CInitialLayoutsCreator(optimizerToFill)
{
}

CIterativeLOCreator::~CIterativeLOCreator() = default;

void CIterativeLOCreator::CreateLayouts()
{
    const SpareScope spare(job->GetLocalOpt());
    // Each round commits a sheet holding at least one copy or ends the run.
    while (RunRound())
    {
    }
}

bool CIterativeLOCreator::RunRound()
{
    std::vector<std::unique_ptr<OptTopLevelLayout>> trials;
    for (const auto& stock : stocks)
        if (IsAvailable(*stock))
            trials.emplace_back(MakeSheet(*stock));
    if (trials.empty())
        return false;

    // The counts stay as they are, so every trial sheet sees the same unplaced copies.
    for (const auto& trial : trials)
    {
        optimizer->FillRemainingCopies(trial.get());
        // A sheet without parts has nothing to lay out again.
        if (!trial->IsEmpty())
            TryOCD(trial.get(), nullptr, optimizer);
    }

    std::unique_ptr<OptTopLevelLayout> best;
    const CLayoutsComparer& comparer = job->GetComparer();
    for (auto& trial : trials)
    {
        if (trial->IsEmpty())
            continue;
        if (!best || comparer.CompareGeneral(best.get(), trial.get(), job->GetLocalOpt(),
                                             job->GetStockComparer(), solution->GetStockUsage()) == 1)
            best = std::move(trial);
    }
    if (!best)
        return false;

    OptTopLevelLayout* sheet = best.release();
    CountSheet(sheet);
    bool restart = false;
    return !CommitSheet(sheet, nullptr, restart);
}

} // namespace optimization
