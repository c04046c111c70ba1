#pragma once

#include "optimize_bom/IOptimizationProgress.h"
#include "platform/concurrency/event.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// A run's progress without a window, for the benchmarks and the seed writer: up at once, closed
// when the run says it has finished, never cancelling and recording nothing.
class QuietProgress : public IOptimizationProgress
{
public:
    bool RunModal(const Rows&, concurrency::event& ready) override
    {
        ready.set();
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] { return m_finished; });
        m_finished = false;
        return true;
    }
    void RunFinished() override
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_done.notify_all();
    }
    bool IsCancelRequested() override { return false; }
    void OnTargetStarted(std::uint32_t) override {}
    void OnTargetFinished(std::uint32_t) override {}

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
};
