/*
 * Checks the caption texts for a stock and for one displayed copy of a diagram, and the coordinate
 * mapping chosen for such a copy. Sheets, parts and stacks come from the shared fixtures; the
 * tests then change a copy's rotation or a preference and look at the text or rectangle that
 * results.
 */
#include "tests/common/DiagramFixtures.h"

#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/StockCaptions.h"
#include "materials/CVendor.h"

#include <gtest/gtest.h>

using namespace StockCaptions;

TEST(StockCaptions, TextsOfTheStock)
{
    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25, 0.125, L"Birch");
    sheet.row->SetBin(L"B7");
    sheet.row->SetVendor(std::make_shared<CVendor>(CString(L"Acme")));
    const StockSpec stock = sheet.Spec();
    EXPECT_EQ(FormatBin(stock), CString(L"Bin: B7"));
    EXPECT_EQ(FormatVendor(stock, false), CString(L"Vendor: Acme"));
    EXPECT_EQ(FormatMaterialAndSize(stock), CString(L"Birch: ") + stock.GetSizeDescription());
    EXPECT_EQ(FormatNameAndStock(stock, L"B", 3), CString(L"[B3] ") + FormatMaterialAndSize(stock));
    EXPECT_EQ(FormatKerfCaption(stock), CString(L"Kerf: ") + CDimension::FromInches(0.125).Format());
    // The left-right trim comes first and the other after the double colon; the trailing space is
    // part of the text.
    EXPECT_EQ(FormatStockTrim(stock), CString(L"Stock Trim: ") + CDimension::FromInches(0.5).Format() +
                                          L"::" + CDimension::FromInches(0.25).Format() + L" ");
    EXPECT_EQ(FormatDiagramNofM(2, 9), CString(L"Diagram 2 of 9"));
    EXPECT_EQ(FormatThisSizeNofM(1, 4), CString(L"1 of 4 this size"));
}

TEST(StockCaptions, TextsOfADisplayedCopy)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48);
    // The part covers 0.8766 of the 96 by 48 sheet, which leaves 12.34% and prints as 12.3%. It is
    // drawn 80 long, which would leave 16.7%, so waste must come from the part's own size.
    CMilledPart part = MakePart(1, 48, 96 * 0.8766);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 80, 48}}}}), 4, Diagram::Manual);
    const DiagramStockCaption caption(stack->GetDisplayDiagram(0));
    EXPECT_EQ(caption.FormatQuantity(), CString(L"Qty this diag.: 4"));
    EXPECT_EQ(caption.FormatLayoutStyle(), CString(L"Manual Edit "));
    EXPECT_EQ(caption.FormatWaste(), CString(L"Waste: 12.3%"));
    EXPECT_EQ(caption.FormatGrain(false), CString(L"Grain: Horizontal"));
    // The copy is fetched again for its caption, so its rotation has to outlast this call.
    stack->GetDisplayDiagram(1)->ToggleRotation();
    EXPECT_EQ(DiagramStockCaption(stack->GetDisplayDiagram(1)).FormatGrain(true),
              CString(L"Grain: Vertical"));
    prefs.Set(2030, 0);
    EXPECT_EQ(FormatDimensionsKind(), CString(L"Rough Cut Dimensions"));
}

TEST(PartGeometryTranslator, MadeForACopyByItsTurnAndExtent)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 2);
    // A new copy starts out rotated, so the toggle further down makes the other one upright.
    auto rotated = stack->GetDisplayDiagram(0);
    prefs.Set(DisplayDiagram::OriginBottomLeftPref, 1);
    const auto exported = PartGeometryTranslator::Create(*rotated, true);
    EXPECT_EQ(exported->GetTurn().GetKind(), PartTurn::Mirror);
    EXPECT_EQ(exported->GetTurn().GetExtent(), Units(48));
    // Mirrored, then measured upwards by the traditional mapper: the top edge lies at 10.
    const CRect mapped = exported->MapRect(CRect(0, 0, 10, 10));
    EXPECT_EQ(mapped.top, 10);
    EXPECT_EQ(mapped.bottom, 0);
    auto upright = stack->GetDisplayDiagram(1);
    upright->ToggleRotation();
    const auto screen = PartGeometryTranslator::Create(*upright, false);
    EXPECT_EQ(screen->GetTurn().GetKind(), PartTurn::QuarterTurn);
    EXPECT_EQ(screen->GetTurn().GetExtent(), Units(96));
    // The quarter turn swaps the axes: y from 0 to 5 becomes x, and x from 0 to 10 is measured
    // back from the extent, giving Units(96) - 10 to Units(96).
    EXPECT_TRUE(screen->MapRect(CRect(0, 0, 10, 5)).EqualRect(CRect(0, Units(96) - 10, 5, Units(96))));
}
