#include "Vaultkeep/FileReplacement.h"

#include "platform/core/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace vaultkeep
{

namespace
{

bool IsRegularFile(const std::string& nativePath, struct stat& status)
{
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool ReplaceFileWithBackup(const CString& replacedPath, const CString& replacementPath,
                           const CString& backupPath)
{
    const std::string replaced = ToNativePath(replacedPath);
    const std::string replacement = ToNativePath(replacementPath);
    struct stat replacedStatus = {};
    struct stat replacementStatus = {};
    if (replacedPath.IsEmpty() || replacementPath.IsEmpty() || !IsRegularFile(replaced, replacedStatus) ||
        !IsRegularFile(replacement, replacementStatus))
        return false;
    const bool withBackup = !backupPath.IsEmpty();
    const std::string backup = withBackup ? ToNativePath(backupPath) : std::string();
    if (withBackup && ::link(replaced.c_str(), backup.c_str()) != 0)
    {
        // A second name costs no copy; where the file system has no hard links, a copy that
        // keeps the last-write time serves, and it too refuses a taken name.
        if (errno == EEXIST || !CopyFile(replacedPath, backupPath, TRUE))
            return false;
    }
    // The file keeps the permissions it had: a copy made from a private local file must not
    // shut the other users of a shared folder out of the master.
    if ((replacementStatus.st_mode & 07777) != (replacedStatus.st_mode & 07777))
        ::chmod(replacement.c_str(), replacedStatus.st_mode & 07777);
    // rename(2) replaces the target in one step: the one place here where replacing is meant.
    if (::rename(replacement.c_str(), replaced.c_str()) != 0)
    {
        if (withBackup)
            ::unlink(backup.c_str());
        return false;
    }
    platform_detail::SyncParentFolder(replaced);
    return true;
}

} // namespace vaultkeep
