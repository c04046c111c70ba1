#pragma once

#include "grids/FieldColumn.h"
#include "grids/PartListColumns.h"

#include <functional>

// Decimal amounts of the part lists (hours, quantities): two decimals shown, a typed or pasted amount
// must be a whole number text, not negative and at most the largest count.
namespace AmountText
{
inline constexpr double Max = 2147483647.0;
inline constexpr int Decimals = 2;
// False unless the whole text is one number in range; one "," counts as the decimal point.
bool Parse(const CString& text, double& value);
CString Format(double value);
} // namespace AmountText

namespace PartListColumns
{
template <class T>
FieldAccess<T> AmountAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return AmountText::Format(p.GetAmount()); };
    a.number = [](const T& p) { return p.GetAmount(); };
    a.set = [](T& copy, const CString& text, const T&) {
        double value = 0.0;
        if (!AmountText::Parse(text, value))
            return CellResultCode::Invalid;
        if (value == copy.GetAmount())
            return CellResultCode::Unchanged;
        copy.SetAmount(value);
        return CellResultCode::Changed;
    };
    return a;
}

template <class T>
FieldAccess<T> ExtendedAmountAccess()
{
    FieldAccess<T> a;
    a.text = [](const T& p) { return AmountText::Format(p.GetExtendedAmount()); };
    a.number = [](const T& p) { return p.GetExtendedAmount(); };
    return a;
}
} // namespace PartListColumns
