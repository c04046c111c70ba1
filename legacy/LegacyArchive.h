#pragma once

#include "platform/core/CArchive.h"
#include "platform/core/CObject.h"

#include <memory>

namespace legacy
{
// The bad-schema archive error naming the archive's file.
[[noreturn]] void ThrowBadSchema(CArchive& ar);
// Reads a version word that must be 0.
void ReadZeroVersion(CArchive& ar);
// The stored schema of the object being read, without the versionable bit.
UINT StoredSchema(CArchive& ar);
// The version word that objects of schema versionedSchema and later store first, from 1 to
// newest; 0 for an older object, which stores none.
int ReadVersionFromSchema(CArchive& ar, UINT versionedSchema, int newest);

// An object of the class (or one derived from it) with its class information, owned by the
// caller together with the archive; null for a stored null.
template <class T>
std::shared_ptr<T> ReadOwnedObject(CArchive& ar, const CRuntimeClass* requested)
{
    return std::dynamic_pointer_cast<T>(ar.ReadSharedObject(requested));
}

// An object of class T with its class information that the caller alone owns: a stored null, a
// second reference to an object read before or an object of another class is a damaged file.
template <class T>
std::unique_ptr<T> ReadOwned(CArchive& ar, const CRuntimeClass* requested)
{
    CObject* object = ar.ReadObject(requested);
    if (!object || ar.WasLastObjectReference())
        ThrowBadSchema(ar);
    std::unique_ptr<CObject> owned(object);
    auto* typed = dynamic_cast<T*>(object);
    if (!typed)
        ThrowBadSchema(ar);
    (void)owned.release();
    return std::unique_ptr<T>(typed);
}
}
