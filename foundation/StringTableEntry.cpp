/*
 * Helpers that unescape and split string-table entries and read values from private-profile files.
 */
#include "foundation/StringTableEntry.h"

#include "platform/core/PrivateProfile.h"

CString UnescapeEntryText(const CString& text)
{
    CString result = text;
    result.Replace(_T("\\n"), _T("\n"));
    result.Replace(_T("\\t"), _T("\t"));
    return result;
}

std::vector<CString> SplitEntryTokens(const CString& text)
{
    std::vector<CString> tokens;
    const int length = text.GetLength();
    int start = 0;
    while (start < length)
    {
        while (start < length && text[start] == _T('_'))
            ++start;
        // Reached when the text ends in separators: "A_B_" gives "A" and "B" with no empty token
        // after them.
        if (start >= length)
            break;
        int end = start;
        while (end < length && text[end] != _T('_'))
            ++end;
        tokens.push_back(text.Mid(start, end - start));
        start = end;
    }
    return tokens;
}

CString ReadProfileText(const CString& file, const CString& section, const CString& key,
                        const CString& defaultText, DWORD bufferSize)
{
    // The extra element keeps the buffer non-empty and zero-terminated even for a size of 0.
    std::vector<wchar_t> buffer(bufferSize + 1, L'\0');
    const DWORD copied = GetPrivateProfileStringW(section, key, defaultText, buffer.data(), bufferSize, file);
    // The returned count excludes the terminator, so it is the text's length.
    return CString(buffer.data(), static_cast<int>(copied));
}
