#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class BOMOptMgr;
class IOptimizationProgress;
class OptTargetBase;
struct OptJobSettings;
namespace concurrency
{
class event;
}

// What a run's workers share: the targets, what each job reads of the project, whether the run
// was abandoned and which targets did not finish. Written by the UI thread before the task
// starts; the workers write only the two flags and their own entry of finished.
struct OptimizationRunState
{
    std::vector<std::shared_ptr<OptTargetBase>> targets;
    std::shared_ptr<const OptJobSettings> settings;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> failed{false};
    std::vector<char> finished;
};

// The order a run starts its targets in: by falling number of copies to place, equal ones in
// their own order. A large target started last would run alone at the end while the other
// threads wait; started first, the small ones fill in beside it.
std::vector<size_t> TargetStartOrder(const std::vector<std::shared_ptr<OptTargetBase>>& targets);

// The body of a run: waits until the progress is up, optimizes every target in a parallel
// for-each through the manager, starting the targets with the most copies to place first, then
// tells the progress the run is over. A target whose job
// throws counts as not finished; the others go on.
class OptimizationTask
{
public:
    OptimizationTask(BOMOptMgr& manager, OptimizationRunState& state, IOptimizationProgress& progress,
                     concurrency::event& ready)
        : m_manager(&manager), m_state(&state), m_progress(&progress), m_ready(&ready)
    {
    }

    void operator()() const;

private:
    BOMOptMgr* m_manager;
    OptimizationRunState* m_state;
    IOptimizationProgress* m_progress;
    concurrency::event* m_ready;
};
