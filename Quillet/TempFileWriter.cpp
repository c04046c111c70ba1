/*
 * Saves a file by filling a temporary one beside the target and renaming it into place. Open has
 * to succeed before Write and Commit do anything but return false. The descriptor and the
 * temporary name together record what is still pending, and Abort clears both. A failing step in
 * Write or Commit ends the attempt, and a new one starts with Open.
 */
#include "Quillet/TempFileWriter.h"

#include "platform/core/TextEncoding.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fhXml
{
namespace
{
// Shared by the writers of this process; with the process id it keeps their temporary names apart.
std::atomic<unsigned> g_nextTempId{0};

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", the current folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}
} // namespace

TempFileWriter::TempFileWriter(const CString& targetPath) : m_target(ToUtf8(targetPath)) {}

TempFileWriter::~TempFileWriter()
{
    Abort();
}

bool TempFileWriter::Open()
{
    Abort();
    if (m_target.empty() || m_target.back() == '/')
    {
        m_nErrno = EISDIR;
        return false;
    }
    struct stat target = {};
    const bool targetExists = ::stat(m_target.c_str(), &target) == 0;
    // A rename would put a plain file in place of a device or pipe, so an existing target must be
    // a regular file.
    if (targetExists && !S_ISREG(target.st_mode))
    {
        m_nErrno = S_ISDIR(target.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        m_temp = m_target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_nextTempId++);
        // O_EXCL refuses a name already in use, such as one left by an earlier process with the
        // same id; the loop then takes the next number.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
        {
            // A replaced file keeps who may read it.
            if (targetExists)
                ::fchmod(m_fd, target.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    m_nErrno = errno;
    m_temp.clear();
    return false;
}

bool TempFileWriter::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(m_fd, bytes, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return Fail();
        }
        // A write may take only a part: when 60 of 100 bytes went out, the loop goes on with the
        // other 40.
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool TempFileWriter::Commit()
{
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0)
        return Fail();
    const int fd = m_fd;
    // Cleared before the close, so that Abort, called through Fail, does not close the same
    // descriptor again.
    m_fd = -1;
    if (::close(fd) != 0)
        return Fail();
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail();
    // The file now bears the target's name; with this one cleared, a later Abort has nothing to
    // unlink.
    m_temp.clear();
    const int folder = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void TempFileWriter::Abort()
{
    if (m_fd >= 0)
    {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty())
    {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool TempFileWriter::Fail()
{
    // Taken before Abort, whose close and unlink may change errno.
    m_nErrno = errno;
    Abort();
    return false;
}
} // namespace fhXml
