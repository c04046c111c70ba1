/*
 * Searches one folder and then steps through the result. FindFile reads the whole directory, keeps
 * the entries that match with their stat data, and sorts them, so the later calls answer from that
 * snapshot without touching the disk. The cursor starts before the first entry, so FindNextFile
 * must run once before the getters have an entry to describe.
 */
#include "platform/core/CFileFind.h"

#include "platform/core/FileSystem.h"

#include <algorithm>
#include <cwctype>
#include <dirent.h>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace
{
wchar_t Fold(wchar_t ch)
{
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
}

bool Matches(const wchar_t* pattern, const wchar_t* name)
{
    // Iterative wildcard match with one back-track point for the last '*'.
    const wchar_t* star = nullptr;
    const wchar_t* resume = nullptr;
    while (*name)
    {
        if (*pattern == L'*')
        {
            star = pattern++;
            resume = name;
        }
        else if (*pattern == L'?' || (*pattern && Fold(*pattern) == Fold(*name)))
        {
            ++pattern;
            ++name;
        }
        else if (star)
        {
            // Let the last '*' take one more character and retry just after it. With "*ab" on
            // "aab", 'b' fails at the second 'a', so resume moves to index 1 and "ab" matches from
            // there.
            pattern = star + 1;
            name = ++resume;
        }
        else
        {
            return false;
        }
    }
    // Leftover stars match nothing at all, but any other leftover needs a character: "ab*" accepts
    // "ab", "ab?" does not.
    while (*pattern == L'*')
        ++pattern;
    return *pattern == L'\0';
}

bool MatchesMaskOf(const CString& mask, const CString& name)
{
    // Matches alone would demand a dot for "*.*" and miss a name such as "makefile".
    if (mask == L"*.*" || Matches(mask, name))
        return true;
    // "name.*" also finds "name" without an extension, as the system does.
    const int n = mask.GetLength();
    return n >= 2 && mask.Right(2) == L".*" && Matches(mask.Left(n - 2), name);
}
} // namespace

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    const CString pattern = NormalizeSeparators(pstrName ? CString(pstrName) : CString(L"*.*"));
    const int slash = pattern.ReverseFind(L'/');
    m_strRoot = slash < 0 ? CString() : pattern.Left(slash + 1);
    const CString mask = pattern.Mid(slash + 1);
    if (mask.IsEmpty())
        return FALSE;

    const std::string folder = m_strRoot.IsEmpty() ? std::string(".") : ToNativePath(m_strRoot);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return FALSE;
    while (const dirent* item = ::readdir(dir))
    {
        Entry entry;
        entry.name = FromNativePath(item->d_name);
        if (!MatchesMaskOf(mask, entry.name))
            continue;
        struct stat st
        {
        };
        if (::stat((folder + "/" + item->d_name).c_str(), &st) != 0)
            continue; // a dangling link or an entry that just went away
        entry.length = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
        entry.lastWrite = st.st_mtim.tv_sec;
        if (S_ISDIR(st.st_mode))
            entry.attributes |= FILE_ATTRIBUTE_DIRECTORY;
        // Read-only means no write bit for owner, group or others: mode 0444 counts, 0644 does
        // not.
        if ((st.st_mode & 0222) == 0)
            entry.attributes |= FILE_ATTRIBUTE_READONLY;
        if (entry.name[0] == L'.' && entry.name != L"." && entry.name != L"..")
            entry.attributes |= FILE_ATTRIBUTE_HIDDEN;
        if (entry.attributes == 0)
            entry.attributes = FILE_ATTRIBUTE_NORMAL;
        m_entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // readdir promises no order, so sorting is what makes the sequence repeatable.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name.Compare(b.name) < 0; });
    return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    // The casts keep the comparison signed, since the cursor may be -1. With three entries the
    // calls return TRUE, TRUE, FALSE while the cursor goes to 0, 1, 2; a further call leaves it on
    // 2.
    if (m_nCurrent + 1 >= static_cast<std::ptrdiff_t>(m_entries.size()))
        return FALSE;
    ++m_nCurrent;
    return m_nCurrent + 1 < static_cast<std::ptrdiff_t>(m_entries.size()) ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_nCurrent = -1;
    m_strRoot.Empty();
}

const CFileFind::Entry* CFileFind::Current() const
{
    if (m_nCurrent < 0 || m_nCurrent >= static_cast<std::ptrdiff_t>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_nCurrent)];
}

CString CFileFind::GetFileName() const
{
    const Entry* entry = Current();
    return entry ? entry->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* entry = Current();
    return entry ? m_strRoot + entry->name : CString();
}

CString CFileFind::GetFileTitle() const
{
    return ::GetFileTitle(GetFileName());
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* entry = Current();
    return entry ? entry->length : 0;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    const Entry* entry = Current();
    if (!entry)
        return FALSE;
    refTime = CTime(entry->lastWrite);
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    const Entry* entry = Current();
    return entry && (entry->attributes & dwMask) != 0 ? TRUE : FALSE;
}

BOOL CFileFind::IsDirectory() const
{
    return MatchesMask(FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CFileFind::IsReadOnly() const
{
    return MatchesMask(FILE_ATTRIBUTE_READONLY);
}

BOOL CFileFind::IsHidden() const
{
    return MatchesMask(FILE_ATTRIBUTE_HIDDEN);
}

// The dot entries are listed like other matches and count as directories, so a recursive walk must
// skip them or it never ends.
BOOL CFileFind::IsDots() const
{
    const Entry* entry = Current();
    return entry && (entry->name == L"." || entry->name == L"..") ? TRUE : FALSE;
}
