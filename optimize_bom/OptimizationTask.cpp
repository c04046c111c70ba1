#include "optimize_bom/OptimizationTask.h"

#include "foundation/SessionLog.h"
#include "optimize/OptTargetBase.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/parallel_for_each.h"
#include "project/CMilledPart.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>

namespace
{
constexpr int TimerLevel = 1;

// The copies a target's job has to place: the measure of its work the start order goes by.
PartCount CopiesToPlace(const OptTargetBase& target)
{
    PartCount copies = 0;
    for (const CMilledPart* part : target.GetParts())
        copies += part->GetCopiesToOptimize();
    return copies;
}
} // namespace

std::vector<size_t> TargetStartOrder(const std::vector<std::shared_ptr<OptTargetBase>>& targets)
{
    std::vector<PartCount> work;
    work.reserve(targets.size());
    for (const auto& target : targets)
        work.push_back(target ? CopiesToPlace(*target) : 0);
    std::vector<size_t> order(targets.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&work](size_t a, size_t b) { return work[a] > work[b]; });
    return order;
}

void OptimizationTask::operator()() const
{
    m_ready->wait();
    const auto start = std::chrono::steady_clock::now();
    if (!m_state->abandoned)
    {
        // The loop hands its calls out in no fixed order, so each call takes the next target of
        // the start order instead of the one it was given.
        const std::vector<size_t> order = TargetStartOrder(m_state->targets);
        std::atomic<size_t> next{0};
        concurrency::parallel_for_each(order.begin(), order.end(), [this, &order, &next](size_t) {
            const size_t i = order[next.fetch_add(1)];
            try
            {
                m_state->finished[i] =
                    m_manager->OptimizeTarget(m_state->targets[i], *m_state->settings) ? 1 : 0;
            }
            catch (...)
            {
                m_state->failed = true;
            }
        });
    }
    m_progress->RunFinished();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    CString line;
    line.Format(L"Total optimization time: %d ms", static_cast<int>(elapsed));
    SessionLog::Instance().Log(TimerLevel, line);
}
