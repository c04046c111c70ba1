#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/CTime.h"

#include <cstddef>
#include <vector>

// Lists the entries of one folder that match a pattern ('*' and '?', ignoring case as the
// system does; "*.*" matches every name). Use as in the framework:
//     BOOL more = finder.FindFile(L"folder/*.pkf");
//     while (more) { more = finder.FindNextFile(); ... finder.GetFilePath() ... }
class CFileFind : public CObject
{
    DECLARE_DYNAMIC(CFileFind)

public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // Collects the matches; FALSE when there are none. A null pattern means "*.*" here.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next match; answers FALSE when the match it moved to is the last one.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    // The folder searched, with a trailing '/' (empty for the current folder).
    CString GetRoot() const { return m_strRoot; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(CTime& refTime) const;

    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL IsHidden() const;
    // True when the entry has any of the FILE_ATTRIBUTE_* bits.
    BOOL MatchesMask(DWORD dwMask) const;

private:
    struct Entry
    {
        CString name;
        ULONGLONG length = 0;
        __time64_t lastWrite = 0;
        DWORD attributes = 0;
    };

    const Entry* Current() const;

    CString m_strRoot;
    std::vector<Entry> m_entries;
    std::ptrdiff_t m_nCurrent = -1;
};
