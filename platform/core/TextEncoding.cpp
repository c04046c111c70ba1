/*
 * Converts between wide text, one code point per wchar_t, and UTF-8, UTF-16, Windows-1252 and
 * Latin-1. UTF-8 passes through AppendUtf8 and DecodeUtf8 one character at a time, and both
 * Windows-1252 directions share the table kCp1252High. What cannot be represented becomes U+FFFD
 * in the Unicode forms, while the 8-bit encoders write '?' and report the loss through lossless.
 * No state is kept between calls.
 */
#include "platform/core/TextEncoding.h"

#include <array>

namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and not characters, so they are refused
// along with values above 0x10FFFF.
bool IsScalar(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (!IsScalar(c))
        c = kReplacement;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // Four, six and six bits go into the three bytes: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at bytes[i]; advances i; returns U+FFFD for a malformed one.
char32_t DecodeUtf8(std::string_view bytes, size_t& i, bool& ok)
{
    // The index moves past the first byte before anything is checked, so the callers' loops
    // advance even on bad input. ok is only ever cleared here, so the caller must start it as
    // true.
    const auto b0 = static_cast<unsigned char>(bytes[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0)
    {
        extra = 1;
        c = b0 & 0x1F;
        // The smallest value that needs this length. C0 80 would decode to 0, which is below 0x80
        // and so is refused as overlong.
        minimum = 0x80;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        extra = 2;
        c = b0 & 0x0F;
        minimum = 0x800;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        extra = 3;
        c = b0 & 0x07;
        minimum = 0x10000;
    }
    else
    {
        ok = false;
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k)
    {
        // The byte that breaks the sequence is not consumed, so the next call decodes it afresh:
        // E2 41 gives U+FFFD and then 'A'.
        if (i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
        {
            ok = false;
            return kReplacement;
        }
        c = (c << 6) | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
    }
    // Well-shaped sequences can still hold a forbidden value: ED A0 80 decodes to the surrogate
    // 0xD800.
    if (c < minimum || !IsScalar(c))
    {
        ok = false;
        return kReplacement;
    }
    return c;
}
} // namespace

std::string ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
        AppendUtf8(out, static_cast<char32_t>(ch));
    return out;
}

std::string ToUtf8(const CString& text)
{
    return ToUtf8(std::wstring_view(text.str()));
}

CString FromUtf8(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    bool ok = true;
    for (size_t i = 0; i < bytes.size();)
        out += static_cast<wchar_t>(DecodeUtf8(bytes, i, ok));
    return CString(std::move(out));
}

bool IsValidUtf8(std::string_view bytes)
{
    bool ok = true;
    for (size_t i = 0; i < bytes.size() && ok;)
        DecodeUtf8(bytes, i, ok);
    return ok;
}

std::u16string ToUtf16(const CString& text)
{
    std::u16string out;
    out.reserve(text.str().size());
    for (wchar_t ch : text.str())
    {
        auto c = static_cast<char32_t>(ch);
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x10000)
            out += static_cast<char16_t>(c);
        else
        {
            // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves
            // 0xF600, which gives D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

CString FromUtf16(std::u16string_view units)
{
    std::wstring out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i)
    {
        const char16_t u = units[i];
        // A high surrogate is joined only with a low one right after it. The size is tested before
        // the next unit is read, so a high surrogate at the end falls through to U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            const char32_t c =
                0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            out += static_cast<wchar_t>(c);
            // The low half has been used, so it is stepped over in addition to the loop's own
            // increment.
            ++i;
        }
        else if (u >= 0xD800 && u <= 0xDFFF)
            out += static_cast<wchar_t>(kReplacement);
        else
            out += static_cast<wchar_t>(u);
    }
    return CString(std::move(out));
}

std::string ToCp1252(const CString& text, bool* lossless)
{
    std::string out;
    out.reserve(text.str().size());
    bool all = true;
    for (wchar_t ch : text.str())
    {
        const auto c = static_cast<char32_t>(ch);
        // These code points have the same value as their byte; the others must be looked up in the
        // table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        {
            out += static_cast<char>(c);
            continue;
        }
        int found = -1;
        // The position in the table gives the byte: U+2122 stands at index 25, so it becomes 0x80
        // + 25 = 0x99.
        for (size_t k = 0; k < kCp1252High.size(); ++k)
            if (kCp1252High[k] != 0 && kCp1252High[k] == c)
                found = static_cast<int>(k);
        if (found >= 0)
            out += static_cast<char>(0x80 + found);
        else
        {
            out += '?';
            all = false;
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

CString FromCp1252(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (char b : bytes)
    {
        // Where char is signed, a byte such as 0xE9 would be negative and miss its range without
        // this cast.
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
        {
            const char16_t mapped = kCp1252High[u - 0x80];
            // The undefined bytes pass through as the C1 controls Windows gives them.
            out += static_cast<wchar_t>(mapped ? mapped : u);
        }
        else
            out += static_cast<wchar_t>(u);
    }
    return CString(std::move(out));
}

std::string ToLatin1(const CString& text, bool* lossless)
{
    std::string out;
    out.reserve(text.str().size());
    bool all = true;
    for (wchar_t ch : text.str())
    {
        // The unsigned comparison also sends a negative wchar_t to the '?' branch.
        if (static_cast<char32_t>(ch) <= 0xFF)
            out += static_cast<char>(ch);
        else
        {
            out += '?';
            all = false;
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

CString FromLatin1(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += static_cast<wchar_t>(static_cast<unsigned char>(b));
    return CString(std::move(out));
}
