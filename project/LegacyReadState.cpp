/*
 * Keeps one process-wide locked flag, atomic so that threads can share it.
 */
#include "project/LegacyReadState.h"

#include <atomic>

namespace
{
std::atomic<bool> g_readingLockedProject{false};
}

bool IsReadingLockedProject()
{
    return g_readingLockedProject.load();
}

void SetReadingLockedProject(bool locked)
{
    g_readingLockedProject.store(locked);
}
