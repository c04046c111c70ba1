/*
 * Raises the bad-schema archive error, with an empty path when the archive has no file behind it.
 */
#include "import/ImportArchive.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

void ThrowImportBadSchema(CArchive& ar)
{
    const CString path = ar.GetFile() ? ar.GetFile()->GetFilePath() : CString();
    throw CArchiveException(CArchiveException::badSchema, path);
}
