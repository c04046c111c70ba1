/*
 * Converts inches to lineal units and maps unit codes to displayed names and back. Names come from
 * GetResourceText at each call, so they follow the provider installed at that moment. The area and
 * lineal codes are separate numberings: 1 means feet in both, but 0 and 2 differ.
 */
#include "foundation/UnitNames.h"

#include "foundation/ResourceText.h"

namespace
{
// Text ids passed to GetResourceText; they must match the string table.
constexpr int TextSquareFeet = 89;
constexpr int TextSquareMeters = 90;
constexpr int TextSquareInches = 91;
constexpr int TextLinealInches = 141;
constexpr int TextLinealFeet = 142;
constexpr int TextLinealYards = 143;
constexpr int TextLinealMeters = 144;
constexpr int TextUnitFoot = 4570;
constexpr int TextUnitInch = 4575;
constexpr int TextUnitMeter = 4578;
constexpr int TextUnitYard = 4591;
} // namespace

double ConvertInches(int unit, double inches)
{
    switch (unit)
    {
    case 0:
        // Inches per metre, so 39.3700787 inches give 1. In the same way 90 inches give 2.5 yards
        // in case 2.
        return inches / 39.3700787;
    case 1:
        return inches / 12.0;
    case 2:
        return inches / 36.0;
    case 3:
        return inches;
    default:
        return 0.0;
    }
}

CString AreaUnitName(int unit)
{
    switch (unit)
    {
    case 0:
        return GetResourceText(TextSquareInches);
    case 1:
        return GetResourceText(TextSquareFeet);
    // Takes code 2 and any unknown code, in line with AreaUnitFromName, which answers 2 for a name
    // it does not know.
    default:
        return GetResourceText(TextSquareMeters);
    }
}

int AreaUnitFromName(const CString& name)
{
    // Compares with the current texts, case included, so a name fetched under another language is
    // not recognized and ends up as square metres.
    if (name == GetResourceText(TextSquareInches))
        return 0;
    if (name == GetResourceText(TextSquareFeet))
        return 1;
    return 2;
}

CString LinealUnitName(int unit)
{
    switch (unit)
    {
    case 1:
        return GetResourceText(TextLinealFeet);
    case 2:
        return GetResourceText(TextLinealYards);
    case 3:
        return GetResourceText(TextLinealInches);
    // Code 0 and unknown codes both read as metres, whereas ConvertInches gives 0 for an unknown
    // code.
    default:
        return GetResourceText(TextLinealMeters);
    }
}

int LinealUnitFromName(const CString& name)
{
    if (name == GetResourceText(TextLinealMeters))
        return 0;
    if (name == GetResourceText(TextLinealFeet))
        return 1;
    if (name == GetResourceText(TextLinealYards))
        return 2;
    if (name == GetResourceText(TextLinealInches))
        return 3;
    // An unknown name falls back to metres, the same code as a match on the first test.
    return 0;
}

CString LinealUnitText(int unit)
{
    switch (unit)
    {
    case 1:
        return GetResourceText(TextUnitFoot);
    case 2:
        return GetResourceText(TextUnitYard);
    case 3:
        return GetResourceText(TextUnitInch);
    default:
        return GetResourceText(TextUnitMeter);
    }
}
