/*
 * Checks rough-lumber rows and the material that owns them. The row tests cover inventory,
 * availability, effective cost and copying. The material tests then use those properties to choose
 * a row for a thickness, and store and reload the material in the present and the legacy layout.
 * Expected bytes are partly built by hand, so a change in the order of stored fields shows up as a
 * failure. The edit test states which changes to a row rebuild the rough-lumber bill of materials
 * and which ones just recompute prices.
 */
#include "tests/common/FakeDatabase.h"
#include "tests/common/Inches.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumber.h"
#include "materials/MaterialHintWords.h"
#include "materials/RoughLumberSizeCost.h"
#include "materials/RoughLumberSizeCostUpdateInfo.h"

namespace
{
// Takes the actual thickness in inches and sets the nominal one 0.1875 above it, so 0.8125 becomes
// 1 and 1.0625 becomes 1.25. Each row gets a nominal size object of its own.
std::shared_ptr<RoughLumberSizeCost> Row(double actual, double cost, int yield, const wchar_t* name = L"4/4")
{
    auto row = std::make_shared<RoughLumberSizeCost>();
    auto size = NewNominalSize();
    size->SetActualThickness(In(actual));
    size->SetNominalThickness(In(actual + 0.1875));
    size->SetPureFractionName(name);
    row->SetNominalSize(size);
    row->SetUnitCost(CMoney(cost));
    row->SetYield(yield);
    return row;
}
}

TEST(RoughLumberRows, DefaultsAndInventory)
{
    RoughLumberSizeCost row;
    EXPECT_EQ(row.GetPricingScheme()->GetUnitCode(), 1);
    EXPECT_EQ(row.GetYield(), 80);
    EXPECT_EQ(row.GetYieldText(), CString(L"80%"));
    EXPECT_EQ(row.GetInventoryText(), CString(L"*"));
    // An unlimited inventory is held as this number and shown as a star. It does not count as
    // inventory left.
    EXPECT_EQ(row.GetInventory(), 2147483647.0);
    EXPECT_FALSE(row.HasInventoryLeft());
    EXPECT_EQ(row.GetTypeCode(), 0);
    row.SetInventory(12.5);
    EXPECT_EQ(row.GetInventoryText(), CString(L"12.50"));

    row.SetInventory(10);
    // An excess of 0.000005 is put down to rounding and still counts as enough, while 0.0001 does
    // not.
    row.SetAdjustment(10.000005);
    EXPECT_TRUE(row.HasEnoughInventory());
    row.SetAdjustment(10.0001);
    EXPECT_FALSE(row.HasEnoughInventory());
    row.SetInventory(999999.5);
    row.SetAdjustment(1);
    // The sum would be 1000000.5, but the row ends at 1000000.
    row.ApplyAdjustment(true);
    EXPECT_EQ(row.GetInventory(), 1000000.0);
}

TEST(RoughLumberRows, AvailabilityNeverBuysAnOffcut)
{
    RoughLumberSizeCost row;
    row.SetInventory(100);
    // The whole inventory is now used up, so availability rests on whether more can be bought.
    row.AddUsage(100);
    row.SetCanBuyMore(false);
    EXPECT_FALSE(row.IsAvailable());
    row.SetCanBuyMore(true);
    EXPECT_TRUE(row.IsAvailable());
    row.SetOffcut(true);
    EXPECT_FALSE(row.IsAvailable());
    // With its usage cleared the offcut has its 100 again, so it is available from inventory
    // although it cannot be bought.
    row.ResetUsage();
    EXPECT_TRUE(row.IsAvailable());
    EXPECT_TRUE(row.HasInventoryLeft());
}

TEST(RoughLumberRows, ThicknessCostOrderAndCopies)
{
    auto a = Row(0.8125, 2.0, 50);
    // The thicknesses differ by about 0.0005 inch, which still counts as the same.
    auto b = Row(0.8125 + 8.0 / 16384, 3.0, 100);
    EXPECT_TRUE(a->IsSameThickness(*b));
    // The effective cost is the unit cost divided by the yield: 2.0 / 0.5 = 4. The other row costs
    // 3.0 / 1.0 = 3, so it sorts first in spite of its higher unit cost.
    EXPECT_DOUBLE_EQ(GetRLSCEffectiveCost(*a), 4.0);
    EXPECT_TRUE(CompareRLSCByCost(b, a));
    EXPECT_FALSE(CompareRLSCByCost(a, b));

    // A plain clone has a new identity but shares the nominal size and vendor objects with its
    // source, so a change made inside one of them shows in both rows. A detached clone has its
    // own.
    auto clone = a->Clone();
    EXPECT_NE(clone->GetIdentity(), a->GetIdentity());
    EXPECT_EQ(clone->GetNominalSize(), a->GetNominalSize());
    EXPECT_EQ(clone->GetVendor(), a->GetVendor());
    auto detached = a->CloneDetached();
    EXPECT_NE(detached->GetNominalSize(), a->GetNominalSize());
    EXPECT_NE(detached->GetVendor(), a->GetVendor());
}

TEST(RoughLumber, RowForAThickness)
{
    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    EXPECT_EQ(oak->FindStockRowForThickness(In(0.75)), nullptr);
    auto dear = Row(0.8125, 2.0, 50);
    auto cheap = Row(0.8125, 1.5, 100);
    oak->GetStockRows() = {dear, cheap, Row(1.0625, 1.0, 100, L"5/4")};
    // The thinnest stock that is thick enough is chosen first, and cost decides only within that
    // thickness. The 5/4 row has the lowest cost, 1.0, but is passed over for the 0.8125 rows,
    // where 1.5 beats 2.0 / 0.5 = 4.
    EXPECT_EQ(oak->FindStockRowForThickness(In(0.75)), cheap);
    EXPECT_EQ(oak->FindStockRowForThickness(In(1.0))->GetNominalSizeName(), CString(L"5/4"));
    EXPECT_EQ(oak->FindStockRowForThickness(In(2.0)), nullptr);
    // A request 20 fixed units thicker than the row still fits it, but one 33 units thicker does
    // not.
    EXPECT_EQ(oak->FindStockRowForThickness(CDimension::FromFixedValue(In(0.8125).GetFixedValue() + 20)),
              cheap);
    EXPECT_NE(oak->FindStockRowForThickness(CDimension::FromFixedValue(In(0.8125).GetFixedValue() + 33)),
              cheap);

    CRoughLumber::StockRows target;
    // With nothing in stock and no buying allowed, the cheaper row is unavailable and must not
    // become a target. The 5/4 row stays out too, as its thickness differs.
    cheap->SetInventory(0);
    cheap->SetCanBuyMore(false);
    oak->CollectTargetRows(In(0.8125), target);
    EXPECT_EQ(target, CRoughLumber::StockRows{dear});
}

TEST(RoughLumber, BodiesCopiesAndHints)
{
    auto oak = std::make_shared<CRoughLumber>(L"Oak");
    oak->GetStockRows() = {Row(0.8125, 2.0, 50), Row(1.0625, 1.0, 90, L"5/4")};
    EXPECT_FALSE(oak->GetSawSetup().Applies());
    EXPECT_EQ(oak->GetTypeCode(), 1);
    EXPECT_EQ(oak->GetKindName(), CString(L"Rough Lumber"));

    const auto bytes = StoreBytes(
        [&](ArchiveWrapper& ar) { oak->SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr)); });
    Bytes head;
    // The 2 is the number of rows. Just this opening part is compared, as the bytes of the rows
    // follow it.
    head.Int(1).Str(L"Oak").UInt(0).Int(3).Int(2).UInt(0);
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));
    auto back = std::make_shared<CRoughLumber>();
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        back->SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr));
    });
    ASSERT_EQ(back->GetStockRows().size(), 2u);
    EXPECT_EQ(back->GetStockRows()[1]->GetYield(), 90);
    EXPECT_EQ(back->GetStockRows()[0]->GetNominalSizeName(), CString(L"4/4"));

    auto v4 = bytes;
    const int four = 4;
    // The header ends in three four-byte numbers, so 12 bytes before its end lies the 3 that marks
    // the layout of the rows. Changing it to 4 must make the load fail.
    std::memcpy(v4.data() + head.data.size() - 12, &four, 4);
    EXPECT_BAD_SCHEMA(LoadBytes(
        v4, [&](ArchiveWrapper& ar) { back->SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr)); }));

    // A plain clone of a material leaves its rows behind. The clone with stock copies them and
    // gives them vendor objects of their own.
    std::unique_ptr<CMilledMaterial> copy(oak->Clone());
    EXPECT_TRUE(static_cast<CRoughLumber*>(copy.get())->GetStockRows().empty());
    std::unique_ptr<CMilledMaterial> stocked(oak->CloneWithStock());
    EXPECT_NE(static_cast<CRoughLumber*>(stocked.get())->GetStockRows()[0]->GetVendor(),
              oak->GetStockRows()[0]->GetVendor());

    CRoughLumber renamed(*oak);
    EXPECT_EQ(RoughLumberEditHintFlags(*oak, renamed), 0u);
    renamed.SetName(L"Red Oak");
    EXPECT_EQ(RoughLumberEditHintFlags(*oak, renamed), MaterialHints::Renamed);
    EXPECT_EQ(oak->GetDeleteHintFlags(), (MaterialHints::Renamed | HintFlags::RawMaterials));
    EXPECT_EQ(oak->GetNewHintFlags(), HintFlags::MaterialNames);
}

TEST(RoughLumber, LegacyVectorDropsDeletedRows)
{
    auto kept = Row(0.8125, 2.0, 50);
    auto gone = Row(1.0625, 1.0, 90);
    gone->SetDeleted(true);
    // Both rows are written, the deleted one included, because deleted rows are dropped while
    // loading.
    const auto bodies = StoreBytes([&](ArchiveWrapper& ar) {
        ar.WriteInt(50).WriteInt(2);
        for (const auto& row : {kept, gone})
        {
            ar.WriteUnsigned(1);
            row->SerializeLegacyBody(ar);
        }
    });
    Bytes legacy;
    // The last number selects the legacy layout of the rows that follow. The same header with a 5
    // there is refused below.
    legacy.Int(0).Str(L"Ash").UInt(0).Int(2);
    legacy.data.insert(legacy.data.end(), bodies.begin(), bodies.end());
    auto ash = std::make_shared<CRoughLumber>();
    LoadBytes(legacy.data, [&](ArchiveWrapper& ar) { ash->SerializeLegacy(ar, true); });
    ASSERT_EQ(ash->GetStockRows().size(), 1u);
    // The yield of 50 shows that the row left is the one not deleted, whose neighbour had 90.
    EXPECT_EQ(ash->GetStockRows()[0]->GetYield(), 50);
    Bytes flag5;
    flag5.Int(0).Str(L"Ash").UInt(0).Int(5);
    EXPECT_BAD_SCHEMA(LoadBytes(flag5.data, [&](ArchiveWrapper& ar) { ash->SerializeLegacy(ar, true); }));
}

TEST(RoughLumber, RowEditUpdateInformation)
{
    auto before = Row(0.8125, 2.0, 80);
    struct Case
    {
        const char* what;
        std::function<void(IRLSC&)> edit;
        bool retarget, reprice;
    };
    // Yield, unit cost and nominal size can change which row is chosen, so they rebuild the
    // rough-lumber bill. A markup changes prices alone. Detaching the nominal size counts as a
    // change even though the edit sets no new thickness.
    const Case cases[] = {
        {"vendor, bin and notes",
         [](IRLSC& r) {
             r.SetBin(L"B");
             r.SetSpecialNotes(L"n");
             r.SetVendor(std::make_shared<CVendor>(L"v"));
         },
         false, false},
        {"yield", [](IRLSC& r) { r.SetYield(75); }, true, false},
        {"markup", [](IRLSC& r) { r.SetMarkup(CMarkup(L"10%")); }, false, true},
        {"unit cost", [](IRLSC& r) { r.SetUnitCost(CMoney(2.5)); }, true, false},
        {"nominal size object", [](IRLSC& r) { r.DetachNominalSize(); }, true, false},
    };
    for (const Case& c : cases)
    {
        // The clone shares its nominal size and vendor with the original, so the edit is the one
        // difference between them.
        auto after = before->Clone();
        c.edit(*after);
        const auto info = RoughLumberSizeCostUpdateInfo::ForEdit(nullptr, *before, *after);
        EXPECT_EQ(info->RebuildsRoughLumberBOM(), c.retarget) << c.what;
        EXPECT_EQ(info->RecomputesOptimizedBOMs(), c.reprice) << c.what;
        EXPECT_FALSE(info->UpdatesOptimizedBOMs());
    }
    EXPECT_TRUE(RoughLumberSizeCostUpdateInfo::ForNewRow(nullptr, before)->RebuildsRoughLumberBOM());
    EXPECT_FALSE(RoughLumberSizeCostUpdateInfo::ForRows(nullptr, {})->RecomputesOptimizedBOMs());
}

// A rough-lumber row is its version and its record; unlike the piece rows it has no pin identity.
TEST(RoughLumberRows, StoredRowBodyHasNoPin)
{
    auto row = Row(0.8125, 2.0, 50);
    const auto bytes = StoreBytes(
        [&](ArchiveWrapper& ar) { row->SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr)); });
    const auto record = StoreBytes([&](ArchiveWrapper& ar) {
        row->GetRecord()->SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr));
    });
    Bytes expected;
    expected.Int(1);
    expected.data.insert(expected.data.end(), record.begin(), record.end());
    // Comparing the whole buffer also shows that nothing is stored after the record.
    EXPECT_EQ(bytes, expected.data);

    RoughLumberSizeCost back;
    LoadBytes(bytes,
              [&](ArchiveWrapper& ar) { back.SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr)); });
    EXPECT_EQ(back.GetYield(), 50);
    // The versions on either side of 1 are both refused. The version is the first four bytes, so
    // it can be overwritten in a copy of the good data.
    for (int version : {0, 2})
    {
        auto changed = bytes;
        std::memcpy(changed.data(), &version, 4);
        RoughLumberSizeCost reader;
        EXPECT_BAD_SCHEMA(LoadBytes(changed, [&](ArchiveWrapper& ar) {
            reader.SerializeBody(ar, std::make_shared<IdentityMapper>(nullptr));
        }));
    }
}
