#pragma once

#include "platform/core/CString.h"
#include "platform/core/LocaleFormat.h"
#include "platform/core/Tchar.h"

class CArchive;

// A money amount as a signed 64-bit count of 1/10000 units.
struct CURRENCY
{
    LONGLONG int64 = 0;

    LONG Hi() const noexcept { return static_cast<LONG>(static_cast<unsigned long long>(int64) >> 32); }
    DWORD Lo() const noexcept { return static_cast<DWORD>(static_cast<unsigned long long>(int64)); }
    static CURRENCY FromHalves(LONG hi, DWORD lo) noexcept
    {
        CURRENCY c;
        c.int64 = static_cast<LONGLONG>((static_cast<unsigned long long>(static_cast<DWORD>(hi)) << 32) | lo);
        return c;
    }
};
using CY = CURRENCY;

class COleCurrency
{
public:
    enum CurrencyStatus
    {
        valid = 0,
        invalid = 1, // the result of a failed parse or an overflow
        null = 2,    // no value
    };

    COleCurrency() noexcept = default;
    COleCurrency(CURRENCY cur) noexcept : m_cur(cur) {}
    // units plus fractionalUnits 1/10000 parts: COleCurrency(12, 3456) is 12.3456. An amount
    // out of range is invalid.
    COleCurrency(long units, long fractionalUnits) noexcept { SetCurrency(units, fractionalUnits); }

    void SetCurrency(long units, long fractionalUnits) noexcept;
    CurrencyStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(CurrencyStatus status) noexcept { m_status = status; }
    operator CURRENCY() const noexcept { return m_cur; }
    COleCurrency& operator=(CURRENCY cur) noexcept
    {
        m_cur = cur;
        m_status = valid;
        return *this;
    }

    // A null operand gives null, else an invalid one gives invalid; overflow gives invalid.
    COleCurrency operator+(const COleCurrency& other) const noexcept;
    COleCurrency operator-(const COleCurrency& other) const noexcept;
    COleCurrency& operator+=(const COleCurrency& other) noexcept { return *this = *this + other; }
    COleCurrency& operator-=(const COleCurrency& other) noexcept { return *this = *this - other; }
    COleCurrency operator-() const noexcept;
    COleCurrency operator*(long factor) const noexcept;
    // Division by zero gives invalid.
    COleCurrency operator/(long divisor) const noexcept;
    COleCurrency& operator*=(long factor) noexcept { return *this = *this * factor; }
    COleCurrency& operator/=(long divisor) noexcept { return *this = *this / divisor; }

    // Equal only when both status and amount are.
    bool operator==(const COleCurrency& other) const noexcept
    {
        return m_status == other.m_status && m_cur.int64 == other.m_cur.int64;
    }
    bool operator!=(const COleCurrency& other) const noexcept { return !(*this == other); }
    // Order by amount.
    bool operator<(const COleCurrency& other) const noexcept { return m_cur.int64 < other.m_cur.int64; }
    bool operator>(const COleCurrency& other) const noexcept { return m_cur.int64 > other.m_cur.int64; }
    bool operator<=(const COleCurrency& other) const noexcept { return m_cur.int64 <= other.m_cur.int64; }
    bool operator>=(const COleCurrency& other) const noexcept { return m_cur.int64 >= other.m_cur.int64; }

    // Reads an amount as the locale writes it: its currency symbol before or after the number,
    // its thousands separator at the group positions, its decimal separator, a leading or
    // trailing sign or enclosing parentheses for a negative amount, blanks around the parts.
    // More than four decimals round half to even. Text that is not such an amount (empty
    // text, other characters, separators out of place, an amount out of range) answers false
    // and leaves the value 0 with status invalid.
    bool ParseCurrency(LPCTSTR text, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // The amount as a plain number with the locale's decimal separator, no grouping and no
    // trailing zeros ("1234.5", "-0.25", "0"); a null amount is empty, an invalid one "Invalid".
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;

    CURRENCY m_cur;
    CurrencyStatus m_status = valid;
};

// The archive form: the status as a 32-bit number, then the amount's high 32 bits (signed) and
// low 32 bits (unsigned). A stored status other than valid, invalid or null reads as invalid.
CArchive& operator<<(CArchive& ar, const COleCurrency& cur);
CArchive& operator>>(CArchive& ar, COleCurrency& cur);
