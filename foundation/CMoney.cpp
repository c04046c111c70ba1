/*
 * Provides conversion, arithmetic, formatting and parsing for amounts stored as 64-bit counts of
 * 1/10000. Numbers enter through AmountFromDouble, which does the range check and rounding for the
 * constructor, SetAmount and, through the constructor, MultiplyBy. MultiplyExactly stays in
 * integers instead. Arithmetic reports overflow through the status, while the setters and Parse
 * return false.
 */
#include "foundation/CMoney.h"

#include "foundation/CParseField.h"
#include "foundation/NumberFormat.h"

#include <cmath>
#include <limits>
#include <string>

// constinit guarantees initialisation before any dynamic initialiser runs, so other static objects
// can use it.
constinit const CMoney CMoney::Zero;

bool CMoney::AmountFromDouble(double amount, COleCurrency& result)
{
    // Written as a negation so that NaN fails too. The limit also keeps the scaled value well
    // inside 64 bits; 1.23456 becomes 12346, which is 1.2346.
    if (!(std::fabs(amount) < MaxAmount))
        return false;
    CURRENCY cur;
    cur.int64 = std::llround(amount * 10000.0);
    result = cur;
    return true;
}

CMoney::CMoney(double amount)
{
    if (!AmountFromDouble(amount, *this))
    {
        m_cur.int64 = 0;
        m_status = invalid;
    }
}

bool CMoney::SetAmount(double amount)
{
    return AmountFromDouble(amount, *this);
}

double CMoney::GetAmount() const
{
    return static_cast<double>(m_cur.int64) / 10000.0;
}

CMoney CMoney::MultiplyBy(double factor) const
{
    return CMoney(GetAmount() * factor);
}

namespace
{
__extension__ using WideProduct = __int128; // an amount times a numerator, both 64-bit
} // namespace

CMoney CMoney::MultiplyExactly(const DecimalRatio& factor) const
{
    CMoney product;
    // Multiplying before dividing keeps the precision, and 128 bits hold the full product: 100.00
    // times 7/10 is 1000000 * 7 / 10 = 700000, exactly 70.00. The denominator must not be zero.
    const WideProduct exact = static_cast<WideProduct>(m_cur.int64) * factor.numerator / factor.denominator;
    if (exact > std::numeric_limits<LONGLONG>::max() || exact < std::numeric_limits<LONGLONG>::min())
    {
        product.SetStatus(invalid);
        return product;
    }
    CURRENCY cur;
    cur.int64 = static_cast<LONGLONG>(exact); // integer division truncates toward zero
    product = CMoney(COleCurrency(cur));
    // The product was built from the bare number, so a status other than valid has to be carried
    // over from this amount.
    if (GetStatus() != valid)
        product.SetStatus(GetStatus());
    return product;
}

CMoney CMoney::operator+(const CMoney& other) const
{
    return CMoney(COleCurrency::operator+(other));
}

CString CMoney::FormatText() const
{
    // GetCurrencyFormatW expects plain digits with a point as decimal separator, whatever the
    // user's locale. If it fails, for instance because the result exceeds the buffer, this plain
    // text is returned.
    const CString plain = Format(0, LANG_EN_US);
    std::wstring buffer(30, L'\0');
    if (GetCurrencyFormatW(LOCALE_USER_DEFAULT, 0, plain, nullptr, buffer.data(), 30) == 0)
        return plain;
    return CString(buffer.c_str());
}

CString CMoney::PercentOf(const CMoney& other) const
{
    const double base = other.GetAmount();
    // The smallest positive amount is 0.0001, so this refuses just zero and negative bases.
    if (!(base > 0.00001))
        return CString();
    return FormatPercent(GetAmount() * 100.0 / base, 1);
}

// Empty text counts as 0 and so needs AllowZero. Parsing goes into a local, which leaves the
// amount unchanged on each path that doesn't reach the assignment.
bool CMoney::Parse(const CString& text, int flags)
{
    COleCurrency parsed;
    if (!parsed.ParseCurrency(text.IsEmpty() ? L"0" : text.GetString(), 0, LANG_USER_DEFAULT))
        return (flags & AcceptUnreadable) != 0;
    if (parsed.m_cur.int64 < 0 && !(flags & AllowNegative))
        return false;
    if (parsed == Zero && !(flags & AllowZero))
        return false;
    COleCurrency::operator=(parsed);
    return true;
}

bool CMoney::GetField(CParseField& field, int wanted) const
{
    if (wanted & TextFlag)
    {
        field.m_text = FormatText();
        field.m_flags |= CParseField::TextFlag;
    }
    if (wanted & NumberFlag)
    {
        field.m_number = GetAmount();
        field.m_flags |= CParseField::NumberFlag;
    }
    return true;
}

// A number takes precedence over text. Both paths accept zero and refuse negatives, and the
// negated test also stops NaN.
bool CMoney::SetField(const CParseField& field)
{
    if (field.HasNumber())
    {
        if (!(field.m_number >= 0.0))
            return false;
        return SetAmount(field.m_number);
    }
    if (field.HasText())
        return Parse(field.m_text, AllowZero);
    return false;
}
