#include "optimize_bom/OptimizationTask.h"

#include "foundation/SessionLog.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/parallel_for_each.h"

#include <chrono>
#include <numeric>

namespace
{
constexpr int TimerLevel = 1;
}

void OptimizationTask::operator()() const
{
    m_ready->wait();
    const auto start = std::chrono::steady_clock::now();
    std::vector<size_t> indexes(m_state->targets.size());
    std::iota(indexes.begin(), indexes.end(), size_t{0});
    if (!m_state->abandoned)
    {
        concurrency::parallel_for_each(indexes.begin(), indexes.end(), [this](size_t i) {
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
