/*
 * Checks other items (CNonMilledMaterial) and the older banding class built on them: defaults,
 * stored bytes, comparison, copying and linking to the database. The helpers at the top describe
 * one sample hinge twice, once as an object from MakeHinge and once as the bytes it is stored as,
 * so the same pieces serve as expected output and as hand-made input. Two stored forms are
 * covered: the mapped body, which refers to category and vendor by number, and the legacy body,
 * whose layout depends on the archive's schema. The byte helpers must be kept in step with
 * MakeHinge, or the exact byte comparisons fail.
 */
#include "ListDatabase.h"
#include "tests/common/MappedArchive.h"

#include "materials/CNMBanding.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/MaterialHintWords.h"
#include "materials/NMCategory.h"

namespace
{
// Most values differ from the defaults so that a field lost in storing or copying is noticed. The
// second tax flag, for instance, is true by default and false here.
std::shared_ptr<CNonMilledMaterial> MakeHinge(const std::shared_ptr<NMCategory>& category)
{
    auto item = std::make_shared<CNonMilledMaterial>(L"Hinge");
    item->SetCategory(category);
    item->SetUnits(L"Pair");
    item->SetVendor(std::make_shared<CVendor>(L"Blum"));
    item->SetUnitCost(CMoney(3.75));
    item->SetBin(L"H2");
    item->SetSpecialNotes(L"soft close");
    item->SetTaxable2(false);
    item->SetMarkup(CMarkup(L"10%"));
    item->SetInventoryTracked(true);
    item->SetInventoryAmount(12.5);
    return item;
}

Bytes CategoryBody(const std::wstring& name)
{
    return Bytes().Int(1).Int(1).Bool(false).Str(name);
}

// The stored counterpart of the 10% markup in MakeHinge: the rate is kept as the fraction 0.1 and
// the kind as Percent.
Bytes MarkupBody()
{
    return Bytes().Int(0).Money(0).Float(0.1f).UInt(CMarkup::Percent);
}

// The fields from the unit cost to the second tax flag.
Bytes ItemFields()
{
    // Money is stored in ten-thousandths, so 3.75 becomes 37500. The zero ahead of the 12.5
    // belongs to an item whose inventory is tracked: the tests expect it to read back as tracked.
    // The closing 1 and 0 are the two tax flags.
    return Bytes()
        .Money(37500)
        .Str(L"Pair")
        .UInt(0)
        .Double(12.5)
        .Str(L"H2")
        .Str(L"soft close")
        .UInt(1)
        .UInt(0);
}

// Cost, units and the two inventory fields of the older bodies; the rest of the newest one.
Bytes LegacyFields(UINT schema, const std::wstring& category)
{
    // The layout grows with the schema. Schema 4 has category, cost and units; 5 adds the
    // inventory fields; 11 adds a leading number and, at the end, bin, notes, tax flags, markup
    // and vendor. Unlike the mapped body, category and vendor are plain names here.
    Bytes bytes;
    if (schema >= 11)
        bytes.Int(0);
    bytes.Str(category).Money(37500).Str(L"Pair");
    if (schema >= 5)
        bytes.UInt(0).Double(12.5);
    if (schema >= 11)
        bytes.Str(L"H2").Str(L"soft close").UInt(1).UInt(0).Append(MarkupBody()).Int(0).Str(L"Blum");
    return bytes;
}

// The banding value of the edge banding item stored above: yards, a decrement of 1/32 in.
Bytes BandingInfoTail()
{
    return Bytes().Int(3).Int(2).Str(L"").Bool(false).Dim(0).Dim(1.0 / 32).Dim(0).Dim(0);
}

Bytes LegacyBase(UINT schema, const std::wstring& name, bool deleted = false)
{
    // The base part comes before LegacyFields and gains its own leading number at schema 11 as
    // well, so a schema 11 body holds two of them, one for each part.
    Bytes bytes;
    if (schema >= 11)
        bytes.Int(0);
    return bytes.Str(name).UInt(deleted ? 1 : 0);
}
}

// Supplies the in-memory database whose units, vendors, categories and item lists the tests fill
// and inspect.
class OtherItem : public ListDatabaseFixture
{
};

TEST_F(OtherItem, DefaultItem)
{
    CNonMilledMaterial item;
    EXPECT_EQ(item.GetCategory(), NMCategoryUnspecified::GetInstance());
    EXPECT_TRUE(item.GetUnits().IsEmpty());
    EXPECT_EQ(item.GetUnitCost(), CMoney());
    EXPECT_TRUE(item.IsTaxable1());
    EXPECT_TRUE(item.IsTaxable2());
    EXPECT_FALSE(item.IsInventoryTracked());
    EXPECT_TRUE(item.IsAvailable());
    // A default item has a vendor object with an empty name, not a null pointer, so reading the
    // name needs no check.
    ASSERT_TRUE(item.GetVendor());
    EXPECT_TRUE(item.GetVendor()->GetName().IsEmpty());
    EXPECT_EQ(item.GetTypeCode(), 4);
    EXPECT_FALSE(item.IsBandingMaterial());
    EXPECT_EQ(item.GetDeleteHintFlags(), (MaterialHints::RawMaterialCosts | HintFlags::OtherItems));
    EXPECT_EQ(item.GetDeleteExtraHintFlags(), 0u);
    EXPECT_EQ(item.GetNewHintFlags(), HintFlags::RawMaterials);
    // The addresses are compared, not the values: an other item has no grain of its own and must
    // return the same shared object as an unrelated material.
    EXPECT_EQ(&item.GetGrainInfo(), &CMaterialEx().GetGrainInfo());

    item.SetInventoryTracked(true);
    // Availability means that the amount exceeds what is used: 3 in stock with 3 used is not
    // available, 3 with 2 used is. The untracked item above is available without any amount.
    item.SetInventoryAmount(3);
    item.SetUsed(3);
    EXPECT_FALSE(item.IsAvailable());
    item.SetUsed(2);
    EXPECT_TRUE(item.IsAvailable());
}

TEST_F(OtherItem, StoredBodyBytesAndRoundTrip)
{
    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    auto item = MakeHinge(hinges);
    const auto vendor = item->GetVendor();
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        item->SerializeBody(ar, mapper);
    });
    // After the base part (version, name, deleted flag) come the item's version and fields, then
    // category, markup and vendor. A false flag announces an object stored here in full under a
    // new number; the category takes the first number and the vendor the second, so the order of
    // writing matters.
    const Bytes expected = MapperPreamble()
                               .Int(1)
                               .Str(L"Hinge")
                               .UInt(0)
                               .Int(1)
                               .Append(ItemFields())
                               .Bool(false)
                               .UInt64(FileNumber(0))
                               .UInt(1)
                               .Append(CategoryBody(L"Hinges"))
                               .Append(MarkupBody())
                               .Bool(false)
                               .UInt64(FileNumber(1))
                               .Int(1)
                               .Str(L"Blum");
    EXPECT_EQ(bytes, expected.data);

    // The pool starts with a different text, so the loaded units must show up as a second entry.
    database->units = {CString(L"Each")};
    CNonMilledMaterial back;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        back.SerializeBody(ar, mapper);
    });
    // The mask removes the three flags raised by a different category object, even one of the same
    // name. Whatever remains would be a real difference; the vendor read back under the same name
    // must add nothing.
    EXPECT_EQ(CompareNonMilledMaterials(*item, back) &
                  ~uint64_t{(HintFlags::MaterialNames | HintFlags::BillOfMaterials | HintFlags::OtherItems)},
              0u); // another category object
    EXPECT_EQ(back.GetCategory()->GetName(), CString(L"Hinges"));
    EXPECT_EQ(back.GetVendor()->GetName(), CString(L"Blum"));
    EXPECT_EQ(back.GetSpecialNotes(), CString(L"soft close"));
    EXPECT_TRUE(back.IsInventoryTracked());
    EXPECT_DOUBLE_EQ(back.GetInventoryAmount(), 12.5);
    // The units text joined the database's pool.
    ASSERT_EQ(database->units.size(), 2u);
    EXPECT_EQ(database->units[1], CString(L"Pair"));
}

// An item whose category is deleted is written as deleted, but saving must not alter the object in
// memory, since the user may still undo the deletion.
TEST_F(OtherItem, SavingAnItemOfADeletedCategoryLeavesItInMemory)
{
    auto hinges = std::make_shared<NMCategory>(L"Hinges");
    auto item = MakeHinge(hinges);
    hinges->SetSoftDeleted(true);
    const auto mapped = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        item->SerializeBody(ar, mapper);
    });
    const auto preamble = MapperPreamble().data;
    const Bytes deletedBase = Bytes().Int(1).Str(L"Hinge").UInt(1);
    // The size is asserted first because std::equal reads as many bytes from the stored data as
    // the expected part has.
    ASSERT_GT(mapped.size(), preamble.size() + deletedBase.data.size());
    EXPECT_TRUE(std::equal(deletedBase.data.begin(), deletedBase.data.end(),
                           mapped.begin() + static_cast<std::ptrdiff_t>(preamble.size())));
    EXPECT_FALSE(item->IsDeleted());

    const auto legacy = StoreBytes([&](ArchiveWrapper& ar) { item->Serialize(ar.GetArchive()); });
    // The legacy form marks the item deleted too and writes an empty category name, so the deleted
    // category's name does not reach the file.
    EXPECT_EQ(legacy, LegacyBase(15, L"Hinge", true).Append(LegacyFields(15, L"")).data);
    EXPECT_FALSE(item->IsDeleted());

    // Undoing the deletion gives the item back, also after a save.
    hinges->SetSoftDeleted(false);
    CNonMilledMaterial back;
    LoadMapped(StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                   item->SerializeBody(ar, mapper);
               }),
               [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                   back.SerializeBody(ar, mapper);
               });
    EXPECT_FALSE(back.IsDeleted());
}

TEST_F(OtherItem, RefusedAndDamagedBodies)
{
    // Builds a mapped body in which the item's version, the category and the vendor can be
    // replaced one at a time, while everything around them stays valid.
    const auto body = [](int version, const Bytes& category, const Bytes& vendor) {
        return MapperPreamble()
            .Int(1)
            .Str(L"Hinge")
            .UInt(0)
            .Int(version)
            .Append(ItemFields())
            .Append(category)
            .Append(MarkupBody())
            .Append(vendor);
    };
    // These numbers are free choices; they have to differ from each other, and the last refused
    // case points back to 40 on purpose.
    const Bytes category = Bytes().Bool(false).UInt64(40).UInt(1).Append(CategoryBody(L"Hinges"));
    const Bytes vendor = Bytes().Bool(false).UInt64(41).Int(1).Str(L"Blum");
    const std::vector<Bytes> refused = {
        body(0, category, vendor),
        body(2, category, vendor),
        body(1, Bytes().Bool(false).UInt64(40).UInt(9).Append(CategoryBody(L"Hinges")),
             vendor),                                       // unknown type code
        body(1, Bytes().Bool(true).UInt64(40), vendor),     // category never stored
        body(1, category, Bytes().Bool(true).UInt64(4141)), // vendor never stored
        body(1, category, Bytes().Bool(true).UInt64(40)),   // a category, not a vendor
    };
    for (const auto& bytes : refused)
    {
        CNonMilledMaterial item;
        EXPECT_BAD_SCHEMA(
            LoadMapped(bytes.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                item.SerializeBody(ar, mapper);
            }));
    }
    // Cuts the valid body every 5 bytes, starting with nothing after the preamble and stopping
    // short of the full length. The vendor's name comes last, so every cut loses something the
    // reader needs and must end in an archive error.
    const auto good = body(1, category, vendor).data;
    for (size_t size = MapperPreamble().data.size(); size < good.size(); size += 5)
    {
        CNonMilledMaterial item;
        std::vector<BYTE> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(LoadMapped(truncated,
                                [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                    item.SerializeBody(ar, mapper);
                                }),
                     CArchiveException);
    }
}

TEST_F(OtherItem, LegacyBodiesBySchema)
{
    // The newest legacy form round-trips, the unspecified category included.
    auto item = MakeHinge(NMCategoryUnspecified::GetInstance());
    // The unspecified category is stored under a bracketed name and must come back as the one
    // shared instance. That is why the comparison below can demand zero without masking the
    // category flags.
    const auto stored = StoreBytes([&](ArchiveWrapper& ar) { item->Serialize(ar.GetArchive()); });
    EXPECT_EQ(stored, LegacyBase(15, L"Hinge").Append(LegacyFields(15, L"[Not Categorized]")).data);
    CNonMilledMaterial back;
    LoadBytes(
        stored, [&](ArchiveWrapper& ar) { back.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | 15);
    EXPECT_EQ(back.GetCategory(), NMCategoryUnspecified::GetInstance());
    EXPECT_EQ(CompareNonMilledMaterials(*item, back), 0u);
    EXPECT_EQ(back.GetBin(), CString(L"H2"));

    struct Case
    {
        UINT schema;
        const wchar_t* category;
        bool deleted;
        const wchar_t* expectedCategory; // null for the unspecified category
    };
    // Schema 4 is the oldest accepted. The unspecified category results from an empty name, from
    // the name without brackets, and for a deleted item even when a real category name is stored.
    const Case cases[] = {
        {4, L"Hinges", false, L"Hinges"}, {7, L"Not Categorized", false, nullptr}, {10, L"", false, nullptr},
        {11, L"Hinges", true, nullptr},   {15, L"Hinges", false, L"Hinges"},
    };
    for (const auto& c : cases)
    {
        CNonMilledMaterial loaded;
        LoadBytes(
            LegacyBase(c.schema, L"Hinge", c.deleted).Append(LegacyFields(c.schema, c.category)).data,
            [&](ArchiveWrapper& ar) { loaded.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | c.schema);
        EXPECT_EQ(loaded.IsDeleted(), c.deleted);
        EXPECT_EQ(loaded.GetUnits(), CString(L"Pair")) << c.schema;
        // Schema 4 stores no inventory fields, so tracking keeps its default of false.
        EXPECT_EQ(loaded.IsInventoryTracked(), c.schema >= 5) << c.schema;
        if (c.expectedCategory)
        {
            EXPECT_EQ(loaded.GetCategory()->GetName(), CString(c.expectedCategory)) << c.schema;
            EXPECT_NE(loaded.GetCategory(), NMCategoryUnspecified::GetInstance());
        }
        else
        {
            EXPECT_EQ(loaded.GetCategory(), NMCategoryUnspecified::GetInstance()) << c.schema;
        }
        // Before schema 11 the tax flags are not stored and the default of true stays; from 11 on
        // the stored 0 is read.
        EXPECT_EQ(loaded.IsTaxable2(), c.schema < 11) << c.schema;
    }

    CNonMilledMaterial refused;
    EXPECT_BAD_SCHEMA(LoadBytes(
        LegacyBase(3, L"Hinge").Append(LegacyFields(4, L"")).data,
        [&](ArchiveWrapper& ar) { refused.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | 3));
    // The extra 1 lands where the reader expects the leading 0 of the item's own fields, so a body
    // with a valid base part is still refused.
    Bytes flagged = LegacyBase(11, L"Hinge").Int(1).Append(LegacyFields(11, L"Hinges"));
    EXPECT_BAD_SCHEMA(LoadBytes(
        flagged.data, [&](ArchiveWrapper& ar) { refused.Serialize(ar.GetArchive()); },
        VERSIONABLE_SCHEMA | 11));
}

TEST_F(OtherItem, ChangeComparison)
{
    const auto category = std::make_shared<NMCategory>(L"Hinges");
    const auto before = MakeHinge(category);
    struct Case
    {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CNonMilledMaterial&);
        uint64_t word;
    };
    // Notes and inventory amount give an empty word, so changing them alone refreshes nothing. A
    // category counts as changed when it is another object, even under the same name.
    const Case cases[] = {
        {[](CNonMilledMaterial&) {}, 0},
        {[](CNonMilledMaterial& m) { m.SetVendor(std::make_shared<CVendor>(L"Hafele")); },
         HintFlags::RawMaterials},
        {[](CNonMilledMaterial& m) { m.SetName(L"Hinges 110"); },
         (MaterialHints::RawMaterialCosts | HintFlags::OtherItems)},
        {[](CNonMilledMaterial& m) {
             // Name and units changed together must give the same word as the name alone, not the
             // name's word with further flags added.
             m.SetName(L"Hinges 110");
             m.SetUnits(L"Each");
         },
         (MaterialHints::RawMaterialCosts | HintFlags::OtherItems)},
        {[](CNonMilledMaterial& m) { m.SetUnits(L"Each"); },
         (HintFlags::RawMaterials | HintFlags::BillOfMaterials | HintFlags::OtherItems)},
        {[](CNonMilledMaterial& m) { m.SetSpecialNotes(L"other"); }, 0},
        {[](CNonMilledMaterial& m) { m.SetInventoryAmount(1); }, 0},
        {[](CNonMilledMaterial& m) { m.SetCategory(std::make_shared<NMCategory>(L"Hinges")); },
         (HintFlags::MaterialNames | HintFlags::BillOfMaterials | HintFlags::OtherItems)},
        {[](CNonMilledMaterial& m) { m.SetUnitCost(CMoney(4.0)); }, MaterialHints::RawMaterialCosts},
        {[](CNonMilledMaterial& m) { m.SetBin(L"X"); }, (HintFlags::RawMaterials | HintFlags::OtherItems)},
        {[](CNonMilledMaterial& m) { m.SetTaxable1(false); }, MaterialHints::RawMaterialPrices},
        {[](CNonMilledMaterial& m) { m.SetMarkup(CMarkup()); }, MaterialHints::RawMaterialPrices},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh clone, so changes do not add up. The first case, which
        // changes nothing, proves that a clone compares equal.
        auto after = before->Clone();
        c.change(*after);
        EXPECT_EQ(CompareNonMilledMaterials(*before, *after), c.word);
    }
}

TEST_F(OtherItem, CopiesShareOrDetachVendorAndCategory)
{
    const auto category = std::make_shared<NMCategory>(L"Hinges");
    const auto item = MakeHinge(category);
    item->SetUsed(4);
    // A plain clone gets an identity of its own and starts with nothing used, but shares vendor
    // and category with the source. CloneDetached copies those two as well.
    const auto clone = item->Clone();
    EXPECT_NE(clone->GetIdentity(), item->GetIdentity());
    EXPECT_EQ(clone->GetVendor(), item->GetVendor());
    EXPECT_EQ(clone->GetCategory(), category);
    EXPECT_EQ(clone->GetUsed(), 0.0);
    const auto detached = item->CloneDetached();
    EXPECT_NE(detached->GetVendor(), item->GetVendor());
    EXPECT_NE(detached->GetCategory(), category);
    EXPECT_EQ(detached->GetCategory()->GetName(), CString(L"Hinges"));
    EXPECT_EQ(detached->GetVendor()->GetName(), CString(L"Blum"));

    // One mapper serves all the lock clones below. It remembers what was already copied, so two
    // items of one category end up sharing one copy; a mapper for each item would split the
    // category in two.
    auto mapper = std::make_shared<IdentityMapper>(nullptr);
    const auto locked = std::dynamic_pointer_cast<CNonMilledMaterial>(item->CloneForLock(mapper));
    const auto second = MakeHinge(category);
    const auto lockedSecond = std::dynamic_pointer_cast<CNonMilledMaterial>(second->CloneForLock(mapper));
    ASSERT_TRUE(locked && lockedSecond);
    EXPECT_NE(locked->GetCategory(), category);
    EXPECT_EQ(locked->GetCategory(), lockedSecond->GetCategory());
    EXPECT_NE(locked->GetVendor(), item->GetVendor());
    const auto plain = std::make_shared<CNonMilledMaterial>(L"Screw");
    const auto lockedPlain = std::dynamic_pointer_cast<CNonMilledMaterial>(plain->CloneForLock(mapper));
    // The unspecified category is not copied even for a lock clone, because other code recognizes
    // it by its address.
    EXPECT_EQ(lockedPlain->GetCategory(), NMCategoryUnspecified::GetInstance());
}

TEST_F(OtherItem, FindsDatabaseItemsByNameButNeverDeletedOnes)
{
    auto pull = std::make_shared<CNonMilledMaterial>(L"DRAWER PULL");
    database->otherItems = {std::make_shared<CNonMilledMaterial>(L"Knob"), pull};
    const CNonMilledMaterial probe(L"Drawer Pull");
    // The lookup ignores case, and the probe itself is not in the list. Once the match is marked
    // deleted the result is a null pointer, although the item is still listed.
    EXPECT_EQ(probe.FindInDatabase(), pull);
    pull->SetDeleted(true);
    EXPECT_FALSE(probe.FindInDatabase());

    auto added = std::make_shared<CNonMilledMaterial>(L"Slide");
    added->AddToDatabase(added);
    EXPECT_EQ(database->otherItems.back(), added);
}

TEST_F(OtherItem, AttachingToTheDatabaseLinksVendorCategoryAndUnits)
{
    const auto dbHinges = std::make_shared<NMCategory>(L"HINGES");
    const auto dbVendor = std::make_shared<CVendor>(L"BLUM");
    database->categories = {NMCategoryUnspecified::GetInstance(), dbHinges};
    database->vendors = {dbVendor};
    database->units = {CString(L"Pair")};
    auto item = MakeHinge(std::make_shared<NMCategory>(L"Hinges"));
    // Joining two pieces builds a separate string with the same text, so the pool has to match by
    // content and must not grow.
    item->SetUnits(CString(L"Pa") + L"ir");
    // This call does the linking: vendor and category are matched by name regardless of case, and
    // the item's own objects are replaced by those of the database.
    item->ClearPinIds();
    EXPECT_EQ(item->GetVendor(), dbVendor);
    EXPECT_EQ(item->GetCategory(), dbHinges);
    EXPECT_EQ(database->units.size(), 1u);

    // A vendor the database lacks is added; a deleted one stays as it is.
    auto other = MakeHinge(std::make_shared<NMCategory>(L"Slides"));
    other->SetVendor(std::make_shared<CVendor>(L"Hafele"));
    other->ClearPinIds();
    ASSERT_EQ(database->vendors.size(), 2u);
    EXPECT_EQ(other->GetVendor(), database->vendors[1]);
    // The unknown category is added just like the vendor: two were listed, so Slides makes three.
    EXPECT_EQ(database->categories.size(), 3u);
    auto gone = std::make_shared<CVendor>(L"Gone");
    gone->SetDeleted(true);
    other->SetVendor(gone);
    other->ClearPinIds();
    EXPECT_EQ(other->GetVendor(), gone);
    EXPECT_EQ(database->vendors.size(), 2u);
}

TEST(LegacyBanding, IsAnOtherItemOfItsOwnClass)
{
    legacy::CNMBanding banding;
    EXPECT_TRUE(banding.IsBandingMaterial());
    EXPECT_EQ(banding.GetTypeCode(), 5);
    // The runtime name has no namespace. MFC writes this name into archives and finds the class by
    // it when loading, so changing it would break reading stored objects.
    EXPECT_STREQ(banding.GetRuntimeClass()->m_lpszClassName, "CNMBanding");
    EXPECT_TRUE(banding.IsKindOf(RUNTIME_CLASS(CNonMilledMaterial)));
    // Deleting one also refreshes the milled parts banded with it.
    EXPECT_EQ(banding.GetDeleteHintFlags(), 0x205Bu);
    EXPECT_EQ(banding.GetDeleteExtraHintFlags(), 0u);
    EXPECT_EQ(banding.GetNewHintFlags(), 0x40u);
}

TEST(LegacyBanding, DetachedCloneHasAVendorOfItsOwnAndTheSameCategory)
{
    legacy::CNMBanding banding;
    banding.SetName(L"Edge");
    banding.SetVendor(std::make_shared<CVendor>(L"Woodline"));
    const auto category = std::make_shared<NMCategory>(L"Trim");
    banding.SetCategory(category);
    BandingInfo info;
    info.SetCode(L"OE");
    banding.SetBandingValues(info);
    const auto copy = std::dynamic_pointer_cast<legacy::CNMBanding>(banding.CloneDetached());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetVendor(), banding.GetVendor());
    EXPECT_EQ(copy->GetVendor()->GetName(), CString(L"Woodline"));
    // Unlike CloneDetached of a plain other item, which copies the category too, the banding
    // version keeps the source's category and copies the vendor.
    EXPECT_EQ(copy->GetCategory(), category);
    EXPECT_EQ(copy->GetName(), CString(L"Edge"));
    EXPECT_EQ(copy->GetBandingInfo().GetCode(), CString(L"OE"));
}

TEST_F(OtherItem, LegacyBandingBodyUnitsAndComparisons)
{
    legacy::CNMBanding banding;
    banding.SetName(L"Edge");
    BandingInfo info;
    info.SetKind(BandingInfo::Yards);
    info.SetThicknessDecrement(CDimension::FromInches(0.03125));
    banding.SetBandingValues(info);
    // These units contradict the banding kind on purpose: after the round trip they must read
    // Yards, following the kind and not this text.
    banding.SetUnits(L"Each");
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { banding.Serialize(ar.GetArchive()); });

    legacy::CNMBanding back;
    LoadBytes(
        bytes, [&](ArchiveWrapper& ar) { back.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | 15);
    EXPECT_EQ(back.GetName(), CString(L"Edge"));
    EXPECT_EQ(back.GetUnits(), CString(L"Yards"));
    EXPECT_FALSE(back.BandingThicknessDiffers(banding));
    EXPECT_FALSE(back.BandingCostDiffers(banding));

    const auto copy = std::dynamic_pointer_cast<legacy::CNMBanding>(back.Clone());
    ASSERT_TRUE(copy);
    info.SetThicknessDecrement(CDimension::FromInches(0.0625));
    info.SetKind(BandingInfo::Feet);
    copy->SetBandingValues(info);
    // Setting the banding values also resets the units text to suit the kind, here from Yards to
    // Ft.
    EXPECT_EQ(copy->GetUnits(), CString(L"Ft."));
    EXPECT_TRUE(copy->BandingThicknessDiffers(back));
    EXPECT_TRUE(copy->BandingCostDiffers(back));
    back.AssignFrom(*copy);
    EXPECT_FALSE(back.BandingThicknessDiffers(*copy));

    // The version after the other-item body must be 1.
    auto refused = bytes;
    // The banding part closes the body, so its position is found by counting back from the end.
    // The comparison below confirms that the version really sits there before a byte is changed.
    const Bytes tail = Bytes().Int(1).Append(BandingInfoTail());
    ASSERT_GT(bytes.size(), tail.data.size());
    EXPECT_TRUE(std::equal(tail.data.begin(), tail.data.end(),
                           bytes.end() - static_cast<std::ptrdiff_t>(tail.data.size())));
    // Numbers are stored with the low byte first, so replacing this one byte turns version 1 into
    // 2.
    refused[refused.size() - tail.data.size()] = 2;
    legacy::CNMBanding item;
    EXPECT_BAD_SCHEMA(LoadBytes(
        refused, [&](ArchiveWrapper& ar) { item.Serialize(ar.GetArchive()); }, VERSIONABLE_SCHEMA | 15));
}
