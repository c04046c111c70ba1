#pragma once

#include "platform/core/CString.h"

#include <vector>

// The most-recently-used file list: newest first, no name twice (names compared without case),
// at most the size given; kept in the program's profile section under the entry format.
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    CString GetAt(int nIndex) const;
    CString operator[](int nIndex) const { return GetAt(nIndex); }
    void ReadList();
    void WriteList();

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_names;
};
