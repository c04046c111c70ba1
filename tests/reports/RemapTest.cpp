/*
 * Remaps a labor bill, a banding bill and the report data through one IdentityMapper and checks
 * that they end up on copies of their materials. The mapper is the shared state: it has to hand
 * out the same copy of oak to the banding bill and to the report data.
 */
#include "foundation/IdentityMapper.h"
#include "materials/CLaborMaterial.h"
#include "materials/IBandingMaterial.h"
#include "materials/SimpleBanding.h"
#include "reports/BandingBOM.h"
#include "reports/LaborBOM.h"
#include "reports/ReportsData.h"

#include <gtest/gtest.h>

// A locked project keeps copies of the database objects: bills and report data re-point to them,
// one copy per material however often it is named.
TEST(BOMRemap, EntriesAndReportDataTakeTheLockedProjectsCopies)
{
    auto mapper = std::make_shared<IdentityMapper>(std::make_shared<IdentityMapper::PartList>());
    auto assembly = std::make_shared<CLaborMaterial>(CString(L"Assembly"));
    LaborBOM labor;
    auto entry = labor.FindOrAddLaborItem(assembly);
    entry->AddHours(2);

    auto oak = CreateSimpleBanding();
    oak->SetNameUnchecked(CString(L"Oak"));
    BandingBOM banding;
    auto row = std::make_shared<BandingBOMLineItem>(oak);
    row->SetLength(3);
    banding.AddOrMergeLineItem(row);
    ReportsData data;
    data.AddBandingPieces(oak, CDimension::FromInches(31), 2);

    // All three calls must get the same mapper. With a mapper each, the bill and the report data
    // would hold separate copies of oak, and the pointer comparison below would fail.
    labor.RemapLineItems(mapper);
    banding.RemapLineItems(mapper);
    data.Remap(mapper);

    ASSERT_NE(entry->GetMaterial(), assembly);
    EXPECT_EQ(entry->GetMaterial()->GetName(), CString(L"Assembly"));
    // Remapping swaps the material inside the entry and keeps the entry object, so a pointer taken
    // before the remap still leads to the live row.
    EXPECT_EQ(labor.GetItemAt(0), entry);
    ASSERT_NE(row->GetBanding(), oak);
    EXPECT_EQ(row->GetBanding()->GetName(), CString(L"Oak"));
    ASSERT_EQ(data.GetBandingRequirements().size(), 1u);
    EXPECT_EQ(data.GetBandingRequirements().begin()->Material, row->GetBanding());
    EXPECT_EQ(data.GetBandingRequirements().begin()->ItemNumber, 1);
}
