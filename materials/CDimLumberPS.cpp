/*
 * Works out how many pricing units a whole board or a single part takes in nine units of measure,
 * and what a whole board costs or sells for. The base class multiplies nothing itself: it hands
 * PieceAmount the row's unit cost and a way to ask the concrete scheme for the units in a board.
 * Measures of the row come through Read in inches, and each scheme then converts them to its own
 * unit. Whole-board areas and volumes use nominal sizes, while lineal and per-board part
 * quantities are shares of the net size. CreateDimLumberPricingScheme picks a scheme by its unit
 * text.
 */
#include "materials/CDimLumberPS.h"

#include "foundation/CMarkup.h"
#include "foundation/TrimmedSize.h"
#include "materials/CNominalSize.h"
#include "materials/IDLSC.h"
#include "materials/MaterialTexts.h"
#include "materials/PricingSchemeMath.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CDimLumberPS, CPricingScheme, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSBoardFoot, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSCubicFoot, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSBoard, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSLinealMeter, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSSquareFoot, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSLinealFoot, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSSquareMeter, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSCubicMeter, CDimLumberPS, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CDLPSLinealInch, CDimLumberPS, VERSIONABLE_SCHEMA | 15)

namespace
{
// The measures of one stock row in inches, gathered once so that the formulas below work on plain
// numbers.
struct Row
{
    double nt;  // nominal thickness
    double nwd; // nominal width
    double sl;  // stock length
    double nw;  // net width
    double nl;  // net length
};

// A row may have no nominal size. Its nominal thickness then counts as 0, so board feet, cubic
// feet and cubic metres come to 0. Side A of the trimmed size is the width and side B the length.
Row Read(const IDLSC& row)
{
    const TrimmedSize& size = row.GetTrimmedSize();
    const auto& nominal = row.GetNominalSize();
    return Row{nominal ? nominal->GetNominalThickness().GetInches() : 0.0, row.GetNominalWidth().GetInches(),
               size.GetSizeB().GetInches(), size.GetNetSizeA().GetInches(), size.GetNetSizeB().GetInches()};
}
}

// The concrete schemes override this and UnitsInPiece; a plain CDimLumberPS measures nothing.
double CDimLumberPS::GetPartQuantity(double, double, const IDLSC&) const
{
    return 0.0;
}

double CDimLumberPS::UnitsInPiece(const IDLSC&) const
{
    return 0.0;
}

CMoney CDimLumberPS::GetStockCost(const IDLSC& row) const
{
    // The unit count is passed as a callable, so it is worked out only if PieceAmount calls it.
    return PieceAmount(GetUnitCode(), IsPerPiece(), row.GetUnitCost(), [&] { return UnitsInPiece(row); });
}

CMoney CDimLumberPS::GetStockPrice(const IDLSC& row) const
{
    // The markup goes on the unit cost before the amount for the board is formed; otherwise the
    // path is that of GetStockCost.
    return PieceAmount(GetUnitCode(), IsPerPiece(), row.GetMarkup().Apply(row.GetUnitCost()),
                       [&] { return UnitsInPiece(row); });
}

// Board feet.
CString CDLPSBoardFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitBoardFeet);
}
// GetStockCost and GetStockPrice pass this code to PieceAmount. The nine schemes return different
// codes, so a new scheme needs one of its own.
int CDLPSBoardFoot::GetUnitCode() const
{
    return 6;
}
double CDLPSBoardFoot::UnitsInPiece(const IDLSC& row) const
{
    const Row r = Read(row);
    // Inches of thickness times square feet of face: a board 1 by 6 by 96 gives 576 / 144 = 4
    // board feet.
    return r.nt * r.nwd * r.sl / kSquareInchesPerFoot;
}
double CDLPSBoardFoot::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    // The part brings its rough-cut width and length but takes the row's nominal thickness: 3 by
    // 48 from 1 inch stock is 144 / 144 = 1 board foot.
    return Read(row).nt * pw * pl / kSquareInchesPerFoot;
}

// Cubic feet.
CString CDLPSCubicFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitCubicFeet);
}
int CDLPSCubicFoot::GetUnitCode() const
{
    return 7;
}
double CDLPSCubicFoot::UnitsInPiece(const IDLSC& row) const
{
    const Row r = Read(row);
    // A board 2 by 6 by 144 gives 1728 / 1728 = 1 cubic foot.
    return r.nt * r.nwd * r.sl / kCubicInchesPerFoot;
}
double CDLPSCubicFoot::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    return Read(row).nt * pw * pl / kCubicInchesPerFoot;
}

// Boards.
CString CDLPSBoard::GetUnitText() const
{
    return MaterialText(TextId::UnitBoards);
}
int CDLPSBoard::GetUnitCode() const
{
    return 8;
}
double CDLPSBoard::UnitsInPiece(const IDLSC&) const
{
    return 1.0;
}
double CDLPSBoard::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    const Row r = Read(row);
    // The part's share of the usable face, with trim already taken off the board: 3 by 24 from a
    // net 6 by 96 is 72 / 576 = 0.125 of a board.
    return SafeQuotient(pw * pl, r.nw * r.nl);
}

// Lineal metres: the part pays for its share of the net width.
CString CDLPSLinealMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitLinealMeters);
}
int CDLPSLinealMeter::GetUnitCode() const
{
    return 9;
}
double CDLPSLinealMeter::UnitsInPiece(const IDLSC& row) const
{
    // The full stock length counts here, not the net length.
    return InchesToMeters(Read(row).sl);
}
double CDLPSLinealMeter::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    return InchesToMeters(pl) * SafeQuotient(pw, Read(row).nw);
}

// Square feet.
CString CDLPSSquareFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareFeet);
}
int CDLPSSquareFoot::GetUnitCode() const
{
    return 10;
}
double CDLPSSquareFoot::UnitsInPiece(const IDLSC& row) const
{
    const Row r = Read(row);
    // Thickness plays no part in the area units: a board 6 wide and 96 long is 576 / 144 = 4
    // square feet whatever its thickness.
    return r.sl * r.nwd / kSquareInchesPerFoot;
}
double CDLPSSquareFoot::GetPartQuantity(double pw, double pl, const IDLSC&) const
{
    // The area depends on the part alone, so the row is not consulted.
    return pw * pl / kSquareInchesPerFoot;
}

// Lineal feet.
CString CDLPSLinealFoot::GetUnitText() const
{
    return MaterialText(TextId::UnitLinealFeet);
}
int CDLPSLinealFoot::GetUnitCode() const
{
    return 11;
}
double CDLPSLinealFoot::UnitsInPiece(const IDLSC& row) const
{
    return Read(row).sl / kInchesPerFoot;
}
double CDLPSLinealFoot::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    // A part 24 long and 3 wide from a net width of 6 takes 2 feet times one half, so 1 lineal
    // foot.
    return pl / kInchesPerFoot * SafeQuotient(pw, Read(row).nw);
}

// Square metres.
CString CDLPSSquareMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitSquareMeters);
}
int CDLPSSquareMeter::GetUnitCode() const
{
    return 12;
}
double CDLPSSquareMeter::UnitsInPiece(const IDLSC& row) const
{
    const Row r = Read(row);
    return r.sl * r.nwd / kSquareInchesPerMeter;
}
double CDLPSSquareMeter::GetPartQuantity(double pw, double pl, const IDLSC&) const
{
    return pw * pl / kSquareInchesPerMeter;
}

// Cubic metres.
CString CDLPSCubicMeter::GetUnitText() const
{
    return MaterialText(TextId::UnitCubicMeters);
}
int CDLPSCubicMeter::GetUnitCode() const
{
    return 13;
}
double CDLPSCubicMeter::UnitsInPiece(const IDLSC& row) const
{
    const Row r = Read(row);
    // Each side is converted before multiplying, so the product is already in cubic metres and
    // needs no further divisor.
    return InchesToMeters(r.nt) * InchesToMeters(r.nwd) * InchesToMeters(r.sl);
}
double CDLPSCubicMeter::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    return InchesToMeters(Read(row).nt) * InchesToMeters(pw) * InchesToMeters(pl);
}

// Lineal inches.
CString CDLPSLinealInch::GetUnitText() const
{
    return MaterialText(TextId::UnitLinealInch);
}
int CDLPSLinealInch::GetUnitCode() const
{
    return 17;
}
double CDLPSLinealInch::UnitsInPiece(const IDLSC& row) const
{
    return Read(row).sl;
}
double CDLPSLinealInch::GetPartQuantity(double pw, double pl, const IDLSC& row) const
{
    // Same width share as the other lineal units, with the length left in inches.
    return pl * SafeQuotient(pw, Read(row).nw);
}

CDimLumberPS* CreateDimLumberPricingScheme(const CString& unitText)
{
    // Handled before the lookup, so an empty text never reaches the comparison of unit texts.
    if (unitText.IsEmpty())
        return new CDLPSBoardFoot;
    // A new scheme class must be added to this list before it can be created from its text. The
    // caller owns the returned object.
    return CreateSchemeByUnitText<CDimLumberPS, CDLPSBoardFoot, CDLPSCubicFoot, CDLPSBoard, CDLPSLinealMeter,
                                  CDLPSSquareFoot, CDLPSLinealFoot, CDLPSSquareMeter, CDLPSCubicMeter,
                                  CDLPSLinealInch>(unitText);
}
