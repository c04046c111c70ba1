#include "platform/ui/CRecentFileList.h"

#include "platform/core/Registry.h"

#include <algorithm>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::max(0, nSize))
{
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString name(lpszPathName);
    if (name.IsEmpty() || m_nSize == 0)
        return;
    std::erase_if(m_names, [&name](const CString& other) { return other.CompareNoCase(name) == 0; });
    m_names.insert(m_names.begin(), name);
    if (static_cast<int>(m_names.size()) > m_nSize)
        m_names.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_names.erase(m_names.begin() + nIndex);
}

CString CRecentFileList::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_names[static_cast<size_t>(nIndex)] : CString();
}

void CRecentFileList::ReadList()
{
    m_names.clear();
    for (int i = 0; i < m_nSize; ++i)
    {
        const CString entry = FormatString(m_strEntryFormat, i + 1);
        const CString name = ::GetProfileString(m_strSection, entry, L"");
        if (!name.IsEmpty())
            m_names.push_back(name);
    }
}

void CRecentFileList::WriteList()
{
    for (int i = 0; i < m_nSize; ++i)
    {
        const CString entry = FormatString(m_strEntryFormat, i + 1);
        ::WriteProfileString(m_strSection, entry,
                             i < GetCount() ? m_names[static_cast<size_t>(i)].GetString() : nullptr);
    }
}
