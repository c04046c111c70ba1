/*
 * Checks how two stock rows are compared and which of several rows is picked for an inventory
 * adjustment. Each test starts from a reference row and candidates built the same way, changes
 * something in a candidate, and then looks at the difference mask, the exact-match answer or the
 * row found. The mask also serves as a ranking: the tests expect a heavier difference to have a
 * higher bit, so that the row with the smaller mask is the closer one. Stock on hand matters only
 * when reducing, where a row that can cover the amount goes before a closer one that cannot.
 */
#include "tests/common/DatabaseTestSupport.h"

#include "foundation/CMarkup.h"
#include "foundation/TrimmedSize.h"
#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/IRLSC.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SizeCostFactories.h"
#include "materials_edit/StockRowMatching.h"

#include <functional>

namespace
{
constexpr double Thickness = 0.75;

std::shared_ptr<ISGSC> Sheet(double width = 48, double length = 96)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(Thickness));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                    CDimension(), CDimension()));
    row->SetUnitCost(CMoney(50.0));
    return row;
}

// Pairs one change to a candidate with the bit that change must raise; the name only labels a
// failing case.
struct Difference
{
    const char* name;
    std::function<void(ISGSC&)> change;
    unsigned mask;
};

// The boolean settings are negated rather than set to a fixed value, so these entries do not
// depend on what a new row starts with.
std::vector<Difference> Differences()
{
    return {
        {"unit cost", [](ISGSC& r) { r.SetUnitCost(CMoney(51.0)); }, StockRowDifference::UnitCost},
        {"notes", [](ISGSC& r) { r.SetSpecialNotes(L"warped"); }, StockRowDifference::Notes},
        {"can buy more", [](ISGSC& r) { r.SetCanBuyMore(!r.CanBuyMore()); }, StockRowDifference::CanBuyMore},
        {"unlimited", [](ISGSC& r) { r.SetInventory(r.IsUnlimited() ? 3 : 0); },
         StockRowDifference::Unlimited},
        {"tax 2", [](ISGSC& r) { r.SetTaxable2(!r.IsTaxable2()); }, StockRowDifference::Taxable2},
        {"tax 1", [](ISGSC& r) { r.SetTaxable1(!r.IsTaxable1()); }, StockRowDifference::Taxable1},
        {"markup", [](ISGSC& r) { r.SetMarkup(CMarkup(L"10%")); }, StockRowDifference::Markup},
        {"vendor", [](ISGSC& r) { r.SetVendor(std::make_shared<CVendor>(L"Yard")); },
         StockRowDifference::Vendor},
        {"bin", [](ISGSC& r) { r.SetBin(L"B4"); }, StockRowDifference::Bin},
    };
}
} // namespace

TEST(StockRowMatching, EachDifferenceHasItsBitAndOnlyTheLowOnesStillMatchExactly)
{
    for (const auto& difference : Differences())
    {
        const auto bomRow = Sheet();
        const auto candidate = Sheet();
        difference.change(*candidate);
        // Some flags move together (an unlimited row can always be bought): only the bit named counts.
        const unsigned mask =
            StockRowDifferenceMask(*bomRow, *candidate) &
            (difference.mask == StockRowDifference::CanBuyMore ? ~0u : ~StockRowDifference::CanBuyMore);
        EXPECT_EQ(mask, difference.mask) << difference.name;
        EXPECT_TRUE(SameStockSize(*bomRow, *candidate)) << difference.name;
        // With a single bit in play, its place relative to ExactLimit decides: a bit below the
        // limit still counts as an exact match, one at or above it does not.
        EXPECT_EQ(ExactStockMatch(*bomRow, *candidate), difference.mask < StockRowDifference::ExactLimit)
            << difference.name;
    }
}

TEST(StockRowMatching, AnOffCutDiffersInItsFlagAndStillMatchesExactly)
{
    const auto bomRow = Sheet();
    const auto candidate = Sheet();
    candidate->SetOffcut(true);
    // Only the OffCut bit is looked at, so the check holds even if other flags move with it.
    EXPECT_NE(StockRowDifferenceMask(*bomRow, *candidate) & StockRowDifference::OffCut, 0u);
    EXPECT_TRUE(ExactStockMatch(*bomRow, *candidate));
}

TEST(StockRowMatching, AnotherSizeNeverMatches)
{
    const auto bomRow = Sheet();
    // One inch in one direction is enough to rule a row out: 49 against 48 in width, 97 against 96
    // in length.
    const std::vector<std::shared_ptr<ISGSC>> rows = {Sheet(49, 96), Sheet(48, 97)};
    auto thinner = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.5));
    // Taking over the reference row's trimmed size leaves the thickness, 0.5 against 0.75, as the
    // only difference in size.
    thinner->SetTrimmedSize(bomRow->GetTrimmedSize());
    // All four combinations are tried because neither a best-match search nor an increase, which
    // needs no stock, may fall back on another size.
    for (bool exact : {false, true})
        for (bool increase : {false, true})
        {
            EXPECT_FALSE(FindStockRowForAdjustment(*bomRow, rows, increase, 1.0, exact));
            EXPECT_FALSE(FindStockRowForAdjustment<ISGSC>(*bomRow, {thinner}, increase, 1.0, exact));
        }
}

TEST(StockRowMatching, TheBestMatchIsTheClosestAndWhenReducingOneWithStockFirst)
{
    const auto bomRow = Sheet();
    const auto notes = Sheet();
    notes->SetSpecialNotes(L"warped");
    notes->SetInventory(1);
    const auto vendor = Sheet();
    vendor->SetVendor(std::make_shared<CVendor>(L"Yard"));
    vendor->SetInventory(10);
    // The closer row stands last, so finding it cannot be a matter of taking the first.
    const std::vector<std::shared_ptr<ISGSC>> rows = {vendor, notes};

    // Adding needs no stock, so closeness alone decides.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, true, 5.0, false), notes);
    // Reducing by 5: the row with the larger difference has the stock.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 5.0, false), vendor);
    // A stock of 1 just covers a reduction by 1, so the closer row wins again.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 1.0, false), notes);
    // No row has enough: the closest still.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 50.0, false), notes);
    // Exact: the vendor's row does not match at all.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 5.0, true), notes);

    // What earlier lines booked counts against the stock.
    vendor->SetAdjustment(8);
    // Of the vendor row's 10, 8 are booked, which leaves 2; the other row has 1. Neither covers 5,
    // so closeness decides.
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 5.0, false), notes);
    vendor->SetUnlimited();
    // The 8 booked above are still there, but they do not limit an unlimited row.
    EXPECT_TRUE(HasInventoryFor(*vendor, 1e9));
    EXPECT_EQ(FindStockRowForAdjustment(*bomRow, rows, false, 5.0, false), vendor);
}

TEST(StockRowMatching, RoughLumberMatchesByThicknessWithATolerance)
{
    const auto bomRow = CreateDefaultRLSC();
    const auto candidate = CreateDefaultRLSC();
    EXPECT_TRUE(SameStockSize(*bomRow, *candidate));
    EXPECT_EQ(StockRowDifferenceMask(*bomRow, *candidate), 0u);
    struct Case
    {
        double available;
        bool enough;
    };
    // The shortfall allowed lies between two of these cases: 2.999995 is 0.000005 short of 3 and
    // passes, 2.99998 is 0.00002 short and fails.
    for (const Case& c : {Case{3.0, true}, Case{2.999995, true}, Case{2.99998, false}, Case{0.0, false}})
    {
        candidate->SetInventory(c.available);
        candidate->SetAdjustment(0);
        EXPECT_EQ(HasInventoryFor(*candidate, 3.0), c.enough) << c.available;
    }
}

TEST(StockRowMatching, ANominalThicknessDifferenceOutweighsEveryOther)
{
    const auto bomRow = CreateDefaultRLSC();
    auto size = std::make_shared<CNominalSize>();
    // The actual thickness stays the same, so that the nominal one is what sets this row apart.
    size->SetActualThickness(bomRow->GetThickness());
    size->SetNominalThickness(CDimension::FromInches(2));
    const auto far = CreateDefaultRLSC();
    far->SetNominalSize(size);
    const auto near = CreateDefaultRLSC();
    near->SetUnitCost(CMoney(99.0));
    near->SetSpecialNotes(L"x");
    near->SetBin(L"y");
    near->SetVendor(std::make_shared<CVendor>(L"z"));
    near->SetMarkup(CMarkup(L"5%"));
    // Five smaller differences together must still stay below the one NominalThickness bit;
    // otherwise comparing masks as numbers would rank the rows wrongly.
    EXPECT_LT(StockRowDifferenceMask(*bomRow, *near), StockRowDifference::NominalThickness);
    EXPECT_NE(StockRowDifferenceMask(*bomRow, *far) & StockRowDifference::NominalThickness, 0u);
    EXPECT_EQ(FindStockRowForAdjustment<IRLSC>(*bomRow, {far, near}, true, 1.0, false), near);
}
