/*
 * Checks how the banded edges of a part become billing rows and how those rows join and leave a
 * banding bill. Each test builds banding objects, puts them on the edges of a part, has
 * MakeBOMLineItems turn the part into rows, and then reads the rows directly or passes them
 * through a BandingBOM. Material identity is the shared pointer, so the tests keep their pointers
 * to compare against.
 */
#include "tests/common/PartFixtures.h"

#include "foundation/ResourceText.h"
#include "materials/BandingInfo.h"
#include "materials/SimpleBanding.h"
#include "project/DefaultMaterials.h"
#include "reports/BandingBOM.h"

#include <gtest/gtest.h>

namespace
{
std::shared_ptr<IBandingMaterial> BandingOfKind(const wchar_t* name, int kind, double overhang)
{
    auto banding = CreateSimpleBanding();
    banding->SetNameUnchecked(CString(name));
    BandingInfo info;
    info.SetKind(kind);
    info.SetOverhang(CDimension::FromInches(overhang));
    banding->SetBandingInfo(info);
    return banding;
}
}

// A 10 x 30 part, 2 copies: a length edge takes 2 x (30 + 2 x overhang), a width edge 2 x (10 + ...).
TEST(PartBandingRows, OneRowPerBandedEdgeInTheMaterialsUnit)
{
    struct Case
    {
        std::vector<int> edges;
        int kind;
        std::vector<double> lengths;
    };
    // Rows come back in edge order, not in the order the edges were banded: {3, 0} gives 62 for
    // edge 0 first, then 22 for edge 3. Kind 3 leaves inches as they are, kind 2 divides by 36,
    // and the unknown kind 7 still yields a row per edge, with length 0.
    const Case cases[] = {
        {{0, 1}, BandingInfo::Feet, {62.0 / 12, 62.0 / 12}},
        {{2, 3}, BandingInfo::Feet, {22.0 / 12, 22.0 / 12}},
        {{3, 0}, 3, {62, 22}},
        {{1}, 2, {62.0 / 36}},
        {{2}, 0, {22 / 39.3700787}},
        {{0, 2}, 7, {0, 0}},
    };
    for (const auto& c : cases)
    {
        auto oak = BandingOfKind(L"Oak", c.kind, 0.5);
        CMilledPart part = MakePart(1, 10, 30, 2);
        for (int edge : c.edges)
            BandEdge(part, edge, oak);
        const auto rows = BandingBOM::MakeBOMLineItems(part);
        ASSERT_EQ(rows.size(), c.lengths.size()) << c.kind;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i]->GetBanding(), oak);
            EXPECT_NEAR(rows[i]->GetLength(), c.lengths[i], 1e-9) << c.kind << " row " << i;
        }
    }
    auto odd = BandingOfKind(L"Odd", 7, 0.5);
    CMilledPart part = MakePart(1, 10, 30, 2);
    BandEdge(part, 0, odd);
    EXPECT_EQ(BandingBOM::MakeBOMLineItems(part)[0]->GetUnitsText(), GetResourceText(4578));
    EXPECT_TRUE(BandingBOM::MakeBOMLineItems(MakePart(2, 10, 30, 2)).empty());
}

// The rows merge into the bill by material object; taking the part out again leaves no row and
// no remainder.
TEST(PartBandingRows, AddingAndRemovingAPartLeavesNothingBehind)
{
    auto oak = BandingOfKind(L"Oak", BandingInfo::Feet, 0.5);
    auto sameName = BandingOfKind(L"Oak", BandingInfo::Feet, 0.5);
    CMilledPart part = MakePart(1, 10, 30, 2);
    BandEdge(part, 0, oak);
    BandEdge(part, 1, oak);
    BandEdge(part, 2, sameName);
    BandingBOM bill;
    for (const auto& row : BandingBOM::MakeBOMLineItems(part))
        bill.AddOrMergeLineItem(row);
    ASSERT_EQ(bill.GetCount(), 2u) << "two materials of one name keep two rows";
    EXPECT_NEAR(bill.GetLineItems()[0]->GetLength(), 124.0 / 12, 1e-9);
    // The rows are computed afresh from the unchanged part, so they equal what was added: 62 / 12
    // twice for oak and 22 / 12 for the other banding. A row that reaches zero has to leave the
    // bill.
    for (const auto& row : BandingBOM::MakeBOMLineItems(part))
        bill.SubtractLineItem(row);
    EXPECT_EQ(bill.GetCount(), 0u);

    // An edge with no material of its own is billed as the default banding.
    CMilledPart plain = MakePart(3, 10, 30, 1);
    EdgeBandingChoice unnamed;
    unnamed.SetRaw(nullptr, EdgeBandingChoice::Other);
    plain.GetOwnBanding().SetEdge(0, unnamed);
    const auto rows = BandingBOM::MakeBOMLineItems(plain);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetBanding(), GetDefaultBanding());
}
