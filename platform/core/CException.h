#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <exception>
#include <string>

// The framework's exceptions are thrown by value here and caught by reference:
//     try { ... } catch (CArchiveException& e) { ... }
// Delete() stays so handlers written in the framework's style still read naturally; it does nothing.
class CException : public CObject, public std::exception
{
    DECLARE_DYNAMIC(CException)

public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override = default;

    // Copies the message into the caller's buffer (truncated to nMaxError - 1 characters).
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // The whole message as a string.
    virtual CString GetErrorMessage() const;

    // Shows the message through the program's prompt provider (nType takes the MB_* flags,
    // 0 being MB_OK); nMessageID is the text shown when the exception has none.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;

    void Delete() {}

    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)

public:
    enum
    {
        none = 0,
        genericException = 1,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    CString GetErrorMessage() const override;
    using CException::GetErrorMessage;

    int m_cause = none;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    enum
    {
        none = 0,
        genericException = 1,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14
    };

    // lOsError is the errno behind the failure, -1 when there is none.
    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

    // The cause that best describes an errno value.
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno) { return OsErrorToException(nErrno); }
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    CString GetErrorMessage() const override;
    using CException::GetErrorMessage;

    int m_cause = none;
    LONG m_lOsError = -1;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
