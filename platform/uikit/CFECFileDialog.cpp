/*
 * Starts the file dialog in the folder part of a given name and brings filters into the '|' form.
 */
#include "platform/uikit/CFECFileDialog.h"

#include "platform/core/FileSystem.h"

CFECFileDialog::CFECFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                               LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    const CString name(lpszFileName ? lpszFileName : L"");
    int cut = name.GetLength();
    // Walks back to just after the last separator: "a/b.txt" gives "a/". A bare name leaves the
    // folder unset.
    while (cut > 0 && !IsPathSeparator(name[cut - 1]))
        --cut;
    if (cut > 0)
        m_ofn.lpstrInitialDir = name.Left(cut);
}

CString CFECFileDialog::FilterText(const CString& filter)
{
    std::wstring text = filter.str();
    if (text.find(L'\0') == std::wstring::npos)
        return filter;
    // Trailing zeros go first, so "Images\0*.png\0" becomes "Images|*.png||" without an extra bar.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    if (text.empty())
        return CString();
    for (wchar_t& ch : text)
        if (ch == L'\0')
            ch = L'|';
    return CString(text + L"||");
}
