/*
 * Checks how pricing schemes turn a board, a sheet or a rough row into a number of units, and that
 * number into a cost and a price. Small helpers hold the dimensions, cost and markup and are
 * passed to the schemes in place of real rows. Expected values are written as formulas in inches,
 * so the conversion behind a unit can be read from the test. Further tests cover sizes and yields
 * of zero, the family bases that have no unit, and the stored form of a scheme. The last one
 * checks the names of quarter thicknesses.
 */
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "foundation/TrimmedSize.h"
#include "materials/CDimLumberPS.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberPS.h"
#include "materials/CSheetGoodPS.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/ISheetPriceable.h"
#include "materials/RoughLumberSizeCost.h"

#include <cmath>
#include <memory>

namespace
{
// Takes full sizes in inches. A trim comes off both edges, so a width of 48 with a trim of 1
// leaves 46.
TrimmedSize Size(double width, double length, double trimWidth = 0, double trimLength = 0)
{
    TrimmedSize size;
    size.SetSizeA(CDimension::FromInches(width));
    size.SetSizeB(CDimension::FromInches(length));
    size.SetTrimA(CDimension::FromInches(trimWidth));
    size.SetTrimB(CDimension::FromInches(trimLength));
    return size;
}

// The actual thickness is made a quarter inch less than the nominal one, 1.75 for a nominal 2, so
// a scheme that used the wrong one would give a different quantity.
std::shared_ptr<CNominalSize> Nominal(double nominalThickness)
{
    auto size = NewNominalSize();
    size->SetNominalThickness(CDimension::FromInches(nominalThickness));
    size->SetActualThickness(CDimension::FromInches(nominalThickness - 0.25));
    return size;
}

// A board row whose values the tests set directly.
struct Board
{
    TrimmedSize size;
    CDimension nominalWidth;
    CMoney cost;
    CMarkup markup;
    std::shared_ptr<CNominalSize> nominal;

    // Copies the fields into the row at each conversion, so a field changed between two calls
    // takes effect in the second. The reference is to the one row held here, which the next
    // conversion overwrites.
    operator const DimLumberSizeCost&() const
    {
        row.SetTrimmedSize(size);
        row.SetNominalWidth(nominalWidth);
        row.SetUnitCost(cost);
        row.SetMarkup(markup);
        row.SetNominalSize(nominal);
        return row;
    }
    // Mutable because the const conversion fills it.
    mutable DimLumberSizeCost row;
};

// Implements the pricing interface directly, as sheet schemes need no more than a unit cost, a
// markup and a trimmed size.
struct Sheet : ISheetPriceable
{
    TrimmedSize size;
    CMoney cost;
    CMarkup markup;
    const CMoney& GetUnitCost() const override { return cost; }
    const CMarkup& GetMarkup() const override { return markup; }
    const TrimmedSize& GetTrimmedSize() const override { return size; }
};

// Carries just a nominal size. The yield is handed to the scheme as an argument, so it is not set
// on the row.
struct Rough
{
    std::shared_ptr<CNominalSize> nominal;
    operator const RoughLumberSizeCost&() const
    {
        row.SetNominalSize(nominal);
        return row;
    }
    mutable RoughLumberSizeCost row;
};

Board MakeBoard()
{
    Board b;
    b.size = Size(3.5, 96);
    b.nominalWidth = CDimension::FromInches(4);
    b.cost = CMoney(1.5);
    b.nominal = Nominal(2);
    return b;
}
}

TEST(PricingSchemes, CreationByUnitText)
{
    struct Case
    {
        const wchar_t* text;
        int dl, rl, sg;
    };
    // A code of 0 means that the family has no scheme for the text and the creator returns null.
    // Empty text still gives a scheme in each family, the same codes as board feet for the two
    // lumber families and sheets for sheet goods, while an unknown text such as furlongs gives
    // none.
    const Case cases[] = {
        {L"", 6, 1, 14},           {L"bd ft", 6, 1, 0},
        {L"CUBIC FT.", 7, 2, 0},   {L"Boards", 8, 0, 18},
        {L"Lineal M.", 9, 0, 19},  {L"Sq. Ft.", 10, 3, 15},
        {L"Lineal Ft.", 11, 0, 0}, {L"Sq. M.", 12, 5, 16},
        {L"Cubic M.", 13, 4, 0},   {L"Lineal Inch", 17, 0, 0},
        {L"Sheets", 0, 0, 14},     {L"furlongs", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CDimLumberPS> dl(CreateDimLumberPricingScheme(c.text));
        std::unique_ptr<CRoughLumberPS> rl(CreateRoughLumberPricingScheme(c.text));
        std::unique_ptr<CSheetGoodPS> sg(CreateSheetGoodPricingScheme(c.text));
        EXPECT_EQ(dl ? dl->GetUnitCode() : 0, c.dl) << CString(c.text).GetString();
        EXPECT_EQ(rl ? rl->GetUnitCode() : 0, c.rl) << CString(c.text).GetString();
        EXPECT_EQ(sg ? sg->GetUnitCode() : 0, c.sg) << CString(c.text).GetString();
        if (dl)
        {
            // The caller owns the clone. Comparing runtime classes as well as codes shows that the
            // copy is of the derived class, not of the family base.
            std::unique_ptr<CPricingScheme> copy(dl->Clone());
            EXPECT_EQ(copy->GetUnitCode(), dl->GetUnitCode());
            EXPECT_EQ(copy->GetRuntimeClass(), dl->GetRuntimeClass());
        }
    }
    EXPECT_EQ(std::unique_ptr<CSheetGoodPS>(CreateSheetGoodPricingScheme(L"Sheets"))->GetSheetUnitCode(), 14);
}

TEST(PricingSchemes, DimensionedLumberStockCostAndPrice)
{
    Board board = MakeBoard();
    CDLPSBoardFoot boardFoot;
    // The board holds 2 x 4 x 96 / 144 = 5.333 board feet, counted with the nominal thickness and
    // width. At 1.5 each that makes 8.
    EXPECT_NEAR(boardFoot.GetStockCost(board).GetAmount(), 8.0, 1e-9);
    board.markup.ParseText(L"10%");
    EXPECT_NEAR(boardFoot.GetStockPrice(board).GetAmount(), 8.8, 1e-4);

    CDLPSBoard perBoard;
    // One board is one unit whatever its dimensions, so the cost is the unit cost itself and 10%
    // brings it to 1.65.
    EXPECT_EQ(perBoard.GetStockCost(board).GetAmount(), 1.5);
    EXPECT_NEAR(perBoard.GetStockPrice(board).GetAmount(), 1.65, 1e-9);

    struct Case
    {
        CDimLumberPS* scheme;
        double stockUnits;   // units in one board
        double partQuantity; // a 1.75 x 24 in piece
    };
    // Net width 3.5, nominal width 4, nominal thickness 2, length 96.
    const double m = 1.0 / 0.393700787 / 100.0;
    // Here m is the length of an inch in metres, about 0.0254. Stock volumes and areas use the
    // nominal width of 4, but a part's use its own width. The lineal units instead scale the
    // length by the part's share of the net width: 1.75 / 3.5 = 0.5, so a 24 inch part takes 12
    // lineal inches or 1 lineal foot.
    Case cases[] = {
        {new CDLPSBoardFoot, 2 * 4 * 96 / 144.0, 2 * 1.75 * 24 / 144.0},
        {new CDLPSCubicFoot, 2 * 4 * 96 / 1728.0, 2 * 1.75 * 24 / 1728.0},
        {new CDLPSBoard, 1, 1.75 * 24 / (3.5 * 96)},
        {new CDLPSLinealMeter, 96 * m, 24 * m * 0.5},
        {new CDLPSSquareFoot, 96 * 4 / 144.0, 1.75 * 24 / 144.0},
        {new CDLPSLinealFoot, 8, 2 * 0.5},
        {new CDLPSSquareMeter, 96 * 4 / 1550.0, 1.75 * 24 / 1550.0},
        {new CDLPSCubicMeter, 2 * m * 4 * m * 96 * m, 2 * m * 1.75 * m * 24 * m},
        {new CDLPSLinealInch, 96, 12},
    };
    // With no markup and a unit cost of 1, the stock cost equals the number of units in the board
    // and can be compared with the table.
    board.markup.Reset();
    board.cost = CMoney(1.0);
    for (Case& c : cases)
    {
        // Takes ownership of the raw pointer from the table, so the scheme is freed at the end of
        // its turn.
        std::unique_ptr<CDimLumberPS> scheme(c.scheme);
        EXPECT_NEAR(scheme->GetPartQuantity(1.75, 24, board), c.partQuantity, 1e-9) << scheme->GetUnitCode();
        EXPECT_NEAR(scheme->GetStockCost(board).GetAmount(), c.stockUnits, 1e-4) << scheme->GetUnitCode();
    }
}

TEST(PricingSchemes, SheetGoods)
{
    Sheet sheet;
    sheet.size = Size(48, 96);
    sheet.cost = CMoney(40.0);
    CSGPSSheet perSheet;
    // The part is 12 x 24 = 288 square inches of 48 x 96 = 4608, which is 0.0625 of a sheet.
    EXPECT_NEAR(perSheet.GetPartQuantity(12, 24, sheet), 0.0625, 1e-12);
    EXPECT_EQ(perSheet.GetStockCost(sheet).GetAmount(), 40.0);
    sheet.size = Size(48, 96, 1, 1);
    // A part's share is measured against the net area, here 46 x 94 = 4324, so trims raise it to
    // about 0.0666.
    EXPECT_NEAR(perSheet.GetPartQuantity(12, 24, sheet), 288.0 / (46 * 94), 1e-12);

    CSGPSSquareFoot squareFoot;
    sheet.cost = CMoney(1.0);
    EXPECT_NEAR(squareFoot.GetStockCost(sheet).GetAmount(), 32.0, 1e-9); // the full sheet, trims included
    EXPECT_NEAR(squareFoot.GetPartQuantity(12, 24, sheet), 2.0, 1e-12);
    CSGPSSquareMeter squareMeter;
    EXPECT_NEAR(squareMeter.GetPartQuantity(12, 24, sheet), 288.0 / 1550, 1e-12);
    CSGPSLinealMeter linealMeter;
    // Half of the net width of 46 is used over 100 inches, or 2.54 m, which gives 1.27 lineal
    // metres.
    EXPECT_NEAR(linealMeter.GetPartQuantity(23, 100, sheet), 100 / 0.393700787 / 100 * 0.5, 1e-12);
    CSGPSBoard board;
    // Markup text without a percent sign is a flat amount: 1.0 + 7.5 = 8.5.
    sheet.markup.ParseText(L"7.5");
    EXPECT_NEAR(board.GetStockPrice(sheet).GetAmount(), 8.5, 1e-9);
}

TEST(PricingSchemes, ZeroNetSizeAndZeroYieldStayFinite)
{
    Sheet sheet;
    sheet.size = Size(10, 10, 6, 6); // the trims leave nothing
    CSGPSSheet perSheet;
    EXPECT_EQ(perSheet.GetPartQuantity(2, 2, sheet), 0.0);
    Board board = MakeBoard();
    // The net width is 2 - 2 x 1 = 0. A lineal unit divides the part's width by it, so this case
    // must answer 0 instead of dividing.
    board.size = Size(2, 96, 1, 0);
    EXPECT_EQ(CDLPSLinealFoot().GetPartQuantity(1, 24, board), 0.0);

    Rough rough;
    rough.nominal = Nominal(1);
    CRLPSBoardFoot boardFoot;
    const double at100 = boardFoot.GetPartQuantity(6, 24, rough, 100);
    EXPECT_NEAR(at100, 1.0, 1e-12);
    // Quantity is divided by the yield, so half the yield needs twice the lumber.
    EXPECT_NEAR(boardFoot.GetPartQuantity(6, 24, rough, 50), 2 * at100, 1e-12);
    // A yield of 0 is treated as 1 percent, which gives 100 times the quantity at full yield and
    // not infinity.
    const double atZero = boardFoot.GetPartQuantity(6, 24, rough, 0);
    EXPECT_TRUE(std::isfinite(atZero));
    EXPECT_NEAR(atZero, 100 * at100, 1e-9);
}

TEST(PricingSchemes, RoughLumberUnits)
{
    Rough rough;
    rough.nominal = Nominal(2);
    const double m = 1.0 / 0.393700787 / 100.0;
    EXPECT_NEAR(CRLPSCubicFoot().GetPartQuantity(6, 24, rough, 100), 2 * 6 * 24 / 1728.0, 1e-12);
    // The area is 6 x 24 / 144 = 1 square foot, and a yield of 80 raises it to 1.25. Unlike the
    // cubic units, the square ones leave out the thickness of 2.
    EXPECT_NEAR(CRLPSSquareFoot().GetPartQuantity(6, 24, rough, 80), 6 * 24 / 144.0 / 0.8, 1e-12);
    EXPECT_NEAR(CRLPSCubicMeter().GetPartQuantity(6, 24, rough, 100), 2 * m * 6 * m * 24 * m, 1e-15);
    EXPECT_NEAR(CRLPSSquareMeter().GetPartQuantity(6, 24, rough, 100), 144 / 1550.0, 1e-12);
}

TEST(PricingSchemes, FamilyBasesStandForNoUnit)
{
    Board board = MakeBoard();
    Sheet sheet;
    Rough rough;
    CDimLumberPS dl;
    CSheetGoodPS sg;
    CRoughLumberPS rl;
    EXPECT_EQ(dl.GetUnitCode(), 0);
    EXPECT_TRUE(dl.GetUnitText().IsEmpty());
    // A family base cannot be copied, so code that clones a scheme through the base has to expect
    // null.
    EXPECT_EQ(dl.Clone(), nullptr);
    EXPECT_EQ(dl.GetStockCost(board).GetAmount(), 0.0);
    EXPECT_EQ(dl.GetPartQuantity(1, 1, board), 0.0);
    EXPECT_EQ(sg.GetStockPrice(sheet).GetAmount(), 0.0);
    EXPECT_EQ(rl.GetPartQuantity(1, 1, rough, 100), 0.0);
}

TEST(PricingSchemes, StoredAsClassTagAndReadWithinTheFamily)
{
    CMemFile file;
    file.SetFilePath(kTestFilePath);
    {
        CArchive ar(&file, CArchive::store);
        CDLPSBoard board;
        CSGPSSheet sheet;
        ar.WriteObject(&board);
        ar.WriteObject(&sheet);
        // Closing writes the archive's buffer out to the file, which must happen before the bytes
        // are compared.
        ar.Close();
    }
    // Each scheme is stored as a new-class mark, the schema number 15, the length of the class
    // name and its letters. Both names have ten letters. Nothing follows the name, so a scheme has
    // no stored data beyond its class.
    Bytes expected;
    expected.Word(0xFFFF).Word(15).Word(10);
    for (char c : std::string("CDLPSBoard"))
        expected.Byte(static_cast<uint8_t>(c));
    expected.Word(0xFFFF).Word(15).Word(10);
    for (char c : std::string("CSGPSSheet"))
        expected.Byte(static_cast<uint8_t>(c));
    EXPECT_EQ(file.GetData(), expected.data);

    CMemFile in(file.GetData().data(), static_cast<UINT>(file.GetData().size()));
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CDimLumberPS)));
    ASSERT_TRUE(first);
    EXPECT_EQ(static_cast<CDimLumberPS*>(first.get())->GetUnitCode(), 8);
    try
    {
        // The second object is the sheet scheme. Asking for the lumber family makes the archive
        // throw before any pointer is returned.
        std::unique_ptr<CObject> wrong(ar.ReadObject(RUNTIME_CLASS(CDimLumberPS)));
        ADD_FAILURE() << "a sheet scheme was accepted for lumber";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

#include "materials/QuarterThickness.h"

// The name lies a quarter inch above the given thickness: 0.75 gives 4/4 and 1.0 gives 5/4. A
// value in between goes up, so 1.1 gives 6/4, and 0.25 still gives 4/4 as the smallest name.
TEST(QuarterThickness, Names)
{
    EXPECT_EQ(QuarterThicknessText(0.75, 1), CString(L"4/4"));
    EXPECT_EQ(QuarterThicknessText(1.0, 1), CString(L"5/4"));
    EXPECT_EQ(QuarterThicknessText(1.1, 1), CString(L"6/4"));
    EXPECT_EQ(QuarterThicknessText(0.25, 1), CString(L"4/4"));
    EXPECT_EQ(FormatQuarterThickness(5, 2), CDimension::FromInches(1.25).Format(1, 1));
}
