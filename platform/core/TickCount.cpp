/*
 * Reads the monotonic clock in milliseconds and suspends the calling thread.
 */
#include "platform/core/TickCount.h"

#include <cerrno>
#include <ctime>

ULONGLONG GetTickCount64()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec) / 1000000u;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD milliseconds)
{
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(milliseconds / 1000u);
    wait.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
    // When a signal interrupts it, nanosleep stores the time left in wait, so the retry sleeps
    // only the rest.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}
