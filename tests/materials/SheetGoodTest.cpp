/*
 * Exercises sheet goods and their stock rows: defaults, inventory and net-size arithmetic, row
 * comparison, the different kinds of copy, import scoring and the stored forms. A material holds
 * shared pointers to rows, and each row works on a record that is written as part of the row's
 * body. Many tests start from the same two helpers, one giving a 3/4 inch row and one a material
 * with a 3/4 and a 1/2 inch row, and their assertions depend on those values and that order. The
 * storing tests compare with bytes built by hand, then change a version, marker, count or length
 * and expect the reader to refuse.
 */
#include "tests/common/FakeDatabase.h"
#include "tests/common/Inches.h"
#include "tests/common/MappedArchive.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialHintWords.h"
#include "materials/SheetGoodSizeCost.h"
#include "materials/SizeCostFactories.h"
#include "platform/core/CObList.h"

namespace
{
// Trims are per edge, so a net size loses each of them twice.
TrimmedSize Sheet(double width, double length, double trimWidth = 0, double trimLength = 0)
{
    TrimmedSize size;
    size.SetSizeA(CDimension::FromInches(width));
    size.SetSizeB(CDimension::FromInches(length));
    size.SetTrimA(CDimension::FromInches(trimWidth));
    size.SetTrimB(CDimension::FromInches(trimLength));
    return size;
}

// Every call makes a separate object with equal values, which lets tests tell comparison by
// content from comparison by pointer. The cost and bin text are relied on by the comparison and
// import tests.
std::shared_ptr<SheetGoodSizeCost> Row(double thickness = 0.75)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(thickness));
    row->SetUnitCost(CMoney(45.5));
    row->SetBin(L"Rack 2");
    return row;
}

// Tests address these rows by index: 0 is the 3/4 inch row and 1 is the 1/2 inch row.
std::shared_ptr<CSheetGoodEx> Birch()
{
    auto material = std::make_shared<CSheetGoodEx>(L"Birch Ply");
    material->GetStockRows().push_back(Row());
    material->GetStockRows().push_back(Row(0.5));
    return material;
}
}

TEST(SheetGoodRows, DefaultRow)
{
    SheetGoodSizeCost row;
    EXPECT_EQ(row.GetThickness().GetFixedValue(), CDimension::FromInches(0.75).GetFixedValue());
    EXPECT_EQ(row.GetWidth().GetFixedValue(), 48 * 16384);
    EXPECT_EQ(row.GetLength().GetFixedValue(), 96 * 16384);
    EXPECT_EQ(row.GetUnitCost().GetAmount(), 0.0);
    EXPECT_EQ(row.GetPricingScheme()->GetUnitCode(), 14);
    EXPECT_EQ(row.GetInventoryText(), CString(L"*"));
    // The largest signed 32-bit value stands for unlimited stock and is shown as an asterisk. A
    // fresh row starts that way.
    EXPECT_EQ(row.GetInventory(), 2147483647u);
    EXPECT_EQ(row.GetInventoryCount(), 2147483647u);
    EXPECT_TRUE(row.CanBuyMore() && row.IsTaxable1() && row.IsTaxable2());
    EXPECT_EQ(row.GetNominalSizeText(), CString(L"N/A"));
    EXPECT_EQ(row.GetNominalWidth().GetFixedValue(), 0);
    EXPECT_EQ(row.GetTypeCode(), 1);
    row.SetInventory(1200);
    EXPECT_EQ(row.GetInventoryText(), CString(L"1200"));
    // Marking a row as an offcut also withdraws the permission to buy more.
    row.SetOffcut(true);
    EXPECT_FALSE(row.CanBuyMore());
    row.SetUnlimited();
    EXPECT_TRUE(row.IsUnlimited());
}

TEST(SheetGoodRows, AdjustmentsAndNetSizes)
{
    SheetGoodSizeCost row;
    row.SetInventory(10);
    // An adjustment is the amount to be taken from stock. Using exactly all 10 is still enough,
    // while 10.5 is not.
    row.SetAdjustment(10);
    EXPECT_TRUE(row.HasEnoughInventory());
    row.SetAdjustment(10.5);
    EXPECT_FALSE(row.HasEnoughInventory());
    // 10 - 10.5 would be negative, so the unsigned count stops at 0 instead of wrapping round.
    row.ApplyAdjustment(false);
    EXPECT_EQ(row.GetInventory(), 0u);
    row.SetUnlimited();
    row.SetAdjustment(3);
    EXPECT_TRUE(row.HasEnoughInventory());
    // The unlimited value takes part in plain arithmetic here: 2147483647 - 3 = 2147483644.
    EXPECT_EQ(row.GetInventoryAfterAdjustment(), 2147483644.0);

    // Half an inch comes off both edges: 48 - 2 * 0.5 = 47. With a trim of 24 the two edges use up
    // the whole width and the net size is 0.
    row.SetTrimmedSize(Sheet(48, 96, 0.5));
    EXPECT_EQ(row.GetNetWidth().GetFixedValue(), 47 * 16384);
    row.SetTrimmedSize(Sheet(48, 96, 24));
    EXPECT_EQ(row.GetNetWidth().GetFixedValue(), 0);
    row.SetUnitCost(CMoney(40));
    row.SetTrimmedSize(Sheet(48, 96));
    // Under the default pricing scheme the unit cost is the price of one whole sheet, so no area
    // enters the result.
    EXPECT_EQ(row.GetStockCost().GetAmount(), 40.0);
}

TEST(SheetGoodRows, SameRowAndPriceTerms)
{
    auto a = Row();
    auto b = Row();
    EXPECT_TRUE(a->IsSameRow(*b));
    // Bin text is compared with case here, unlike in the import matching at the end of the row
    // tests.
    b->SetBin(L"rack 2");
    EXPECT_FALSE(a->IsSameRow(*b));
    b->SetBin(L"Rack 2");
    // Two units is the length tolerance, about 0.0001 inch, so this thickness still counts as
    // equal.
    b->SetThickness(CDimension::FromFixedValue(a->GetThickness().GetFixedValue() + 2));
    EXPECT_TRUE(a->IsSameRow(*b));
    b->SetPricingScheme(CreateSheetGoodPricingScheme(L"Sq. Ft."));
    EXPECT_FALSE(a->IsSameRow(*b));

    auto c = Row();
    EXPECT_FALSE(HasSGSCPriceTermsChanged(*a, *c));
    // Vendor and notes are not price terms, so changing both leaves the answer false; a tax flag
    // is enough to turn it.
    c->SetVendor(std::make_shared<CVendor>(L"Other"));
    c->SetSpecialNotes(L"new");
    EXPECT_FALSE(HasSGSCPriceTermsChanged(*a, *c));
    c->SetTaxable2(false);
    EXPECT_TRUE(HasSGSCPriceTermsChanged(*a, *c));
}

TEST(SheetGoodRows, CopiesIdentitiesAndPins)
{
    auto row = Row();
    row->EnsurePinnableID();
    row->SetAdjustment(4);
    // A plain clone is a new row: it has its own identity, no pin and no pending adjustment. It
    // shares the vendor object but gets its own pricing scheme, so editing the scheme of one
    // leaves the other alone.
    auto clone = row->Clone();
    EXPECT_NE(clone->GetIdentity(), row->GetIdentity());
    EXPECT_FALSE(clone->GetPinnableID().IsSet());
    EXPECT_EQ(clone->GetAdjustment(), 0.0);
    EXPECT_EQ(clone->GetVendor(), row->GetVendor());
    EXPECT_NE(clone->GetPricingScheme(), row->GetPricingScheme());
    // The detached form gives the vendor its own copy too. The row still compares as the same, so
    // sameness does not depend on sharing the vendor object.
    auto detached = row->CloneDetached();
    EXPECT_NE(detached->GetVendor(), row->GetVendor());
    EXPECT_FALSE(detached->GetPinnableID().IsSet());
    EXPECT_TRUE(detached->IsSameRow(*row));

    // A copy made for locking keeps the pin, which ties it to the original although its object
    // identity is new.
    auto locked =
        std::dynamic_pointer_cast<ISGSC>(row->CloneForLock(std::make_shared<IdentityMapper>(nullptr)));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->GetPinnableID(), row->GetPinnableID());
    EXPECT_NE(locked->GetIdentity(), row->GetIdentity());
}

TEST(SheetGoodRows, AssignValuesKeepsIdentityAndRecord)
{
    auto source = Row(0.5);
    source->SetInventory(3);
    source->SetOffcut(true);
    source->SetTrimmedSize(Sheet(30, 60, 1, 1));
    auto target = std::make_shared<SheetGoodSizeCost>();
    const auto identity = target->GetIdentity();
    const auto record = target->GetRecord();
    // Values are written into the record the target already has, so pointers to the row or its
    // record stay valid. The offcut state reaches that record, and the pricing scheme is copied
    // rather than shared.
    target->AssignValues(*source);
    EXPECT_EQ(target->GetIdentity(), identity);
    EXPECT_EQ(target->GetRecord(), record);
    EXPECT_EQ(target->GetInventory(), 3u);
    EXPECT_TRUE(target->IsOffcut());
    EXPECT_FALSE(target->GetRecord()->CanBuyMore());
    EXPECT_TRUE(target->IsSameRow(*source));
    EXPECT_NE(target->GetPricingScheme(), source->GetPricingScheme());

    source->SetUnlimited();
    // The target is moved away from the unlimited state first, so that state can only come from
    // the source.
    target->SetCanBuyMore(false);
    target->AssignValues(*source);
    EXPECT_TRUE(target->IsUnlimited());
}

TEST(SheetGoodRows, StoredRowBody)
{
    auto row = Row();
    row->EnsurePinnableID();
    const auto bytes = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { row->SerializeBody(ar, mapper); });
    // The record is stored on its own to get the middle part of the expected body: version 1, then
    // the record, then a 12-byte pin.
    const auto record = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { row->GetRecord()->SerializeMapped(ar, mapper); });
    const PinId pin = row->GetPinnableID();
    const auto pinBytes = StoreBytes([&](ArchiveWrapper& ar) {
        PinId copy = pin;
        copy.Serialize(ar);
    });
    Bytes expected;
    expected.Int(1);
    expected.data.insert(expected.data.end(), record.begin(), record.end());
    expected.data.insert(expected.data.end(), pinBytes.begin(), pinBytes.end());
    EXPECT_EQ(pinBytes.size(), 12u);
    EXPECT_EQ(bytes, expected.data);

    SheetGoodSizeCost back;
    LoadWithUnboundMapper(bytes,
                          [&](ArchiveWrapper& ar, const auto& mapper) { back.SerializeBody(ar, mapper); });
    EXPECT_TRUE(back.IsSameRow(*row));
    EXPECT_EQ(back.GetPinnableID(), pin);

    auto v2 = bytes;
    // The version is a little-endian integer at the start, so changing its first byte turns 1 into
    // 2.
    v2[0] = 2;
    EXPECT_BAD_SCHEMA(LoadWithUnboundMapper(
        v2, [&](ArchiveWrapper& ar, const auto& mapper) { back.SerializeBody(ar, mapper); }));
}

TEST(SheetGoodRows, RecordVectorDropsDeletedRecords)
{
    std::vector<std::shared_ptr<CSGSizeCost>> records;
    for (int i = 0; i < 3; ++i)
    {
        // Thicknesses are 0.25, 0.5 and 0.75 inch and the middle record is marked deleted. After
        // loading, the 0.75 record must therefore have moved up to index 1.
        records.push_back(std::make_shared<CSGSizeCost>(CDimension::FromInches(0.25 * (i + 1)), CMoney(10)));
        records.back()->SetDeleted(i == 1);
    }
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { RecordCollections::WriteVector(ar, records); });
    std::vector<std::shared_ptr<ISGSC>> rows;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { ReadSGSCVector(ar, rows); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->GetThickness().GetFixedValue(), CDimension::FromInches(0.75).GetFixedValue());

    auto badMarker = bytes;
    // The vector opens with the marker 50; any other number here must be refused before records
    // are read.
    badMarker[0] = 49;
    EXPECT_BAD_SCHEMA(LoadBytes(badMarker, [&](ArchiveWrapper& ar) { ReadSGSCVector(ar, rows); }));
    // A damaged count never allocates; it fails at the end of the input.
    Bytes huge;
    huge.Int(50).Int(0x7FFFFFFF);
    EXPECT_THROW(LoadBytes(huge.data, [&](ArchiveWrapper& ar) { ReadSGSCVector(ar, rows); }),
                 CArchiveException);
    Bytes negative;
    // A negative count is rejected as bad data, whereas the huge positive one above runs into the
    // end of the input.
    negative.Int(50).Int(-1);
    EXPECT_BAD_SCHEMA(LoadBytes(negative.data, [&](ArchiveWrapper& ar) { ReadSGSCVector(ar, rows); }));
}

TEST(SheetGoods, CreationAndOperations)
{
    CSheetGoodEx material(L"MDF");
    EXPECT_EQ(material.GetTypeCode(), 3);
    EXPECT_TRUE(material.IsOptimizable() && material.IsSheetStock() && material.TakesBanding());
    EXPECT_EQ(material.AllowsPartRotation(), 1);
    EXPECT_FALSE(material.UsesNominalSizes());
    // The constructor does not look at the name: a material called MDF still starts with grain,
    // unlike one loaded from the older flag 1 body.
    EXPECT_TRUE(material.GetGrainInfo().Applies() && material.GetGrainInfo().HasGrain());
    EXPECT_EQ(material.GetKindName(), CString(L"Sheet Good"));
    EXPECT_FALSE(material.IsUnavailable());
    material.SetDeleted(true);
    EXPECT_TRUE(material.IsUnavailable());
}

TEST(SheetGoods, CopiesKeepGrainButNotRowsOrPin)
{
    auto material = Birch();
    GrainInfo grain;
    grain.SetLongerDimensionHorizontal(false);
    material->SetGrainInfo(grain);
    material->EnsurePinnableID();
    CSheetGoodEx copy(*material);
    EXPECT_NE(copy.GetIdentity(), material->GetIdentity());
    EXPECT_TRUE(copy.GetStockRows().empty());
    EXPECT_FALSE(copy.GetPinnableID().IsSet());
    EXPECT_FALSE(copy.GetGrainInfo().GetLongerDimensionHorizontal());
    // The clone comes back as a raw pointer that the caller owns, hence the unique_ptr. This is
    // the copy that brings the rows along.
    std::unique_ptr<CMilledMaterial> withStock(material->CloneWithStock());
    EXPECT_EQ(static_cast<CSheetGoodEx*>(withStock.get())->GetStockRows().size(), 2u);

    auto locked = std::dynamic_pointer_cast<CSheetGoodEx>(
        material->CloneForLock(std::make_shared<IdentityMapper>(nullptr)));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->GetPinnableID(), material->GetPinnableID());
    ASSERT_EQ(locked->GetStockRows().size(), 2u);
    // Locking copies each row as well, so the lists hold different objects with equal values and
    // work on one side does not touch the other.
    EXPECT_NE(locked->GetStockRows()[0], material->GetStockRows()[0]);
    EXPECT_TRUE(locked->GetStockRows()[0]->IsSameRow(*material->GetStockRows()[0]));
}

TEST(SheetGoods, PinIdentitiesOfMaterialAndRows)
{
    auto material = Birch();
    // No row has a pin yet, so an unset pin must not match these rows merely because theirs are
    // unset too.
    EXPECT_EQ(material->FindStockRowByPinId(PinId()), nullptr);
    for (const auto& row : material->GetStockRows())
        row->EnsurePinnableID();
    const PinId pin = material->GetStockRows()[1]->GetPinnableID();
    EXPECT_EQ(material->FindStockRowByPinId(pin), material->GetStockRows()[1]);
    // Clearing the material's pin reaches down to its rows.
    material->ClearPinnableID();
    for (const auto& row : material->GetStockRows())
        EXPECT_FALSE(row->GetPinnableID().IsSet());
    // This lookup goes by address, so an unrelated row is not found. FindOwnStockRow below goes by
    // content and accepts a separate row with equal values.
    EXPECT_EQ(material->FindStockRow(material->GetStockRows()[0].get()), material->GetStockRows()[0]);
    SheetGoodSizeCost stranger;
    EXPECT_EQ(material->FindStockRow(&stranger), nullptr);
    EXPECT_EQ(material->FindOwnStockRow(Row(0.5)), material->GetStockRows()[1]);
}

TEST(SheetGoods, StoredBodyRoundTripAndVersions)
{
    auto material = Birch();
    material->GetStockRows().push_back(material->GetStockRows()[0]); // one row listed twice
    GrainInfo grain;
    grain.SetForceRotation(true);
    material->SetGrainInfo(grain);
    const auto bytes = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { material->SerializeBody(ar, mapper); });

    // Base body, version, count, then each row as its kind and a reference (the first object of
    // the file is number 1).
    Bytes head;
    // The two threes are different things: the first is the body version, the second the row
    // count.
    head.Int(1).Str(L"Birch Ply").UInt(0).Int(3).Int(3).UInt(1).Bool(false).Int64(1);
    // The size is asserted first because the comparison would otherwise read past the end of a
    // short buffer.
    ASSERT_GE(bytes.size(), head.data.size());
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));

    auto back = std::make_shared<CSheetGoodEx>();
    LoadWithUnboundMapper(bytes,
                          [&](ArchiveWrapper& ar, const auto& mapper) { back->SerializeBody(ar, mapper); });
    EXPECT_EQ(back->GetName(), CString(L"Birch Ply"));
    ASSERT_EQ(back->GetStockRows().size(), 3u);
    EXPECT_EQ(back->GetStockRows()[0], back->GetStockRows()[2]); // shared again after reading
    EXPECT_TRUE(back->GetStockRows()[1]->IsSameRow(*material->GetStockRows()[1]));
    EXPECT_TRUE(back->GetGrainInfo().GetForceRotation());

    // Counts back from the end of the head: 8 bytes of reference number, 1 for the flag, 4 for the
    // kind, 4 for the count and 4 for the version itself.
    const size_t versionAt = head.data.size() - 8 - 1 - 4 - 4 - 4;
    for (int version : {1, 2, 4})
    {
        auto changed = bytes;
        std::memcpy(changed.data() + versionAt, &version, 4);
        auto reader = std::make_shared<CSheetGoodEx>();
        if (version == 4)
            EXPECT_BAD_SCHEMA(LoadWithUnboundMapper(
                changed, [&](ArchiveWrapper& ar, const auto& mapper) { reader->SerializeBody(ar, mapper); }));
        else
            LoadWithUnboundMapper(
                changed, [&](ArchiveWrapper& ar, const auto& mapper) { reader->SerializeBody(ar, mapper); });
    }
    // Cuts the body at every eleventh length, starting with empty input. Each cut must end in an
    // archive exception, never in a partly read material that looks complete.
    for (size_t n = 0; n < bytes.size(); n += 11)
    {
        auto reader = std::make_shared<CSheetGoodEx>();
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(
            LoadWithUnboundMapper(
                cut, [&](ArchiveWrapper& ar, const auto& mapper) { reader->SerializeBody(ar, mapper); }),
            CArchiveException);
    }
}

TEST(SheetGoods, LegacyBodies)
{
    // Flag 2 read without the vector form: rows untouched, grain and saw setup read.
    auto material = Birch();
    Bytes flag2;
    // After the flag 2 comes a grain body that opens with its own version, also 2, so the two
    // equal numbers are not a repeat.
    flag2.Int(0).Str(L"Oak mdf core").UInt(0).Int(2).Int(2).Bool(false).Bool(true).Bool(false);
    flag2.Int(2).Dim(0.1).Dim(0).UInt(0).UInt(0).UInt(1);
    LoadBytes(flag2.data, [&](ArchiveWrapper& ar) { material->SerializeLegacy(ar, false); });
    EXPECT_EQ(material->GetStockRows().size(), 2u);
    EXPECT_FALSE(material->GetGrainInfo().HasGrain());
    EXPECT_EQ(material->GetSawSetup().GetGeometryStyle(), 1);

    // Flag 1: the record vector; the name decides the grain.
    std::vector<std::shared_ptr<CSGSizeCost>> records{std::make_shared<CSGSizeCost>(),
                                                      std::make_shared<CSGSizeCost>()};
    records[0]->SetDeleted(true);
    const auto vector = StoreBytes([&](ArchiveWrapper& ar) { RecordCollections::WriteVector(ar, records); });
    Bytes flag1;
    flag1.Int(0).Str(L"Painted MDF").UInt(0).Int(1);
    flag1.data.insert(flag1.data.end(), vector.begin(), vector.end());
    flag1.Int(2).Dim(0.125).Dim(0).UInt(0).UInt(0).UInt(0);
    auto mdf = std::make_shared<CSheetGoodEx>();
    // Starts the material with grain, so the false checked below must come from the load and not
    // from an earlier state.
    mdf->SetGrainInfo(GrainInfo());
    LoadBytes(flag1.data, [&](ArchiveWrapper& ar) { mdf->SerializeLegacy(ar, true); });
    EXPECT_EQ(mdf->GetStockRows().size(), 1u);
    EXPECT_FALSE(mdf->GetGrainInfo().HasGrain());

    Bytes flag3;
    flag3.Int(0).Str(L"x").UInt(0).Int(3);
    EXPECT_BAD_SCHEMA(LoadBytes(flag3.data, [&](ArchiveWrapper& ar) { mdf->SerializeLegacy(ar, true); }));
    Bytes marker;
    // With the vector form switched on, the number after flag 2 is read as the vector marker, and
    // 51 is not the expected 50.
    marker.Int(0).Str(L"x").UInt(0).Int(2).Int(51).Int(0);
    EXPECT_BAD_SCHEMA(LoadBytes(marker.data, [&](ArchiveWrapper& ar) { mdf->SerializeLegacy(ar, true); }));
}

TEST(SheetGoods, EditHintWords)
{
    CSheetGoodEx before(L"Birch");
    CSheetGoodEx same(before);
    // The two objects have different identities, yet no hint is raised, because only values are
    // compared.
    EXPECT_EQ(SheetGoodEditHintFlags(before, same), 0u);
    EXPECT_EQ(SheetGoodEditHintDetail(before, same), 0u);
    CSheetGoodEx renamed(before);
    renamed.SetName(L"Birch 2");
    EXPECT_EQ(SheetGoodEditHintFlags(before, renamed), (MaterialHints::Renamed | HintFlags::PartReports));
    EXPECT_EQ(SheetGoodEditHintDetail(before, renamed), ExtraHintFlags::StockCosts);
    CSheetGoodEx drawn(before);
    GrainInfo grain;
    grain.SetLongerDimensionHorizontal(false);
    drawn.SetGrainInfo(grain);
    EXPECT_EQ(SheetGoodEditHintFlags(before, drawn), HintFlags::GrainSettings);
    // The detail word carries the grain comparison's own bit, 2 for the longer dimension. That bit
    // has no effect on cutting, so the check below stays false.
    EXPECT_EQ(SheetGoodEditHintDetail(before, drawn), 2u);
    EXPECT_FALSE(SheetGoodCuttingDiffers(before, drawn));
    EXPECT_EQ(before.GetDeleteHintFlags(), (MaterialHints::Renamed | HintFlags::RawMaterials));
    EXPECT_EQ(before.GetNewHintFlags(), HintFlags::MaterialNames);
}

using SheetGoodsInDatabase = DatabaseFixture;

TEST_F(SheetGoodsInDatabase, FindsTwinsAndUniqueNames)
{
    auto ash = std::make_shared<CSheetGoodEx>(L"Ash");
    auto ply = Birch();
    database->sheetGoods = {ash, ply};
    // This material is not in the database list; it finds its twin there by name without regard to
    // case. The pin lookup fails until both sides carry the same pin.
    CSheetGoodEx project(L"birch ply");
    EXPECT_EQ(project.FindInDatabaseByName(), ply);
    EXPECT_EQ(project.FindInDatabaseByPinId(), nullptr);
    ply->EnsurePinnableID();
    project.SetValue(ply->GetPinnableID());
    EXPECT_EQ(project.FindInDatabaseByPinId(), ply);
    EXPECT_EQ(project.MakeUniqueName(L"ASH"), CString(L"ASH (1)"));
    // A material's own name does not count as taken, so no number is appended.
    EXPECT_EQ(ash->MakeUniqueName(L"ash"), CString(L"ash"));
}

TEST(SheetGoodRows, RecordListOfOlderFiles)
{
    CMemFile file;
    file.SetFilePath(kTestFilePath);
    {
        CArchive ar(&file, CArchive::store);
        CObList list;
        CSGSizeCost kept(In(0.75), CMoney(30));
        CSGSizeCost gone(In(0.5), CMoney(20));
        gone.SetDeleted(true);
        list.AddTail(&kept);
        list.AddTail(&gone);
        list.Serialize(ar);
        ar.Close();
        // The list holds plain pointers to records on the stack, which are destroyed before it, so
        // it is emptied while they still exist.
        list.RemoveAll();
    }
    std::vector<std::shared_ptr<ISGSC>> rows;
    {
        CMemFile in(file.GetData().data(), static_cast<UINT>(file.GetData().size()));
        CArchive ar(&in, CArchive::load);
        ReadSGSCList(ar, rows);
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->GetUnitCost().GetAmount(), 30.0);

    // A list holding records of another kind is refused, and nothing read is kept or leaked.
    CMemFile other;
    {
        CArchive ar(&other, CArchive::store);
        CObList list;
        // A board record can be stored in such a list like any other object, so the mismatch shows
        // up only when the sheet good reader meets it.
        CDimLumberSizeCost board;
        list.AddTail(&board);
        list.Serialize(ar);
        ar.Close();
        list.RemoveAll();
    }
    CMemFile in(other.GetData().data(), static_cast<UINT>(other.GetData().size()));
    CArchive ar(&in, CArchive::load);
    std::vector<std::shared_ptr<ISGSC>> none;
    EXPECT_THROW(ReadSGSCList(ar, none), CArchiveException);
    EXPECT_TRUE(none.empty());
}

#include "materials/SGSCImportComparers.h"

TEST(SheetGoodRows, ImportMatchAndScores)
{
    auto imported = Row();
    imported->SetVendor(std::make_shared<CVendor>(L"Acme"));
    auto sameVendor = Row();
    sameVendor->SetVendor(std::make_shared<CVendor>(L"ACME"));
    sameVendor->SetBin(L"Other bin");
    auto sameBin = Row();
    sameBin->SetVendor(std::make_shared<CVendor>(L"Other"));
    sameBin->SetBin(L"rack 2");

    // The last argument makes the bin part of the match. Case is ignored, so "rack 2" matches
    // "Rack 2".
    pkrImport::IdentityMatchSGSC byBin(imported, false, true);
    EXPECT_TRUE(byBin(*sameBin));
    EXPECT_FALSE(byBin(*sameVendor));
    // Without the bin, a row from another bin matches, but a different thickness still rules a row
    // out.
    pkrImport::IdentityMatchSGSC bySize(imported, false, false);
    EXPECT_TRUE(bySize(*sameVendor));
    EXPECT_FALSE(bySize(*Row(0.5)));

    pkrImport::MatchComparerSGSC better(imported);
    // A full match scores 203. Losing the bin costs 64 (139) and losing the vendor costs 128 (75),
    // so the vendor outweighs the bin.
    EXPECT_EQ(better.Score(*sameVendor), 139);
    EXPECT_EQ(better.Score(*sameBin), 75);
    EXPECT_EQ(better.Score(*imported), 203);
    // The weaker candidate is listed first, so the sort has to move the better one to the front.
    std::vector<std::shared_ptr<ISGSC>> candidates{sameBin, sameVendor};
    std::stable_sort(candidates.begin(), candidates.end(), better);
    EXPECT_EQ(candidates[0], sameVendor);
}

TEST(SheetGoods, LegacyFormIsNeverWritten)
{
    auto material = Birch();
    try
    {
        StoreBytes([&](ArchiveWrapper& ar) { material->SerializeLegacy(ar, true); });
        ADD_FAILURE() << "the older form was written";
    }
    catch (CArchiveException& e)
    {
        // The older form can only be read, and this is the cause MFC gives for reading from an
        // archive opened for storing.
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

// After the rows: the grain value, the saw setup and the pin identity, each in its own body.
TEST(SheetGoods, StoredBodyEndsWithGrainSawSetupAndPin)
{
    auto material = Birch();
    material->EnsurePinnableID();
    GrainInfo grain;
    grain.SetForceRotation(true);
    material->SetGrainInfo(grain);
    CSawSetupEx saw = material->GetSawSetup();
    // Kerf, grain and pin all differ from their defaults, so a body that wrote default values
    // would not match the tail.
    saw.SetKerf(In(0.25));
    material->SetSawSetup(saw);
    const auto bytes = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { material->SerializeBody(ar, mapper); });
    const auto tail = StoreBytes([&](ArchiveWrapper& ar) {
        GrainInfo g = material->GetGrainInfo();
        g.Serialize(ar);
        CSawSetupEx s = material->GetSawSetup();
        s.Serialize(ar);
        PinId pin = material->GetPinnableID();
        pin.Serialize(ar);
    });
    // Without this check, stepping back by the tail's length could land before the start of the
    // buffer.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));
}
