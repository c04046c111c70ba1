#pragma once

#include "foundation/CMoney.h"
#include "platform/core/CString.h"

// A quotient that is 0 instead of infinite or NaN when trims leave no net stock.
inline double SafeQuotient(double numerator, double denominator)
{
    return denominator > 0.0 ? numerator / denominator : 0.0;
}

// A new scheme of the first unit, in creation order, whose current text matches ignoring case.
template <class Family, class... Units>
Family* CreateSchemeByUnitText(const CString& unitText)
{
    Family* found = nullptr;
    (void)((unitText.CompareNoCase(Units().GetUnitText()) == 0 ? (found = new Units, true) : false) || ...);
    return found;
}

// A whole piece of stock at the amount per unit: nothing without a unit, the amount itself for a
// scheme priced by the piece, else the amount times the units in the piece.
template <class UnitsInPiece>
CMoney PieceAmount(int unitCode, bool perPiece, const CMoney& perUnit, UnitsInPiece unitsInPiece)
{
    if (unitCode == 0)
        return CMoney();
    if (perPiece)
        return perUnit;
    return perUnit.MultiplyBy(unitsInPiece());
}
