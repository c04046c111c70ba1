/*
 * Works out how many pricing units of rough stock a part needs. GetPartQuantity takes the nominal
 * thickness from the stock row, lets the scheme's NetQuantity turn the part's inches into its
 * unit, and then enlarges the result for the yield. Each concrete scheme supplies only its text,
 * its code and that conversion.
 */
#include "materials/CRoughLumberPS.h"

#include "materials/CNominalSize.h"
#include "materials/IRLSC.h"
#include "materials/MaterialTexts.h"
#include "materials/PricingSchemeMath.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CRoughLumberPS, CPricingScheme, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRLPSBoardFoot, CRoughLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRLPSCubicFoot, CRoughLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRLPSSquareFoot, CRoughLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRLPSCubicMeter, CRoughLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CRLPSSquareMeter, CRoughLumberPS, VERSIONABLE_SCHEMA | 15)

double CRoughLumberPS::NetQuantity(double, double, double) const
{
    // The family base has no unit, so its quantities come out as zero.
    return 0.0;
}

double CRoughLumberPS::GetPartQuantity(double partWidth, double partLength, const IRLSC& row, int yield) const
{
    const auto& nominal = row.GetNominalSize();
    // A row without a nominal size counts as 0 thick, which makes volume quantities zero but
    // leaves area quantities unaffected.
    const double thickness = nominal ? nominal->GetNominalThickness().GetInches() : 0.0;
    // A yield below 1 % would ask for unbounded stock; it counts as 1 %.
    const int percent = yield < 1 ? 1 : yield;
    // A net quantity of 2 at a yield of 80 becomes 2 / 0.8 = 2.5. Yields above 100 are not capped
    // and lower the result.
    return NetQuantity(partWidth, partLength, thickness) / (percent / 100.0);
}

CString CRLPSBoardFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitBoardFeet);
}
int CRLPSBoardFoot::GetUnitCode() const
{
    return 1;
}
double CRLPSBoardFoot::NetQuantity(double pw, double pl, double nt) const
{
    // A part 6 in wide and 48 in long at 1 in nominal gives 288 / 144 = 2 board feet.
    return nt * pw * pl / kSquareInchesPerFoot;
}

CString CRLPSCubicFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitCubicFeet);
}
int CRLPSCubicFoot::GetUnitCode() const
{
    return 2;
}
double CRLPSCubicFoot::NetQuantity(double pw, double pl, double nt) const
{
    return nt * pw * pl / kCubicInchesPerFoot;
}

CString CRLPSSquareFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareFeet);
}
int CRLPSSquareFoot::GetUnitCode() const
{
    return 3;
}
double CRLPSSquareFoot::NetQuantity(double pw, double pl, double) const
{
    // Thickness plays no part in the area units.
    return pw * pl / kSquareInchesPerFoot;
}

CString CRLPSCubicMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitCubicMeters);
}
int CRLPSCubicMeter::GetUnitCode() const
{
    return 4;
}
double CRLPSCubicMeter::NetQuantity(double pw, double pl, double nt) const
{
    // Each side is converted to metres before multiplying, so the product is already in cubic
    // metres.
    return InchesToMeters(nt) * InchesToMeters(pw) * InchesToMeters(pl);
}

CString CRLPSSquareMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareMeters);
}
int CRLPSSquareMeter::GetUnitCode() const
{
    return 5;
}
double CRLPSSquareMeter::NetQuantity(double pw, double pl, double) const
{
    return pw * pl / kSquareInchesPerMeter;
}

CRoughLumberPS* CreateRoughLumberPricingScheme(const CString& unitText)
{
    if (unitText.IsEmpty())
        return new CRLPSBoardFoot;
    return CreateSchemeByUnitText<CRoughLumberPS, CRLPSBoardFoot, CRLPSCubicFoot, CRLPSSquareFoot,
                                  CRLPSCubicMeter, CRLPSSquareMeter>(unitText);
}
