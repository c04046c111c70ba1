#pragma once

#include "foundation/DecimalRatio.h"
#include "foundation/IFieldParseable.h"
#include "platform/core/COleCurrency.h"
#include "platform/core/CString.h"

// A price, cost or charge: a currency amount with four decimals.
class CMoney : public COleCurrency, public IFieldParseable
{
public:
    // Flags of Parse.
    static constexpr int AllowZero = 1;
    static constexpr int AllowNegative = 2;
    static constexpr int AcceptUnreadable = 4; // unreadable text is accepted and leaves the amount as it was

    // Amounts from numbers must stay below this in magnitude.
    static constexpr double MaxAmount = 2147483648.0;

    static const CMoney Zero;

    CMoney() = default;
    // The amount rounded to the nearest 1/10000; a number out of range (or not a number) gives
    // an invalid amount.
    CMoney(double amount);
    CMoney(const COleCurrency& currency) : COleCurrency(currency) {}
    CMoney(const CMoney&) = default;
    CMoney& operator=(const CMoney&) = default;
    ~CMoney() override = default;

    // Sets the amount from a number as the constructor does; false (amount unchanged) when the
    // number is out of range.
    bool SetAmount(double amount);
    double GetAmount() const;
    CMoney MultiplyBy(double factor) const;
    CMoney MultiplyBy(float factor) const { return MultiplyBy(static_cast<double>(factor)); }
    // The amount times the decimal, truncated toward zero to 1/10000 and exact: no binary rounding
    // takes a cent off 100.00 x 70 %. An overflow gives an invalid amount.
    CMoney MultiplyExactly(const DecimalRatio& factor) const;
    CMoney operator+(const CMoney& other) const;
    bool IsNonNegative() const { return m_cur.int64 >= 0; }

    // The amount in the user's currency format.
    CString FormatText() const;
    // This amount as a percentage of the other ("12.5%"); empty when the other is not above 0.00001.
    CString PercentOf(const CMoney& other) const;
    // Reads the amount from text in the user's currency format; see the flags above.
    bool Parse(const CString& text, int flags);

    bool GetField(CParseField& field, int wanted) const override;
    bool SetField(const CParseField& field) override;

    // The number converted to a currency amount; false when it is out of range.
    static bool AmountFromDouble(double amount, COleCurrency& result);
};
