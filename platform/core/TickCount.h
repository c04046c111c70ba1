#pragma once

#include "platform/core/Tchar.h"

// Milliseconds since an arbitrary fixed point (the system's monotonic clock): never jumps when
// the wall clock is changed, so deadlines and animation steps measured with it hold.
ULONGLONG GetTickCount64();
// The same count in 32 bits; it wraps about every 49.7 days, so callers subtract, never compare.
DWORD GetTickCount();
// Suspends the calling thread for at least the given number of milliseconds.
void Sleep(DWORD milliseconds);
