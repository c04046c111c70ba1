#pragma once

#include "platform/core/CString.h"

#include <cstddef>
#include <functional>
#include <string>

// Writes a file so that a crash or a failure never leaves it half-written: the data goes to a
// temporary file in the target's folder, which is flushed, synced and renamed over the target,
// and the folder is synced. Until Commit succeeds the old file stays as it was. A read-only
// target (no write permission at all) is refused with EACCES, as writing over it would be.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(const CString& targetPath);
    ~AtomicFileWriter(); // discards the temporary unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open();
    bool Write(const void* data, size_t size);
    bool Commit(); // flush, fsync, rename over target, fsync folder
    void Abort();

    const CString& GetTempPath() const { return m_tempPath; }
    int GetLastErrno() const { return m_errno; }

    // Tests only: called by Commit just before the rename; a non-zero errno it returns makes
    // Commit fail with that errno. An empty function removes the hook.
    using BeforeRenameHook = std::function<int(const CString& targetPath)>;
    static void SetBeforeRenameHookForTesting(BeforeRenameHook hook);

private:
    friend class CFile;

    bool Fail(int nErrno);

    CString m_targetPath;
    CString m_tempPath;
    std::string m_nativeTarget;
    std::string m_nativeTemp;
    int m_fd = -1;
    int m_errno = 0;
    bool m_committed = false;
};

bool WriteFileAtomically(const CString& targetPath, const void* data, size_t size, int* errnoOut = nullptr);
