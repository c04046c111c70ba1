/*
 * Computes what a sheet costs and how much of a pricing unit a part uses, for each unit sheet
 * goods are sold by. Stock amounts go through the base class, which combines the row's unit price
 * with the piece count a derived scheme reports. Whole-piece schemes measure a part as a share of
 * the net sheet, while area schemes use the part's own area. Sizes are taken in inches and
 * converted to the unit at the end.
 */
#include "materials/CSheetGoodPS.h"

#include "foundation/CMarkup.h"
#include "foundation/TrimmedSize.h"
#include "materials/ISheetPriceable.h"
#include "materials/MaterialTexts.h"
#include "materials/PricingSchemeMath.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CSheetGoodPS, CPricingScheme, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPSSheet, CSheetGoodPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPSSquareFoot, CSheetGoodPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPSSquareMeter, CSheetGoodPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPSBoard, CSheetGoodPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CSGPSLinealMeter, CSheetGoodPS, VERSIONABLE_SCHEMA | 15)

namespace
{
// Share of the usable sheet that a part covers: a 24 by 24 part on a net 48 by 96 sheet gives 576
// / 4608 = 0.125. The division goes through SafeQuotient because a row can exist before it has a
// size.
double PerNetArea(double pw, double pl, const ISheetPriceable& row)
{
    const TrimmedSize& size = row.GetTrimmedSize();
    return SafeQuotient(pw * pl, size.GetNetSizeA().GetInches() * size.GetNetSizeB().GetInches());
}

// Uses the untrimmed sides, since the area paid for includes the edges that are trimmed away.
double GrossArea(const ISheetPriceable& row)
{
    const TrimmedSize& size = row.GetTrimmedSize();
    return size.GetSizeA().GetInches() * size.GetSizeB().GetInches();
}
}

// The base scheme has no unit of its own, so it reports zero here and for part quantities; derived
// schemes replace both.
double CSheetGoodPS::UnitsInPiece(const ISheetPriceable&) const
{
    return 0.0;
}

double CSheetGoodPS::GetPartQuantity(double, double, const ISheetPriceable&) const
{
    return 0.0;
}

CMoney CSheetGoodPS::GetStockCost(const ISheetPriceable& row) const
{
    // The unit count is handed over as a callback, which leaves it to PieceAmount whether and when
    // to compute it.
    return PieceAmount(GetUnitCode(), IsPerPiece(), row.GetUnitCost(), [&] { return UnitsInPiece(row); });
}

CMoney CSheetGoodPS::GetStockPrice(const ISheetPriceable& row) const
{
    // Markup is applied to the unit cost before the amount for the piece is formed; otherwise this
    // matches GetStockCost.
    return PieceAmount(GetUnitCode(), IsPerPiece(), row.GetMarkup().Apply(row.GetUnitCost()),
                       [&] { return UnitsInPiece(row); });
}

CString CSGPSSheet::GetUnitText() const
{
    return MaterialText(TextId::UnitSheets);
}
int CSGPSSheet::GetUnitCode() const
{
    return 14;
}
double CSGPSSheet::UnitsInPiece(const ISheetPriceable&) const
{
    return 1.0;
}
double CSGPSSheet::GetPartQuantity(double pw, double pl, const ISheetPriceable& row) const
{
    return PerNetArea(pw, pl, row);
}

CString CSGPSSquareFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareFeet);
}
int CSGPSSquareFoot::GetUnitCode() const
{
    return 15;
}
double CSGPSSquareFoot::UnitsInPiece(const ISheetPriceable& row) const
{
    // A gross sheet of 48 by 96 inches gives 4608 / 144 = 32 square feet.
    return GrossArea(row) / kSquareInchesPerFoot;
}
double CSGPSSquareFoot::GetPartQuantity(double pw, double pl, const ISheetPriceable&) const
{
    // Depends on the part alone; the trim of the sheet does not change it.
    return pw * pl / kSquareInchesPerFoot;
}

CString CSGPSSquareMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareMeters);
}
int CSGPSSquareMeter::GetUnitCode() const
{
    return 16;
}
double CSGPSSquareMeter::UnitsInPiece(const ISheetPriceable& row) const
{
    return GrossArea(row) / kSquareInchesPerMeter;
}
double CSGPSSquareMeter::GetPartQuantity(double pw, double pl, const ISheetPriceable&) const
{
    return pw * pl / kSquareInchesPerMeter;
}

CString CSGPSBoard::GetUnitText() const
{
    return MaterialText(TextId::UnitBoards);
}
int CSGPSBoard::GetUnitCode() const
{
    return 18;
}
double CSGPSBoard::UnitsInPiece(const ISheetPriceable&) const
{
    return 1.0;
}
double CSGPSBoard::GetPartQuantity(double pw, double pl, const ISheetPriceable& row) const
{
    return PerNetArea(pw, pl, row);
}

CString CSGPSLinealMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitLinealMeters);
}
int CSGPSLinealMeter::GetUnitCode() const
{
    return 19;
}
double CSGPSLinealMeter::UnitsInPiece(const ISheetPriceable& row) const
{
    // Only the gross length counts, whatever the width: 96 inches give 2.4384 meters.
    return InchesToMeters(row.GetTrimmedSize().GetSizeB().GetInches());
}
double CSGPSLinealMeter::GetPartQuantity(double pw, double pl, const ISheetPriceable& row) const
{
    // The part's length is scaled by its share of the net width. A part 12 wide and 48 long on a
    // net width of 48 uses 1.2192 * 0.25 = 0.3048 meters.
    return InchesToMeters(pl) * SafeQuotient(pw, row.GetTrimmedSize().GetNetSizeA().GetInches());
}

CSheetGoodPS* CreateSheetGoodPricingScheme(const CString& unitText)
{
    if (unitText.IsEmpty())
        return new CSGPSSheet;
    return CreateSchemeByUnitText<CSheetGoodPS, CSGPSSheet, CSGPSSquareFoot, CSGPSSquareMeter, CSGPSBoard,
                                  CSGPSLinealMeter>(unitText);
}
