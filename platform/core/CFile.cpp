/*
 * Provides file access over POSIX descriptors, and the same interface over a block of memory. Open
 * either uses the target directly or, with modeAtomic, sends the writes through an
 * AtomicFileWriter whose descriptor the other methods then use like any other. Close commits such
 * a write and reports errors, while Abort and the destructor discard it, so a writer must call
 * Close for its data to take effect. Share modes become flock locks held for as long as the file
 * is open. Most failures are thrown as CFileException, but Open and GetStatus answer FALSE.
 */
#include "platform/core/CFile.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/CException.h"
#include "platform/core/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace
{
// The lock a share mode asks for, or 0 for none.
int LockFor(UINT nOpenFlags)
{
    // Only the share bits are looked at. Holders of the shared lock can have the file open
    // together, while the exclusive lock shuts out every other lock holder.
    switch (nOpenFlags & 0x70)
    {
    case CFile::shareDenyNone:
        return 0;
    case CFile::shareDenyWrite:
        return LOCK_SH;
    default: // shareCompat, shareExclusive, shareDenyRead
        return LOCK_EX;
    }
}

// 0 when locked or when the file system has no locks; else the errno.
int TakeLock(int fd, int lock)
{
    if (lock == 0)
        return 0;
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the program until it is
    // released.
    while (::flock(fd, lock | LOCK_NB) != 0)
    {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return EWOULDBLOCK;
        return 0; // ENOLCK, EOPNOTSUPP...: nothing to guard with
    }
    return 0;
}

void FillStatus(const struct stat& st, const CString& fullPath, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(static_cast<__time64_t>(st.st_ctim.tv_sec));
    rStatus.m_mtime = CTime(static_cast<__time64_t>(st.st_mtim.tv_sec));
    rStatus.m_atime = CTime(static_cast<__time64_t>(st.st_atim.tv_sec));
    rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    BYTE attribute = CFile::normal;
    if (S_ISDIR(st.st_mode))
        attribute |= CFile::directory;
    // Read-only means that nobody has a write bit: mode 0444 counts, 0644 does not. It does not
    // tell whether this process may write.
    if ((st.st_mode & 0222) == 0)
        attribute |= CFile::readOnly;
    rStatus.m_attribute = attribute;
    // A longer path is cut off to leave room for the terminator.
    const size_t n = std::min<size_t>(static_cast<size_t>(fullPath.GetLength()), _MAX_PATH - 1);
    std::wmemcpy(rStatus.m_szFullName, fullPath.GetString(), n);
    rStatus.m_szFullName[n] = L'\0';
}

void Report(CFileException* pError, int nErrno, const CString& fileName)
{
    // Callers that need only the FALSE answer pass null.
    if (!pError)
        return;
    pError->m_cause = CFileException::OsErrorToException(nErrno);
    pError->m_lOsError = nErrno;
    pError->m_strFileName = fileName;
}
} // namespace

CFile::CFile() = default;

// Takes over an open descriptor, which the destructor closes unless Close or Abort came first.
CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(true) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    // No destructor runs when a constructor throws, so this relies on Open releasing whatever it
    // acquired before it answers FALSE.
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Without Close an atomic write is discarded, so an exception never replaces the old file.
    if (m_pAtomic || m_bCloseOnDelete)
        CloseQuietly();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening drops an atomic write that was not closed; its data is not committed.
    if (IsOpen() || m_pAtomic)
        CloseQuietly();
    const CString name(lpszFileName);
    if (name.IsEmpty() || IsPathSeparator(name[name.GetLength() - 1]))
    {
        Report(pError, ENOENT, name);
        // ENOENT alone would be reported as fileNotFound, so the cause is replaced while the
        // number stays.
        if (pError)
            pError->m_cause = CFileException::badPath;
        return FALSE;
    }
    m_strFileName = GetFullPath(name);
    const std::string native = ToNativePath(m_strFileName);
    const UINT access = nOpenFlags & 3;

    if (nOpenFlags & modeAtomic)
    {
        // An atomic write starts a new file, so reading only or keeping the old content is
        // refused.
        if (access == modeRead || (nOpenFlags & modeNoTruncate))
        {
            Report(pError, EINVAL, m_strFileName);
            return FALSE;
        }
        // Honour the share mode against others who have the old file open.
        if (const int lock = LockFor(nOpenFlags); lock != 0)
        {
            // A target that cannot be opened, such as one that does not exist yet, is simply not
            // locked. O_NONBLOCK keeps the open from waiting if the path is a pipe.
            const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
            if (fd >= 0)
            {
                // Exclusive even for shareDenyWrite, because the whole file is about to be
                // replaced under its readers.
                if (const int err = TakeLock(fd, LOCK_EX); err != 0)
                {
                    ::close(fd);
                    Report(pError, err, m_strFileName);
                    return FALSE;
                }
                // The descriptor must stay open, since closing it would release the lock before
                // the new file is in place.
                m_hTargetLock = fd;
            }
        }
        m_pAtomic = std::make_unique<AtomicFileWriter>(m_strFileName);
        if (!m_pAtomic->Open())
        {
            // Fetched first, because CloseQuietly destroys the writer that holds it.
            const int err = m_pAtomic->GetLastErrno();
            CloseQuietly();
            Report(pError, err, m_strFileName);
            return FALSE;
        }
        // Only borrowed: Close and CloseQuietly forget this value and leave the closing to the
        // writer.
        m_hFile = m_pAtomic->m_fd;
        m_bCloseOnDelete = true;
        return TRUE;
    }

    int flags = O_CLOEXEC;
    flags |= access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
    {
        Report(pError, errno, m_strFileName);
        return FALSE;
    }
    struct stat st
    {
    };
    // Opening a directory for reading succeeds on POSIX systems, so directories have to be turned
    // away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
    {
        // st starts zeroed, so after a failed fstat the directory test is false and errno is used.
        // The value is saved before close can change it.
        const int err = S_ISDIR(st.st_mode) ? EACCES : errno;
        ::close(fd);
        Report(pError, err, m_strFileName);
        return FALSE;
    }
    if (const int err = TakeLock(fd, LockFor(nOpenFlags)); err != 0)
    {
        ::close(fd);
        Report(pError, err, m_strFileName);
        return FALSE;
    }
    // Emptied only once the lock is held, so a refused open leaves the file intact.
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && access != modeRead &&
        st.st_size != 0 && ::ftruncate(fd, 0) != 0)
    {
        const int err = errno;
        ::close(fd);
        Report(pError, err, m_strFileName);
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = true;
    return TRUE;
}

void CFile::ThrowErrno(int nErrno) const
{
    CFileException::ThrowOsError(nErrno, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    char* p = static_cast<char*>(lpBuf);
    UINT total = 0;
    // A single read may return less than asked, so it repeats until the count is met or the file
    // ends. Asking for 10 bytes with 6 left returns 6, which is not an error.
    while (total < nCount)
    {
        const ssize_t n = ::read(m_hFile, p + total, nCount - total);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        total += static_cast<UINT>(n);
    }
    return total;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    const char* p = static_cast<const char*>(lpBuf);
    // The system may accept only part of the data, so the rest is offered again. If a later round
    // fails, the earlier bytes are already in the file.
    while (nCount > 0)
    {
        const ssize_t n = ::write(m_hFile, p, nCount);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        p += n;
        nCount -= static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    // Any other nFrom counts from the beginning of the file.
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        throw CFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    struct stat st
    {
    };
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    if (!IsOpen())
        ThrowErrno(EBADF);
    // The range is checked before the cast, because off_t is signed and a huge length would turn
    // negative. In that case ftruncate is never called and sets no errno, so EFBIG is supplied,
    // which is reported as diskFull.
    if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()) ||
        ::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()) ? EFBIG : errno);
}

void CFile::Flush()
{
    if (!IsOpen())
        return;
    // EINVAL and EROFS are what fsync answers for descriptors that cannot be synchronised, such as
    // pipes, so they do not count as lost data.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    // The error is kept until everything is released, so the object is closed even when Close
    // throws.
    int err = 0;
    if (m_pAtomic)
    {
        m_hFile = hFileNull; // the writer owns the descriptor
        if (!m_pAtomic->Commit())
            err = m_pAtomic->GetLastErrno();
        m_pAtomic.reset();
    }
    else if (IsOpen())
    {
        // On Linux an interrupted close has already released the descriptor; a retry could close
        // one that another thread has just been given.
        if (::close(m_hFile) != 0 && errno != EINTR)
            err = errno;
        m_hFile = hFileNull;
    }
    // Released only after the commit, so others who honour the lock stay out until the file has
    // been replaced.
    if (m_hTargetLock != hFileNull)
    {
        ::close(m_hTargetLock);
        m_hTargetLock = hFileNull;
    }
    m_bCloseOnDelete = false;
    if (err != 0)
        ThrowErrno(err);
}

void CFile::Abort()
{
    CloseQuietly();
}

// Releases the same things as Close but aborts the writer and ignores errors, which lets the
// destructor and the failure paths of Open use it.
void CFile::CloseQuietly()
{
    if (m_pAtomic)
    {
        m_hFile = hFileNull;
        m_pAtomic->Abort();
        m_pAtomic.reset();
    }
    else if (IsOpen())
    {
        ::close(m_hFile);
        m_hFile = hFileNull;
    }
    if (m_hTargetLock != hFileNull)
    {
        ::close(m_hTargetLock);
        m_hTargetLock = hFileNull;
    }
    m_bCloseOnDelete = false;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    struct stat st
    {
    };
    if (!IsOpen() || ::fstat(m_hFile, &st) != 0)
        return FALSE;
    FillStatus(st, m_strFileName, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    const CString path(lpszFileName);
    // A trailing separator is refused even if the directory exists: "/tmp/" answers FALSE where
    // "/tmp" can succeed.
    if (path.IsEmpty() || IsPathSeparator(path[path.GetLength() - 1]))
        return FALSE;
    struct stat st
    {
    };
    // stat follows symbolic links, so the status describes the target of a link.
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return FALSE;
    FillStatus(st, GetFullPath(path), rStatus);
    return TRUE;
}

CString CFile::GetFileName() const
{
    // Works on a copy, because PathStripPath shortens the string it is given.
    CString name(m_strFileName);
    PathStripPath(name);
    return name;
}

CString CFile::GetFileTitle() const
{
    // The title the system shows for the path, so every way of asking agrees.
    return ::GetFileTitle(m_strFileName);
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    // Changes only the remembered name, which later errors and GetFileName use; nothing on disk is
    // renamed.
    m_strFileName = lpszNewName;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFile(lpszOldName, lpszNewName))
    {
        const DWORD error = GetLastError();
        // Errors without a case of their own are reported as accessDenied.
        const int cause = error == ERROR_FILE_NOT_FOUND   ? CFileException::fileNotFound
                          : error == ERROR_PATH_NOT_FOUND ? CFileException::badPath
                                                          : CFileException::accessDenied;
        throw CFileException(cause, static_cast<LONG>(error), lpszOldName);
    }
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFile(lpszFileName))
    {
        const DWORD error = GetLastError();
        const int cause = error == ERROR_FILE_NOT_FOUND      ? CFileException::fileNotFound
                          : error == ERROR_PATH_NOT_FOUND    ? CFileException::badPath
                          : error == ERROR_SHARING_VIOLATION ? CFileException::sharingViolation
                                                             : CFileException::accessDenied;
        throw CFileException(cause, static_cast<LONG>(error), lpszFileName);
    }
}

CMemFile::CMemFile(UINT) {}

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT)
{
    // The bytes are copied, so writing or growing never touches the caller's buffer.
    if (lpBuffer && nBufferSize > 0)
        m_data.assign(lpBuffer, lpBuffer + nBufferSize);
}

BOOL CMemFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError)
{
    // A memory file has no path to open, so this always refuses.
    Report(pError, EINVAL, lpszFileName);
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Seek may leave the position past the end; without this check the subtraction below would
    // wrap around.
    if (m_nPosition >= m_data.size())
        return 0;
    const size_t n = std::min<size_t>(nCount, m_data.size() - m_nPosition);
    std::memcpy(lpBuf, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Writing past the end fills the gap with zeros: with 4 bytes held and the position at 10,
    // writing 2 bytes gives a length of 12.
    if (m_nPosition + nCount > m_data.size())
        m_data.resize(m_nPosition + nCount);
    std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                          : nFrom == end   ? static_cast<LONGLONG>(m_data.size())
                                           : 0;
    // A position past the end is accepted and allocates nothing until Write; only one before the
    // start is an error.
    const LONGLONG pos = base + lOff;
    if (pos < 0)
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_nPosition = static_cast<size_t>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    m_data.resize(static_cast<size_t>(dwNewLen));
    // Shrinking pulls the position back to the new end, so position 8 becomes 5 when the length is
    // set to 5.
    m_nPosition = std::min(m_nPosition, m_data.size());
}

void CMemFile::Close()
{
    // Closing throws the contents away, so they must be read out beforehand.
    m_data.clear();
    m_nPosition = 0;
}
