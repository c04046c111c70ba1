/*
 * Writes a thickness given in quarter inches as text, and picks the quarters for a finished
 * thickness.
 */
#include "materials/QuarterThickness.h"

#include "foundation/CDimension.h"
#include "foundation/DimensionDisplayFormat.h"

#include <algorithm>
#include <cmath>

CString FormatQuarterThickness(int quarters, int style)
{
    if (style == 1)
    {
        CString text;
        text.Format(L"%d/4", quarters);
        return text;
    }
    constexpr int kEighths = 1;
    return CDimension::FromInches(quarters * 0.25).Format(DimensionDisplayFormat::FractionalInches, kEighths);
}

CString QuarterThicknessText(double finishedInches, int style)
{
    // For 0.75 this gives 3 + 1 = 4; for 1.0, 5; for 0.5, 3, raised to 4.
    const int quarters = std::max(4, static_cast<int>(std::ceil(4.0 * finishedInches)) + 1);
    return FormatQuarterThickness(quarters, style);
}
