#pragma once

#include "platform/concurrency/scheduler.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace concurrency
{

// A wait of this many milliseconds never times out.
inline constexpr unsigned int COOPERATIVE_TIMEOUT_INFINITE = static_cast<unsigned int>(-1);
// What event::wait returns when the time ran out before the event was set.
inline constexpr std::size_t COOPERATIVE_WAIT_TIMEOUT = SIZE_MAX;

// A manual-reset event: once set, every wait returns at once until reset() is called.
class event
{
public:
    static constexpr unsigned int timeout_infinite = COOPERATIVE_TIMEOUT_INFINITE;

    event() = default;
    event(const event&) = delete;
    event& operator=(const event&) = delete;

    // Waits until the event is set or the timeout (milliseconds) has passed: 0 when the event is
    // set, COOPERATIVE_WAIT_TIMEOUT when the time ran out.
    std::size_t wait(unsigned int timeout = timeout_infinite);

    void set();
    void reset();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_signaled = false;
};

} // namespace concurrency
