#include "Optimization/CIterativeLOCreator.h"

#include "Optimization/CLayoutsComparer.h"
#include "Optimization/IterativeRunMemo.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartOrders.h"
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

CIterativeLOCreator::CIterativeLOCreator(ParallelOptimizer* optimizerToFill, TwinRunRole role)
    : CInitialLayoutsCreator(optimizerToFill), m_role(role)
{
}

CIterativeLOCreator::~CIterativeLOCreator() = default;

void CIterativeLOCreator::CreateLayouts()
{
    // The first pass runs the rounds once per part order; where two orders give every part the
    // same key, the second run would repeat the first one's work exactly, and takes its sheets.
    const std::unique_ptr<IterativeRunInput> input =
        m_role == TwinRunRole::Alone ? nullptr : IterativeRunInput::Of(*job);
    if (!input)
    {
        RunRounds();
        return;
    }
    IterativeRunMemo& memo = job->GetIterativeRuns();
    if (m_role == TwinRunRole::Takes)
    {
        IterativeRunMemo::Outcome known = memo.Take(*input);
        if (known.solution && solution->TakeOverCopyOf(*known.solution))
        {
            if (known.orderChanged)
                solution->SetPartOrder(known.solution->GetPartOrder());
            return;
        }
        RunRounds();
        return;
    }

    const int order = solution->GetPartOrder();
    bool twinOrder = false;
    for (int other = 0; other < PartOrderCount && !twinOrder; ++other)
        twinOrder = other != order && solution->SortKeys(other) == input->sortKeys;
    const bool registered = twinOrder && memo.Register(*input);
    RunRounds();
    if (!registered)
        return;
    IterativeRunMemo::Outcome outcome;
    if (!optimizer->IsCancelled() && memo.IsWanted(*input))
    {
        outcome.solution = solution->CloneExactly();
        outcome.orderChanged = solution->GetPartOrder() != order;
    }
    memo.Finish(*input, std::move(outcome));
}

void CIterativeLOCreator::RunRounds()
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
