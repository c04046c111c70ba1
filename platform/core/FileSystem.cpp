/*
 * Carries Windows-style file calls and shell path rules over to POSIX. Wide paths become UTF-8
 * with '/' in ToNativePath and go to the system; the file operations turn the outcome into a BOOL
 * plus a per-thread error code through Fail and Succeed. Copies, and moves to another volume, fill
 * a temporary file beside the target and rename it into place. The shell path helpers,
 * PathFileExists apart, work on text alone and find name and extension with two shared scanners,
 * FileNameStart and ExtensionStart. The functions in platform_detail report errno values and leave
 * the last-error code to their callers.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/TextEncoding.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Held per thread, so a failure on one thread cannot overwrite the code another thread is about to
// read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

// Takes the errno value as an argument so that a caller can save it before cleanup calls such as
// close or unlink change errno.
BOOL Fail(int nErrno)
{
    t_lastError = ErrnoToLastError(nErrno);
    return FALSE;
}

// Clears the code on success too, so a code left by an earlier failure is not mistaken for a new
// one.
BOOL Succeed()
{
    t_lastError = ERROR_SUCCESS;
    return TRUE;
}

bool EndsWithSeparator(const CString& path)
{
    return !path.IsEmpty() && IsPathSeparator(path[path.GetLength() - 1]);
}

// Directory-entry lookup: the last component must name an entry.
bool LookUpEntry(const CString& path, struct stat& st)
{
    // stat would resolve "dir/" to the folder itself, so a trailing separator has to be refused
    // first; this also refuses "/".
    if (path.IsEmpty() || EndsWithSeparator(path))
        return false;
    // stat follows symbolic links: a link counts as what it points to, and a dangling link as not
    // found.
    return ::stat(ToNativePath(path).c_str(), &st) == 0;
}

// Loops because write may accept fewer bytes than asked. On false, errno still holds the reason,
// which the caller reads.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0)
        {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Treats a null pointer as an empty string, so the callers need one test for both.
size_t Length(LPCTSTR psz)
{
    return psz ? std::wcslen(psz) : 0;
}

// Index of the first character of the last component (after the last separator that is not the
// final character), as the shell finds the file name.
int FileNameStart(const std::wstring& s)
{
    int start = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
    {
        // A separator at the very end starts no new component: "a/b" and "a/b/" both give 2. A
        // colon counts as well, so "c:x" gives 2.
        if ((IsPathSeparator(s[i]) || s[i] == L':') && i + 1 < static_cast<int>(s.size()))
            start = i + 1;
    }
    return start;
}

// Index of the extension's dot in the last component, or the string's length when it has none.
// A blank or separator after a dot ends the extension, as in the shell.
int ExtensionStart(const std::wstring& s)
{
    int dot = -1;
    // The last dot wins, so "x.tar.gz" gives 5. In "a.b/c" the dot at 1 is dropped at the
    // separator and the result is 5, the length.
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
    {
        const wchar_t ch = s[i];
        if (ch == L'.')
            dot = i;
        else if (IsPathSeparator(ch) || ch == L' ')
            dot = -1;
    }
    return dot < 0 ? static_cast<int>(s.size()) : dot;
}

// The buffer must hold MAX_PATH characters. The terminator counts, so the longest text accepted is
// 259 characters; a longer one leaves the buffer untouched.
bool CopyIntoBuffer(LPTSTR pszPath, const std::wstring& s)
{
    if (s.size() >= MAX_PATH)
        return false;
    std::wmemcpy(pszPath, s.c_str(), s.size() + 1);
    return true;
}

// Copies one open file into a new temporary beside nativeTo and renames it into place.
BOOL CopyOpenFile(int src, const struct stat& st, const std::string& nativeTo, bool failIfExists)
{
    // The temporary shares the target's folder, so the final step is a plain rename rather than a
    // second copy.
    std::string temp;
    const int dst = platform_detail::CreateTempFileBeside(nativeTo, temp);
    if (dst < 0)
        return Fail(errno);
    // Holds the first error. Later steps run only while it is 0, so the caller learns what really
    // stopped the copy.
    int err = 0;
    std::vector<char> buffer(1 << 16);
    for (;;)
    {
        const ssize_t n = ::read(src, buffer.data(), buffer.size());
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(dst, buffer.data(), static_cast<size_t>(n)))
        {
            err = errno;
            break;
        }
    }
    // The temporary was created under the umask, so the source's permission bits are set
    // explicitly; the mask drops the file-type bits of st_mode.
    if (err == 0 && ::fchmod(dst, st.st_mode & 07777) != 0)
        err = errno;
    // The times are set after the last write, since each write would move the last-write time to
    // now.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (err == 0 && ::futimens(dst, times) != 0)
        err = errno;
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on incomplete contents.
    if (err == 0 && ::fsync(dst) != 0)
        err = errno;
    // Closes on every path, and before the rename because close can still report a delayed write
    // error. An earlier error keeps priority.
    if (::close(dst) != 0 && err == 0)
        err = errno;
    if (err == 0)
    {
        // The target may have appeared since CopyFile looked, so the rename itself must refuse to
        // replace it.
        if (failIfExists)
            err = platform_detail::RenameNoReplace(temp, nativeTo);
        else if (::rename(temp.c_str(), nativeTo.c_str()) != 0)
            err = errno;
    }
    if (err != 0)
    {
        ::unlink(temp.c_str());
        return Fail(err);
    }
    platform_detail::SyncParentFolder(nativeTo);
    return Succeed();
}
} // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD dwErrCode)
{
    t_lastError = dwErrCode;
}

// Several errno values share one result, and callers refine it where the operation tells more:
// CreateDirectory turns a missing entry into ERROR_PATH_NOT_FOUND, and CopyFile turns
// ERROR_ALREADY_EXISTS into ERROR_FILE_EXISTS.
DWORD ErrnoToLastError(int nErrno)
{
    switch (nErrno)
    {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    // DeleteFile passes this value when its lock probe finds the file in use.
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    // An unlisted value still becomes a failure code, never ERROR_SUCCESS.
    default:
        return ERROR_GEN_FAILURE;
    }
}

std::string ToNativePath(const CString& path)
{
    return ToUtf8(NormalizeSeparators(path));
}

CString FromNativePath(std::string_view nativePath)
{
    return FromUtf8(nativePath);
}

CString NormalizeSeparators(const CString& path)
{
    CString result(path);
    result.Replace(L'\\', L'/');
    return result;
}

// Only puts the current folder in front; "." and ".." are not resolved. With "/home/x" as current
// folder, "../a" becomes "/home/x/../a". An empty path stays empty.
CString GetFullPath(const CString& path)
{
    CString result = NormalizeSeparators(path);
    if (result.IsEmpty() || result[0] == L'/')
        return result;
    std::vector<char> cwd(PATH_MAX);
    // Without a current folder the path goes back still relative, with only its separators
    // changed.
    if (!::getcwd(cwd.data(), cwd.size()))
        return result;
    CString folder = FromNativePath(cwd.data());
    // The root folder already ends in '/'; without this test the result would begin with "//".
    if (!EndsWithSeparator(folder))
        folder += L'/';
    return folder + result;
}

bool DoesFileExist(const CString& path)
{
    struct stat st
    {
    };
    return LookUpEntry(path, st) && !S_ISDIR(st.st_mode);
}

bool DoesFolderExist(const CString& path)
{
    struct stat st
    {
    };
    return LookUpEntry(path, st) && S_ISDIR(st.st_mode);
}

// Writes lastWrite only on success and drops the fraction of a second.
bool GetFileLastWriteTime(const CString& path, std::time_t& lastWrite)
{
    struct stat st
    {
    };
    if (!LookUpEntry(path, st))
        return false;
    lastWrite = st.st_mtim.tv_sec;
    return true;
}

// Opens the source first, so a missing source is reported before anything about the target. The
// checks on the target give the refusals a plain rename would not; CopyOpenFile then does the
// work.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists)
{
    if (Length(lpExistingFileName) == 0 || Length(lpNewFileName) == 0)
        return Fail(ENOENT);
    const std::string from = ToNativePath(lpExistingFileName);
    const std::string to = ToNativePath(lpNewFileName);
    const int src = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0)
        return Fail(errno);
    struct stat st
    {
    };
    if (::fstat(src, &st) != 0)
    {
        // Saved because close may change errno.
        const int err = errno;
        ::close(src);
        return Fail(err);
    }
    // Opening a folder read-only succeeds, so folders must be turned away here.
    if (S_ISDIR(st.st_mode))
    {
        ::close(src);
        return Fail(EACCES);
    }
    struct stat target
    {
    };
    // When stat fails, usually because there is no target yet, the copy goes ahead; a real problem
    // with the folder shows up when the temporary is created.
    if (::stat(to.c_str(), &target) == 0)
    {
        // The system refuses to replace a read-only file or a folder.
        if (bFailIfExists)
        {
            ::close(src);
            t_lastError = ERROR_FILE_EXISTS;
            return FALSE;
        }
        // A rename needs write access to the folder, not to the file it replaces, so a read-only
        // target must be refused explicitly. Read-only means that no write bit is set for owner,
        // group or others.
        if (S_ISDIR(target.st_mode) || (target.st_mode & 0222) == 0)
        {
            ::close(src);
            return Fail(EACCES);
        }
    }
    const BOOL ok = CopyOpenFile(src, st, to, bFailIfExists != FALSE);
    const DWORD error = t_lastError;
    ::close(src);
    // A target that appeared during the copy comes back as ERROR_ALREADY_EXISTS. It is changed to
    // the code the earlier check gives, so the caller sees one code for both cases.
    if (!ok && bFailIfExists && error == ERROR_ALREADY_EXISTS)
        t_lastError = ERROR_FILE_EXISTS;
    else
        t_lastError = error;
    return ok;
}

// Tries a rename that cannot replace anything, and falls back to copy and delete only for a
// regular file going to another volume.
BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName)
{
    if (Length(lpExistingFileName) == 0 || Length(lpNewFileName) == 0)
        return Fail(ENOENT);
    const std::string from = ToNativePath(lpExistingFileName);
    const std::string to = ToNativePath(lpNewFileName);
    struct stat st
    {
    };
    // lstat looks at a symbolic link itself, which is also what the rename moves, so a dangling
    // link can be moved.
    if (::lstat(from.c_str(), &st) != 0)
        return Fail(errno);
    const int err = platform_detail::RenameNoReplace(from, to);
    if (err == 0)
    {
        platform_detail::SyncParentFolder(to);
        return Succeed();
    }
    // A folder or link bound for another volume fails with ERROR_NOT_SAME_DEVICE.
    if (err != EXDEV || !S_ISREG(st.st_mode))
        return Fail(err);
    // Another volume: copy (keeping the last-write time), then remove the original.
    if (!CopyFile(lpExistingFileName, lpNewFileName, TRUE))
        return FALSE;
    // If the original cannot be removed, the new copy is deleted again, so a failed move does not
    // leave two files.
    if (::unlink(from.c_str()) != 0)
    {
        const int unlinkErr = errno;
        ::unlink(to.c_str());
        return Fail(unlinkErr);
    }
    return Succeed();
}

// Symbolic links are removed themselves and skip the read-only and lock checks, because lstat does
// not follow them.
BOOL DeleteFile(LPCTSTR lpFileName)
{
    if (Length(lpFileName) == 0)
        return Fail(ENOENT);
    const std::string path = ToNativePath(lpFileName);
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return Fail(errno);
    if (S_ISDIR(st.st_mode))
        return Fail(EACCES);
    if (S_ISREG(st.st_mode))
    {
        // unlink checks the folder's permissions, not the file's, so a read-only file has to be
        // refused here.
        if ((st.st_mode & 0222) == 0)
            return Fail(EACCES);
        // A file that another opener holds locked is in use.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        // If the file cannot be opened, the lock test is skipped and unlink decides.
        if (fd >= 0)
        {
            // The non-blocking attempt fails with EWOULDBLOCK only while another opener holds a
            // flock lock; an opener that took none goes unnoticed. Closing the descriptor gives up
            // a lock won here.
            const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            ::close(fd);
            if (busy)
                return Fail(EWOULDBLOCK);
        }
    }
    if (::unlink(path.c_str()) != 0)
        return Fail(errno);
    return Succeed();
}

// The second parameter is ignored; the umask shapes the permissions.
BOOL CreateDirectory(LPCTSTR lpPathName, void*)
{
    if (Length(lpPathName) == 0)
        return Fail(ENOENT);
    std::string path = ToNativePath(lpPathName);
    // Drops trailing separators, so "a/b//" becomes "a/b", but keeps a lone "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (::mkdir(path.c_str(), 0777) != 0)
    {
        const int err = errno;
        // For mkdir, ENOENT means that a parent folder is missing, hence the path code instead of
        // the file code.
        t_lastError = err == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToLastError(err);
        return FALSE;
    }
    return Succeed();
}

// Removes empty folders only; one with entries fails with ERROR_DIR_NOT_EMPTY.
BOOL RemoveDirectory(LPCTSTR lpPathName)
{
    if (Length(lpPathName) == 0)
        return Fail(ENOENT);
    if (::rmdir(ToNativePath(lpPathName).c_str()) != 0)
        return Fail(errno);
    return Succeed();
}

// Builds the attributes from the mode bits and the name. A success leaves the last-error code as
// it was.
DWORD GetFileAttributes(LPCTSTR lpFileName)
{
    struct stat st
    {
    };
    if (Length(lpFileName) == 0 || ::stat(ToNativePath(lpFileName).c_str(), &st) != 0)
    {
        t_lastError = ErrnoToLastError(Length(lpFileName) == 0 ? ENOENT : errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Looks at the mode bits alone, not at what the current user may do.
    if ((st.st_mode & 0222) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A leading dot marks a hidden entry, as in ".cache"; "." and ".." are folder references and
    // stay visible.
    const std::wstring name(PathFindFileName(lpFileName));
    if (!name.empty() && name[0] == L'.' && name != L"." && name != L"..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is given only when no other bit is set.
    if (attributes == 0)
        attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    return attributes;
}

// Unlike DoesFileExist, accepts folders and a trailing separator, and does not touch the
// last-error code.
BOOL PathFileExists(LPCTSTR pszPath)
{
    if (Length(pszPath) == 0)
        return FALSE;
    struct stat st
    {
    };
    return ::stat(ToNativePath(pszPath).c_str(), &st) == 0 ? TRUE : FALSE;
}

// The result points into the caller's own text and lives as long as it does. For "a/b/" it points
// at "b/".
LPTSTR PathFindFileName(LPCTSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const std::wstring s(pszPath);
    return const_cast<LPTSTR>(pszPath) + FileNameStart(s);
}

// Without an extension the result points at the terminator, so it is null only for a null path.
LPTSTR PathFindExtension(LPCTSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const std::wstring s(pszPath);
    return const_cast<LPTSTR>(pszPath) + ExtensionStart(s);
}

// The new extension must bring its own dot: "a.txt" with "bak" gives "abak". A null extension just
// removes the old one.
BOOL PathRenameExtension(LPTSTR pszPath, LPCTSTR pszExt)
{
    if (!pszPath)
        return FALSE;
    std::wstring s(pszPath);
    s.resize(static_cast<size_t>(ExtensionStart(s)));
    s += pszExt ? pszExt : L"";
    return CopyIntoBuffer(pszPath, s) ? TRUE : FALSE;
}

void PathRemoveExtension(LPTSTR pszPath)
{
    // With no extension this writes the terminator over itself.
    if (pszPath)
        pszPath[ExtensionStart(pszPath)] = L'\0';
}

void PathStripPath(LPTSTR pszPath)
{
    if (!pszPath)
        return;
    const std::wstring s(pszPath);
    const int start = FileNameStart(s);
    // Source and destination overlap, which wmemmove allows. For "a/b.c" the start is 2, and 5 - 2
    // + 1 = 4 characters move, terminator included.
    std::wmemmove(pszPath, pszPath + start, s.size() - static_cast<size_t>(start) + 1);
}

BOOL PathRemoveFileSpec(LPTSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    std::wstring s(pszPath);
    CString tmp(s);
    const BOOL changed = PathRemoveFileSpec(tmp);
    // The result is never longer than the input, so it fits without a MAX_PATH check.
    std::wmemcpy(pszPath, tmp.GetString(), static_cast<size_t>(tmp.GetLength()) + 1);
    return changed;
}

// Joins on a copy first, so a result that is too long answers FALSE and leaves the buffer as it
// was.
BOOL PathAppend(LPTSTR pszPath, LPCTSTR pszMore)
{
    if (!pszPath)
        return FALSE;
    CString tmp(pszPath);
    PathAppend(tmp, pszMore);
    return CopyIntoBuffer(pszPath, tmp.str()) ? TRUE : FALSE;
}

// Returns the position of the terminator, or null when there is no room. An empty buffer becomes
// "/", while the string form leaves an empty path empty.
LPTSTR PathAddBackslash(LPTSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const size_t n = std::wcslen(pszPath);
    if (n > 0 && IsPathSeparator(pszPath[n - 1]))
        return pszPath + n;
    // Needs room for separator and terminator: 258 characters still fit, 259 do not.
    if (n + 1 >= MAX_PATH)
        return nullptr;
    pszPath[n] = L'/';
    pszPath[n + 1] = L'\0';
    return pszPath + n + 1;
}

LPTSTR PathRemoveBackslash(LPTSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const size_t n = std::wcslen(pszPath);
    // Keeps the separator of a root, as in "/" or "c:/", where removing it would change the
    // meaning.
    if (n > 1 && IsPathSeparator(pszPath[n - 1]) && pszPath[n - 2] != L':')
    {
        pszPath[n - 1] = L'\0';
        return pszPath + n - 1;
    }
    return pszPath + n;
}

BOOL PathRenameExtension(CString& path, LPCTSTR pszExt)
{
    std::wstring s(path.str());
    s.resize(static_cast<size_t>(ExtensionStart(s)));
    s += pszExt ? pszExt : L"";
    if (s.size() >= MAX_PATH)
        return FALSE;
    path = CString(std::move(s));
    return TRUE;
}

short GetFileTitle(LPCTSTR lpszFile, LPTSTR lpszTitle, WORD cchSize)
{
    const CString path(lpszFile);
    if (path.IsEmpty() || EndsWithSeparator(path) || path[path.GetLength() - 1] == L':')
        return -1;
    CString title = path.Mid(FileNameStart(path.str()));
    const int dot = ExtensionStart(title.str());
    // Position 0 means the name is all extension and stays whole. Only the last extension goes:
    // "report.tar.gz" gives "report.tar".
    if (dot > 0)
        title = title.Left(dot);
    // Counts the terminator, so "a/report.txt" needs 7.
    const int needed = title.GetLength() + 1;
    // The size is answered as a short, so a larger one cannot be reported.
    if (needed > 0x7FFF)
        return -1;
    if (!lpszTitle || needed > cchSize)
        return static_cast<short>(needed);
    std::wmemcpy(lpszTitle, title.GetString(), static_cast<size_t>(needed));
    return 0;
}

// Calls the buffer form twice: with a null buffer to learn the size, then to fill a buffer of that
// size.
CString GetFileTitle(const CString& path)
{
    const short needed = GetFileTitle(path.GetString(), nullptr, 0);
    if (needed <= 0)
        return CString();
    CString title;
    GetFileTitle(path.GetString(), title.GetBufferSetLength(needed), static_cast<WORD>(needed));
    title.ReleaseBuffer();
    return title;
}

void PathRemoveExtension(CString& path)
{
    path = path.Left(ExtensionStart(path.str()));
}

void PathStripPath(CString& path)
{
    path = path.Mid(FileNameStart(path.str()));
}

// Cuts at the last separator: "a/b/c.txt" gives "a/b", and "a/b/" also gives "a/b". Calling it
// repeatedly climbs until a root or an empty path is left, where it answers FALSE.
BOOL PathRemoveFileSpec(CString& path)
{
    const std::wstring& s = path.str();
    int last = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
    {
        if (IsPathSeparator(s[i]))
            last = i;
    }
    CString result;
    if (last < 0)
    {
        // "c:file" keeps its drive; a bare name leaves nothing.
        result = (s.size() >= 2 && s[1] == L':') ? path.Left(2) : CString();
    }
    else if (last == 0 || (last == 2 && s[1] == L':'))
    {
        // Separator at 0 or right after a drive: "/x" gives "/" and "c:/x" gives "c:/".
        result = path.Left(last + 1); // keep the root
    }
    else
    {
        result = path.Left(last);
    }
    // Must be compared before path is overwritten.
    const BOOL changed = result != path ? TRUE : FALSE;
    path = result;
    return changed;
}

// Leading separators of pszMore are dropped, so an absolute path is appended as well instead of
// replacing: "a" with "/b" gives "a/b".
BOOL PathAppend(CString& path, LPCTSTR pszMore)
{
    CString more(pszMore);
    int skip = 0;
    while (skip < more.GetLength() && IsPathSeparator(more[skip]))
        ++skip;
    more = more.Mid(skip);
    if (more.IsEmpty())
        return TRUE;
    // An empty path gets no separator; otherwise appending "b" would give the absolute "/b".
    if (!path.IsEmpty() && !EndsWithSeparator(path))
        path += L'/';
    path += more;
    return TRUE;
}

void PathAddBackslash(CString& path)
{
    if (!path.IsEmpty() && !EndsWithSeparator(path))
        path += L'/';
}

void PathRemoveBackslash(CString& path)
{
    const int n = path.GetLength();
    if (n > 1 && IsPathSeparator(path[n - 1]) && path[n - 2] != L':')
        path = path.Left(n - 1);
}

namespace platform_detail
{
int CreateTempFileBeside(const std::string& nativeTarget, std::string& nativeTemp)
{
    const size_t slash = nativeTarget.rfind('/');
    // The slash stays with the folder, so a bare name gets an empty prefix and lands in the
    // current folder.
    const std::string folder = slash == std::string::npos ? std::string() : nativeTarget.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? nativeTarget : nativeTarget.substr(slash + 1);
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        unsigned char random[8] = {};
        // A failed or short read falls back to the library's random source.
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
        {
            std::random_device device;
            for (unsigned char& b : random)
                b = static_cast<unsigned char>(device());
        }
        std::string suffix;
        // Maps each byte to one of 36 characters, so 38 gives index 2, 'c'. The - 1 leaves out the
        // string's terminator.
        for (unsigned char b : random)
            suffix += kDigits[b % (sizeof kDigits - 1)];
        nativeTemp = folder + "." + name + "." + suffix + ".tmp";
        // The mode lets the process umask decide, as for any new file.
        const int fd = ::open(nativeTemp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes a taken name fail with EEXIST, the one error worth a new name; other errors
        // return at once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Tries three ways in turn: an atomic rename, a hard link followed by removing the old name, and
// the placeholder method.
int RenameNoReplace(const std::string& nativeFrom, const std::string& nativeTo)
{
    if (::renameat2(AT_FDCWD, nativeFrom.c_str(), AT_FDCWD, nativeTo.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int err = errno;
    // These three values mean that the flag or call is not supported here; other errors are the
    // real answer.
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
        return err;
    // The file system cannot rename without replacing: a hard link fails on an existing name.
    if (::link(nativeFrom.c_str(), nativeTo.c_str()) == 0)
    {
        if (::unlink(nativeFrom.c_str()) == 0)
            return 0;
        // Never leave the entry under both names: the move did not happen.
        const int unlinkErr = errno;
        ::unlink(nativeTo.c_str());
        return unlinkErr;
    }
    const int linkErr = errno;
    // EPERM is also what link answers for a folder.
    if (linkErr != EPERM && linkErr != EOPNOTSUPP && linkErr != ENOSYS)
        return linkErr;
    // No hard links either (folders, some network shares).
    return RenameNoReplaceByPlaceholder(nativeFrom, nativeTo);
}

// The source's kind decides the placeholder's, because a folder can only be renamed over an empty
// folder and a file only over a non-folder.
int RenameNoReplaceByPlaceholder(const std::string& nativeFrom, const std::string& nativeTo)
{
    struct stat source
    {
    };
    if (::lstat(nativeFrom.c_str(), &source) != 0)
        return errno;
    // Claim the new name with an exclusive create, which fails when the name is taken; the rename
    // then only ever replaces our own empty placeholder.
    const bool folder = S_ISDIR(source.st_mode);
    struct stat placeholder
    {
    };
    if (folder)
    {
        if (::mkdir(nativeTo.c_str(), 0700) != 0 || ::lstat(nativeTo.c_str(), &placeholder) != 0)
            return errno;
    }
    else
    {
        const int fd = ::open(nativeTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno;
        // The placeholder's device and inode are kept to recognise it if the rename fails.
        const int statResult = ::fstat(fd, &placeholder);
        ::close(fd);
        if (statResult != 0)
            return errno;
    }
    if (::rename(nativeFrom.c_str(), nativeTo.c_str()) == 0)
        return 0;
    const int renameErr = errno;
    struct stat now
    {
    };
    // Removes the name only while it is still our placeholder; something else may have taken its
    // place meanwhile.
    if (::lstat(nativeTo.c_str(), &now) == 0 && now.st_ino == placeholder.st_ino &&
        now.st_dev == placeholder.st_dev)
    {
        if (folder)
            ::rmdir(nativeTo.c_str());
        else
            ::unlink(nativeTo.c_str());
    }
    return renameErr;
}

// A rename changes the folder's entry list, so it is the folder that gets synced. "a" gives ".",
// "/a" gives "/" and "/x/a" gives "/x".
void SyncParentFolder(const std::string& nativePath)
{
    const size_t slash = nativePath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : nativePath.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace platform_detail
