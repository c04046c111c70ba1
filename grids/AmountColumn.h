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

// The hours of a labor entry, the quantity of an other item.
template <class T>
class CColInfoDoubleQty : public NamedColumn<CColInfoDoubleQty<T>, T>
{
public:
    CColInfoDoubleQty(int heading, const void* owner)
        : NamedColumn<CColInfoDoubleQty<T>, T>(PartField::Quantity, heading, FieldKind::Money,
                                               AmountAccess<T>(), false, owner)
    {
    }
};

// The total over the component's quantity and the multiplier: of the amount where the part has one,
// else of the copies.
template <class T>
class CColInfoExtQty : public NamedColumn<CColInfoExtQty<T>, T>
{
public:
    CColInfoExtQty(int heading, const void* owner)
        : NamedColumn<CColInfoExtQty<T>, T>(PartField::TotalQuantity, heading,
                                            HasAmount ? FieldKind::Money : FieldKind::Count, MakeAccess(),
                                            false, owner)
    {
    }

private:
    static constexpr bool HasAmount = requires(const T& p) { p.GetExtendedAmount(); };
    static FieldAccess<T> MakeAccess()
    {
        if constexpr (HasAmount)
            return ExtendedAmountAccess<T>();
        else
        {
            FieldAccess<T> a;
            a.text = [](const T& p) {
                CString text;
                text.Format(L"%lld", static_cast<long long>(p.GetTotalCopies()));
                return text;
            };
            a.number = [](const T& p) { return static_cast<double>(p.GetTotalCopies()); };
            return a;
        }
    }
};
} // namespace PartListColumns
