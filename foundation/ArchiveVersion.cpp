/*
 * Reads the version numbers at the head of archived bodies and turns unacceptable ones into an
 * archive exception.
 */
#include "foundation/ArchiveVersion.h"

#include "foundation/ArchiveWrapper.h"
#include "platform/core/CException.h"

void ThrowBadSchema(ArchiveWrapper& ar)
{
    const CString path = ar.GetFilePath();
    throw CArchiveException(CArchiveException::badSchema, path);
}

int ReadNonZeroVersion(ArchiveWrapper& ar)
{
    int version = 0;
    ar.ReadInt(version);
    if (version == 0)
        ThrowBadSchema(ar);
    return version;
}

unsigned ReadSchemaVersion(ArchiveWrapper& ar, unsigned max)
{
    int stored = 0;
    ar.ReadInt(stored);
    // A stored -1 becomes 4294967295 here, so with an ordinary max the upper check rejects
    // negatives too.
    const auto version = static_cast<unsigned>(stored);
    if (version < 1 || version > max)
        ThrowBadSchema(ar);
    return version;
}
