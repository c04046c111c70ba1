#pragma once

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
