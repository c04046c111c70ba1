/*
 * Checks how a banding bill reads its older section layout through SerializeSections. The bytes
 * are put together by hand, from a legacy banding body to a row section to a whole bill, because
 * the bill can read this layout but not store it. One test loads good sections and checks rows and
 * costs; the other feeds in wrong versions, an impossible count and every shortened input, and
 * expects archive errors.
 */
#include "BOMFixtures.h"
#include "tests/common/BandingBodyBytes.h"

#include "foundation/UserPrefsBase.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "project/DefaultMaterials.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"

#include <gtest/gtest.h>

using archive_bytes::Builder;

namespace
{
// A banding's older body: its banding info in feet and its stock data noted as pre-glued.
archive_bytes::Bytes LegacyBanding(const wchar_t* name)
{
    return SimpleBandingBody(name, false, BandingInfo::Feet, L"Pre-glued");
}

// A row is its version, its length in feet and then the whole banding body. Version 1 is the
// accepted one; the refused cases below try 0 and 2.
Builder RowSection(double length, const wchar_t* name)
{
    return Builder().Int(1).Double(length).Append(LegacyBanding(name));
}

// The bill's version, the version of its row list and an unsigned row count come first, and the
// rows follow with nothing between them. The defaults are the accepted pair, so a test overrides
// just the value it wants refused.
Builder Sections(const std::vector<Builder>& rows, int billVersion = 1, int rowsVersion = 0)
{
    Builder bytes;
    bytes.Int(billVersion).Int(rowsVersion).UInt(static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows)
        bytes.Append(row);
    return bytes;
}

// Returns -1 for a clean load, a value that no archive cause has, or else the cause. Another kind
// of exception is not caught here and fails the test that called.
int LoadSections(const archive_bytes::Bytes& bytes, BandingBOM& bill)
{
    try
    {
        archive_bytes::Load(bytes, CurrentProjectSchema,
                            [&](ArchiveWrapper& ar) { bill.SerializeSections(ar); });
    }
    catch (const CArchiveException& e)
    {
        return e.m_cause;
    }
    return -1;
}
}

TEST(BandingBOMSections, OlderBillsReadWithTheirLengthsAndCosts)
{
    const auto bytes = Sections({RowSection(10.5, L"Cherry"), RowSection(4, L"Not Specified")}).Get();
    BandingBOM bill;
    // Gives the bill a row without a banding before the load, so the count of 2 below proves that
    // loading clears old rows instead of adding to them.
    bill.AddOrMergeLineItem(std::make_shared<BandingBOMLineItem>());
    bool allUsed = false;
    archive_bytes::Load(
        bytes, CurrentProjectSchema, [&](ArchiveWrapper& ar) { bill.SerializeSections(ar); }, &allUsed);
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(bill.GetCount(), 2u) << "the rows read replace the bill's rows";
    const auto& cherry = bill.GetLineItems()[0];
    EXPECT_EQ(cherry->GetName(), CString(L"Cherry"));
    EXPECT_DOUBLE_EQ(cherry->GetLength(), 10.5);
    EXPECT_EQ(cherry->GetBanding()->GetVendor()->GetName(), CString(L"Woodline"));
    // 10.5 ft at 0.25 is 2.625; marked up 10 %, 2.8875.
    EXPECT_TRUE(cherry->GetCostPrice()->Cost == CMoney(2.625)) << cherry->GetCostPrice()->Cost.GetAmount();
    EXPECT_TRUE(cherry->GetCostPrice()->TaxableCost1 == CMoney(2.625));
    EXPECT_TRUE(cherry->GetCostPrice()->TaxableCost2 == CMoney());
    EXPECT_NEAR(cherry->GetCostPrice()->Price.GetAmount(), 2.8875, 0.0001);
    // Compares pointers, not names: the row must share the default banding object and not hold a
    // copy that looks like it.
    EXPECT_EQ(bill.GetLineItems()[1]->GetBanding(), GetDefaultBanding())
        << "the banding named Not Specified is the program's own";
}

TEST(BandingBOMSections, DamagedOrCutShortSectionsFailWithTheArchiveError)
{
    const auto good = Sections({RowSection(10.5, L"Cherry"), RowSection(3, L"Oak")}).Get();
    BandingBOM bill;
    // Shows that the undamaged bytes load, so the failures below come from the damage and not from
    // the builders.
    ASSERT_EQ(LoadSections(good, bill), -1);
    // In order: bill versions 0 and 2, list versions 1 and -1, a count of 4294967295 with one row
    // behind it, and row versions 2 and 0. The huge count has to be refused as a bad schema, not
    // discovered by running out of bytes.
    const archive_bytes::Bytes refused[] = {
        Sections({}, 0).Get(),
        Sections({}, 2).Get(),
        Sections({}, 1, 1).Get(),
        Sections({}, 1, -1).Get(),
        Builder().Int(1).Int(0).UInt(0xFFFFFFFFu).Append(RowSection(1, L"Oak")).Get(),
        Sections({Builder().Int(2).Double(1).Append(LegacyBanding(L"Oak"))}).Get(),
        Sections({Builder().Int(0).Double(1).Append(LegacyBanding(L"Oak"))}).Get(),
    };
    for (size_t i = 0; i < std::size(refused); ++i)
    {
        BandingBOM target;
        EXPECT_EQ(LoadSections(refused[i], target), CArchiveException::badSchema) << i;
    }
    // Every proper prefix is tried, the empty one included. The cause may differ with the place of
    // the cut, so any archive error will do.
    for (size_t n = 0; n < good.size(); ++n)
    {
        BandingBOM target;
        EXPECT_NE(
            LoadSections(archive_bytes::Bytes(good.begin(), good.begin() + static_cast<long>(n)), target), -1)
            << n;
    }
    // Storing has no older banding body to write: it fails rather than writing half a record.
    EXPECT_THROW(archive_bytes::Store([&](ArchiveWrapper& ar) { bill.SerializeSections(ar); }),
                 CArchiveException);
}
