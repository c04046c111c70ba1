#pragma once

#include "foundation/IdentityMapper.h"
#include "platform/core/Tchar.h"

#include <cstring>
#include <map>
#include <vector>

using IdentityPairs = std::map<ULONGLONG, ULONGLONG>;

// Objects read from a file are new objects of the run with identities of their own: the bytes
// they write are compared after their identities are put back to those of the originals.
inline std::vector<BYTE> WithIdentities(std::vector<BYTE> bytes, const IdentityPairs& readToOriginal)
{
    for (size_t at = 0; at + sizeof(ULONGLONG) <= bytes.size(); ++at)
    {
        ULONGLONG value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        const auto found = readToOriginal.find(value);
        if (found == readToOriginal.end())
            continue;
        std::memcpy(bytes.data() + at, &found->second, sizeof value);
        at += sizeof value - 1;
    }
    return bytes;
}

// What a loading mapper read: each object's own identity against the identity the file gave it.
inline IdentityPairs ReadIdentities(const IdentityMapper& mapper)
{
    IdentityPairs pairs;
    const ULONGLONG last = EnableManagedIdentity::NextIdentity();
    for (ULONGLONG fileIdentity = 1; fileIdentity < last; ++fileIdentity)
        if (const auto object = mapper.Lookup(fileIdentity))
            pairs[object->GetIdentity()] = fileIdentity;
    return pairs;
}
