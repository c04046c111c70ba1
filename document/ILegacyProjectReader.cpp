/*
 * Keeps one program-wide reader pointer, swapped atomically so the caller can reinstate the
 * previous reader.
 */
#include "document/ILegacyProjectReader.h"

#include <atomic>

namespace
{
std::atomic<ILegacyProjectReader*> g_reader{nullptr};
}

ILegacyProjectReader* SetLegacyProjectReader(ILegacyProjectReader* reader)
{
    return g_reader.exchange(reader);
}

ILegacyProjectReader* GetLegacyProjectReader()
{
    return g_reader.load();
}
