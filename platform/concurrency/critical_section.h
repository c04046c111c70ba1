#pragma once

#include "platform/concurrency/scheduler.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace concurrency
{

// Thrown when a thread takes a lock it already holds, or releases one it does not hold.
class improper_lock : public std::logic_error
{
public:
    explicit improper_lock(const char* message) : std::logic_error(message) {}
};

// A non-recursive lock. Taking it twice on one thread throws instead of deadlocking.
class critical_section
{
public:
    critical_section() = default;
    critical_section(const critical_section&) = delete;
    critical_section& operator=(const critical_section&) = delete;

    void lock();
    bool try_lock();
    // Gives up after the timeout (milliseconds).
    bool try_lock_for(unsigned int timeout);
    void unlock();

    // Holds the lock for its own lifetime, so it is released on every way out of a scope.
    class scoped_lock
    {
    public:
        explicit scoped_lock(critical_section& section) : m_section(section) { m_section.lock(); }
        ~scoped_lock() { m_section.unlock(); }
        scoped_lock(const scoped_lock&) = delete;
        scoped_lock& operator=(const scoped_lock&) = delete;

    private:
        critical_section& m_section;
    };

private:
    bool held_here() const { return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

    std::timed_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
};

} // namespace concurrency
