/*
 * Implements a lock that one thread cannot take twice, by keeping the holder's id beside a mutex.
 * The id is written only while the mutex is held; lock and unlock throw on misuse, while the try
 * forms return false.
 */
#include "platform/concurrency/critical_section.h"

#include <chrono>

namespace concurrency
{

void critical_section::lock()
{
    if (held_here())
    {
        throw improper_lock("critical_section taken twice by one thread");
    }
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool critical_section::try_lock()
{
    // The owner test comes first, so a thread already holding the lock never reaches the mutex.
    if (held_here() || !m_mutex.try_lock())
    {
        return false;
    }
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

bool critical_section::try_lock_for(unsigned int timeout)
{
    if (held_here() || !m_mutex.try_lock_for(std::chrono::milliseconds(timeout)))
    {
        return false;
    }
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    return true;
}

void critical_section::unlock()
{
    if (!held_here())
    {
        throw improper_lock("critical_section released by a thread that does not hold it");
    }
    // Cleared before the release; afterwards it could wipe out the next holder's id.
    m_owner.store(std::thread::id(), std::memory_order_relaxed);
    m_mutex.unlock();
}

} // namespace concurrency
