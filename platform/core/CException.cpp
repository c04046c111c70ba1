/*
 * Builds, words and throws the framework's exceptions. A throw helper stores a cause, a file name
 * and, for file errors, a system error number; the message is composed only when someone asks for
 * it. The virtual GetErrorMessage is the single source of text: the buffer version, ReportError
 * and what() all go through it, so a derived class changes all three by overriding that one
 * method.
 */
#include "platform/core/CException.h"

#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

namespace
{
// Stands in for a missing name, so that messages stay complete sentences when the thrower gave no
// file.
CString NameOrUnknown(const CString& fileName)
{
    return fileName.IsEmpty() ? CString(L"an unnamed file") : fileName;
}
} // namespace

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Cleared before the buffer check, so the caller gets a defined help context even when the
    // answer is FALSE.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    const CString text = GetErrorMessage();
    // One place is kept for the terminator: with nMaxError 10, at most 9 characters are copied.
    // The check above keeps the subtraction from wrapping at zero.
    const size_t n = std::min<size_t>(static_cast<size_t>(text.GetLength()), nMaxError - 1);
    std::wmemcpy(lpszError, text.GetString(), n);
    lpszError[n] = L'\0';
    return TRUE;
}

CString CException::GetErrorMessage() const
{
    return CString(L"An unknown error has occurred.");
}

int CException::ReportError(UINT nType, UINT nMessageID) const
{
    const CString text = GetErrorMessage();
    // The message number is only a fallback; a class that supplies its own text never shows it.
    if (text.IsEmpty() && nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox(text, nType);
}

const char* CException::what() const noexcept
{
    // what() must not throw, yet building and converting the text can, for instance when memory
    // runs out. The text is kept in m_what because the caller receives a bare pointer, which holds
    // good only until the next what() call or the end of this object.
    try
    {
        m_what = ToUtf8(GetErrorMessage());
    }
    catch (...)
    {
        return "CException";
    }
    return m_what.c_str();
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CString CArchiveException::GetErrorMessage() const
{
    const CString name = NameOrUnknown(m_strFileName);
    switch (m_cause)
    {
    case none:
        return L"No error occurred while reading or writing " + name + L".";
    case readOnly:
        return L"Tried to write to " + name + L" while it was open for reading.";
    case endOfFile:
        return L"Unexpected end of file while reading " + name + L".";
    case writeOnly:
        return L"Tried to read from " + name + L" while it was open for writing.";
    case badIndex:
        return L"The file " + name + L" has a bad format (bad object reference).";
    case badClass:
        return L"The file " + name + L" holds an object of an unexpected type.";
    case badSchema:
        return L"The file " + name + L" holds an object of an unsupported version.";
    // Also covers genericException, which has no text of its own.
    default:
        return L"An unexpected error occurred while reading or writing " + name + L".";
    }
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    // Several errno values share one cause, such as ENOSPC and EFBIG for diskFull, so the mapping
    // cannot be reversed. ThrowOsError therefore stores the original number beside the cause.
    switch (lOsError)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    // This is how a refused share mode in CFile::Open reaches the user, since a lock held by
    // someone else is reported as EWOULDBLOCK.
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CFileException::GetErrorMessage() const
{
    const CString name = NameOrUnknown(m_strFileName);
    switch (m_cause)
    {
    case none:
        return L"No error occurred with " + name + L".";
    case fileNotFound:
        return name + L" was not found.";
    case badPath:
        return name + L" contains an invalid path.";
    case tooManyOpenFiles:
        return name + L" could not be opened because there are too many open files.";
    case accessDenied:
        return L"Access to " + name + L" was denied.";
    case invalidFile:
        return L"An invalid file handle was associated with " + name + L".";
    case removeCurrentDir:
        return name + L" could not be removed because it is the current directory.";
    // OsErrorToException never yields this cause or endOfFile; they appear only when a thrower
    // names them directly.
    case directoryFull:
        return name + L" could not be created because the directory is full.";
    case badSeek:
        return L"Seek failed on " + name + L".";
    case hardIO:
        return L"A hardware I/O error was reported while accessing " + name + L".";
    case sharingViolation:
        return L"A sharing violation occurred while accessing " + name + L".";
    case lockViolation:
        return L"A locking violation occurred while accessing " + name + L".";
    case diskFull:
        return L"Disk full while accessing " + name + L".";
    case endOfFile:
        return L"An attempt was made to access " + name + L" past its end.";
    default:
        return L"An unexpected error occurred while accessing " + name + L".";
    }
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw CArchiveException(cause, lpszArchiveName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The cause is taken as given and not derived from lOsError, unlike in ThrowOsError.
    throw CFileException(cause, lOsError, lpszFileName);
}
