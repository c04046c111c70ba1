/*
 * Keeps recently used file names, newest first, and carries them between the stored profile and a
 * menu. ReadList and WriteList exchange m_names with numbered entries of one section, Add puts a
 * name in front, and UpdateMenu replaces a placeholder menu item with one item per name. m_nSize
 * bounds the list, the stored entries and the command ids, which run on from the placeholder's id.
 */
#include "platform/ui/CRecentFileList.h"

#include "platform/core/Registry.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"

#include <algorithm>
#include <string>

namespace
{

// The longest name shown before a path is shortened in the middle.
constexpr size_t MaxDisplayLength = 30;
// Entries past this number show without a mnemonic; the tenth takes its "0".
constexpr int LastSingleDigitEntry = 9;
constexpr int TenthEntry = 10;

// The root, "..." and as many of the last folders as fit, always ending in the file name.
std::wstring AbbreviatePath(const std::wstring& path)
{
    if (path.size() <= MaxDisplayLength)
        return path;
    const wchar_t* const separators = L"/\\";
    // With no separator, or just one, there are no folders to drop, so the path is returned whole
    // even when it is over the limit.
    const size_t nameStart = path.find_last_of(separators);
    const size_t rootEnd = path.find_first_of(separators);
    if (nameStart == std::wstring::npos || nameStart == rootEnd)
        return path;
    const std::wstring root = path.substr(0, rootEnd + 1);
    const std::wstring ellipsis = L"...";
    const auto fits = [&](size_t from) {
        return root.size() + ellipsis.size() + path.size() - from <= MaxDisplayLength;
    };
    // A file name too long to fit beside the root and dots is returned alone, at full length.
    if (!fits(nameStart))
        return path.substr(nameStart + 1);
    // Moves the cut back one folder at a time. For C:\Users\Public\Documents\Music\song.txt (40
    // characters) it goes from 31 to 25; the separator at 15 would give 3 + 3 + 25 = 31
    // characters, over 30, so the result is C:\...\Music\song.txt.
    size_t cut = nameStart;
    while (cut > rootEnd + 1)
    {
        const size_t previous = path.find_last_of(separators, cut - 1);
        if (previous == std::wstring::npos || previous <= rootEnd || !fits(previous))
            break;
        cut = previous;
    }
    return root + ellipsis + path.substr(cut);
}

std::wstring EntryNumber(int number)
{
    if (number <= LastSingleDigitEntry)
        return L"&" + std::to_wstring(number) + L" ";
    if (number == TenthEntry)
        return L"1&0 ";
    return std::to_wstring(number) + L" ";
}

} // namespace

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
    // Names differing only in case count as one file. The old entry goes first, so the file moves
    // to the front instead of appearing twice.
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
        // Stored entries count from 1 and empty ones are skipped, so gaps close up: entries 1 and
        // 3 become indexes 0 and 1.
        const CString entry = FormatString(m_strEntryFormat, i + 1);
        const CString name = ::GetProfileString(m_strSection, entry, L"");
        if (!name.IsEmpty())
            m_names.push_back(name);
    }
}

void CRecentFileList::WriteList()
{
    // Slots past the last name are written with null rather than passed over; otherwise names
    // stored from a longer list would be left for ReadList to pick up.
    for (int i = 0; i < m_nSize; ++i)
    {
        const CString entry = FormatString(m_strEntryFormat, i + 1);
        ::WriteProfileString(m_strSection, entry,
                             i < GetCount() ? m_names[static_cast<size_t>(i)].GetString() : nullptr);
    }
}

CString CRecentFileList::GetDisplayName(int nIndex) const
{
    return CString(AbbreviatePath(GetAt(nIndex).GetString()).c_str());
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* menu = pCmdUI->m_pMenu;
    // The placeholder's text is saved before its item is deleted further down, so that it can be
    // shown again once the list is empty.
    if (m_strOriginal.IsEmpty() && menu)
        menu->GetMenuString(pCmdUI->m_nIndex, m_strOriginal, MF_BYPOSITION);
    if (m_names.empty())
    {
        // Entries shown before the last one went stay no longer.
        if (menu)
            for (int i = 1; i < m_nSize; ++i)
                menu->DeleteMenu(pCmdUI->m_nID + static_cast<UINT>(i), MF_BYCOMMAND);
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        if (menu)
            pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
        return;
    }
    if (!menu)
        return;
    const UINT firstId = pCmdUI->m_nID;
    for (int i = 0; i < m_nSize; ++i)
        menu->DeleteMenu(firstId + static_cast<UINT>(i), MF_BYCOMMAND);
    for (int i = 0; i < GetCount(); ++i)
    {
        // The name is shortened before "&" is doubled, so the added characters do not count toward
        // the limit. The search resumes at + 2, past the new pair; from at + 1 it would find the
        // pair's second "&" again without end.
        std::wstring name = GetDisplayName(i).GetString();
        // A "&" in a name is shown, not taken as a mnemonic.
        for (size_t at = name.find(L'&'); at != std::wstring::npos; at = name.find(L'&', at + 2))
            name.insert(at, 1, L'&');
        const std::wstring text = EntryNumber(i + 1 + static_cast<int>(m_nStart)) + name;
        // Three names starting at index 5 go to 5, 6 and 7 and leave m_nIndex at 8; the step back
        // below puts it on 7, and m_nID becomes firstId + 2.
        menu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, firstId + static_cast<UINT>(i),
                         text.c_str());
    }
    // The caller goes on after the last entry; all of them are enabled.
    --pCmdUI->m_nIndex;
    pCmdUI->m_nID = firstId + static_cast<UINT>(GetCount() - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}
