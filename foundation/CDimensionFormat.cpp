/*
 * Turns a length held in inches into display text as fractional inches, feet and inches, decimal
 * inches, centimetres or millimetres. FormatText picks the helper for the mode, while Format and
 * FormatWithoutUnits fill in its arguments from the current display settings. The helpers share
 * two concerns: rounding may carry into the next inch or foot, and a length that rounds to nothing
 * must not keep a minus sign. The sign is therefore settled with the rounded result in mind.
 */
#include "foundation/CDimension.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by the precision index. The entries must stay powers of two, because the fraction is
// reduced by halving both of its parts.
constexpr int Denominators[] = {1, 8, 16, 32, 64};
constexpr double InchesPerCentimetre = 0.393700787;
constexpr double InchesPerMillimetre = 0.0393700787;
const wchar_t InchMark[] = L"\"";

CString WholeText(double whole)
{
    return FormatNumber(whole, 0, false);
}

// Whole inches and a fraction of a length of no sign, rounded to the denominator of the precision
// index; zero tells whether it rounded to nothing.
CString FractionMagnitudeText(double x, int precisionIndex, bool cad, bool& zero)
{
    // x must not be negative: floor would move a negative length away from zero and the fraction
    // would then be wrong.
    const double whole = std::floor(x);
    const double fraction = x - whole;
    zero = whole == 0.0;
    if (fraction == 0.0)
        return WholeText(whole);
    int denominator = Denominators[std::clamp(precisionIndex, 0, 4)];
    // Rounds to the nearest step, halves upward: 5.3 at index 2 gives floor(0.3 * 16 + 0.5) = 5,
    // so 5 5/16.
    int numerator = static_cast<int>(std::floor(fraction * denominator + 0.5));
    // The fraction rounded up to a whole inch: 5.99 in sixteenths gives 16/16, shown as 6. For
    // 0.99 the result is 1, so zero has to be cleared although whole is 0.
    if (numerator == denominator)
    {
        zero = false;
        return WholeText(whole + 1.0);
    }
    if (numerator == 0)
        return WholeText(whole);
    zero = false;
    // Reduces to lowest terms, 12/16 to 6/8 to 3/4. The loop ends because the numerator is not
    // zero here.
    while (numerator % 2 == 0)
    {
        numerator /= 2;
        denominator /= 2;
    }
    // The CAD form keeps a whole number of 0, so half an inch is 0-1/2 there and 1/2 otherwise.
    if (cad)
        return FormatString(L"%s-%d/%d", WholeText(whole).GetString(), numerator, denominator);
    if (whole == 0.0)
        return FormatString(L"%d/%d", numerator, denominator);
    return FormatString(L"%s %d/%d", WholeText(whole).GetString(), numerator, denominator);
}

// The sign goes on after rounding: a length that rounds to nothing shows as zero, not "-0".
CString FractionText(double x, int precisionIndex, bool cad, bool hideUnits)
{
    bool zero = false;
    CString text = FractionMagnitudeText(std::fabs(x), precisionIndex, cad, zero);
    if (x < 0.0 && !zero)
        text = L"-" + text;
    if (!hideUnits)
        text += InchMark;
    return text;
}

// Splits the magnitude into feet and a remainder under 12 inches, formats the remainder, then
// corrects the feet if the inches rounded up to 12. The sign is added last. 66.5 gives 5' 6 1/2",
// or 5'6-1/2" in the CAD form.
CString FeetAndInchesText(double x, int precisionIndex, bool hideUnits, bool cad)
{
    const double magnitude = std::fabs(x);
    int feet = static_cast<int>(static_cast<long long>(std::trunc(magnitude)) / 12);
    const double remainder = magnitude - 12.0 * feet;
    bool zeroInches = false;
    // Called for zeroInches alone; the text is discarded, since FractionText does not pass that
    // flag on.
    FractionMagnitudeText(remainder, precisionIndex, cad, zeroInches);
    CString inchText = FractionText(remainder, precisionIndex, cad, hideUnits);
    CString text;
    if (cad)
    {
        // The remainder is below 12, so a leading 12 can come only from rounding: 71.99 in eighths
        // is 5 feet and 12 inches, which becomes 6'0".
        if (inchText.Left(2) == L"12")
        {
            inchText = hideUnits ? CString(L"0") : CString(L"0") + InchMark;
            ++feet;
        }
        if (feet != 0)
            text = FormatInteger(feet) + L"'";
        text += inchText;
    }
    else
    {
        // Here the carried inches are dropped instead of shown as 0, so 71.99 in eighths reads 6'.
        // Inches that round to nothing are dropped too, but only behind feet, so that a zero
        // length still shows its 0.
        if (inchText.Left(2) == L"12")
        {
            inchText.Empty();
            ++feet;
        }
        else if (inchText.Left(1) == L"0" && feet != 0)
        {
            inchText.Empty();
        }
        if (feet != 0)
        {
            text = FormatInteger(feet) + L"'";
            if (!inchText.IsEmpty())
                text += L" ";
        }
        text += inchText;
    }
    // Tested after the carry: -11.99 in eighths has become one foot and keeps its sign, while
    // -0.01 shows as 0".
    if (x < 0.0 && (feet != 0 || !zeroInches))
        text = L"-" + text;
    return text;
}

// A value that rounds to nothing at the decimals, so that it shows as zero rather than "-0".
double ZeroWhenRoundedAway(double x, int decimals)
{
    return std::fabs(x) * std::pow(10.0, decimals) < 0.5 ? 0.0 : x;
}

// The CAD form splits off feet and signs both parts: -66.5 at two decimals gives -5'-6.50". Below
// a foot only the inches can carry the sign, as in 0'-6.50". The parser accepts both forms, so a
// change here has to be matched there.
CString DecimalInchesText(double x, int decimals, bool hideUnits, bool cad)
{
    x = ZeroWhenRoundedAway(x, decimals);
    CString text;
    if (cad)
    {
        int feet = static_cast<int>(static_cast<long long>(std::trunc(x)) / 12);
        // The remainder needs its own check: -60.001 at two decimals is not zero as a whole, but
        // its inches would otherwise show as -0.00 after the feet.
        const double remainder = ZeroWhenRoundedAway(x - 12.0 * feet, decimals);
        CString inches = FormatNumber(remainder, decimals, false);
        // Inches shown as a whole foot go into the feet: 22'12" would read back as 23'0".
        const double wholeFoot = remainder < 0.0 ? -12.0 : 12.0;
        // Comparing formatted texts catches exactly the values that display as 12 at these
        // decimals: 275.999 at two decimals goes from 22 feet and 12.00 to 23'0.00".
        if (inches == FormatNumber(wholeFoot, decimals, false))
        {
            feet += remainder < 0.0 ? -1 : 1;
            inches = FormatNumber(0.0, decimals, false);
        }
        text = FormatString(L"%s'%s", FormatInteger(feet).GetString(), inches.GetString());
    }
    else
    {
        text = FormatNumber(x, decimals, false);
    }
    if (!hideUnits)
        text += InchMark;
    return text;
}
} // namespace

// The CAD style affects only the feet and decimal inch modes. An unknown mode gives an empty text.
CString CDimension::FormatText(int mode, int precisionIndex, int decimals, bool hideUnits,
                               bool cadStyle) const
{
    const double x = GetInches();
    decimals = std::max(decimals, 0);
    switch (mode)
    {
    case DimensionDisplayFormat::FractionalInches:
        return FractionText(x, precisionIndex, false, hideUnits);
    case DimensionDisplayFormat::FeetAndInches:
        return FeetAndInchesText(x, precisionIndex, hideUnits, cadStyle);
    case DimensionDisplayFormat::DecimalInches:
        return DecimalInchesText(x, decimals, hideUnits, cadStyle);
    case DimensionDisplayFormat::Centimetres:
        return FormatNumber(ZeroWhenRoundedAway(x / InchesPerCentimetre, decimals), decimals, false) +
               (hideUnits ? L"" : L"cm");
    case DimensionDisplayFormat::Millimetres:
        return FormatNumber(ZeroWhenRoundedAway(x / InchesPerMillimetre, decimals), decimals, false) +
               (hideUnits ? L"" : L"mm");
    default:
        return CString();
    }
}

// A mode or precision index of 0 and a decimals value of -1 stand for the current setting.
// Decimals need -1 because 0 is a usable count.
CString CDimension::Format(int mode, int precisionIndex, int decimals) const
{
    const DimensionDisplayFormat current = DimensionDisplayFormat::Current();
    return FormatText(mode == 0 ? current.style : mode,
                      precisionIndex == 0 ? current.precisionIndex : precisionIndex,
                      decimals == -1 ? current.decimals : decimals, current.hideUnits, current.cadStyle);
}

// Drops the inch, cm and mm marks; the foot mark stays, since it separates feet from inches.
CString CDimension::FormatWithoutUnits() const
{
    const DimensionDisplayFormat current = DimensionDisplayFormat::Current();
    return FormatText(current.style, current.precisionIndex, current.decimals, true, current.cadStyle);
}
