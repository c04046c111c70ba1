#pragma once

#include "platform/core/CString.h"

#include <vector>

class CCmdUI;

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
    // Puts the entries into the menu in place of the item being updated, each as its number and
    // its name (a long path shortened in the middle), with ids counting up from the item's; with
    // no entries the item keeps its own text, disabled.
    void UpdateMenu(CCmdUI* pCmdUI);
    CString GetDisplayName(int nIndex) const;

private:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    std::vector<CString> m_names;
    CString m_strOriginal; // the menu item's text, shown while the list is empty
};
