#include "Optimization/ParallelOptimizer.h"

#include "Optimization/CIterativeLOCreator.h"
#include "Optimization/CLargestFirstSequenceCreator.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CLongestFirstSequenceCreator.h"
#include "Optimization/CSequenceLOCreator.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/CWidestFirstSequenceCreator.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptProgressDlgBase.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockUsageTracker.h"

#include <array>
#include <cstdint>
#include <utility>

namespace optimization {

namespace {

// A count with the top bit set is a negative number of copies that wrapped on its way in; no pass
// may expand it into one entry per copy.
constexpr std::uint32_t kWrappedCopies = 0x80000000u;

bool HasCopiesToPlace(const PartProxy& part)
{
    return part.descriptor.copies > 0 && part.descriptor.copies < kWrappedCopies;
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

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::MakeGroupedCandidate() const
{
    return std::make_unique<ParallelOptimizer>(m_job->CloneGrouped(), m_progressDialog);
}

std::unique_ptr<ParallelOptimizer> ParallelOptimizer::MakeEmptySheetCandidate() const
{
    return std::make_unique<ParallelOptimizer>(m_job->CloneWithEmptySheets(), m_progressDialog);
}

void ParallelOptimizer::SwapJobs(ParallelOptimizer& other)
{
    std::swap(m_job, other.m_job);
}

void ParallelOptimizer::SetStockComparer(std::unique_ptr<ParStockComparer> comparer)
{
    m_job->SetStockComparer(std::move(comparer));
}

void ParallelOptimizer::SetPartOrder(int order)
{
    m_job->GetSolution().SetPartOrder(order);
}

bool ParallelOptimizer::IsBetter(const CLayoutSet& first, const CLayoutSet& second) const
{
    return m_job->GetComparer().CompareGeneral(first, second, m_job->GetLocalOpt(), m_job->GetStockComparer()) > 0;
}

bool ParallelOptimizer::IsBetter(const ParallelOptimizer& first, const ParallelOptimizer& second) const
{
    return IsBetter(first.m_job->GetSolution().GetLayouts(), second.m_job->GetSolution().GetLayouts());
}

bool ParallelOptimizer::Optimize()
{
    if (IsCancelled())
        return false;
    if (RunPreChecks())
        return true;

    const auto uidLow = static_cast<std::uint32_t>(m_job->GetTarget().GetUID() & 0xFFFFFFFFu);
    if (m_progressDialog != nullptr)
        m_progressDialog->OnTargetStarted(uidLow);

    FirstPass();
    if (IsCancelled())
        return false;
    GlobalIsoDimPass();
    if (IsCancelled())
        return false;
    SecondPass();
    if (IsCancelled())
        return false;

    JobSolution& solution = m_job->GetSolution();
    solution.GroupIdenticalLayouts();
    solution.GetLayouts().SetPartOrder(solution.GetPartOrder());

    LocalOptimizationPass();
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
    if (stockSelection && m_job->GetLocalOpt().GetMode() == 1) {
        LayoutPasses(1);
        if (IsCancelled())
            return false;
    }
    if (stockSelection && !m_job->GetStockComparer().IsProRated()) {
        LayoutPasses(2);
        if (IsCancelled())
            return false;
    }

    m_job->GetSolution().GroupIdenticalLayouts();

    if (m_progressDialog != nullptr)
        m_progressDialog->OnTargetFinished(uidLow);
    return true;
}

bool ParallelOptimizer::RunPreChecks()
{
    JobSolution& solution = m_job->GetSolution();
    const PartTrackerMap& partUsage = solution.GetPartUsage();

    bool anyCopies = false;
    for (const auto& [part, tracker] : partUsage) {
        anyCopies = anyCopies || HasCopiesToPlace(*part);
        if (part->descriptor.copies >= kWrappedCopies)
            tracker->SetAllCopiesSkippedPreOpt(Undetermined);
    }
    if (!anyCopies)
        return true;

    if (m_job->GetTarget().IsMaterialUnspecifiedOrDeleted()) {
        for (const auto& tracker : solution.GetPartList())
            tracker->SetAllCopiesSkippedPreOpt(NoMaterial);
        return true;
    }

    if (solution.GetStockUsage().empty()) {
        for (const auto& tracker : solution.GetPartList())
            tracker->SetAllCopiesSkippedPreOpt(NoStockThickness);
        return true;
    }

    for (const auto& [part, tracker] : partUsage) {
        if (part->descriptor.bandingConflict)
            tracker->SetAllCopiesSkippedPreOpt(Banding);
    }
    return false;
}

void ParallelOptimizer::FirstPass()
{
    std::array<std::unique_ptr<ParallelOptimizer>, 8> candidates;
    for (auto& candidate : candidates)
        candidate = MakeGroupedCandidate();
    ParallelOptimizer& a = *candidates[0];
    ParallelOptimizer& b = *candidates[1];
    ParallelOptimizer& c = *candidates[2];
    ParallelOptimizer& d = *candidates[3];
    ParallelOptimizer& e = *candidates[4];
    ParallelOptimizer& f = *candidates[5];
    ParallelOptimizer& g = *candidates[6];
    ParallelOptimizer& h = *candidates[7];

    // Keeps the current best unless the challenger is better.
    auto pickBetter = [this](ParallelOptimizer* best, ParallelOptimizer& challenger) {
        return IsBetter(*best, challenger) ? &challenger : best;
    };

    a.SetPartOrder(0);
    CLargestFirstSequenceCreator(&a).CreateLayouts();
    m_candidatesRun += 'A';
    if (IsCancelled())
        return;

    ParallelOptimizer* best = &a;
    const bool aIncomplete = a.m_job->GetSolution().IsAnyPartUnplaced();
    if (aIncomplete) {
        b.SetPartOrder(2);
        CWidestFirstSequenceCreator(&b).CreateLayouts();
        m_candidatesRun += 'B';
        if (IsCancelled())
            return;
        best = pickBetter(&a, b);
        if (best->m_job->GetSolution().IsAnyPartUnplaced()) {
            c.SetPartOrder(3);
            CLongestFirstSequenceCreator(&c).CreateLayouts();
            m_candidatesRun += 'C';
            if (IsCancelled())
                return;
            best = pickBetter(best, c);
        }
    }

    const ParStockComparer& stockComparer = m_job->GetStockComparer();
    if (stockComparer.IsCostBased() && m_job->GetSolution().GetStockUsage().size() > 1) {
        d.SetPartOrder(0);
        CSequenceLOCreator(&d).CreateLayouts();
        m_candidatesRun += 'D';
        if (IsCancelled())
            return;
        best = pickBetter(best, d);
    }

    e.SetPartOrder(1);
    CIterativeLOCreator(&e).CreateLayouts();
    m_candidatesRun += 'E';
    if (IsCancelled())
        return;
    best = pickBetter(best, e);

    const bool stockSelection = m_job->GetComparer().GetPrimaryObjective() == StockSelection;
    if (stockSelection && stockComparer.IsCostBased() && !stockComparer.IsProRated()) {
        f.SetStockComparer(std::make_unique<CStockCompBySize>(stockComparer.UseOffCutsFirst(),
                                                              stockComparer.UseInventoryFirst()));
        f.SetPartOrder(best->m_job->GetSolution().GetPartOrder());
        CIterativeLOCreator(&f).CreateLayouts();
        m_candidatesRun += 'F';
        if (IsCancelled())
            return;
        f.SetStockComparer(stockComparer.Clone());
        best = pickBetter(best, f);
    }

    if (!aIncomplete) {
        g.SetPartOrder(3);
        CIterativeLOCreator(&g).CreateLayouts();
        m_candidatesRun += 'G';
        if (IsCancelled())
            return;
        h.SetPartOrder(2);
        CIterativeLOCreator(&h).CreateLayouts();
        m_candidatesRun += 'H';
        if (IsCancelled())
            return;
        best = pickBetter(best, g);
        best = pickBetter(best, h);
    }

    SwapJobs(*best);
    for (const auto& tracker : m_job->GetSolution().GetPartList())
        tracker->SetAnyUnplacedViableCopiesSkipped(NoStockWL);
}

} // namespace optimization
