#pragma once

#include "platform/core/CException.h"

// A file written by a newer program: a bad-schema archive error that also tells which
// program and version wrote the file.
class FutureSchemaException : public CArchiveException
{
public:
    FutureSchemaException(const CString& writerName, const CString& writerVersion, const CString& filePath);

    CString GetWriterName() const { return m_writerName; }
    CString GetWriterVersion() const { return m_writerVersion; }

private:
    CString m_writerName;
    CString m_writerVersion;
};
