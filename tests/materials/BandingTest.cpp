/*
 * Checks an edge-banding material from creation through storage, editing, copying and deletion.
 * The helpers build one maple banding in memory and, separately, the bytes its stored body should
 * have, so the storage tests compare two independent descriptions of the same values. Storage
 * tests go through a mapped archive that resolves vendor identities, except for the legacy form,
 * which is read from plain bytes. Tests that set names or codes first put their bandings into the
 * fixture's database, because uniqueness is judged against that list. Edits are checked both by
 * the resulting values and by the hint bits they raise.
 */
#include "ListDatabase.h"
#include "tests/common/MappedArchive.h"

#include "foundation/CParseField.h"
#include "materials/CVendor.h"
#include "materials/MaterialHintWords.h"
#include "materials/SimpleBanding.h"
#include "platform/core/Prompt.h"

namespace
{
CDimension Inches(double inches)
{
    return CDimension::FromInches(inches);
}

// Builds the sample that BandingInfoBody and StockFields spell out in bytes. A value changed here
// must be changed there too, or the byte comparison fails. The first tax flag keeps its default of
// true while the second is turned off, so swapping the two would show.
std::shared_ptr<SimpleBanding> MakeMaple()
{
    auto maple = std::make_shared<SimpleBanding>(L"Maple");
    BandingInfo info;
    info.SetHeight(Inches(0.875));
    // Thickness and decrement are equal on purpose or not, but tests that need to tell them apart
    // must change one first.
    info.SetThickness(Inches(1.0 / 32));
    info.SetThicknessDecrement(Inches(1.0 / 32));
    info.SetOverhang(Inches(0.5));
    info.SetKind(BandingInfo::Feet);
    info.SetCode(L"MP");
    info.SetRollStock(true);
    maple->SetBandingInfo(info);
    BandingStockData data;
    data.SetVendor(std::make_shared<CVendor>(L"Acme"));
    data.SetSpecialNotes(L"Pre-glued");
    data.SetBin(L"B4");
    data.SetTaxable2(false);
    data.SetUnitCost(CMoney(0.25));
    data.SetMarkup(CMarkup(L"10%"));
    maple->SetStockData(data);
    return maple;
}

// Writes the banding value as the given version lays it out. Version 2 adds the code; version 3
// adds the roll-stock flag, height and thickness. A number above 3 gets the version 3 fields, so
// only the number itself is wrong in such a body.
Bytes BandingInfoBody(int version = 3)
{
    Bytes bytes = Bytes().Int(version).Int(BandingInfo::Feet);
    if (version >= 2)
        bytes.Str(L"MP");
    if (version >= 3)
        bytes.Bool(true);
    // Overhang, then thickness decrement. Both are whole multiples of 1/16384 inch (0.5 is 8192,
    // 1/32 is 512), so they are stored without rounding.
    bytes.Dim(0.5).Dim(1.0 / 32);
    // Height and thickness come last and exist only from version 3 on; 0.875 inch is stored as
    // 14336.
    if (version >= 3)
        bytes.Dim(0.875).Dim(1.0 / 32);
    return bytes;
}

// Notes, bin, the two tax flags, cost 0.25 and a markup of 10 %.
Bytes StockFields()
{
    // Money is counted in ten-thousandths, so 2500 is 0.25. The markup carries both an amount and
    // a fraction, with the kind last: here the amount is zero and 10 % is stored as 0.1.
    return Bytes()
        .Str(L"Pre-glued")
        .Str(L"B4")
        .Bool(true)
        .Bool(false)
        .Money(2500)
        .Int(0)
        .Money(0)
        .Float(0.1f)
        .UInt(CMarkup::Percent);
}
}

// Adds nothing to the base fixture, which supplies the database; it gives these tests their own
// suite name.
class Banding : public ListDatabaseFixture
{
};

TEST_F(Banding, NewBandingDefaults)
{
    SimpleBanding banding;
    EXPECT_TRUE(banding.GetName().IsEmpty());
    const BandingStockData& data = banding.GetStockData();
    EXPECT_TRUE(data.GetTaxable1());
    EXPECT_TRUE(data.GetTaxable2());
    EXPECT_EQ(data.GetUnitCost(), CMoney());
    EXPECT_EQ(data.GetMarkup().GetKind(), CMarkup::None);
    // A new banding has a vendor object at once, but creating it adds nothing to the database's
    // vendor list, as the next check shows.
    ASSERT_TRUE(data.GetVendor());
    EXPECT_TRUE(database->GetVendorList().empty());
    EXPECT_EQ(banding.GetTypeCode(), 0);
    EXPECT_TRUE(banding.IsBandingMaterial());
    EXPECT_EQ(banding.GetHintFlags(), (HintFlags::BandingMaterials | HintFlags::RawMaterials));
    EXPECT_EQ(banding.GetHintFlags2(), 0u);
    EXPECT_EQ(banding.GetDeleteHintBits(),
              (MaterialHints::RawMaterialCosts | HintFlags::BandingMaterials | HintFlags::PartBanding2 |
               HintFlags::PartBanding | HintFlags::OtherItems | HintFlags::MilledParts));
    EXPECT_EQ(banding.GetDeleteExtraHintBits(), ExtraHintFlags::RebuildLayouts);
    EXPECT_FALSE(banding.GetPinnableID().IsSet());
}

// Deletion hides the values without erasing them: the ordinary getters answer defaults, the stored
// getters still answer the real ones, and clearing the flag brings everything back.
TEST_F(Banding, DeletedBandingShowsDefaults)
{
    auto maple = MakeMaple();
    maple->SetDeleted(true);
    EXPECT_TRUE(maple->IsDeleted());
    EXPECT_TRUE(maple->GetName().IsEmpty());
    // Compares addresses: a deleted banding hands out the shared default object itself, not an
    // equal copy.
    EXPECT_EQ(&maple->GetBandingInfo(), &BandingInfo::GetDefault());
    EXPECT_EQ(maple->GetStoredName(), CString(L"Maple"));
    maple->SetDeleted(false);
    EXPECT_EQ(maple->GetBandingInfo().GetCode(), CString(L"MP"));
}

TEST_F(Banding, StoredBodyBytesAndRoundTrip)
{
    auto maple = MakeMaple();
    // A fixed pin identity makes the last two fields of the body predictable.
    maple->SetValue(PinId(1700000000, 0xCAFE));
    const auto vendor = maple->GetVendor();
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        maple->SerializeBody(ar, mapper);
    });
    // After the preamble come the body version, the deleted flag, the name, the banding value, the
    // stock data under its own version number, the vendor and the pin identity. The false before
    // the file number says that the vendor is written out in full here rather than referred to.
    const Bytes expected = MapperPreamble()
                               .Int(1)
                               .Int(1)
                               .Bool(false)
                               .Str(L"Maple")
                               .Append(BandingInfoBody())
                               .Int(2)
                               .Append(StockFields())
                               .Bool(false)
                               .UInt64(FileNumber())
                               .Int(1)
                               .Str(L"Acme")
                               .UInt64(1700000000)
                               .UInt(0xCAFE);
    EXPECT_EQ(bytes, expected.data);

    SimpleBanding back;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        back.SerializeBody(ar, mapper);
    });
    EXPECT_EQ(back.GetName(), CString(L"Maple"));
    // The change-hint functions serve as a comparison: a mask of zero means they found no
    // difference between the loaded and the original values.
    EXPECT_EQ(back.GetBandingInfo().GetChangeHintMask(maple->GetBandingInfo()), 0u);
    EXPECT_EQ(GetStockDataChangeHint(back.GetStockData(), maple->GetStockData()), 0u);
    // Loading builds a vendor of its own from the stored name instead of finding the original
    // object.
    EXPECT_NE(back.GetVendor(), vendor);
    EXPECT_EQ(back.GetVendor()->GetName(), CString(L"Acme"));
    EXPECT_EQ(back.GetPinnableID(), maple->GetPinnableID());
}

// Reads one older body that must still load, then bodies with one version number out of range
// each. The older body is also marked deleted, so its values have to be read through the stored
// getters.
TEST_F(Banding, OlderBodiesAndRefusedVersions)
{
    // Stock data of version 1, banding value of version 2: the thickness follows the decrement.
    const auto old = MapperPreamble()
                         .Int(1)
                         .Int(1)
                         .Bool(true)
                         .Str(L"Oak")
                         .Append(BandingInfoBody(2))
                         .Int(1)
                         .Append(StockFields())
                         .Bool(false)
                         .UInt64(77)
                         .Int(1)
                         .Str(L"Acme")
                         .UInt64(0)
                         .UInt(0);
    SimpleBanding back;
    LoadMapped(old.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        back.SerializeBody(ar, mapper);
    });
    EXPECT_TRUE(back.IsDeleted());
    EXPECT_EQ(back.GetStoredName(), CString(L"Oak"));
    const BandingInfo& info = back.GetStoredBandingInfo();
    // Version 2 holds a single 1/32, the decrement, and the thickness is taken from it. Height and
    // roll stock have no such source and stay at zero and false.
    EXPECT_EQ(info.GetThickness(), Inches(1.0 / 32));
    EXPECT_EQ(info.GetHeight(), CDimension::Zero);
    EXPECT_FALSE(info.IsRollStock());
    EXPECT_EQ(back.GetStockData().GetBin(), CString(L"B4"));

    // Builds a complete body around three version numbers, so that a refusal can only be due to
    // the number and not to missing data.
    const auto withStockVersion = [](int bodyVersion, int infoVersion, int stockVersion) {
        return MapperPreamble()
            .Int(bodyVersion)
            .Int(1)
            .Bool(false)
            .Str(L"Oak")
            .Append(BandingInfoBody(infoVersion))
            .Int(stockVersion)
            .Append(StockFields())
            .Bool(false)
            .UInt64(77)
            .Int(1)
            .Str(L"Acme")
            .UInt64(0)
            .UInt(0);
    };
    // The accepted values are 1 for the body, 3 for the banding value and 2 for the stock data.
    // Each entry moves one of them out of range: stock 3 and 0, body 2 and 0, banding value 4 and
    // 0.
    for (const auto& bytes :
         {withStockVersion(1, 3, 3), withStockVersion(1, 3, 0), withStockVersion(2, 3, 2),
          withStockVersion(0, 3, 2), withStockVersion(1, 4, 2), withStockVersion(1, 0, 2)})
    {
        // A fresh object for each case keeps a partly read body from affecting the next one.
        SimpleBanding refused;
        EXPECT_BAD_SCHEMA(
            LoadMapped(bytes.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                refused.SerializeBody(ar, mapper);
            }));
    }
}

TEST_F(Banding, DamagedAndTruncatedBodiesFail)
{
    auto maple = MakeMaple();
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        maple->SerializeBody(ar, mapper);
    });
    // A vendor reference to an identity the file never stored.
    const auto preamble = MapperPreamble().data;
    // The true flag announces a reference, so only an identity follows and no vendor body. Nothing
    // stored earlier carries 424242, and the load must fail rather than leave the banding without
    // a vendor.
    Bytes unresolved = MapperPreamble()
                           .Int(1)
                           .Int(1)
                           .Bool(false)
                           .Str(L"Maple")
                           .Append(BandingInfoBody())
                           .Int(2)
                           .Append(StockFields())
                           .Bool(true)
                           .UInt64(424242)
                           .UInt64(0)
                           .UInt(0);
    SimpleBanding back;
    EXPECT_BAD_SCHEMA(
        LoadMapped(unresolved.data, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            back.SerializeBody(ar, mapper);
        }));
    // Cuts the valid body every 7 bytes, starting with the preamble alone. The size stays below
    // the full length, so each prefix lacks at least one byte and has to throw.
    for (size_t size = preamble.size(); size < bytes.size(); size += 7)
    {
        std::vector<BYTE> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        SimpleBanding partial;
        EXPECT_THROW(LoadMapped(truncated,
                                [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                    partial.SerializeBody(ar, mapper);
                                }),
                     CArchiveException);
    }
}

// The legacy form has no mapper preamble, vendor identity or pin identity; the vendor follows the
// stock data directly as a number and a name.
TEST_F(Banding, LegacyBody)
{
    const auto bytes = Bytes()
                           .Int(1)
                           .Int(1)
                           .Bool(false)
                           .Str(L"Cherry")
                           .Append(BandingInfoBody())
                           .Int(1)
                           .Append(StockFields())
                           .Int(0)
                           .Str(L"Woodline");
    SimpleBanding back;
    LoadBytes(bytes.data, [&](ArchiveWrapper& ar) { back.ReadLegacyBody(ar); });
    EXPECT_EQ(back.GetName(), CString(L"Cherry"));
    EXPECT_EQ(back.GetVendor()->GetName(), CString(L"Woodline"));
    EXPECT_EQ(back.GetStockData().GetUnitCost(), CMoney(0.25));
    // The first body ends after the name: its version has to be refused before more is read, or
    // the error would be one of running out of data. The second is complete but has stock data
    // version 2, which the current form accepts and the legacy form does not.
    for (const auto& refused :
         {Bytes().Int(2).Int(1).Bool(false).Str(L"Cherry"), Bytes()
                                                                .Int(1)
                                                                .Int(1)
                                                                .Bool(false)
                                                                .Str(L"Cherry")
                                                                .Append(BandingInfoBody())
                                                                .Int(2)
                                                                .Append(StockFields())
                                                                .Int(0)
                                                                .Str(L"Woodline")})
        EXPECT_BAD_SCHEMA(LoadBytes(refused.data, [&](ArchiveWrapper& ar) { back.ReadLegacyBody(ar); }));
}

// The edits pile up on the copy while the original stays untouched, so each expected mask covers
// all the changes made so far, not just the latest.
TEST_F(Banding, EditHintWords)
{
    auto before = MakeMaple();
    // Clone answers a base-class pointer, so ownership is released and taken up again under the
    // concrete type. The cast is valid because the source is a SimpleBanding.
    auto after = std::unique_ptr<SimpleBanding>(static_cast<SimpleBanding*>(before->Clone().release()));
    EXPECT_EQ(GetBandingEditHintBits(*before, *after), 0u);
    EXPECT_EQ(GetBandingEditCode(*before, *after), 0u);

    BandingStockData data = after->GetStockData();
    // A markup changes the selling price but not the cost, so the expected hint is the price one.
    data.SetMarkup(CMarkup(L"5"));
    after->SetStockData(data);
    EXPECT_EQ(GetBandingEditHintBits(*before, *after),
              (MaterialHints::RawMaterialPrices | HintFlags::PartReports));
    EXPECT_TRUE(BandingStockDataDiffers(before->GetStockData(), after->GetStockData()));

    // Sets the name without the uniqueness check, which this test does not need.
    after->SetNameUnchecked(L"Hard Maple");
    EXPECT_EQ(GetBandingEditHintBits(*before, *after),
              MaterialHints::RawMaterialCosts | HintFlags::PartReports | HintFlags::BandingMaterials |
                  HintFlags::PartBanding2);
    EXPECT_EQ(GetBandingEditCode(*before, *after), ExtraHintFlags::BandingMaterials);

    BandingInfo info = after->GetBandingInfo();
    // Doubling the decrement from 1/32 to 1/16 affects cut sizes, so layouts must be rebuilt and
    // the two bandings no longer cut alike.
    info.SetThicknessDecrement(Inches(1.0 / 16));
    info.SetCode(L"HM");
    after->SetBandingInfo(info);
    EXPECT_EQ(
        GetBandingEditCode(*before, *after),
        (ExtraHintFlags::StockCosts | ExtraHintFlags::BandingMaterials | ExtraHintFlags::RebuildLayouts));
    EXPECT_FALSE(BandingCutsAlike(before, std::shared_ptr<IBandingMaterial>(after->CloneDetached())));
}

// Applies each change to a fresh copy of the same stock data and compares the resulting hint
// exactly. The last case changes cost and vendor together and expects the same hint as a cost
// change alone.
TEST_F(Banding, StockDataChangeHints)
{
    struct Case
    {
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(BandingStockData&);
        uint64_t hint;
    };
    const Case cases[] = {
        {[](BandingStockData& d) { d.SetUnitCost(CMoney(1.0)); }, MaterialHints::RawMaterialCosts},
        {[](BandingStockData& d) { d.SetVendor(std::make_shared<CVendor>(L"Other")); },
         HintFlags::RawMaterials},
        {[](BandingStockData& d) { d.SetBin(L"C1"); }, (HintFlags::RawMaterials | HintFlags::OtherItems)},
        {[](BandingStockData& d) { d.SetTaxable1(false); }, MaterialHints::RawMaterialPrices},
        {[](BandingStockData& d) { d.SetSpecialNotes(L"new"); }, HintFlags::RawMaterials},
        {[](BandingStockData& d) {
             d.SetUnitCost(CMoney(1.0));
             d.SetVendor(std::make_shared<CVendor>(L"Other"));
         },
         MaterialHints::RawMaterialCosts},
    };
    // Has to be a copy: the banding made here is gone at the end of the statement, and a reference
    // into it would dangle.
    const BandingStockData base = MakeMaple()->GetStockData();
    for (const auto& c : cases)
    {
        BandingStockData changed = base;
        c.change(changed);
        EXPECT_EQ(GetStockDataChangeHint(base, changed), c.hint);
    }
}

// Dashes are dropped from a typed code, a reserved single letter is doubled, and a code already in
// use gets a number. "-P-" becomes "P" and then "PP"; the second banding's "P" also becomes "PP",
// which is taken, and ends as "PP (1)".
TEST_F(Banding, CodesAreNormalizedAndUnique)
{
    auto first = std::make_shared<SimpleBanding>(L"First");
    auto second = std::make_shared<SimpleBanding>(L"Second");
    // Both bandings must be in the list before any code is set, since clashes are looked for
    // there.
    database->banding = {first, second};
    first->SetCode(L"-P-", first);
    EXPECT_EQ(first->GetBandingInfo().GetCode(), CString(L"PP"));
    second->SetCode(L"P", second);
    EXPECT_EQ(second->GetBandingInfo().GetCode(), CString(L"PP (1)"));
    second->SetCode(L"S", second);
    EXPECT_EQ(second->GetBandingInfo().GetCode(), CString(L"SS"));
    // An empty code is exempt from uniqueness: both bandings may have none.
    second->SetCode(L"", second);
    first->SetCode(L"", first);
    EXPECT_TRUE(first->GetBandingInfo().GetCode().IsEmpty());
    EXPECT_TRUE(second->GetBandingInfo().GetCode().IsEmpty());
    // The reserved check ignores case, while the doubling leaves a lower-case letter as it is.
    EXPECT_EQ(BandingInfo::AvoidReservedCode(L"p"), CString(L"p"));
    EXPECT_TRUE(BandingInfo::IsReservedCode(L"p"));
    EXPECT_FALSE(BandingInfo::IsReservedCode(L"PP"));
}

TEST_F(Banding, NamesAreUniqueAndNeverEmpty)
{
    auto oak = std::make_shared<SimpleBanding>(L"Oak");
    auto other = std::make_shared<SimpleBanding>(L"Oak (1)");
    auto mine = std::make_shared<SimpleBanding>(L"Mine");
    database->banding = {oak, other, mine};
    // A result of 1 means refused, and the old name stays; 0 means accepted, possibly with a
    // number added.
    EXPECT_EQ(mine->SetName(L""), 1);
    EXPECT_EQ(mine->GetName(), CString(L"Mine"));
    // Names are compared without regard to case. "OAK" clashes with "Oak" and "OAK (1)" with "Oak
    // (1)", so the first free name is "OAK (2)".
    EXPECT_EQ(mine->SetName(L"OAK"), 0);
    EXPECT_EQ(mine->GetName(), CString(L"OAK (2)"));
    // A banding does not clash with itself, so changing only the case of its own name adds no
    // number.
    EXPECT_EQ(oak->SetName(L"oak"), 0);
    EXPECT_EQ(oak->GetName(), CString(L"oak"));
}

// Compares the four ways to copy a banding by what they share. CreateLike starts a new item with
// the same dimensions, markup and vendor but no code, bin, notes or cost. Clone shares the vendor
// under a new identity, CloneDetached gets a vendor of its own, and CloneForLock also keeps the
// pin identity.
TEST_F(Banding, CreateLikeAndCopies)
{
    auto maple = MakeMaple();
    database->banding = {maple};
    const auto similar = std::dynamic_pointer_cast<SimpleBanding>(maple->CreateLike());
    ASSERT_TRUE(similar);
    EXPECT_EQ(similar->GetName(), CString(L"New"));
    EXPECT_TRUE(similar->GetStockData().GetBin().IsEmpty());
    EXPECT_TRUE(similar->GetStockData().GetSpecialNotes().IsEmpty());
    EXPECT_EQ(similar->GetStockData().GetUnitCost(), CMoney());
    EXPECT_EQ(similar->GetStockData().GetMarkup(), maple->GetStockData().GetMarkup());
    EXPECT_EQ(similar->GetVendor(), maple->GetVendor());
    EXPECT_TRUE(similar->GetBandingInfo().GetCode().IsEmpty());
    EXPECT_EQ(similar->GetBandingInfo().GetHeight(), Inches(0.875));

    // The pin identity has to exist before the copies are made; otherwise the comparison for the
    // lock copy would only match two unset values.
    maple->EnsurePinnableID();
    const auto clone = maple->Clone();
    const auto& copy = dynamic_cast<const SimpleBanding&>(*clone);
    EXPECT_EQ(copy.GetVendor(), maple->GetVendor());
    EXPECT_NE(copy.GetIdentity(), maple->GetIdentity());
    EXPECT_EQ(copy.GetName(), CString(L"Maple"));
    const auto detached = maple->CloneDetached();
    EXPECT_NE(detached->GetVendor(), maple->GetVendor());
    EXPECT_EQ(detached->GetVendor()->GetName(), CString(L"Acme"));
    EXPECT_TRUE(BandingCutsAlike(maple, detached));

    const auto locked = std::dynamic_pointer_cast<SimpleBanding>(
        maple->CloneForLock(std::make_shared<IdentityMapper>(nullptr)));
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->GetPinnableID(), maple->GetPinnableID());
    EXPECT_NE(locked->GetVendor(), maple->GetVendor());
    EXPECT_EQ(locked->GetVendor()->GetName(), CString(L"Acme"));
}

// A copy made outside a project lock has no mapper: it shares the vendor rather than looking one up.
TEST_F(Banding, CopyForLockWithoutAMapperKeepsItsVendor)
{
    auto maple = MakeMaple();
    database->banding = {maple};
    const auto copy = std::dynamic_pointer_cast<SimpleBanding>(maple->CloneForLock(nullptr));
    ASSERT_TRUE(copy);
    // Compares pointers: this is the same vendor object, unlike the lock copy made with a mapper.
    EXPECT_EQ(copy->GetVendor(), maple->GetVendor());
    EXPECT_EQ(copy->GetVendor()->GetName(), CString(L"Acme"));
}

TEST_F(Banding, DescriptionNamesHeightThicknessAndDecrement)
{
    const auto maple = MakeMaple();
    // The expected text uses the same dimension formatter as the product, so the test fixes the
    // labels and their order but not how a length is written. The casts are needed because the
    // text is passed through variable arguments.
    const CString expected =
        FormatString(L"Maple <H:%s, T:%s, TD:%s>", static_cast<LPCTSTR>(Inches(0.875).FormatWithoutUnits()),
                     static_cast<LPCTSTR>(Inches(1.0 / 32).FormatWithoutUnits()),
                     static_cast<LPCTSTR>(Inches(1.0 / 32).FormatWithoutUnits()));
    EXPECT_EQ(maple->GetDescription(), expected);
}

// Fields are set by number from text, with 0 for accepted and 1 for refused. The cases share one
// banding and run in order, so a refused entry must still show what an earlier one left: the empty
// name leaves "Walnut" and "Furlongs" leaves "Yards".
TEST_F(Banding, FieldsFromTypedText)
{
    auto banding = std::make_shared<SimpleBanding>(L"Edge");
    database->banding = {banding};
    struct Case
    {
        int field;
        const wchar_t* text;
        int result;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {IBandingMaterial::NameField, L"Walnut", 0, L"Walnut"},
        {IBandingMaterial::NameField, L"", 1, L"Walnut"},
        {IBandingMaterial::BinField, L"A7", 0, L"A7"},
        {IBandingMaterial::NotesField, L"thin", 0, L"thin"},
        {IBandingMaterial::Taxable1Field, L"0", 0, L"0"},
        {IBandingMaterial::RollStockField, L"1", 0, L"1"},
        {IBandingMaterial::CodeField, L"W-N", 0, L"WN"},
        {IBandingMaterial::VendorField, L"Acme", 0, L"Acme"},
        {IBandingMaterial::UnitOfSaleField, L"Yards", 0, L"Yards"},
        {IBandingMaterial::UnitOfSaleField, L"Furlongs", 1, L"Yards"},
        {IBandingMaterial::OverhangField, L"-1", 1, nullptr},
        {99, L"x", 1, L""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(banding->SetFromText(c.field, c.text, banding), c.result)
            << c.field << " " << CString(c.text).GetString();
        // A null text skips the check of what is shown; an unknown field such as 99 is refused and
        // reads as empty.
        if (c.shown)
        {
            EXPECT_EQ(banding->GetText(c.field), CString(c.shown)) << c.field;
        }
    }
    // Unlike the overhang, which refuses -1 above, the decrement may be negative.
    EXPECT_EQ(banding->SetFromText(IBandingMaterial::ThicknessDecrementField, L"-0.5", banding), 0);
    EXPECT_DOUBLE_EQ(banding->GetNumber(IBandingMaterial::ThicknessDecrementField), -0.5);
    EXPECT_EQ(banding->SetFromText(IBandingMaterial::HeightField, L"0.75", banding), 0);
    EXPECT_DOUBLE_EQ(banding->GetNumber(IBandingMaterial::HeightField), 0.75);
    EXPECT_EQ(banding->SetFromText(IBandingMaterial::UnitCostField, L"1.50", banding), 0);
    EXPECT_DOUBLE_EQ(banding->GetNumber(IBandingMaterial::UnitCostField), 1.5);
    // A field that holds text answers zero when asked for a number.
    EXPECT_EQ(banding->GetNumber(IBandingMaterial::BinField), 0.0);

    // With ImportCodeUnchanged the dash survives, whereas the typed "W-N" above was reduced to
    // "WN".
    CParseField code(L"A-B", 0);
    EXPECT_TRUE(
        banding->SetFromField(IBandingMaterial::CodeField, code, IBandingMaterial::ImportCodeUnchanged));
    EXPECT_EQ(banding->GetBandingInfo().GetCode(), CString(L"A-B"));
    CParseField flag;
    // A parsed field may carry a number without text; the flag has to say so. The tax flag was
    // turned off by the "0" typed earlier, so this import visibly turns it back on.
    flag.m_number = 1;
    flag.m_flags = CParseField::NumberFlag;
    EXPECT_TRUE(banding->SetFromField(IBandingMaterial::Taxable1Field, flag, 0));
    EXPECT_TRUE(banding->GetStockData().GetTaxable1());
    CParseField value;
    banding->GetFieldValue(IBandingMaterial::HeightField, value);
    EXPECT_TRUE(value.HasNumber());
    EXPECT_DOUBLE_EQ(value.m_number, 0.75);
}

TEST_F(Banding, AMarkupThatIsNeitherAnAmountNorAPercentageIsRefusedAndKeptAsItWas)
{
    auto banding = MakeMaple();
    database->banding = {banding};
    // Kept as displayed text, so each refused entry can be checked to have left both value and
    // kind alone.
    const CString tenPercent = banding->GetText(IBandingMaterial::MarkupField);
    ASSERT_FALSE(tenPercent.IsEmpty());
    for (const wchar_t* typo : {L"10%%", L"abc", L"1.2.3"})
    {
        EXPECT_EQ(banding->SetFromText(IBandingMaterial::MarkupField, typo, banding), 1) << typo;
        EXPECT_EQ(banding->GetText(IBandingMaterial::MarkupField), tenPercent) << typo;
        // An imported line reaches the same field through a parsed field.
        EXPECT_FALSE(banding->SetFromField(IBandingMaterial::MarkupField, CParseField(typo, 0), 0)) << typo;
        EXPECT_EQ(banding->GetText(IBandingMaterial::MarkupField), tenPercent) << typo;
    }
    // Spaces around the amount are ignored, and an amount without a percent sign changes the kind
    // from percentage to amount.
    EXPECT_EQ(banding->SetFromText(IBandingMaterial::MarkupField, L" 2.50 ", banding), 0);
    EXPECT_EQ(banding->GetStockData().GetMarkup().GetKind(), CMarkup::Amount);
    EXPECT_TRUE(banding->SetFromField(IBandingMaterial::MarkupField, CParseField(L"12.5%", 0), 0));
    EXPECT_EQ(banding->GetStockData().GetMarkup(), CMarkup(L"12.5%"));
    EXPECT_EQ(banding->SetFromText(IBandingMaterial::MarkupField, L"", banding), 0);
    EXPECT_EQ(banding->GetStockData().GetMarkup().GetKind(), CMarkup::None) << "an empty text clears it";
}

namespace
{
// Reports itself pinned whatever document it is given, so the refusals can be tested with a null
// document and no real diagram.
class PinnedBanding : public SimpleBanding
{
public:
    using SimpleBanding::SimpleBanding;
    bool IsPinned(IDoc*) override { return true; }
};
}

// Pinning blocks only what would alter a fixed diagram: height stays editable, while the decrement
// and deletion are refused. The last argument of CanEditField decides whether a refusal is also
// shown to the user.
TEST_F(Banding, PinnedBandingRefusesDecrementEditsAndDeletion)
{
    CScriptedPromptProvider prompts;
    // Prompts go to the scripted provider while the scope lives. The provider is declared first,
    // so it is destroyed after the scope that points to it.
    CPromptProviderScope scope(&prompts);
    PinnedBanding pinned(L"Maple");
    EXPECT_TRUE(pinned.CanEditField(IBandingMaterial::HeightField, nullptr, true));
    EXPECT_FALSE(pinned.CanEditField(IBandingMaterial::ThicknessDecrementField, nullptr, false));
    EXPECT_TRUE(prompts.GetQuestions().empty());
    EXPECT_FALSE(pinned.CanEditField(IBandingMaterial::ThicknessDecrementField, nullptr, true));
    EXPECT_FALSE(pinned.CanDelete(nullptr));
    const auto questions = prompts.GetQuestions();
    // One question comes from the decrement edit that was allowed to prompt and one from the
    // deletion; the silent refusal added none.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text,
              CString(L"This banding is used in a pinned layout diagram.\nIts Thickness Decrement may "
                      L"not be changed unless you first unpin the diagram."));
    // Only the first 34 characters, the length of the expected text, are compared, leaving the
    // rest of the message free.
    EXPECT_EQ(questions[1].text.Left(34), CString(L"A selected banding item is used in"));

    // The counterpart without a pin: the same calls succeed, so the refusals above are due to
    // pinning and not to the null document.
    SimpleBanding free(L"Oak");
    EXPECT_TRUE(free.CanDelete(nullptr));
    EXPECT_TRUE(free.CanEditField(IBandingMaterial::ThicknessDecrementField, nullptr, true));
}
