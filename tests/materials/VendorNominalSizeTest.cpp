/*
 * Checks nominal sizes and vendors: names, comparison, identities, stored bodies, and the commands
 * that change the vendor list. Both classes store a plain body with version 0 and a managed body
 * with version 1, and the tests build these bytes by hand to compare and to load. The command
 * tests run against the fixture's database and step through the command history, so each check
 * depends on the steps before it.
 */
#include "tests/common/FakeDatabase.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/IdentityMapper.h"
#include "materials/CNominalSize.h"
#include "materials/MaterialHintWords.h"

namespace
{
// A size whose names all differ, so a test can tell which one was chosen. The metric name is given
// without its unit; GetMetricName returns it as 32mm.
std::shared_ptr<CNominalSize> FiveQuarter()
{
    auto size = NewNominalSize();
    size->SetActualThickness(CDimension::FromInches(1.0));
    size->SetNominalThickness(CDimension::FromInches(1.25));
    size->SetPureFractionName(L"5/4");
    size->SetMixedFractionName(L"1-1/4\"");
    size->SetMetricName(L"32");
    return size;
}
}

TEST(CNominalSize, NamesPerFormat)
{
    auto size = FiveQuarter();
    // Format 1 picks the pure fraction, 2 and 4 the mixed fraction, and 3 the metric name.
    EXPECT_EQ(size->GetName(1), CString(L"5/4"));
    EXPECT_EQ(size->GetName(2), CString(L"1-1/4\""));
    EXPECT_EQ(size->GetName(4), CString(L"1-1/4\""));
    EXPECT_EQ(size->GetMetricName(), CString(L"32mm"));
    // Hiding units is a setting shared by the whole program, so the old value is kept and put back
    // for the tests that run later.
    const bool hide = DimensionDisplayFormat::GetHideUnits();
    DimensionDisplayFormat::SetHideUnits(false);
    EXPECT_EQ(size->GetName(3), CString(L"32mm"));
    DimensionDisplayFormat::SetHideUnits(true);
    EXPECT_EQ(size->GetName(3), CString(L"32"));
    DimensionDisplayFormat::SetHideUnits(hide);
    // Without a pure fraction name, format 1 falls back to the mixed one.
    size->SetPureFractionName(L"");
    EXPECT_EQ(size->GetName(1), CString(L"1-1/4\""));
    // The deleted mark takes precedence over the names in each format from 0 to 4. The text with
    // the actual thickness still shows the measure after it.
    size->SetDeleted(true);
    for (int format = 0; format <= 4; ++format)
        EXPECT_EQ(size->GetName(format), CString(L"<Deleted>"));
    EXPECT_EQ(size->GetNameWithActual(),
              CString(L"<Deleted> (") + CDimension::FromInches(1.0).Format() + L")");
}

TEST(CNominalSize, SameSizeWithinTwoUnits)
{
    CNominalSize a, b;
    // The values are raw units, 16384 to the inch. A difference of 2 counts as equal and 3 does
    // not.
    a.SetActualThickness(CDimension::FromFixedValue(16384));
    b.SetActualThickness(CDimension::FromFixedValue(16386));
    EXPECT_TRUE(CNominalSize::HasSameActualThickness(a, b));
    // The ordering uses the same tolerance, so two sizes that count as equal are not also thinner
    // than one another.
    EXPECT_FALSE(CNominalSize::IsThinnerThan(a, b));
    b.SetActualThickness(CDimension::FromFixedValue(16387));
    EXPECT_FALSE(CNominalSize::HasSameActualThickness(a, b));
    EXPECT_TRUE(CNominalSize::IsThinnerThan(a, b));
}

TEST(CNominalSize, CopiesTakeNewIdentitiesAssignKeepsIt)
{
    auto size = FiveQuarter();
    CNominalSize copy(*size);
    std::unique_ptr<CNominalSize> clone(size->Clone());
    EXPECT_NE(copy.GetIdentity(), size->GetIdentity());
    EXPECT_NE(clone->GetIdentity(), size->GetIdentity());
    // Assign takes over the contents but leaves the target's identity alone, so whoever knows the
    // object by its identity still finds it.
    const auto identity = copy.GetIdentity();
    CNominalSize other;
    copy.Assign(other);
    EXPECT_EQ(copy.GetIdentity(), identity);
    // The copy made for a lock gets a new identity too, like the other copies.
    auto locked = size->CloneForLock(nullptr);
    EXPECT_NE(locked->GetIdentity(), size->GetIdentity());
}

TEST(CNominalSize, BodiesAndRoundTrips)
{
    auto size = FiveQuarter();
    size->SetDeleted(true);
    // The order is actual thickness, nominal thickness, deleted flag, then the pure, mixed and
    // metric names. The metric name is stored with its unit, although it was set as 32.
    const auto fields = Bytes().Dim(1.0).Dim(1.25).UInt(1).Str(L"5/4").Str(L"1-1/4\"").Str(L"32mm");
    const auto managed = StoreBytes([&](ArchiveWrapper& ar) { size->SerializeBody(ar, nullptr); });
    // Both forms share these fields and differ only in the number in front: 1 for managed, 0 for
    // plain.
    EXPECT_EQ(managed, Bytes().Int(1).Append(fields).data);
    const auto plain = StoreBytes([&](ArchiveWrapper& ar) { size->Serialize(ar); });
    EXPECT_EQ(plain, Bytes().Int(0).Append(fields).data);

    CNominalSize back;
    LoadBytes(managed, [&](ArchiveWrapper& ar) { back.SerializeBody(ar, nullptr); });
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_EQ(back.GetPureFractionName(), CString(L"5/4"));
    // The unit-less name is not stored; it is recovered from 32mm by dropping the last two
    // characters.
    EXPECT_EQ(back.GetUnitlessMetricName(), CString(L"32"));
    // 1.25 inches times 16384 is 20480.
    EXPECT_EQ(back.GetNominalThickness().GetFixedValue(), 20480);

    // Older plain bodies carry no format flag.
    CNominalSize old;
    // Under schema 10 the plain body starts directly with the actual thickness, so the fields are
    // loaded without a number in front.
    LoadBytes(
        fields.data, [&](ArchiveWrapper& ar) { old.Serialize(ar); }, 10);
    EXPECT_EQ(old.GetMixedFractionName(), CString(L"1-1/4\""));

    // A metric name of two characters leaves the unit-less name alone; three give one.
    CNominalSize shortName;
    shortName.SetMetricName(L"9");
    LoadBytes(Bytes().Int(1).Dim(1).Dim(1).UInt(0).Str(L"").Str(L"").Str(L"mm").data,
              [&](ArchiveWrapper& ar) { shortName.SerializeBody(ar, nullptr); });
    EXPECT_EQ(shortName.GetUnitlessMetricName(), CString(L"9"));
    // The last two characters are dropped whatever they are, so abc leaves a.
    LoadBytes(Bytes().Int(1).Dim(1).Dim(1).UInt(0).Str(L"").Str(L"").Str(L"abc").data,
              [&](ArchiveWrapper& ar) { shortName.SerializeBody(ar, nullptr); });
    EXPECT_EQ(shortName.GetUnitlessMetricName(), CString(L"a"));
}

TEST(CNominalSize, RefusedBodies)
{
    CNominalSize size;
    const auto rest = Bytes().Dim(1).Dim(1).UInt(0).Str(L"").Str(L"").Str(L"");
    // The managed body accepts version 1 alone, so both neighbours are refused.
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(version).Append(rest).data,
                                    [&](ArchiveWrapper& ar) { size.SerializeBody(ar, nullptr); }));
    // The plain form refuses the managed body's number, so the two forms cannot be mistaken for
    // each other.
    EXPECT_BAD_SCHEMA(
        LoadBytes(Bytes().Int(1).Append(rest).data, [&](ArchiveWrapper& ar) { size.Serialize(ar); }));
    // The body breaks off after the first thickness. Here any archive exception will do, because
    // the version is valid and the data simply ends.
    EXPECT_THROW(
        LoadBytes(Bytes().Int(1).Dim(1).data, [&](ArchiveWrapper& ar) { size.SerializeBody(ar, nullptr); }),
        CArchiveException);
}

TEST(CVendor, DeletedVendorIsStoredWithoutName)
{
    CVendor vendor(L"Acme");
    vendor.SetDeleted(true);
    const auto managed = StoreBytes([&](ArchiveWrapper& ar) { vendor.SerializeBody(ar, nullptr); });
    // A vendor's body has no deleted flag. An empty name stands in its place, so the loaded vendor
    // is nameless but not deleted.
    EXPECT_EQ(managed, Bytes().Int(1).Str(L"").data);
    CVendor back;
    LoadBytes(managed, [&](ArchiveWrapper& ar) { back.SerializeBody(ar, nullptr); });
    EXPECT_FALSE(back.IsDeleted());
    EXPECT_TRUE(back.GetName().IsEmpty());

    // Only the stored form drops the name. The object keeps it, so clearing the mark is enough to
    // store Acme again.
    vendor.SetDeleted(false);
    const auto plain = StoreBytes([&](ArchiveWrapper& ar) { vendor.Serialize(ar); });
    EXPECT_EQ(plain, Bytes().Int(0).Str(L"Acme").data);
    LoadBytes(plain, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetName(), CString(L"Acme"));

    // As with nominal sizes, the plain form takes 0 and the managed form 1, and each refuses the
    // other's number.
    EXPECT_BAD_SCHEMA(
        LoadBytes(Bytes().Int(1).Str(L"x").data, [&](ArchiveWrapper& ar) { back.Serialize(ar); }));
    for (int version : {0, 2})
        EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(version).Str(L"x").data,
                                    [&](ArchiveWrapper& ar) { back.SerializeBody(ar, nullptr); }));
}

TEST(CVendor, CopiesAndAssign)
{
    CVendor vendor(L"Acme");
    CVendor copy(vendor);
    EXPECT_NE(copy.GetIdentity(), vendor.GetIdentity());
    EXPECT_EQ(copy.GetName(), CString(L"Acme"));
    const auto identity = copy.GetIdentity();
    CVendor other(L"Other");
    other.SetDeleted(true);
    // Assign copies the name and the deleted mark but not the identity.
    copy.Assign(other);
    EXPECT_EQ(copy.GetIdentity(), identity);
    EXPECT_TRUE(copy.IsDeleted());
    EXPECT_EQ(copy.GetName(), CString(L"Other"));
}

TEST(CVendor, WrittenOnceThroughTheIdentityMapper)
{
    auto vendor = std::make_shared<CVendor>(L"Acme");
    std::vector<BYTE> bytes = StoreBytes([&](ArchiveWrapper& ar) {
        // Both references must go through one mapper, since it remembers what has been written. A
        // second mapper would write the vendor in full again.
        auto mapper = std::make_shared<IdentityMapper>(nullptr);
        IdentityMapper::SerializeRef(ar, mapper, vendor);
        IdentityMapper::SerializeRef(ar, mapper, vendor);
    });
    // The file's own number for the vendor, the first object it meets, not its identity in the run.
    const int64_t number = 1;
    // The first reference is false, the number and the body; the second is true and the number
    // alone.
    EXPECT_EQ(bytes, Bytes().Bool(false).Int64(number).Int(1).Str(L"Acme").Bool(true).Int64(number).data);
}

using VendorCommands = DatabaseFixture;

TEST_F(VendorCommands, NewUndoRedo)
{
    auto vendor = std::make_shared<CVendor>(L"Acme");
    // The command adds the vendor when the history executes it, not when it is constructed.
    GetCmdHistory().Execute(std::make_shared<CVendorNew>(vendor));
    ASSERT_EQ(database->vendors.size(), 1u);
    EXPECT_TRUE(database->dirty);
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->vendors.empty());
    // Undo takes the vendor off the list and marks it deleted, so a record still holding the
    // object shows it as deleted instead of pointing at nothing.
    EXPECT_TRUE(vendor->IsDeleted());
    EXPECT_EQ(vendor->GetDisplayName(), CString(L"<Deleted>"));
    // Undoing the only change brings the database back to its unchanged state, and redo makes it
    // dirty again.
    EXPECT_FALSE(database->dirty);
    GetCmdHistory().Redo();
    EXPECT_FALSE(vendor->IsDeleted());
    EXPECT_EQ(database->vendors.size(), 1u);
    EXPECT_TRUE(database->dirty);
}

TEST_F(VendorCommands, EditKeepsIdentityAndUndoRestores)
{
    auto vendor = std::make_shared<CVendor>(L"Acme");
    database->vendors.push_back(vendor);
    const auto identity = vendor->GetIdentity();
    // The second vendor only carries the new values. The edit writes them into the first object,
    // so its identity and the pointers to it stay valid.
    auto command = std::make_shared<CVendorEdit>(vendor, std::make_shared<CVendor>(L"Acme Lumber"));
    // The hint is ready before the command runs. It covers raw materials and stock costs besides
    // vendors.
    EXPECT_EQ(command->GetHint().GetFlags(), (HintFlags::Vendors | HintFlags::RawMaterials));
    EXPECT_EQ(command->GetHint().GetExtraFlags(), ExtraHintFlags::StockCosts);
    GetCmdHistory().Execute(command);
    EXPECT_EQ(vendor->GetName(), CString(L"Acme Lumber"));
    EXPECT_EQ(vendor->GetIdentity(), identity);
    GetCmdHistory().Undo();
    EXPECT_EQ(vendor->GetName(), CString(L"Acme"));
    GetCmdHistory().Redo();
    EXPECT_EQ(vendor->GetName(), CString(L"Acme Lumber"));
}

TEST_F(VendorCommands, DeleteUndoPutsTheVendorLast)
{
    auto first = std::make_shared<CVendor>(L"A");
    auto second = std::make_shared<CVendor>(L"B");
    database->vendors = {first, second};
    GetCmdHistory().Execute(std::make_shared<CVendorDelete>(first));
    EXPECT_EQ(database->vendors, (MaterialsBase::VendorList{second}));
    EXPECT_TRUE(first->IsDeleted());
    GetCmdHistory().Undo();
    // Undo appends the vendor instead of returning it to its old place, so A, B becomes B, A.
    EXPECT_EQ(database->vendors, (MaterialsBase::VendorList{second, first}));
    EXPECT_FALSE(first->IsDeleted());
    // Redo must find the vendor at its new place in the list, not at the index it had when first
    // deleted.
    GetCmdHistory().Redo();
    EXPECT_TRUE(first->IsDeleted());
}

TEST_F(VendorCommands, FoundOrAddedWithoutAnUndoStep)
{
    // The database adds the vendor directly, without a command, so there is nothing to undo.
    auto added = database->FindOrCreateVendor(L"Acme");
    EXPECT_EQ(database->vendors.size(), 1u);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    // The lookup ignores case and returns the same object, so a different spelling does not create
    // a second vendor.
    EXPECT_EQ(database->FindOrCreateVendor(L"ACME"), added);
    EXPECT_EQ(database->vendors.size(), 1u);
}
