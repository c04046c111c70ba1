#include "foundation/CDimension.h"

#include "foundation/NumberFormat.h"
#include "platform/core/NumberConversion.h"

#include <cerrno>
#include <cmath>
#include <string>

// Typed lengths: up to three tokens such as 5' 6 1/2in, 5-1/2, 12.5cm or 1.5m.

namespace
{
enum class Mark
{
    None,
    Feet,
    Inch,
    Centimetre,
    Millimetre,
    Metre
};

struct Token
{
    bool empty = true;
    bool failed = false;
    double value = 0.0;
    bool fraction = false;
    bool decimal = false;
    Mark mark = Mark::None;

    bool Negative() const { return value < 0.0; }
    bool HasFeet() const { return mark == Mark::Feet; }
    bool HasInch() const { return mark == Mark::Inch; }
    bool HasMetricMark() const
    {
        return mark == Mark::Centimetre || mark == Mark::Millimetre || mark == Mark::Metre;
    }
};

constexpr double InchesPerCentimetre = 0.393700787;
constexpr double InchesPerMillimetre = 0.0393700787;
constexpr double InchesPerMetre = 39.3700787;

bool ReadNumber(const wchar_t* from, const wchar_t*& end, double& value)
{
    errno = 0;
    wchar_t* stop = nullptr;
    value = wcstod_c(from, &stop);
    end = stop;
    return errno != ERANGE;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Feet are shown with digit grouping (1,000'). A whole number grouped that way in front of the
// feet mark loses its separators here, so it reads as the number shown instead of as a decimal
// comma. Every other comma keeps its meaning of a decimal point.
CString WithoutFeetGrouping(const CString& text)
{
    NUMBERFMTW format{};
    FillNumberFormat(format);
    const std::wstring separator = format.lpThousandSep ? format.lpThousandSep : L"";
    if (separator.empty() || separator.find_first_of(L"0123456789\"") != std::wstring::npos)
        return text;

    const std::wstring source = text.GetString();
    std::wstring result;
    size_t i = 0;
    while (i < source.size())
    {
        const bool startsNumber =
            IsDigit(source[i]) && source[i] != L'0' &&
            (i == 0 || (!IsDigit(source[i - 1]) && source[i - 1] != L'.' && source[i - 1] != L','));
        if (startsNumber)
        {
            size_t end = i;
            while (end < source.size() && end - i < 3 && IsDigit(source[end]))
                ++end;
            std::wstring digits = source.substr(i, end - i);
            int groups = 0;
            if (end == source.size() || !IsDigit(source[end]))
                while (source.compare(end, separator.size(), separator) == 0 &&
                       end + separator.size() + 3 <= source.size())
                {
                    const size_t group = end + separator.size();
                    if (!IsDigit(source[group]) || !IsDigit(source[group + 1]) ||
                        !IsDigit(source[group + 2]) ||
                        (group + 3 < source.size() && IsDigit(source[group + 3])))
                        break;
                    digits += source.substr(group, 3);
                    end = group + 3;
                    ++groups;
                }
            size_t mark = end;
            while (mark < source.size() && source[mark] == L' ')
                ++mark;
            if (groups > 0 && mark < source.size() && source[mark] == L'\'')
            {
                result += digits;
                i = end;
                continue;
            }
        }
        result += source[i];
        ++i;
    }
    return CString(result.c_str());
}

bool IsM(wchar_t c)
{
    return c == L'm' || c == L'M';
}

// Reads one token at pos; pos moves past it only when it was read without failure.
Token ReadToken(const wchar_t*& pos)
{
    Token token;
    const wchar_t* p = pos;
    while (*p == L' ')
        ++p;
    if (*p == L'\0')
    {
        pos = p;
        return token;
    }
    token.empty = false;
    token.failed = true;

    const wchar_t* start = p;
    const wchar_t* end = nullptr;
    double number = 0.0;
    if (!ReadNumber(start, end, number))
        return token;
    if (number == 0.0 && *start != L'0')
        return token;
    if (*end == L'/')
    {
        double denominator = 0.0;
        const wchar_t* denominatorEnd = nullptr;
        if (!ReadNumber(end + 1, denominatorEnd, denominator))
            return token;
        if (!(denominator > 0.0 && denominator > number))
            return token;
        number /= denominator;
        token.fraction = true;
        end = denominatorEnd;
    }

    int points = 0;
    for (const wchar_t* q = start; q < end; ++q)
        if (*q == L'.')
            ++points;
    if (points > 1 || (token.fraction && points > 0))
        return token;
    token.decimal = points == 1;

    p = end;
    while (*p == L' ')
        ++p;
    if (*p == L'\'')
    {
        token.mark = Mark::Feet;
        ++p;
    }
    else if (*p == L'"')
    {
        token.mark = Mark::Inch;
        ++p;
    }
    else if (p[0] == L'i' && p[1] == L'n')
    {
        token.mark = Mark::Inch;
        p += 2;
    }
    else if ((p[0] == L'c' || p[0] == L'C') && IsM(p[1]))
    {
        token.mark = Mark::Centimetre;
        p += 2;
    }
    else if (IsM(p[0]) && IsM(p[1]))
    {
        token.mark = Mark::Millimetre;
        p += 2;
    }
    else if (IsM(p[0]))
    {
        token.mark = Mark::Metre;
        ++p;
    }
    else
    {
        p = end; // no mark: what follows belongs to the next token
    }

    if (token.fraction && token.HasMetricMark())
    {
        token.mark = Mark::None;
        token.fraction = false;
        return token;
    }

    token.value = number;
    token.failed = false;
    pos = p;
    return token;
}

// The hyphen between a whole number and its fraction (5-1/2, 0-1/2in, 5'6-1/2in) is read as the
// fraction's sign; this decides whether it was one and makes that fraction positive.
// negate is set when the sign of the whole length sits on the inches (0'-6.50).
bool ApplyHyphenRule(Token& t1, Token& t2, Token& t3, int n, bool allowNegative, bool& negate)
{
    if (t1.HasFeet() && !t1.decimal && t2.decimal)
    {
        // The CAD form of a negative decimal length signs its inches too (-5'-6.50, and 0'-6.50
        // under a foot); it reads back as the length it shows.
        const bool signedInches = t1.Negative() ? t2.value <= 0.0 : t1.value == 0.0 && t2.Negative();
        if (allowNegative && n == 2 && !t2.HasFeet() && signedInches)
        {
            negate = !t1.Negative();
            t2.value = std::fabs(t2.value);
            return true;
        }
        return !(t1.Negative() || t2.Negative() || t2.HasFeet());
    }
    // Without decimals the same form shows whole inches (-7'-5, 0'-9).
    if (allowNegative && n == 2 && t1.HasFeet() && !t1.decimal && !t2.decimal && !t2.fraction &&
        !t2.HasFeet() && t2.Negative() && (t1.Negative() || t1.value == 0.0))
    {
        negate = !t1.Negative();
        t2.value = -t2.value;
        return true;
    }
    if (n == 2)
    {
        if (!t1.decimal && !t1.HasInch() && !t1.HasFeet() && (allowNegative || !t1.Negative()) &&
            t2.fraction && t2.Negative() && (t2.HasInch() || !t2.HasFeet()))
        {
            t2.value = -t2.value;
            return true;
        }
        return false;
    }
    if ((allowNegative || !t1.Negative()) && t1.HasFeet() && !t2.decimal && !t2.HasInch() && !t2.HasFeet() &&
        !t2.Negative() && t3.fraction && t3.Negative() && (t3.HasInch() || !t3.HasFeet()))
    {
        t3.value = -t3.value;
        return true;
    }
    return false;
}

bool TextIsValid(Token& t1, Token& t2, Token& t3, int n, bool allowNegative, int defaultUnit, bool& negate)
{
    // A token that could not be read spoils the whole text.
    if (t1.failed || t2.failed || t3.failed)
        return false;

    bool hyphen = false;
    if (!t1.HasMetricMark() && !t2.HasMetricMark() && !t3.HasMetricMark() && n >= 2)
        hyphen = ApplyHyphenRule(t1, t2, t3, n, allowNegative, negate);

    if (t2.Negative() || t3.Negative())
        return false;
    if (t1.Negative() && !allowNegative)
        return false;
    if (t3.HasFeet())
        return false;
    if (t2.HasFeet() && (t1.HasInch() || t1.HasFeet() || !t2.fraction))
        return false;
    if ((t1.fraction && n > 1) || (t2.fraction && n > 2))
        return false;
    if (n == 3 && !hyphen && !(t1.HasFeet() && !t2.HasInch() && t3.fraction && t3.HasInch()))
        return false;
    if (n == 2 && !hyphen &&
        ((t1.HasFeet() && t2.HasFeet()) || t1.HasInch() || (!t1.HasFeet() && !t2.fraction)))
        return false;
    if (!hyphen && n > 1 && (t1.decimal || t2.decimal || t3.decimal))
        return false;
    if (n == 0)
        return false;
    if ((t1.HasMetricMark() && n > 1) || t2.HasMetricMark() || t3.HasMetricMark())
        return false;
    const bool anyFeetOrInch = t1.HasFeet() || t1.HasInch() || t2.HasFeet() || t2.HasInch() || t3.HasInch();
    if (n > 1 && !anyFeetOrInch &&
        (defaultUnit == CDimension::InputCentimetres || defaultUnit == CDimension::InputMillimetres))
        return false;
    return true;
}

double LengthInInches(const Token& t1, const Token& t2, const Token& t3, int n, int defaultUnit, bool negate)
{
    const double a = t1.value;
    const double b = t2.value;
    const double c = t3.value;
    const bool unmarkedSingle = n == 1 && t1.mark == Mark::None;
    if (t1.mark == Mark::Centimetre || (unmarkedSingle && defaultUnit == CDimension::InputCentimetres))
        return a * InchesPerCentimetre;
    if (t1.mark == Mark::Millimetre || (unmarkedSingle && defaultUnit == CDimension::InputMillimetres))
        return a * InchesPerMillimetre;
    if (t1.mark == Mark::Metre)
        return a * InchesPerMetre;
    double x = 0.0;
    if (t1.HasFeet())
    {
        x = std::fabs(a) * 12.0 + b + c;
    }
    else
    {
        x = std::fabs(a) + b;
        if (t2.HasFeet())
            x *= 12.0;
    }
    return a < 0.0 || negate ? -x : x;
}
} // namespace

CDimension CDimension::ParseInUnit(const CString& text, bool allowZero, bool allowNegative, int defaultUnit)
{
    // A length whose whole number is 0 is shown with its sign in front of that 0 (-0-1/2 for
    // minus half an inch in the CAD form, -0 for one that rounds to nothing); with negatives
    // allowed the sign is the whole length's.
    const wchar_t* start = text.GetString();
    while (*start == L' ')
        ++start;
    if (allowNegative && start[0] == L'-' && start[1] == L'0' && !IsDigit(start[2]) && start[2] != L'.' &&
        start[2] != L'/')
    {
        const CDimension magnitude = ParseInUnit(CString(start + 1), allowZero, false, defaultUnit);
        if (!magnitude.IsValid())
            return Invalid();
        // A magnitude of one unit can round to nothing once negated.
        const CDimension d = FromInches(-magnitude.GetInches());
        return !allowZero && d.m_value == 0 ? Invalid() : d;
    }

    CString work = text.IsEmpty() ? CString(L"0") : WithoutFeetGrouping(text);
    if (work.Replace(L',', L'.') > 1)
        return Invalid();

    const wchar_t* pos = work.GetString();
    Token t1 = ReadToken(pos);
    Token t2 = ReadToken(pos);
    Token t3 = ReadToken(pos);
    const int n = (t1.empty ? 0 : 1) + (t2.empty ? 0 : 1) + (t3.empty ? 0 : 1);
    // Anything left over after three tokens is text that could not be read.
    while (*pos == L' ')
        ++pos;
    if (*pos != L'\0')
        return Invalid();

    bool negate = false;
    if (!TextIsValid(t1, t2, t3, n, allowNegative, defaultUnit, negate))
        return Invalid();

    const double x = LengthInInches(t1, t2, t3, n, defaultUnit, negate);
    if (!(x >= -MaxInches && x <= MaxInches))
        return Invalid();
    CDimension d = FromInches(x);
    if (!allowZero && d.m_value == 0)
        return Invalid();
    return d;
}

CDimension CDimension::Parse(const CString& text, bool allowZero, bool allowNegative)
{
    return ParseInUnit(text, allowZero, allowNegative, DefaultInputUnit());
}

CDimension CDimension::FromText(CString text, bool allowZero, bool allowNegative)
{
    return ParseInUnit(text, allowZero, allowNegative, DefaultInputUnit());
}
