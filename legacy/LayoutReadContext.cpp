/*
 * Keeps a chain of read contexts per thread, through which code deep inside a layout read reaches
 * the parts and packing strategy without being handed them.
 */
#include "legacy/LayoutReadContext.h"

#include "legacy/LegacyArchive.h"

namespace legacy
{
namespace
{
thread_local const LayoutReadContext* current = nullptr;
}

LayoutReadContext::LayoutReadContext(NumberedParts parts, int packingOther)
    : m_parts(std::move(parts)), m_packingOther(packingOther), m_previous(current)
{
    current = this;
}

LayoutReadContext::~LayoutReadContext()
{
    // Putting the saved pointer back requires contexts to end in reverse order of creation.
    current = m_previous;
}

const LayoutReadContext* LayoutReadContext::Current()
{
    return current;
}

CMilledPart* LayoutReadContext::ResolvePart(CArchive& ar, int number) const
{
    for (const auto& [stored, part] : m_parts)
        if (part && stored == number)
            return part;
    ThrowBadSchema(ar);
}
}
