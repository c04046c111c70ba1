/*
 * Turns the raw bytes of an import file into text and cuts the text into lines. Decoding tries the
 * surest evidence first: byte-order marks, then the pattern of zero bytes, then UTF-8 validity,
 * with Windows-1252 as the last resort.
 */
#include "import/ImportTextDecoding.h"

#include "platform/core/TextEncoding.h"

#include <string>

namespace
{
CString FromUtf16Bytes(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Stops before an odd last byte, which is dropped. The bytes 41 00 give 0x0041 in
    // little-endian order and 0x4100 in big-endian order.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return FromUtf16(units);
}

// Text of mostly ASCII characters in UTF-16 has a zero byte in every other place.
bool LooksLikeUtf16(std::string_view bytes, bool& bigEndian)
{
    // An even sample gives both kinds of place the same number of bytes.
    const size_t sample = std::min<size_t>(bytes.size() & ~size_t{1}, 4096);
    if (sample < 2)
        return false;
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < sample; ++i)
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? evenZeros : oddZeros);
    const size_t half = sample / 2;
    // In 100 bytes each kind has 50 places: 30 or more zeros in the odd places and at most 4 in
    // the even ones mean little-endian.
    if (oddZeros * 10 >= half * 6 && evenZeros * 10 < half)
    {
        bigEndian = false;
        return true;
    }
    if (evenZeros * 10 >= half * 6 && oddZeros * 10 < half)
    {
        bigEndian = true;
        return true;
    }
    return false;
}
} // namespace

CString DecodeImportText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return FromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return FromUtf16Bytes(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return FromUtf16Bytes(bytes.substr(2), true);
    bool bigEndian = false;
    // Must come before the UTF-8 test, because ASCII text in UTF-16 is well-formed UTF-8 too.
    if (LooksLikeUtf16(bytes, bigEndian))
        return FromUtf16Bytes(bytes, bigEndian);
    if (IsValidUtf8(bytes))
        return FromUtf8(bytes);
    return FromCp1252(bytes);
}

std::vector<CString> SplitTextLines(const CString& text)
{
    std::vector<CString> lines;
    const std::wstring_view s = std::wstring_view(text.str()).substr(0, text.str().find(L'\0'));
    size_t start = 0;
    while (start < s.size())
    {
        size_t end = s.find(L'\n', start);
        const size_t next = end == std::wstring_view::npos ? s.size() : end + 1;
        if (end == std::wstring_view::npos)
            end = s.size();
        // CR LF is one line end; a line that still holds carriage returns (lone CR line ends) is cut
        // at each, and its empty pieces are no lines.
        std::wstring_view line = s.substr(start, end - start);
        if (end < s.size() && line.ends_with(L'\r'))
            line.remove_suffix(1);
        if (line.find(L'\r') == std::wstring_view::npos)
            lines.emplace_back(line);
        else
            for (size_t from = 0; from <= line.size();)
            {
                // Taking the line's length when no CR is left lets the last piece end the loop;
                // "a\r\rb" gives "a" and "b".
                const size_t cr = std::min(line.find(L'\r', from), line.size());
                if (cr > from)
                    lines.emplace_back(line.substr(from, cr - from));
                from = cr + 1;
            }
        start = next;
    }
    return lines;
}
