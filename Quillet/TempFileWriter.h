#pragma once

#include "platform/core/CString.h"

#include <cstddef>
#include <string>

namespace fhXml
{
// Writes a file next to the target and renames it over the target only when all went well,
// so a failed save leaves the old file as it was.
class TempFileWriter
{
public:
    explicit TempFileWriter(const CString& targetPath);
    ~TempFileWriter();
    TempFileWriter(const TempFileWriter&) = delete;
    TempFileWriter& operator=(const TempFileWriter&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    // Flushes to disk, renames over the target and makes the rename durable.
    bool Commit();
    void Abort();
    int GetLastErrno() const { return m_nErrno; }

private:
    bool Fail();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    int m_nErrno = 0;
};
} // namespace fhXml
