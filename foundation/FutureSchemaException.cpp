/*
 * Passes the bad-schema cause and the file path to the base class and keeps the writer's name and
 * version for the getters.
 */
#include "foundation/FutureSchemaException.h"

FutureSchemaException::FutureSchemaException(const CString& writerName, const CString& writerVersion,
                                             const CString& filePath)
    : CArchiveException(CArchiveException::badSchema, filePath), m_writerName(writerName),
      m_writerVersion(writerVersion)
{
}
