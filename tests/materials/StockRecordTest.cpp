/*
 * Checks stock records of the three kinds in memory, in their stored forms and against a database.
 * The first tests cover defaults, inventory rules and copying. The stored-form tests write a
 * record, compare it with bytes built by the helpers below, and read it back; others feed in older
 * or damaged bodies. The last test uses the fixture's fake database to see which vendor and
 * nominal size a record ends up holding.
 */
#include "tests/common/FakeDatabase.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumberSizeCost.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberSizeCost.h"
#include "materials/CSGSizeCost.h"
#include "materials/CVendor.h"

#include <cmath>

namespace
{
// Builds a class's first appearance in an archive: new-class mark, schema 15, name length, then
// the name. The expected bodies use it for the pricing scheme, which stores nothing after its tag.
Bytes ClassTag(const std::string& name)
{
    Bytes b;
    b.Word(0xFFFF).Word(15).Word(static_cast<uint16_t>(name.size()));
    for (char c : name)
        b.Byte(static_cast<uint8_t>(c));
    return b;
}

// The stored form of a record without markup: kind 0 and zeros for the rest. It still takes its
// full length in the body.
Bytes NoMarkup()
{
    return Bytes().Int(0).Money(0).Float(0).UInt(0);
}

// The trimmed size has its own version, 0, before its four dimensions. The record tests leave the
// last two at zero.
Bytes TrimmedBody(double a, double b, double ta = 0, double tb = 0)
{
    return Bytes().Int(0).Dim(a).Dim(b).Dim(ta).Dim(tb);
}

std::shared_ptr<CNominalSize> TwoBy()
{
    auto size = NewNominalSize();
    size->SetActualThickness(CDimension::FromInches(1.5));
    size->SetNominalThickness(CDimension::FromInches(2));
    size->SetMixedFractionName(L"2\"");
    return size;
}

// A dimensioned-lumber record with every field set.
CDimLumberSizeCost MakeBoard()
{
    // The values differ from the defaults where possible, so a field that is skipped or read out
    // of order shows up in the round trips.
    CDimLumberSizeCost board(CDimension::FromInches(1.5), CMoney(1.5));
    board.SetNominalSize(TwoBy());
    TrimmedSize size;
    size.SetSizeA(CDimension::FromInches(3.5));
    size.SetSizeB(CDimension::FromInches(96));
    board.SetTrimmedSize(size);
    board.SetNominalWidth(CDimension::FromInches(4));
    board.SetInventory(12);
    board.SetOffcut(true);
    board.SetSpecialNotes(L"kiln dried");
    board.SetBin(L"A3");
    board.SetTaxable2(false);
    board.SetVendor(std::make_shared<CVendor>(L"Acme"));
    return board;
}

// Loads an inline body into a new record, so whatever the body lacks keeps the value the
// constructor or the reader gives it. Archive exceptions pass through to the caller, which the
// refusal tests rely on.
template <class Record>
std::unique_ptr<Record> ReadInline(const std::vector<BYTE>& bytes, UINT schema = 15)
{
    auto record = std::make_unique<Record>();
    LoadBytes(
        bytes, [&](ArchiveWrapper& ar) { record->SerializeInline(ar); }, schema);
    return record;
}
}

TEST(StockRecords, DefaultsOfEachKind)
{
    CSGSizeCost sheet;
    EXPECT_EQ(sheet.GetSize().GetFixedValue(), CDimension::FromInches(0.75).GetFixedValue());
    EXPECT_TRUE(sheet.IsUnlimited());
    EXPECT_TRUE(sheet.CanBuyMore());
    // An unlimited record reports the largest 32-bit signed integer as its amount and shows a star
    // instead of a number.
    EXPECT_EQ(sheet.GetInventoryAmount(), 2147483647.0);
    EXPECT_EQ(sheet.GetInventoryText(), CString(L"*"));
    EXPECT_EQ(sheet.GetPricingScheme()->GetUnitCode(), 14);
    EXPECT_EQ(sheet.GetNominalSizeText(), CString(L"N/A"));
    EXPECT_TRUE(sheet.IsTaxable1() && sheet.IsTaxable2());
    EXPECT_FALSE(sheet.IsDeleted() || sheet.IsOffcut());
    ASSERT_TRUE(sheet.GetVendor());
    EXPECT_TRUE(sheet.GetVendor()->GetName().IsEmpty());

    CSGSizeCost sized(CDimension::FromInches(0.5), CMoney(30));
    // A dimension holds 16384 units per inch, so a new sheet measures 48 by 96 inches.
    EXPECT_EQ(sized.GetTrimmedSize().GetSizeA().GetFixedValue(), 48 * 16384);
    EXPECT_EQ(sized.GetTrimmedSize().GetSizeB().GetFixedValue(), 96 * 16384);

    CDimLumberSizeCost board;
    // The unit code identifies the default scheme. In the stored bodies of these tests, 6 goes
    // with CDLPSBoardFoot, 14 with CSGPSSheet and 1 with CRLPSBoardFoot.
    EXPECT_EQ(board.GetPricingScheme()->GetUnitCode(), 6);
    EXPECT_EQ(board.GetCount(), 0);
    CRoughLumberSizeCost rough;
    EXPECT_EQ(rough.GetPricingScheme()->GetUnitCode(), 1);
    EXPECT_EQ(rough.GetYield(), 80);
    EXPECT_EQ(rough.GetYieldText(), CString(L"80%"));
    EXPECT_EQ(board.GetCommandName(), CString(L"Size-Cost Info"));
}

TEST(StockRecords, InventoryFlagsAndTexts)
{
    CDimLumberSizeCost board;
    // No more of an offcut can be bought, and clearing the offcut mark makes buying possible
    // again.
    board.SetOffcut(true);
    EXPECT_FALSE(board.CanBuyMore());
    board.SetOffcut(false);
    EXPECT_TRUE(board.CanBuyMore());
    // Setting a number ends the unlimited state. Boards group the thousands in their text, sheets
    // do not, and rough lumber shows two decimals.
    board.SetInventory(1234);
    EXPECT_FALSE(board.IsUnlimited());
    EXPECT_EQ(board.GetInventoryText(), CString(L"1,234"));
    EXPECT_EQ(board.GetInventoryAmount(), 1234.0);
    // Unlimited stock wins over an earlier SetCanBuyMore(false).
    board.SetCanBuyMore(false);
    board.SetUnlimited();
    EXPECT_TRUE(board.CanBuyMore());

    CSGSizeCost sheet;
    sheet.SetInventory(1234);
    EXPECT_EQ(sheet.GetInventoryText(), CString(L"1234"));
    CRoughLumberSizeCost rough;
    rough.SetInventory(1234.5);
    EXPECT_EQ(rough.GetInventoryText(), CString(L"1234.50"));
}

TEST(StockRecords, AdjustInventoryStaysInRange)
{
    CDimLumberSizeCost board;
    board.SetInventory(3);
    // 3 - 5.7 would be negative, so the count stops at 0.
    board.AdjustInventory(-5.7);
    EXPECT_EQ(board.GetCount(), 0);
    board.SetInventory(999999);
    // 999999 + 2.9 passes the upper limit, so the count stops at 1000000.
    board.AdjustInventory(2.9);
    EXPECT_EQ(board.GetCount(), 1000000);
    board.SetUnlimited();
    // An unlimited record ignores the adjustment: the count stays at 1000000 rather than dropping
    // to 999997.
    board.AdjustInventory(-3);
    EXPECT_EQ(board.GetCount(), 1000000);

    CRoughLumberSizeCost rough;
    rough.SetInventory(2.5);
    // Rough lumber keeps fractions, so 2.5 - 0.75 gives exactly 1.75. It has the same lower limit
    // of 0.
    rough.AdjustInventory(-0.75);
    EXPECT_DOUBLE_EQ(rough.GetAmount(), 1.75);
    rough.AdjustInventory(-10);
    EXPECT_EQ(rough.GetAmount(), 0.0);
}

TEST(StockRecords, CopiesShareReferencesDeepCopiesDoNot)
{
    CDimLumberSizeCost board = MakeBoard();
    // Clone does not carry the deleted mark over, so a copy of a deleted record is live.
    board.SetDeleted(true);
    std::unique_ptr<CMaterialSizeCost> copy(board.Clone());
    EXPECT_FALSE(copy->IsDeleted());
    EXPECT_EQ(copy->GetVendor(), board.GetVendor());
    EXPECT_EQ(copy->GetNominalSize(), board.GetNominalSize());
    auto* copiedBoard = static_cast<CDimLumberSizeCost*>(copy.get());
    // Unlike the vendor and the nominal size, the pricing scheme belongs to one record, so a clone
    // gets its own.
    EXPECT_NE(copiedBoard->GetPricingScheme(), board.GetPricingScheme());
    EXPECT_EQ(copiedBoard->GetCount(), 12);
    // The vendor is one shared object, so renaming it through the original also changes what the
    // copy shows.
    board.GetVendor()->SetName(L"Renamed");
    EXPECT_EQ(copy->GetVendor()->GetName(), CString(L"Renamed"));

    // CloneDeep makes new vendor and nominal size objects with equal contents. The size comparison
    // therefore holds although the pointers differ.
    std::unique_ptr<CMaterialSizeCost> deep(board.CloneDeep());
    EXPECT_NE(deep->GetVendor(), board.GetVendor());
    EXPECT_EQ(deep->GetVendor()->GetName(), CString(L"Renamed"));
    EXPECT_NE(deep->GetNominalSize(), board.GetNominalSize());
    EXPECT_TRUE(deep->IsSameSize(board));
}

TEST(StockRecords, InlineBodyOfABoard)
{
    CDimLumberSizeCost board = MakeBoard();
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { board.SerializeInline(ar); });
    Bytes expected;
    // The inline base body has version 1. The nominal size and the vendor are written out in
    // place, each with its own version 0.
    expected.Int(1).Dim(1.5);
    expected.Int(0).Dim(1.5).Dim(2).UInt(0).Str(L"").Str(L"2\"").Str(L""); // nominal size, inline
    // 1.5 is stored as 15000 ten-thousandths. The flags are unlimited 0, deleted 0, offcut 1 and
    // can-buy-more 1: the last is stored as set, even though CanBuyMore answers false for an
    // offcut. The closing 1 and 0 are the two tax flags.
    expected.Money(15000).UInt(0).UInt(0).UInt(1).UInt(1).Str(L"kiln dried").Str(L"A3").UInt(1).UInt(0);
    expected.Append(NoMarkup()).Int(0).Str(L"Acme");
    // The kind's part: version 0, trimmed size, nominal width, scheme and count.
    expected.Int(0).Append(TrimmedBody(3.5, 96)).Dim(4).Append(ClassTag("CDLPSBoardFoot")).Int(12);
    EXPECT_EQ(bytes, expected.data);

    auto back = ReadInline<CDimLumberSizeCost>(bytes);
    EXPECT_EQ(back->GetCount(), 12);
    EXPECT_TRUE(back->IsOffcut());
    EXPECT_EQ(back->GetSpecialNotes(), CString(L"kiln dried"));
    EXPECT_FALSE(back->IsTaxable2());
    EXPECT_EQ(back->GetVendor()->GetName(), CString(L"Acme"));
    EXPECT_EQ(back->GetNominalSize()->GetMixedFractionName(), CString(L"2\""));
    EXPECT_EQ(back->GetNominalWidth().GetFixedValue(), 4 * 16384);
    EXPECT_EQ(back->GetPricingScheme()->GetUnitCode(), 6);
    EXPECT_EQ(back->GetPrice().GetAmount(), 1.5);
}

TEST(StockRecords, OlderInlineBodies)
{
    // Schema 4: size, nominal size, price, unlimited, deleted; then width, length and the scheme.
    Bytes v4;
    v4.Int(96); // a length of schema 4 is a count of 1/128 inch
    v4.Int(96).Int(128).UInt(0).Str(L"").Str(L"4/4").Str(L"");
    v4.Money(20000).UInt(0).UInt(0);
    // 448 / 128 is 3.5 inches and 12288 / 128 is 96. No nominal width is stored, yet the reader
    // must arrive at 4 inches for this board.
    v4.Int(448).Int(12288).Append(ClassTag("CDLPSBoard"));
    auto board = ReadInline<CDimLumberSizeCost>(v4.data, 4);
    EXPECT_EQ(board->GetPrice().GetAmount(), 2.0);
    EXPECT_FALSE(board->IsUnlimited());
    // Schema 4 has no can-buy-more or tax flags and no notes, so the reader must leave the
    // defaults: buying allowed, taxable, empty notes.
    EXPECT_TRUE(board->CanBuyMore());
    EXPECT_TRUE(board->IsTaxable1());
    EXPECT_TRUE(board->GetSpecialNotes().IsEmpty());
    EXPECT_EQ(board->GetTrimmedSize().GetSizeA().GetFixedValue(),
              CDimension::FromInches(3.5).GetFixedValue());
    EXPECT_EQ(board->GetNominalWidth().GetFixedValue(), CDimension::FromInches(4).GetFixedValue());
    EXPECT_EQ(board->GetPricingScheme()->GetUnitCode(), 8);

    // Version 0 of schema 11: no notes, bin, tax flags, markup or vendor.
    Bytes v0;
    v0.Int(0).Dim(0.75).Int(0).Dim(0.75).Dim(1).UInt(0).Str(L"").Str(L"1\"").Str(L"");
    v0.Money(0).UInt(1).UInt(0).UInt(0).UInt(1);
    // After the four flags the kind's part follows directly. A reader expecting notes here would
    // take the kind's version for text and lose its place.
    v0.Int(0).Append(TrimmedBody(48, 96)).Append(ClassTag("CSGPSSheet")).Int(0);
    auto sheet = ReadInline<CSGSizeCost>(v0.data, 11);
    EXPECT_TRUE(sheet->IsUnlimited());
    // The vendor must still be an object, though a nameless one, because callers use GetVendor
    // without a null check.
    EXPECT_TRUE(sheet->GetVendor()->GetName().IsEmpty());
    EXPECT_TRUE(sheet->IsTaxable1() && sheet->IsTaxable2());
    EXPECT_EQ(sheet->GetMarkup().GetKind(), 0);

    Bytes v2;
    // Version 2 belongs to the mapped form. The bytes end after the size, so the refusal has to
    // come from the version check and not from running out of data. Under schema 3 the same bytes
    // are refused too.
    v2.Int(2).Dim(0.75);
    EXPECT_BAD_SCHEMA(ReadInline<CSGSizeCost>(v2.data));
    EXPECT_BAD_SCHEMA(ReadInline<CSGSizeCost>(v2.data, 3));
}

TEST(StockRecords, NamelessInlineNominalSizeBecomesTheDefault)
{
    CRoughLumberSizeCost rough;
    auto nameless = NewNominalSize();
    nameless->SetActualThickness(CDimension::FromInches(1));
    rough.SetNominalSize(nameless);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { rough.SerializeInline(ar); });
    auto back = ReadInline<CRoughLumberSizeCost>(bytes);
    // The stored thickness was 1 inch. Reading 0 shows that the whole nominal size was replaced,
    // not just its names.
    EXPECT_EQ(back->GetNominalSize()->GetActualThickness().GetFixedValue(), 0);

    // Any name keeps it, whichever name the display shows.
    nameless->SetMetricName(L"25");
    // The record holds the same nominal size object, so the new name is stored without setting it
    // again. The inch then survives as 16384 units.
    const auto named = StoreBytes([&](ArchiveWrapper& ar) { rough.SerializeInline(ar); });
    EXPECT_EQ(ReadInline<CRoughLumberSizeCost>(named)->GetNominalSize()->GetActualThickness().GetFixedValue(),
              16384);
}

TEST(StockRecords, MappedBodiesThroughTheIdentityMapper)
{
    CDimLumberSizeCost board = MakeBoard();
    // The file numbers the shared objects as it first meets them.
    const int64_t nominalId = 1;
    const int64_t vendorId = 2;
    const auto bytes = StoreBytes(
        [&](ArchiveWrapper& ar) { board.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr)); });
    Bytes expected;
    expected.Int(2).Dim(1.5);
    // A mapped reference starts with a flag, false for an object not yet written, then its number
    // and its body, which has version 1 here instead of the inline 0.
    expected.Bool(false).Int64(nominalId).Int(1).Dim(1.5).Dim(2).UInt(0).Str(L"").Str(L"2\"").Str(L"");
    expected.Money(15000).UInt(0).UInt(0).UInt(1).UInt(1).Str(L"kiln dried").Str(L"A3").UInt(1).UInt(0);
    expected.Append(NoMarkup());
    expected.Bool(false).Int64(vendorId).Int(1).Str(L"Acme");
    // The kind's version is 1 in the mapped form, while its fields keep the inline order.
    expected.Int(1).Append(TrimmedBody(3.5, 96)).Dim(4).Append(ClassTag("CDLPSBoardFoot")).Int(12);
    EXPECT_EQ(bytes, expected.data);

    // Loading uses a new mapper, so the numbers are resolved from the file alone and not from
    // objects remembered while storing.
    CDimLumberSizeCost back;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        back.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr));
    });
    EXPECT_EQ(back.GetNominalSize()->GetMixedFractionName(), CString(L"2\""));
    EXPECT_EQ(back.GetVendor()->GetName(), CString(L"Acme"));
    EXPECT_FALSE(back.IsTaxable2());
    EXPECT_EQ(back.GetCount(), 12);

    // Version 1 reads like version 2.
    auto v1 = bytes;
    // The version comes first with its low byte leading, so changing byte 0 turns 2 into 1.
    v1[0] = 1;
    LoadBytes(
        v1, [&](ArchiveWrapper& ar) { back.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr)); });
    EXPECT_EQ(back.GetBin(), CString(L"A3"));
}

TEST(StockRecords, ReducedMappedBody)
{
    CSGSizeCost sheet(CDimension::FromInches(0.75), CMoney(40));
    sheet.SetTaxable1(false);
    const int64_t vendorId = 1; // the first object of the file: the test installs no built-in ones
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) {
        // Built on the archive, the mapper writes its own identities before the record. Its second
        // argument makes the record store the reduced body.
        auto mapper = std::make_shared<IdentityMapper>(ar, true);
        sheet.SerializeMapped(ar, mapper);
    });
    Bytes expected;
    for (int i = 0; i < 6; ++i)
        expected.Int64(0); // the mapper's default identities
    // Version 3 has no nominal size, tax flags or markup: the price follows the size, and the
    // vendor follows the bin. 40 is stored as 400000.
    expected.Int(3).Dim(0.75).Money(400000).UInt(1).UInt(0).UInt(0).UInt(1).Str(L"").Str(L"");
    expected.Bool(false).Int64(vendorId).Int(1).Str(L"");
    expected.Int(1).Append(TrimmedBody(48, 96)).Append(ClassTag("CSGPSSheet")).Int(0);
    EXPECT_EQ(bytes, expected.data);

    CSGSizeCost back;
    // Taxable is the default, so the flag is cleared first; otherwise a kept value could not be
    // told from a reset one.
    back.SetTaxable1(false);
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        // The loading mapper is built on the archive as well, to take up the six identities before
        // the record reads its version. The version then tells the reader that the body is
        // reduced.
        auto mapper = std::make_shared<IdentityMapper>(ar);
        back.SerializeMapped(ar, mapper);
    });
    EXPECT_FALSE(back.IsTaxable1()); // not in the reduced body: kept
    EXPECT_EQ(back.GetPrice().GetAmount(), 40.0);
}

TEST(StockRecords, RefusedAndDamagedMappedBodies)
{
    CSGSizeCost sheet;
    const auto good = StoreBytes(
        [&](ArchiveWrapper& ar) { sheet.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr)); });
    // Each attempt gets its own record and mapper, so a load that fails halfway cannot affect the
    // next one.
    auto read = [](std::vector<BYTE> bytes) {
        CSGSizeCost record;
        LoadBytes(bytes, [&](ArchiveWrapper& ar) {
            record.SerializeMapped(ar, std::make_shared<IdentityMapper>(nullptr));
        });
    };
    // Versions 1 to 3 are valid, so 0 and 4 are the nearest values outside. -1 checks that a
    // negative version is not let through.
    for (int version : {0, 4, -1})
    {
        auto bad = good;
        std::memcpy(bad.data(), &version, 4);
        EXPECT_BAD_SCHEMA(read(bad));
    }
    // The kind body's version sits right before the trimmed size.
    const size_t kindAt =
        good.size() - TrimmedBody(0, 0).data.size() - ClassTag("CSGPSSheet").data.size() - 4 - 4;
    // The offset is counted back from the end: the last 4 bytes are the count, before it come the
    // scheme tag (6 + 10 = 16 bytes) and the trimmed size, and the other 4 are the version itself.
    // Only 1 is accepted there.
    for (int version : {0, 2})
    {
        auto bad = good;
        std::memcpy(bad.data() + kindAt, &version, 4);
        EXPECT_BAD_SCHEMA(read(bad));
    }
    // A reference to a vendor the file never wrote.
    Bytes dangling;
    // Version 3 is used because the vendor is its only reference. The flag true says the object
    // was written earlier, so no body follows the number.
    dangling.Int(3).Dim(0.75).Money(0).UInt(1).UInt(0).UInt(0).UInt(1).Str(L"").Str(L"").Bool(true).Int64(
        424242);
    EXPECT_BAD_SCHEMA(read(dangling.data));
    // Truncated input fails with an archive error, never a crash.
    for (size_t n = 0; n < good.size(); n += 7)
        EXPECT_THROW(read(std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(n))),
                     CArchiveException);
}

TEST(StockRecords, SchemeOfAnotherFamilyIsRefused)
{
    Bytes body;
    body.Int(1).Dim(0.75).Int(0).Dim(0).Dim(0).UInt(0).Str(L"").Str(L"x").Str(L"");
    body.Money(0)
        .UInt(1)
        .UInt(0)
        .UInt(0)
        .UInt(1)
        .Str(L"")
        .Str(L"")
        .UInt(1)
        .UInt(1)
        .Append(NoMarkup())
        .Int(0)
        .Str(L"");
    // CDLPSBoard is a real scheme class that boards load, so the refusal comes from its family and
    // not from an unknown name.
    body.Int(0).Append(TrimmedBody(48, 96)).Append(ClassTag("CDLPSBoard")).Int(0);
    try
    {
        ReadInline<CSGSizeCost>(body.data);
        ADD_FAILURE() << "a lumber scheme was accepted for a sheet";
    }
    catch (CArchiveException& e)
    {
        // The cause must be badClass, which tells a wrong object from an unsupported version.
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

TEST(StockRecords, RoughLumberYieldAndSupply)
{
    CRoughLumberSizeCost rough;
    // The yield is a percentage held between 1 and 100: 0 becomes 1 and 150 becomes 100.
    rough.SetYield(0);
    EXPECT_EQ(rough.GetYield(), 1);
    rough.SetYield(150);
    EXPECT_EQ(rough.GetYield(), 100);
    // Not-a-number compares false with everything and would slip past a plain range check, so it
    // has to end up as 0.
    rough.SetInventory(std::nan(""));
    EXPECT_EQ(rough.GetAmount(), 0.0);
    // With buying ruled out, supply depends on the stock left: 2 - 0 leaves some, 2 - 2 leaves
    // none. Resetting the used amount brings the supply back.
    rough.SetCanBuyMore(false);
    rough.SetInventory(2);
    EXPECT_TRUE(rough.HasSupply());
    rough.AddUsed(2);
    EXPECT_FALSE(rough.HasSupply());
    rough.ResetUsedAmount();
    EXPECT_TRUE(rough.HasSupply());
    std::unique_ptr<CMaterialSizeCost> copy(rough.Clone());
    EXPECT_EQ(static_cast<CRoughLumberSizeCost*>(copy.get())->GetUsed(), 0.0);
}

using StockRecordReferences = DatabaseFixture;

TEST_F(StockRecordReferences, ResolveTakesTheDatabasesVendorAndNominalSize)
{
    auto acme = std::make_shared<CVendor>(L"Acme");
    database->vendors.push_back(acme);
    CDimLumberSizeCost board = MakeBoard();
    // The record's vendor is a separate object whose name differs in case. Resolving must still
    // match it and switch the record to the database's own object.
    board.GetVendor()->SetName(L"ACME");
    board.ResolveReferencesDirect();
    EXPECT_EQ(board.GetVendor(), acme);
    ASSERT_EQ(database->nominalSizes.size(), 1u); // the fake finds none, so the size is added
    EXPECT_EQ(database->nominalSizes[0], board.GetNominalSize());

    // A deleted vendor does not come back to the database under its name.
    auto gone = std::make_shared<CVendor>(L"Gone");
    gone->SetDeleted(true);
    board.SetVendor(gone);
    // The record keeps its deleted vendor, and the database list stays at one entry.
    board.ResolveReferences();
    EXPECT_EQ(board.GetVendor(), gone);
    EXPECT_EQ(database->vendors.size(), 1u);
}
