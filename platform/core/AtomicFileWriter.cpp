/*
 * Replaces a file's contents through POSIX calls on a temporary file that is renamed at the end.
 * Callers run Open, then Write as often as needed, then Commit. Each failure goes through Fail,
 * which stores the errno and discards the temporary, so later writes report EBADF until Open is
 * called again.
 */
#include "platform/core/AtomicFileWriter.h"

#include "platform/core/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex g_hookMutex;
AtomicFileWriter::BeforeRenameHook g_beforeRename;

int RunBeforeRenameHook(const CString& targetPath)
{
    // Copied under the mutex and called outside it, so a hook may itself replace the hook without
    // deadlocking.
    AtomicFileWriter::BeforeRenameHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_beforeRename;
    }
    return hook ? hook(targetPath) : 0;
}
} // namespace

AtomicFileWriter::AtomicFileWriter(const CString& targetPath) : m_targetPath(targetPath) {}

AtomicFileWriter::~AtomicFileWriter()
{
    Abort();
}

void AtomicFileWriter::SetBeforeRenameHookForTesting(BeforeRenameHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_beforeRename = std::move(hook);
}

bool AtomicFileWriter::Fail(int nErrno)
{
    m_errno = nErrno;
    Abort();
    return false;
}

bool AtomicFileWriter::Open()
{
    // Reopening drops any unfinished temporary first, while m_nativeTemp still names it.
    Abort();
    m_committed = false;
    m_errno = 0;
    if (m_targetPath.IsEmpty() || IsPathSeparator(m_targetPath[m_targetPath.GetLength() - 1]))
        return Fail(EINVAL);
    m_nativeTarget = ToNativePath(m_targetPath);
    // Replacing a symbolic link would cut the link; write where it points instead.
    struct stat st
    {
    };
    if (::lstat(m_nativeTarget.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    {
        char resolved[PATH_MAX];
        if (::realpath(m_nativeTarget.c_str(), resolved))
            m_nativeTarget = resolved;
    }
    // A rename would replace a read-only file that no write could change.
    if (::stat(m_nativeTarget.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0)
        return Fail(EACCES);
    // The temporary sits beside the resolved target because rename cannot move a file across file
    // systems.
    m_fd = platform_detail::CreateTempFileBeside(m_nativeTarget, m_nativeTemp);
    if (m_fd < 0)
        return Fail(errno);
    m_tempPath = FromNativePath(m_nativeTemp);
    // The new file keeps the permissions of the one it replaces.
    if (::stat(m_nativeTarget.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return Fail(EISDIR);
        ::fchmod(m_fd, st.st_mode & 07777);
    }
    return true;
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return Fail(EBADF);
    const char* p = static_cast<const char*>(data);
    // write may accept only part of the data, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (size > 0)
    {
        const ssize_t n = ::write(m_fd, p, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0)
        return Fail(EBADF);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    const int fd = m_fd;
    // Cleared before close so that Abort, reached through Fail, does not close the same descriptor
    // twice.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail(errno);
    if (const int injected = RunBeforeRenameHook(m_targetPath); injected != 0)
        return Fail(injected);
    if (::rename(m_nativeTemp.c_str(), m_nativeTarget.c_str()) != 0)
        return Fail(errno);
    m_committed = true;
    // The temporary's name no longer exists after the rename, so nothing is left for Abort to
    // unlink.
    m_nativeTemp.clear();
    platform_detail::SyncParentFolder(m_nativeTarget);
    return true;
}

void AtomicFileWriter::Abort()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_committed && !m_nativeTemp.empty())
    {
        ::unlink(m_nativeTemp.c_str());
        m_nativeTemp.clear();
    }
}

bool WriteFileAtomically(const CString& targetPath, const void* data, size_t size, int* errnoOut)
{
    AtomicFileWriter writer(targetPath);
    const bool ok = writer.Open() && writer.Write(data, size) && writer.Commit();
    if (errnoOut)
        *errnoOut = ok ? 0 : writer.GetLastErrno();
    return ok;
}
