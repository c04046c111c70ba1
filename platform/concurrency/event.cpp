/*
 * Implements a manual-reset flag that threads block on, with one mutex guarding every read and
 * write of it.
 */
#include "platform/concurrency/event.h"

#include <chrono>

namespace concurrency
{

std::size_t event::wait(unsigned int timeout)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timeout == timeout_infinite)
    {
        // The predicate handles spurious wake-ups and returns at once when the event was set
        // before the wait began.
        m_changed.wait(lock, [this] { return m_signaled; });
        return 0;
    }
    const bool signaled =
        m_changed.wait_for(lock, std::chrono::milliseconds(timeout), [this] { return m_signaled; });
    return signaled ? 0 : COOPERATIVE_WAIT_TIMEOUT;
}

void event::set()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_signaled = true;
    }
    m_changed.notify_all();
}

void event::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signaled = false;
}

} // namespace concurrency
