#pragma once

#include "Optimization/OptProgressDlgBase.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace enginetest
{

// The engine tests' progress dialog: records the start and end notices, and asks to cancel from
// a given poll on (counted from 0; negative never) or once a test sets `cancel`. The trials poll
// from worker threads, hence the atomics and the lock.
class RecordingDialog : public OptProgressDlgBase
{
public:
    using Event = std::pair<std::string, std::uint32_t>;

    explicit RecordingDialog(long cancelFromPoll = -1) : OptProgressDlgBase(0), m_cancelFrom(cancelFromPoll)
    {
    }

    bool IsCancelRequested() override
    {
        const long poll = m_polls.fetch_add(1);
        return cancel.load() || (m_cancelFrom >= 0 && poll >= m_cancelFrom);
    }
    void OnTargetStarted(std::uint32_t uidLow) override { Record("started", uidLow); }
    void OnTargetFinished(std::uint32_t uidLow) override { Record("finished", uidLow); }

    std::vector<Event> Events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    std::vector<std::uint32_t> Started() const { return Of("started"); }
    std::vector<std::uint32_t> Finished() const { return Of("finished"); }
    long Polls() const { return m_polls.load(); }

    std::atomic<bool> cancel{false};

private:
    void Record(const char* what, std::uint32_t uidLow)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.emplace_back(what, uidLow);
    }
    std::vector<std::uint32_t> Of(const std::string& what) const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& [kind, id] : Events())
            if (kind == what)
                ids.push_back(id);
        return ids;
    }

    const long m_cancelFrom;
    std::atomic<long> m_polls{0};
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

} // namespace enginetest
