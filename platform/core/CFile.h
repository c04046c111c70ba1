#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/CTime.h"

#include <memory>
#include <vector>

class AtomicFileWriter;
class CFileException;

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

// What GetStatus reports of a file: times in whole seconds, size, CFile::Attribute bits, full path.
struct CFileStatus
{
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    TCHAR m_szFullName[_MAX_PATH] = {};
};

// A binary file with the framework's open flags. Share modes become advisory locks (flock):
// shareExclusive (and shareCompat, which the framework treats the same) and shareDenyRead take an
// exclusive lock, shareDenyWrite a shared one, shareDenyNone none; an open that meets a
// conflicting lock fails with CFileException::sharingViolation.
// With modeAtomic the data goes to a temporary file beside the target: Close commits it over the
// target, while Abort, a failure or destruction without Close keep the old file as it was.
class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)

public:
    enum OpenFlags
    {
        modeRead = 0x00000,
        modeWrite = 0x00001,
        modeReadWrite = 0x00002,
        shareCompat = 0x00000,
        shareExclusive = 0x00010,
        shareDenyWrite = 0x00020,
        shareDenyRead = 0x00030,
        shareDenyNone = 0x00040,
        modeNoInherit = 0x00080,
        typeUnicode = 0x00400, // text files: UTF-16LE
        modeCreate = 0x01000,
        modeNoTruncate = 0x02000,
        typeText = 0x04000,
        typeBinary = 0x08000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
        typeUtf8 = 0x100000,       // text files: UTF-8, with a byte-order mark when written from empty
        modeAtomic = 0x200000,     // write to a temporary, replace the target on Close
        typeDetectMark = 0x400000, // text files: a byte-order mark read at the start picks the encoding
        typeAnyLineEnd = 0x800000  // text files: a lone CR ends a line too
    };

    enum Attribute
    {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };

    enum SeekPosition
    {
        begin = 0x0,
        current = 0x1,
        end = 0x2
    };

    static constexpr int hFileNull = -1;

    CFile();
    // Takes over an open descriptor; it is closed with the object.
    explicit CFile(int hFile);
    // Opens or throws CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Reads up to nCount bytes; fewer only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    // Writes everything through to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; an atomic write is discarded.
    virtual void Abort();

    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual void SetFilePath(LPCTSTR lpszNewName);

    bool IsOpen() const { return m_hFile != hFileNull; }

    BOOL GetStatus(CFileStatus& rStatus) const;
    // FALSE when the entry cannot be looked up; a path ending in a separator is never found.
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

    // Rename refuses to replace an existing file.
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);

    int m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowErrno(int nErrno) const;
    // Releases the descriptor and any lock; no error is reported.
    void CloseQuietly();

    CString m_strFileName;
    bool m_bCloseOnDelete = false;
    std::unique_ptr<AtomicFileWriter> m_pAtomic;
    int m_hTargetLock = hFileNull; // lock held on the target of an atomic write
};

// A file in memory, for archives over clipboard blocks and the like.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)

public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Starts with a copy of the bytes, positioned at their start.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
};
