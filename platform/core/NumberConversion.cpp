/*
 * Converts wide text to integers and doubles, and doubles to fixed-point text, by C-locale rules
 * whatever locale the process runs in. The plain integer readers share ReadInteger, which runs its
 * own digit loop and clamps to the bounds it is given. On the floating-point path ScanDecimal
 * first copies the characters that form a decimal number, and strtod_l sees just those, so the
 * scanner and not the C library decides what counts as a number. wcstol_c leaves the parsing to
 * wcstol_l and narrows the result afterwards.
 */
#include "platform/core/NumberConversion.h"

#include "platform/core/CLocale.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r';
}

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (IsBlank(*p))
        ++p;
    return p;
}

// Reads an optionally signed decimal integer; saturates at [minValue, maxValue].
long long ReadInteger(const wchar_t* text, long long minValue, long long maxValue, bool& overflow)
{
    overflow = false;
    if (!text)
        return 0;
    const wchar_t* p = SkipBlanks(text);
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    // Accumulate as a negative number so the most negative value fits.
    long long value = 0;
    const long long limit = negative ? minValue : -maxValue;
    for (; IsDigit(*p); ++p)
    {
        const int digit = *p - L'0';
        // Testing before the multiplication keeps the arithmetic itself from overflowing. With
        // INT_MAX the limit is -2147483647: after 214748364, a digit 7 gives the bound -214748364
        // and is taken, while a digit 8 gives -214748363, which the value lies below, so it
        // saturates.
        if (value < (limit + digit) / 10)
        {
            overflow = true;
            value = limit;
            continue;
        }
        value = value * 10 - digit;
    }
    return negative ? value : -value;
}

// The characters of a decimal floating-point number at p (after blanks), as ASCII;
// empty when there is none. *consumed is how many wide characters it spans.
std::string ScanDecimal(const wchar_t* p, size_t& consumed)
{
    std::string text;
    size_t i = 0;
    if (p[i] == L'+' || p[i] == L'-')
        text += static_cast<char>(p[i++]);
    size_t mantissaDigits = 0;
    while (IsDigit(p[i]))
    {
        text += static_cast<char>(p[i++]);
        ++mantissaDigits;
    }
    if (p[i] == L'.')
    {
        text += '.';
        ++i;
        while (IsDigit(p[i]))
        {
            text += static_cast<char>(p[i++]);
            ++mantissaDigits;
        }
    }
    // A lone sign or point is no number, but digits on one side of the point are enough, as in
    // "5." or ".5".
    if (mantissaDigits == 0)
    {
        consumed = 0;
        return {};
    }
    if (p[i] == L'e' || p[i] == L'E')
    {
        size_t j = i + 1;
        if (p[j] == L'+' || p[j] == L'-')
            ++j;
        // The exponent counts when at least one digit follows, so "2em" reads as 2 with one
        // character consumed.
        if (IsDigit(p[j]))
        {
            text += 'e';
            for (size_t k = i + 1; k < j; ++k)
                text += static_cast<char>(p[k]);
            while (IsDigit(p[j]))
                text += static_cast<char>(p[j++]);
            i = j;
        }
    }
    consumed = i;
    return text;
}

} // namespace

int _wtoi(const wchar_t* text)
{
    bool overflow = false;
    return static_cast<int>(ReadInteger(text, INT_MIN, INT_MAX, overflow));
}

long _wtol(const wchar_t* text)
{
    bool overflow = false;
    return static_cast<long>(ReadInteger(text, INT_MIN, INT_MAX, overflow));
}

long long _wtoi64(const wchar_t* text)
{
    bool overflow = false;
    return ReadInteger(text, LLONG_MIN, LLONG_MAX, overflow);
}

double wcstod_c(const wchar_t* text, wchar_t** end)
{
    if (!text)
    {
        if (end)
            *end = nullptr;
        return 0.0;
    }
    const wchar_t* start = SkipBlanks(text);
    size_t consumed = 0;
    const std::string number = ScanDecimal(start, consumed);
    if (number.empty())
    {
        if (end)
            *end = const_cast<wchar_t*>(text);
        return 0.0;
    }
    if (end)
        *end = const_cast<wchar_t*>(start + consumed);
    // Cleared so that an ERANGE seen afterwards comes from this conversion and not from an earlier
    // call.
    errno = 0;
    const double value = strtod_l(number.c_str(), nullptr, CLocaleHandle());
    return value;
}

double _wtof(const wchar_t* text)
{
    // wcstod_c clears errno; this reader puts the old value back for its caller.
    const int savedErrno = errno;
    const double value = wcstod_c(text, nullptr);
    errno = savedErrno;
    return value;
}

long wcstol_c(const wchar_t* text, wchar_t** end, int base)
{
    if (!text)
    {
        if (end)
            *end = nullptr;
        return 0;
    }
    errno = 0;
    const long value = wcstol_l(text, end, base, CLocaleHandle());
    // The framework's long is 32 bits wide.
    if (value > INT_MAX || value < INT_MIN)
    {
        // A 64-bit long holds 3000000000 without a range error from wcstol_l, so the error is set
        // here and the result becomes 2147483647.
        errno = ERANGE;
        return value > 0 ? INT_MAX : INT_MIN;
    }
    return value;
}

std::wstring FormatFixed(double value, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 100)
        decimals = 100;
    // The largest double has 309 digits before the point; with a sign, the point and 100 decimals
    // that makes 411 characters.
    char buffer[512];
    const CLocaleScope scope;
    int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text;
    if (n >= 0 && static_cast<size_t>(n) < sizeof buffer)
    {
        text.assign(buffer, static_cast<size_t>(n));
    }
    else if (n >= 0)
    {
        text.resize(static_cast<size_t>(n) + 1);
        std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
        text.resize(static_cast<size_t>(n));
    }
    // The formatted text is plain ASCII, so widening it character by character is exact.
    return std::wstring(text.begin(), text.end());
}
