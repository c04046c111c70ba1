/*
 * Does arithmetic, text conversion and archiving for money amounts held as an integer that travels
 * with a status. In the binary operators the operands' statuses decide first, and only two valid
 * operands reach the overflow-checked integer arithmetic. Parsing runs in two stages: a scan
 * collects integer digits, fraction digits and separator positions, then grouping, rounding and
 * range are checked on what was collected. Formatting writes the locale's number decimal
 * separator, not the monetary one; the parser takes either, unless the number one is also the
 * monetary thousands separator.
 */
#include "platform/core/COleCurrency.h"

#include "platform/core/CArchive.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{

// Stands for four decimal places. The padding to 4 digits in Format and ParseCurrency depends on
// it and has to change with it.
constexpr long long kScale = 10000;

// Callers pass 0 as the value of a failed result. Equality compares amounts as well as statuses,
// so two failed results of the same status compare equal.
COleCurrency Make(long long value, COleCurrency::CurrencyStatus status = COleCurrency::valid)
{
    COleCurrency c;
    c.m_cur.int64 = value;
    c.m_status = status;
    return c;
}

// The status of a result from two operands: null wins over invalid.
bool Propagate(const COleCurrency& a, const COleCurrency& b, COleCurrency& result)
{
    if (a.GetStatus() == COleCurrency::null || b.GetStatus() == COleCurrency::null)
    {
        result = Make(0, COleCurrency::null);
        return true;
    }
    if (a.GetStatus() == COleCurrency::invalid || b.GetStatus() == COleCurrency::invalid)
    {
        result = Make(0, COleCurrency::invalid);
        return true;
    }
    return false;
}

// Besides space and tab these are the no-break space, the narrow no-break space and the thin
// space, which locales use to group digits.
bool IsBlank(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == 0x00A0 || ch == 0x202F || ch == 0x2009;
}

// Accepts ASCII digits alone, so subtracting L'0' from an accepted character gives 0 to 9.
bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// An empty prefix never matches. Otherwise a locale string that is empty would match everywhere
// and the scan would advance by zero characters without end. pos must not lie beyond the end of
// text, or compare throws.
bool StartsWith(const std::wstring& text, size_t pos, const std::wstring& prefix)
{
    return !prefix.empty() && text.compare(pos, prefix.size(), prefix) == 0;
}

// Positions (counted from the right end of the integer digits) where the locale puts a
// thousands separator, for an integer part of the given length.
std::vector<size_t> GroupPositions(const CString& grouping, size_t length)
{
    // The grouping string lists group sizes from the right, split by semicolons, and a final 0
    // repeats the size before it. "3;0" with 7 digits gives positions 3 and 6; "3;2;0" with 8
    // digits gives 3, 5 and 7.
    std::vector<int> sizes;
    bool repeat = false;
    {
        int value = 0;
        bool any = false;
        for (wchar_t ch : grouping.str())
        {
            if (IsDigit(ch))
            {
                // The cap at 9 keeps a long run of digits from overflowing the int.
                value = std::min(value * 10 + (ch - L'0'), 9);
                any = true;
            }
            else if (ch == L';')
            {
                sizes.push_back(any ? value : 0);
                value = 0;
                any = false;
            }
        }
        if (any)
            sizes.push_back(value);
        if (!sizes.empty() && sizes.back() == 0)
        {
            sizes.pop_back();
            repeat = true;
        }
    }
    std::vector<size_t> positions;
    size_t at = 0;
    for (size_t i = 0;; ++i)
    {
        int size = 0;
        if (i < sizes.size())
            size = sizes[i];
        else if (repeat && !sizes.empty())
            size = sizes.back();
        // Sizes have run out or grouping stops here: "3" without a final 0 gives just position 3,
        // however long the number. Past this test the position grows on each pass, so the loop
        // ends.
        if (size <= 0)
            break;
        at += static_cast<size_t>(size);
        // A position equal to the length would put a separator before the first digit, so 6 digits
        // grouped by 3 have one separator, not two.
        if (at >= length)
            break;
        positions.push_back(at);
    }
    return positions;
}

struct Separators
{
    std::wstring decimal;
    std::wstring thousand;
    // Set when the monetary separator is a single blank. Any blank then works as a separator, so a
    // typed plain space matches a locale that uses a no-break space.
    bool thousandIsBlank = false;
    CString grouping;
    std::wstring symbol;
    std::wstring negative;
};

} // namespace

void COleCurrency::SetCurrency(long units, long fractionalUnits) noexcept
{
    long long scaled = 0;
    long long value = 0;
    // The fractional part is added with its own sign: (-1, -5000) is -1.5, but (-1, 5000) is -0.5.
    // It may also exceed 9999 and carry into the units.
    if (__builtin_mul_overflow(static_cast<long long>(units), kScale, &scaled) ||
        __builtin_add_overflow(scaled, static_cast<long long>(fractionalUnits), &value))
    {
        m_cur.int64 = 0;
        m_status = invalid;
        return;
    }
    m_cur.int64 = value;
    m_status = valid;
}

COleCurrency COleCurrency::operator+(const COleCurrency& other) const noexcept
{
    COleCurrency result;
    if (Propagate(*this, other, result))
        return result;
    long long sum = 0;
    // Signed overflow is undefined in C++, so it has to be detected by the builtin and not by
    // looking at the sum afterwards.
    if (__builtin_add_overflow(m_cur.int64, other.m_cur.int64, &sum))
        return Make(0, invalid);
    return Make(sum);
}

COleCurrency COleCurrency::operator-(const COleCurrency& other) const noexcept
{
    COleCurrency result;
    if (Propagate(*this, other, result))
        return result;
    long long difference = 0;
    if (__builtin_sub_overflow(m_cur.int64, other.m_cur.int64, &difference))
        return Make(0, invalid);
    return Make(difference);
}

COleCurrency COleCurrency::operator-() const noexcept
{
    if (m_status != valid)
        return Make(0, m_status);
    // The smallest 64-bit value has no positive counterpart.
    if (m_cur.int64 == LLONG_MIN)
        return Make(0, invalid);
    return Make(-m_cur.int64);
}

COleCurrency COleCurrency::operator*(long factor) const noexcept
{
    if (m_status != valid)
        return Make(0, m_status);
    long long product = 0;
    // The factor is a plain integer, so the scale stays the same: 1.25 times 3 is 12500 * 3 =
    // 37500, or 3.75.
    if (__builtin_mul_overflow(m_cur.int64, static_cast<long long>(factor), &product))
        return Make(0, invalid);
    return Make(product);
}

COleCurrency COleCurrency::operator/(long divisor) const noexcept
{
    if (m_status != valid)
        return Make(0, m_status);
    // The smallest value divided by -1 does not fit either, and both divisions are undefined in
    // C++.
    if (divisor == 0 || (m_cur.int64 == LLONG_MIN && divisor == -1))
        return Make(0, invalid);
    // Truncates toward zero, unlike the rounding in ParseCurrency: 1 divided by 3 gives 3333, or
    // 0.3333.
    return Make(m_cur.int64 / divisor);
}

CString COleCurrency::Format(DWORD, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status == invalid)
        return CString(L"Invalid");
    const auto settings = GetLocaleSettings(lcid);
    const LocaleSettings& s = *settings;
    const long long value = m_cur.int64;
    // Negating in unsigned arithmetic gives the right magnitude even for the smallest value, which
    // a signed negation could not represent.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::wstring text = std::to_wstring(magnitude / kScale);
    unsigned long long fraction = magnitude % kScale;
    if (fraction != 0)
    {
        std::wstring digits = std::to_wstring(fraction);
        // Restores the leading zeros that the number conversion drops: an amount of 10500 has
        // fraction 500, which becomes "0500", then "05", and the text ends as "1.05".
        digits.insert(0, 4 - digits.size(), L'0');
        while (!digits.empty() && digits.back() == L'0')
            digits.pop_back();
        text += s.decimalSep.str() + digits;
    }
    // The sign goes on last because the whole part alone may be 0: -2500 gives "0.25" and then
    // "-0.25".
    if (value < 0)
        text.insert(0, L"-");
    return CString(std::move(text));
}

bool COleCurrency::ParseCurrency(LPCTSTR text, DWORD, LCID lcid)
{
    // Start in the failure state, so that an early return needs no cleanup. The status turns valid
    // only after the last check.
    m_cur.int64 = 0;
    m_status = invalid;
    if (!text)
        return false;
    const auto settings = GetLocaleSettings(lcid);
    const LocaleSettings& s = *settings;
    Separators sep;
    sep.decimal = s.monDecimalSep.str();
    sep.thousand = s.monThousandSep.str();
    sep.grouping = s.monGrouping;
    sep.symbol = s.currencySymbol.str();
    sep.negative = s.negativeSign.str();
    sep.thousandIsBlank = sep.thousand.size() == 1 && IsBlank(sep.thousand[0]);
    // A plain number typed with the number separators reads as well.
    const std::wstring altDecimal = s.decimalSep.str();
    const std::wstring altThousand = s.thousandSep.str();

    const std::wstring input(text);
    size_t pos = 0;
    const size_t end = input.size();
    // These flags let each part appear at most once and decide which parts may still follow.
    bool negative = false;
    bool sign = false;
    bool openParen = false;
    bool symbol = false;
    bool number = false;
    bool closeParen = false;
    std::wstring integer;
    std::wstring fraction;
    std::vector<size_t> separatorAt; // digits of the integer part before each separator

    // Takes a sign at the current position, before or after the number, and moves past it; on
    // false the position is unchanged. A sign and parentheses exclude each other, so "(-5)" fails.
    // 0x2212 is the Unicode minus sign.
    auto takeSign = [&]() {
        if (sign || openParen)
            return false;
        if (input[pos] == L'-' || input[pos] == L'+' || input[pos] == 0x2212)
        {
            negative = input[pos] != L'+';
            ++pos;
        }
        else if (StartsWith(input, pos, sep.negative))
        {
            negative = true;
            pos += sep.negative.size();
        }
        else
            return false;
        sign = true;
        return true;
    };

    while (pos < end)
    {
        const wchar_t ch = input[pos];
        if (IsBlank(ch))
        {
            ++pos;
            continue;
        }
        if (!number && IsDigit(ch))
        {
            if (closeParen)
                return false;
            number = true;
            bool inFraction = false;
            while (pos < end)
            {
                const wchar_t c = input[pos];
                if (IsDigit(c))
                {
                    (inFraction ? fraction : integer) += c;
                    ++pos;
                    continue;
                }
                // The number decimal separator counts only if it is not the monetary thousands
                // separator. Where "." groups money, "1.234" therefore reads as 1234.
                if (!inFraction && (StartsWith(input, pos, sep.decimal) ||
                                    (sep.thousand != altDecimal && StartsWith(input, pos, altDecimal))))
                {
                    const size_t length =
                        StartsWith(input, pos, sep.decimal) ? sep.decimal.size() : altDecimal.size();
                    inFraction = true;
                    pos += length;
                    continue;
                }
                const bool thousand = StartsWith(input, pos, sep.thousand) ||
                                      (altThousand != sep.decimal && StartsWith(input, pos, altThousand)) ||
                                      (sep.thousandIsBlank && IsBlank(c));
                if (!inFraction && thousand)
                {
                    const size_t length = StartsWith(input, pos, sep.thousand)  ? sep.thousand.size()
                                          : StartsWith(input, pos, altThousand) ? altThousand.size()
                                                                                : 1;
                    // A separator must stand between digits.
                    if (pos + length >= end || !IsDigit(input[pos + length]))
                    {
                        // In "1 234 $" the first blank precedes a digit and is a separator; the
                        // second ends the number, and the outer loop skips it.
                        if (sep.thousandIsBlank && IsBlank(c))
                            break; // a blank after the number, before a symbol or sign
                        return false;
                    }
                    // "1,234,567" records 1 and 4 here.
                    separatorAt.push_back(integer.size());
                    pos += length;
                    continue;
                }
                break;
            }
            continue;
        }
        // Requires a digit after the separator, so a lone "." is refused. The integer part stays
        // empty and counts as zero.
        if (!number && StartsWith(input, pos, sep.decimal) && pos + sep.decimal.size() < end &&
            IsDigit(input[pos + sep.decimal.size()]))
        {
            // ".5": a number that starts at its decimal separator.
            if (closeParen)
                return false;
            number = true;
            pos += sep.decimal.size();
            while (pos < end && IsDigit(input[pos]))
                fraction += input[pos++];
            continue;
        }
        if (!symbol && StartsWith(input, pos, sep.symbol))
        {
            if (closeParen)
                return false;
            symbol = true;
            pos += sep.symbol.size();
            continue;
        }
        if (ch == L'(' && !number && !openParen && !sign)
        {
            openParen = true;
            ++pos;
            continue;
        }
        if (ch == L')' && openParen && number && !closeParen)
        {
            closeParen = true;
            ++pos;
            continue;
        }
        // Once the parenthesis is closed, nothing but blanks may follow.
        if (!closeParen && takeSign())
            continue;
        return false;
    }
    if (!number || openParen != closeParen)
        return false;
    if (openParen)
        negative = true;

    // Separators where the user put them must be where the locale puts them; a misplaced one
    // means the text was written with other conventions ("1,5" for one and a half).
    if (!separatorAt.empty())
    {
        // Must run before leading zeros are stripped, because the recorded positions count them.
        // For "1,234,567" the distances from the right are 6 and 3, compared with the expected 3
        // and 6 read backwards. Separators are all or none: "1234,567" fails on the count.
        const std::vector<size_t> expected = GroupPositions(sep.grouping, integer.size());
        if (expected.size() != separatorAt.size())
            return false;
        for (size_t i = 0; i < separatorAt.size(); ++i)
            if (integer.size() - separatorAt[i] != expected[expected.size() - 1 - i])
                return false;
    }

    // Four decimals, the rest rounds half to even.
    while (!integer.empty() && integer.front() == L'0')
        integer.erase(integer.begin());
    std::wstring decimals = fraction.substr(0, std::min<size_t>(fraction.size(), 4));
    // Padding makes the joined digits a count of 1/10000 units: "12.5" becomes "125000".
    decimals.append(4 - decimals.size(), L'0');
    const std::wstring digits = integer + decimals;
    // Nineteen digits fit in an unsigned 64-bit number with room for the rounding step, so the
    // loop below cannot overflow.
    if (digits.size() > 19)
        return false;
    unsigned long long magnitude = 0;
    for (wchar_t d : digits)
        magnitude = magnitude * 10 + static_cast<unsigned>(d - L'0');
    if (fraction.size() > 4)
    {
        const wchar_t first = fraction[4];
        bool beyond = false;
        for (size_t i = 5; i < fraction.size(); ++i)
            beyond = beyond || fraction[i] != L'0';
        // "0.00005" is an exact tie on even 0 and stays 0, "0.00015" is a tie on odd 1 and becomes
        // 2, and "0.000051" lies above the tie and becomes 1.
        if (first > L'5' || (first == L'5' && (beyond || (magnitude & 1u))))
            ++magnitude;
    }
    // Checked after rounding, which may push the amount over the limit. The negative side reaches
    // one unit further.
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    if (magnitude > limit)
        return false;
    m_cur.int64 = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    m_status = valid;
    return true;
}

CArchive& operator<<(CArchive& ar, const COleCurrency& cur)
{
    // The amount is written whatever the status is. The order of the three values must match the
    // reading operator.
    return ar << static_cast<LONG>(cur.m_status) << cur.m_cur.Hi() << cur.m_cur.Lo();
}

CArchive& operator>>(CArchive& ar, COleCurrency& cur)
{
    LONG status = 0;
    LONG hi = 0;
    DWORD lo = 0;
    ar >> status >> hi >> lo;
    cur.m_cur = CURRENCY::FromHalves(hi, lo);
    // An unknown number is never cast to the enum; the amount stays as read even then.
    cur.m_status = (status == COleCurrency::valid || status == COleCurrency::null)
                       ? static_cast<COleCurrency::CurrencyStatus>(status)
                       : COleCurrency::invalid;
    return ar;
}
