/*
 * Puts grid rows on the system clipboard as plain text and, when a private format is given, also
 * as raw characters that GetPrivate turns back into a string.
 */
#include "grids/ui/QtGridClipboard.h"

#include "platform/ui/CClipboard.h"

bool QtGridClipboard::Put(const CString& text, unsigned privateFormat, const CString& privateText)
{
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.SetText(text);
    // The length leaves out the terminating null, so the reader takes the character count from the
    // data size.
    if (privateFormat != 0)
        clipboard.SetData(privateFormat, privateText.GetString(),
                          static_cast<size_t>(privateText.GetLength()) * sizeof(wchar_t));
    return clipboard.Close() != FALSE;
}

bool QtGridClipboard::GetPrivate(unsigned privateFormat, CString& privateText)
{
    if (privateFormat == 0 || !CClipboard::IsFormatAvailable(privateFormat))
        return false;
    std::vector<BYTE> data;
    // A size that is no whole number of characters is refused, and privateText stays unchanged.
    if (!CClipboard::GetData(privateFormat, data) || data.size() % sizeof(wchar_t) != 0)
        return false;
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::copy(data.begin(), data.end(), reinterpret_cast<BYTE*>(text.data()));
    privateText = CString(text);
    return true;
}

bool QtGridClipboard::GetText(CString& text)
{
    return CClipboard::GetText(text) != FALSE;
}
