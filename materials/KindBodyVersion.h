#pragma once

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

// A stock record's own values stand behind a version number of their own. Body(version) writes
// the version and the values, or reads the values.
namespace KindBodyVersion
{
// Written with the version, or read when the stored version is that one.
template <class Body>
void Serialize(ArchiveWrapper& ar, int version, Body body)
{
    if (ar.IsStoring())
    {
        body(version);
        return;
    }
    int stored = 0;
    ar.ReadInt(stored);
    if (stored != version)
        ThrowBadSchema(ar);
    body(stored);
}

// The inline form carries version 0 from schema 11 on. False when the stored object is of an
// older schema, whose values the caller reads; one older than 4 is refused.
template <class Body>
bool SerializeInline(ArchiveWrapper& ar, Body body)
{
    const unsigned schema = ar.IsStoring() ? 0u : ar.GetObjectSchema() | 0x80000000u;
    if (ar.IsStoring() || schema >= 0x8000000Bu)
    {
        Serialize(ar, 0, body);
        return true;
    }
    if (schema < 0x80000004u)
        ThrowBadSchema(ar);
    return false;
}
} // namespace KindBodyVersion
