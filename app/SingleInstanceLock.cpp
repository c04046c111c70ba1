/*
 * Takes an exclusive lock on a file in a per-user folder and keeps its descriptor open for the
 * object's life, recording whether another process already holds it.
 */
#include "app/SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t PrivateFolder = 0700;
constexpr mode_t PrivateFile = 0600;
} // namespace

SingleInstanceLock::SingleInstanceLock(const std::string& name)
{
    Acquire(RuntimeFolder(), name);
}

SingleInstanceLock::SingleInstanceLock(const std::string& folder, const std::string& name)
{
    Acquire(folder, name);
}

SingleInstanceLock::~SingleInstanceLock()
{
    // Closing the descriptor releases the lock; the file itself stays.
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string SingleInstanceLock::RuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    const std::string folder = "/tmp/plankora-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), PrivateFolder) != 0 && errno != EEXIST)
        return {};
    // Another user's folder of that name is not ours to lock in.
    struct stat info = {};
    // lstat does not follow links, so a symbolic link fails the folder test.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return {};
    return folder;
}

void SingleInstanceLock::Acquire(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return;
    const std::string path = folder + "/" + name + ".lock";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, PrivateFile);
    if (m_fd < 0)
        return;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return;
    // Read before close, which may overwrite errno. Only a lock held elsewhere makes this false;
    // another locking error still counts as first.
    m_first = errno != EWOULDBLOCK;
    ::close(m_fd);
    m_fd = -1;
}
