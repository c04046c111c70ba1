/*
 * Gives the readers of older objects common checks of stored schema and version numbers, with each
 * mismatch ending in one bad-schema error.
 */
#include "legacy/LegacyArchive.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

namespace legacy
{
namespace
{
constexpr UINT SchemaMask = 0x7FFFFFFFu;
}

void ThrowBadSchema(CArchive& ar)
{
    CFile* file = ar.GetFile();
    // An archive without a file gives an empty path.
    const CString path = file ? file->GetFilePath() : CString();
    throw CArchiveException(CArchiveException::badSchema, static_cast<LPCTSTR>(path));
}

void ReadZeroVersion(CArchive& ar)
{
    int version = 0;
    ar >> version;
    if (version != 0)
        ThrowBadSchema(ar);
}

int ReadVersionFromSchema(CArchive& ar, UINT versionedSchema, int newest)
{
    if (StoredSchema(ar) < versionedSchema)
        return 0;
    int version = 0;
    ar >> version;
    // Zero is refused because 0 is the answer reserved for objects that store no version word.
    if (version < 1 || version > newest)
        ThrowBadSchema(ar);
    return version;
}

UINT StoredSchema(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    // Asking consumes it; the object's later reads may ask again.
    ar.SetObjectSchema(schema);
    return schema & SchemaMask;
}
}
