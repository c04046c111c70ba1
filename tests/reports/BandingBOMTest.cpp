/*
 * Exercises the banding bill and the banding sets of ReportsData through small rows built in
 * memory. Banding makes a priced material and Row wraps it with a length in feet, and the tests
 * pass these to the bill and check lengths, money and order. Materials are matched by object and
 * not by name, so several tests build two bandings of one name to tell the two apart. The file
 * test stores a bill through the mapped fixtures, loads it into a new one and then damages the
 * bytes.
 */
#include "BOMFixtures.h"

#include "foundation/CMarkup.h"
#include "foundation/ResourceText.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/IBandingMaterial.h"
#include "materials/SimpleBanding.h"
#include "project/CMilledPart.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/ReportsData.h"

#include <gtest/gtest.h>

namespace
{
// Each call makes a new object, so two calls with the same name give equal-looking bandings that
// must not merge. With the defaults a foot costs 0.25 and sells for 0.25 x 1.20 = 0.30, taxable
// under the first tax and not the second.
std::shared_ptr<IBandingMaterial> Banding(const wchar_t* name, double unitCost = 0.25, int kind = 1,
                                          const wchar_t* markup = L"20%")
{
    auto banding = CreateSimpleBanding();
    banding->SetNameUnchecked(CString(name));
    BandingStockData data;
    data.SetUnitCost(CMoney(unitCost));
    data.SetMarkup(CMarkup(CString(markup)));
    data.SetTaxable1(true);
    data.SetTaxable2(false);
    banding->SetStockData(data);
    BandingInfo info;
    info.SetKind(kind);
    banding->SetBandingInfo(info);
    return banding;
}

std::shared_ptr<BandingBOMLineItem> Row(const std::shared_ptr<IBandingMaterial>& banding, double length)
{
    auto row = std::make_shared<BandingBOMLineItem>(banding);
    row->SetLength(length);
    return row;
}

CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}
}

TEST(BandingBOM, MergesRowsOfOneBandingObjectAndPricesThem)
{
    BandingBOM bill;
    auto maple = Banding(L"Maple");
    auto otherMaple = Banding(L"Maple");
    // Lengths are in feet, so 62 inches is 5.1667. The two maple rows share one object and add up
    // to 10.3333, while the third has the same name but its own object and stays a row of 4.
    bill.AddOrMergeLineItem(Row(maple, 62.0 / 12));
    bill.AddOrMergeLineItem(Row(maple, 62.0 / 12));
    bill.AddOrMergeLineItem(Row(otherMaple, 4));
    ASSERT_EQ(bill.GetCount(), 2u);
    EXPECT_NEAR(bill.GetLineItems()[0]->GetLength(), 124.0 / 12, 1e-12);
    // 10.3333... feet at 0.25 a foot, marked up 20 %: 0.30 a foot.
    const auto totals = bill.GetCostPriceDTO();
    // The comparison is exact to the four decimals that money keeps: 10.3333 x 0.25 is 2.5833 and
    // 4 x 0.25 is 1.00, with 3.10 and 1.20 as the prices.
    EXPECT_TRUE(totals->Cost == CMoney(2.5833 + 1.00)) << totals->Cost.GetAmount();
    EXPECT_TRUE(totals->Price == CMoney(3.10 + 1.20)) << totals->Price.GetAmount();
    EXPECT_TRUE(totals->TaxableCost1 == totals->Cost);
    EXPECT_TRUE(totals->TaxableCost2 == CMoney());
}

TEST(BandingBOM, SubtractionNeverLeavesANegativeOrResidualLength)
{
    struct Case
    {
        double have, take;
        bool kept;
        double left;
    };
    // An exact match, a remainder of 0.000005 and an overdraw by 2 all remove the row, while a
    // remainder of 0.0001 is a real length and stays. The cut-off for a residue therefore has to
    // lie between those two remainders.
    const Case cases[] = {
        {10, 10, false, 0}, {10, 10 - 0.000005, false, 0}, {10, 12, false, 0}, {10, 9.9999, true, 0.0001},
        {10, 4, true, 6},
    };
    for (const auto& c : cases)
    {
        BandingBOM bill;
        auto oak = Banding(L"Oak");
        // The ash row stands in front so that the test also shows that subtraction finds the oak
        // row by its banding and leaves its neighbour alone.
        bill.AddOrMergeLineItem(Row(Banding(L"Ash"), 1));
        bill.AddOrMergeLineItem(Row(oak, c.have));
        bill.SubtractLineItem(Row(oak, c.take));
        EXPECT_EQ(bill.GetCount(), c.kept ? 2u : 1u) << c.take;
        if (c.kept)
        {
            // A tolerance is needed because 10 - 9.9999 has no exact binary value.
            EXPECT_NEAR(bill.GetLineItems()[1]->GetLength(), c.left, 1e-9);
        }
        for (const auto& row : bill.GetLineItems())
            EXPECT_GT(row->GetLength(), 0);
    }
    // Taking 3 from a banding of the same name but another object matches no row, so the bill
    // keeps its one row and gets no negative one.
    BandingBOM bill;
    bill.AddOrMergeLineItem(Row(Banding(L"Oak"), 3));
    bill.SubtractLineItem(Row(Banding(L"Oak"), 3));
    EXPECT_EQ(bill.GetCount(), 1u);
}

TEST(BandingBOM, UnitTextsByKindAndMetreForAnyOther)
{
    // Each pair is a kind and the id of its resource text. Kinds 0, 4 and -1 share one text, so a
    // value outside the known kinds falls back to it instead of failing.
    const std::pair<int, int> cases[] = {{0, 4578}, {1, 4570}, {2, 4591}, {3, 4575}, {4, 4578}, {-1, 4578}};
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(BandingBOMLineItem(Banding(L"Oak", 1, kind)).GetUnitsText(), GetResourceText(text)) << kind;
}

TEST(BandingBOM, AddAndRemoveOfTheBaseLeaveTheBillUnchangedAndSortIsByName)
{
    BandingBOM bill;
    bill.AddOrMergeLineItem(Row(Banding(L"b"), 1));
    bill.AddOrMergeLineItem(Row(Banding(L"A"), 1));
    bill.AddOrMergeLineItem(Row(Banding(L"a"), 1));
    // Rows enter and leave this bill by merging and subtracting. The inherited add reports false
    // and the inherited remove has no effect, so the count stays at the three rows merged above.
    EXPECT_FALSE(bill.AddLineItem(Row(Banding(L"c"), 1)));
    bill.RemoveLineItem(bill.GetLineItemAt(0));
    ASSERT_EQ(bill.GetCount(), 3u);
    // The rows went in as b, A, a and must come out as A, a, b.
    bill.Sort();
    EXPECT_EQ(bill.GetLineItemAt(0)->GetName(), CString(L"A"));
    EXPECT_EQ(bill.GetLineItemAt(1)->GetName(), CString(L"a"));
    EXPECT_EQ(bill.GetLineItemAt(2)->GetName(), CString(L"b"));
}

TEST(BandingBOMFile, RowsAndTheirBandingRoundTripAndDamageFails)
{
    BandingBOM bill;
    auto maple = Banding(L"Maple");
    bill.AddOrMergeLineItem(Row(maple, 10.5));
    bill.AddOrMergeLineItem(Row(Banding(L"Oak", 0.4, 2), 3));
    // Brings the totals up to date before storing, because the loaded bill's totals are compared
    // with them below.
    bill.RecalculateTotals();
    const auto bytes = bom_fixtures::StoreMapped(
        [&](ArchiveWrapper& ar, const auto& mapper) { bill.Serialize(ar, mapper); });
    BandingBOM loaded;
    bool allUsed = false;
    bom_fixtures::LoadMapped(
        bytes, [&](ArchiveWrapper& ar, const auto& mapper) { loaded.Serialize(ar, mapper); }, &allUsed);
    // Bytes left over after a load would mean that the loading and storing branches disagree about
    // the layout.
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetLineItems()[0]->GetName(), CString(L"Maple"));
    EXPECT_DOUBLE_EQ(loaded.GetLineItems()[0]->GetLength(), 10.5);
    EXPECT_EQ(loaded.GetLineItems()[1]->GetBanding()->GetBandingInfo().GetKind(), 2);
    EXPECT_TRUE(*loaded.GetLineItems()[1]->GetCostPrice() == *bill.GetLineItems()[1]->GetCostPrice());
    EXPECT_TRUE(*loaded.GetCostPriceDTO() == *bill.GetCostPriceDTO());

    // Gives -1 when the load succeeds and the archive error's cause otherwise. Each call loads
    // into a fresh bill, so no rows carry over from one damaged input to the next.
    auto load = [](const archive_bytes::Bytes& b) {
        BandingBOM target;
        return bom_fixtures::LoadError(
            b, [&](ArchiveWrapper& ar, const auto& mapper) { target.Serialize(ar, mapper); });
    };
    // Storing nothing measures what the fixture writes by itself, so the cuts below start where
    // the bill's own bytes begin.
    const size_t header = bom_fixtures::StoreMapped([](ArchiveWrapper&, const auto&) {}).size();
    for (size_t n = header; n < bytes.size(); ++n)
        EXPECT_NE(load(archive_bytes::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(n))), -1) << n;
    auto badCount = bytes;
    const int32_t negative = -1;
    // The row count sits 84 bytes past the header. A change to what the bill stores ahead of its
    // count moves this place, and the offset has to move with it or the test damages some other
    // field.
    std::memcpy(badCount.data() + header + 4 + 76 + 4, &negative, sizeof negative);
    EXPECT_EQ(load(badCount), CArchiveException::badSchema);
}

TEST(ReportsData, RequirementsSumByMaterialAndExactLengthAndRenumber)
{
    ReportsData data;
    auto oak = Banding(L"Oak");
    auto lowerOak = Banding(L"oak");
    auto ash = Banding(L"Ash");
    // Pieces add up only for the same banding and the very same length: 2 + 3 at 31 inches make
    // one entry of 5, and a length one CDimension unit longer gets an entry of its own.
    data.AddBandingPieces(oak, Inches(31), 2);
    data.AddBandingPieces(oak, Inches(31), 3);
    data.AddBandingPieces(oak, Inches(31) + CDimension::OneUnit, 1);
    data.AddBandingPieces(lowerOak, Inches(12), 1);
    data.AddBandingPieces(ash, Inches(40), 4);

    // This is a reference to the live set, so the checks after each removal see the change without
    // fetching it again.
    const auto& set = data.GetBandingRequirements();
    ASSERT_EQ(set.size(), 4u);
    std::vector<std::tuple<int, CString, int>> seen;
    for (const auto& r : set)
        seen.emplace_back(r.ItemNumber, r.Material->GetName(), r.Quantity);
    // The name orders before the length: oak at 12 inches comes after both Oak entries, although
    // it is the shortest. Item numbers follow that order from 1.
    const std::vector<std::tuple<int, CString, int>> expected{
        {1, L"Ash", 4}, {2, L"Oak", 5}, {3, L"Oak", 1}, {4, L"oak", 1}};
    EXPECT_EQ(seen, expected);

    // 5 - 2 leaves 3, so the entry stays. Asking next for 7 of those 3 drops it whole instead of
    // leaving -4.
    data.RemoveBandingPieces(oak, Inches(31), 2);
    EXPECT_EQ(set.size(), 4u);
    data.RemoveBandingPieces(oak, Inches(31), 7);
    ASSERT_EQ(set.size(), 3u);
    // After the entry is gone the numbers must close up to 1, 2, 3 without a gap.
    int number = 0;
    for (const auto& r : set)
    {
        EXPECT_EQ(r.ItemNumber, ++number);
        EXPECT_GT(r.Quantity, 0);
    }
    // Two units over 31 inches matches no entry, and removing from a length that is not there
    // changes nothing.
    data.RemoveBandingPieces(oak, Inches(31) + CDimension::OneUnit + CDimension::OneUnit, 1);
    EXPECT_EQ(set.size(), 3u);
}

TEST(ReportsData, PartBandingUsesAreOnePerPartAndMaterialObject)
{
    CMilledPart door;
    CMilledPart shelf;
    auto oak = Banding(L"Oak");
    auto otherOak = Banding(L"Oak");
    ReportsData data;
    auto& uses = data.GetPartBandingUses();
    // A use is identified by the addresses of its part and its banding. The second insert repeats
    // the first and is dropped; another banding object or another part makes a new use, which
    // gives three.
    uses.insert(PartBandingUse(&door, oak));
    uses.insert(PartBandingUse(&door, oak));
    uses.insert(PartBandingUse(&door, otherOak));
    uses.insert(PartBandingUse(&shelf, oak));
    EXPECT_EQ(uses.size(), 3u);
    data.Reset();
    EXPECT_TRUE(data.GetPartBandingUses().empty());
    EXPECT_TRUE(data.GetBandingRequirements().empty());
}
