/*
 * Reads sub-assemblies stored as objects and unwraps them into a plain list. Take moves the value
 * out of its wrapper and leaves null behind, so a wrapper must be loaded before it is taken from,
 * and only once.
 */
#include "legacy/CSubAssembly.h"

#include "foundation/RealArchive.h"
#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

namespace legacy
{
IMPLEMENT_SERIAL(CSubAssembly, CObject, VERSIONABLE_SCHEMA | 15)

void CSubAssembly::Serialize(CArchive& ar)
{
    RealArchive wrapper(ar);
    m_value->SerializeBody(wrapper);
}

SubAssemblyList ReadOldSubAssemblyList(CArchive& ar)
{
    SubAssemblyList list;
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
    {
        const auto entry = ReadOwnedObject<CSubAssembly>(ar, RUNTIME_CLASS(CSubAssembly));
        // A back-reference repeats an entry already taken.
        if (!entry || ar.WasLastObjectReference())
            continue;
        auto value = entry->Take();
        // Removed and unnamed entries are left out.
        if (value && !value->IsRemoved() && !value->GetName().IsEmpty())
            list.push_back(std::move(value));
    }
    return list;
}
}
