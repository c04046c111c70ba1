/*
 * Tests dimensioned lumber and its stock rows: row defaults and net sizes, the choice of a board
 * for a part, the current and legacy stored forms, and what the different copies keep. Small
 * builders make nominal sizes, boards and a two-board "Pine" material that many of the tests share
 * as a starting point. Sizes are given in inches and compared as fixed-point values where
 * exactness matters. The storage tests write a body, then read it back, compare its bytes, or
 * alter one field to see it refused.
 */
#include "tests/common/FakeDatabase.h"
#include "tests/common/Inches.h"
#include "tests/common/MappedArchive.h"
#include "tests/common/MaterialsArchiveBytes.h"

#include "foundation/IdentityMapper.h"
#include "materials/CDimLumber.h"
#include "materials/CNominalSize.h"
#include "materials/DimLumberSizeCost.h"
#include "materials/GrainInfo.h"
#include "materials/SizeCostFactories.h"

namespace
{
// Both fraction names get the same text, so a test can recognise a board by its nominal size's
// name. The nominal thickness is 1/4 in over the actual one.
std::shared_ptr<CNominalSize> Nominal(double actual, const wchar_t* name)
{
    auto size = NewNominalSize();
    size->SetActualThickness(In(actual));
    size->SetNominalThickness(In(actual + 0.25));
    size->SetMixedFractionName(name);
    size->SetPureFractionName(name);
    return size;
}

// Size A is the width and size B the length. The trim applies to the width, and the nominal width
// is 1/2 in over the actual one, so 3.5 becomes 4.
std::shared_ptr<DimLumberSizeCost> Board(double thickness, double width, double length, const wchar_t* name,
                                         double trim = 0)
{
    auto row = std::make_shared<DimLumberSizeCost>();
    row->SetNominalSize(Nominal(thickness, name));
    TrimmedSize size;
    size.SetSizeA(In(width));
    size.SetSizeB(In(length));
    size.SetTrimA(In(trim));
    row->SetTrimmedSize(size);
    row->SetNominalWidth(In(width + 0.5));
    return row;
}

// The thicker board comes first, so a search that simply took the first row would fail the tests
// that expect the thinnest fit.
std::shared_ptr<CDimLumber> Pine()
{
    auto pine = std::make_shared<CDimLumber>(L"Pine");
    pine->GetStockRows() = {Board(1.5, 3.5, 96, L"2x"), Board(0.75, 3.5, 96, L"1x")};
    return pine;
}
}

TEST(DimLumberRows, DefaultsInventoryAndNetSizes)
{
    DimLumberSizeCost row;
    EXPECT_EQ(row.GetPricingScheme()->GetUnitCode(), 6);
    EXPECT_EQ(row.GetInventoryText(), CString(L"*"));
    // Unlimited stock is held as the largest signed 32-bit value and shown as "*".
    EXPECT_EQ(row.GetInventory(), 2147483647u);
    EXPECT_TRUE(row.CanBuyMore() && row.IsTaxable1() && row.IsTaxable2());
    EXPECT_EQ(row.GetTypeCode(), 2);
    row.SetInventory(1200);
    EXPECT_EQ(row.GetInventoryText(), CString(L"1,200"));
    row.SetInventory(3);
    row.SetAdjustment(5.7);
    // 3 - 5.7 is below zero and the count is unsigned, so the result must stop at 0 instead of
    // wrapping round to a huge number.
    row.ApplyAdjustment(false);
    EXPECT_EQ(row.GetInventory(), 0u);
    row.SetInventory(10);
    row.SetAdjustment(10);
    // Needing exactly what is in stock still counts as enough; 10.5 out of 10 does not.
    EXPECT_TRUE(row.HasEnoughInventory());
    row.SetAdjustment(10.5);
    EXPECT_FALSE(row.HasEnoughInventory());

    auto trimmed = Board(0.75, 3.5, 96, L"1x", 0.125);
    // The trim comes off both edges: 3.5 - 2 x 0.125 = 3.25.
    EXPECT_EQ(trimmed->GetNetWidth().GetFixedValue(), In(3.25).GetFixedValue());
    auto tooMuch = Board(0.75, 3.5, 96, L"1x", 2);
    // 3.5 - 2 x 2 would be -0.5, so the net width is held at 0.
    EXPECT_EQ(tooMuch->GetNetWidth().GetFixedValue(), 0);
}

TEST(DimLumberRows, DescriptionSameRowAndCopies)
{
    auto row = Board(1.5, 3.5, 96, L"2x4");
    row->SetNominalWidth(In(4));
    // The description shows the nominal width, 4 in, and not the actual 3.5, while the thickness
    // text pairs the nominal name with the actual thickness.
    EXPECT_EQ(row->GetDescription(), CString(L"2x4 x ") + In(4).Format() + L" (nom.) x " + In(96).Format());
    EXPECT_EQ(row->GetThicknessText(), CString(L"2x4 (") + In(1.5).Format() + L")");

    auto other = Board(1.5, 3.5, 96, L"another name");
    other->SetNominalWidth(In(4));
    EXPECT_TRUE(row->IsSameRow(*other)); // nominal sizes of equal thickness need not be one object
    // The bin takes part in the comparison, so rows alike in size but kept in different bins are
    // different rows.
    other->SetBin(L"x");
    EXPECT_FALSE(row->IsSameRow(*other));

    row->EnsurePinnableID();
    auto clone = row->Clone();
    // The three copies differ in what they carry over. A plain clone drops the pin identity and
    // shares the nominal size, a detached clone gets a nominal size of its own, and a lock copy
    // keeps the pin identity.
    EXPECT_FALSE(clone->GetPinnableID().IsSet());
    EXPECT_EQ(clone->GetNominalSize(), row->GetNominalSize());
    auto detached = row->CloneDetached();
    EXPECT_NE(detached->GetNominalSize(), row->GetNominalSize());
    auto locked =
        std::dynamic_pointer_cast<IDLSC>(row->CloneForLock(std::make_shared<IdentityMapper>(nullptr)));
    EXPECT_EQ(locked->GetPinnableID(), row->GetPinnableID());
}

TEST(DimLumber, BoardChoiceForAPart)
{
    auto pine = Pine();
    struct Case
    {
        double t, w, l;
        const wchar_t* expected; // name of the chosen board's nominal size, or null
    };
    // Pine lists 2x before 1x, so the third case also shows that "first" goes by thickness and not
    // by position: both boards are 3.5 wide, too narrow for 6, and the thinner one is chosen.
    const Case cases[] = {
        {0.75, 3, 30, L"1x"},  // thinnest thick enough
        {1.0, 3, 30, L"2x"},   // 1x is too thin
        {0.75, 6, 30, L"1x"},  // nothing fits: the first thick-enough board
        {2.0, 3, 30, nullptr}, // no board thick enough
    };
    for (const Case& c : cases)
    {
        const auto row = pine->FindStockRowForPart(In(c.t), In(c.w), In(c.l));
        if (!c.expected)
        {
            // A null result ends the case here, because the checks below dereference the row.
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_TRUE(row) << c.t;
        EXPECT_EQ(row->GetNominalSize()->GetName(1), CString(c.expected)) << c.t << " " << c.w;
    }
    // A board 20 units thinner than the part is still a candidate; 33 units thinner is not.
    auto near = std::make_shared<CDimLumber>(L"Near");
    near->GetStockRows() = {Board(0.75, 3.5, 96, L"1x")};
    EXPECT_TRUE(
        near->FindStockRowForPart(CDimension::FromFixedValue(In(0.75).GetFixedValue() + 20), In(3), In(30)));
    EXPECT_FALSE(
        near->FindStockRowForPart(CDimension::FromFixedValue(In(0.75).GetFixedValue() + 33), In(3), In(30)));
}

TEST(DimLumber, PaddingNeedsMoreBoardNotLess)
{
    auto lumber = std::make_shared<CDimLumber>(L"Poplar");
    lumber->GetStockRows() = {Board(0.75, 3.375, 96, L"narrow"), Board(0.75, 3.625, 96, L"wide")};
    // Without padding a 3-1/2 in part needs the wide board.
    EXPECT_EQ(lumber->FindStockRowForPart(In(0.75), In(3.5), In(30))->GetNominalSize()->GetName(1),
              CString(L"wide"));
    // With 1/16 in padding each side the part needs 3-5/8 in: the wide board still fits exactly.
    CSawSetupEx saw;
    saw.SetPadding(In(0.0625));
    lumber->SetSawSetup(saw);
    EXPECT_EQ(lumber->FindStockRowForPart(In(0.75), In(3.5), In(30))->GetNominalSize()->GetName(1),
              CString(L"wide"));
    // A 3-1/4 in part fits the narrow board without padding, but with padding it needs 3-3/8.
    EXPECT_EQ(lumber->FindStockRowForPart(In(0.75), In(3.3125), In(30))->GetNominalSize()->GetName(1),
              CString(L"wide"));
    // 3.25 + 2 x 0.0625 = 3.375, exactly the narrow board's width, and an exact fit is accepted.
    EXPECT_EQ(lumber->FindStockRowForPart(In(0.75), In(3.25), In(30))->GetNominalSize()->GetName(1),
              CString(L"narrow"));
}

TEST(DimLumber, StoredBodyAndVersions)
{
    auto pine = Pine();
    pine->EnsurePinnableID();
    const auto bytes = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { pine->SerializeBody(ar, mapper); });
    auto back = std::make_shared<CDimLumber>();
    LoadWithUnboundMapper(bytes,
                          [&](ArchiveWrapper& ar, const auto& mapper) { back->SerializeBody(ar, mapper); });
    EXPECT_EQ(back->GetName(), CString(L"Pine"));
    ASSERT_EQ(back->GetStockRows().size(), 2u);
    // The rows read back are new objects, so they are compared by content and not by pointer.
    EXPECT_TRUE(back->GetStockRows()[0]->IsSameRow(*pine->GetStockRows()[0]));
    EXPECT_EQ(back->GetPinnableID(), pine->GetPinnableID());
    EXPECT_EQ(back->GetStockRows()[1]->GetNominalSize()->GetName(1), CString(L"1x"));

    // After the base body: the version, then the count and the first row's kind 2.
    Bytes head;
    head.Int(1).Str(L"Pine").UInt(0).Int(3).Int(2).UInt(2);
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));
    // The version, the row count and the row kind are 4 bytes each, so the version starts 12 bytes
    // before the end of the head.
    const size_t versionAt = head.data.size() - 12;
    // Just the version field changes, from 3 to 4, so the refusal cannot come from the rest of the
    // body.
    auto v4 = bytes;
    const int four = 4;
    std::memcpy(v4.data() + versionAt, &four, 4);
    EXPECT_BAD_SCHEMA(LoadWithUnboundMapper(
        v4, [&](ArchiveWrapper& ar, const auto& mapper) { back->SerializeBody(ar, mapper); }));
}

TEST(DimLumber, LegacyRows)
{
    auto lumber = Pine();
    Bytes flag2;
    // With false passed, the reader expects no row block between the first Int(2) and the fields
    // that close the body. The name is still replaced.
    flag2.Int(0).Str(L"Oak").UInt(0).Int(2).Int(2).Dim(0.125).Dim(0).UInt(0).UInt(0).UInt(0);
    LoadBytes(flag2.data, [&](ArchiveWrapper& ar) { lumber->SerializeLegacy(ar, false); });
    EXPECT_EQ(lumber->GetStockRows().size(), 2u); // rows left as they were
    EXPECT_EQ(lumber->GetName(), CString(L"Oak"));

    Bytes flag3;
    // The data ends right after the 3, so the value has to be refused as soon as it is read,
    // before more input is asked for.
    flag3.Int(0).Str(L"Oak").UInt(0).Int(3);
    EXPECT_BAD_SCHEMA(LoadBytes(flag3.data, [&](ArchiveWrapper& ar) { lumber->SerializeLegacy(ar, true); }));
    Bytes marker49;
    // A row block opens with the marker 50, as in the accepted form below. 49 must be refused even
    // though the row count after it is 0.
    marker49.Int(0).Str(L"Oak").UInt(0).Int(2).Int(49).Int(0);
    EXPECT_BAD_SCHEMA(
        LoadBytes(marker49.data, [&](ArchiveWrapper& ar) { lumber->SerializeLegacy(ar, true); }));

    // The vector form drops a row whose record is deleted.
    auto kept = Board(0.75, 3.5, 96, L"1x");
    // The deleted row is written first, so the test fails if the reader stops at it or keeps rows
    // by position.
    auto gone = Board(1.5, 3.5, 96, L"2x");
    gone->SetDeleted(true);
    const auto bodies = StoreBytes([&](ArchiveWrapper& ar) {
        // The block is the marker 50, the row count, then the rows, with the kind 2 ahead of each
        // body.
        ar.WriteInt(50).WriteInt(2);
        for (const auto& row : {gone, kept})
        {
            ar.WriteUnsigned(2);
            row->SerializeLegacyBody(ar);
        }
    });
    Bytes vector;
    vector.Int(0).Str(L"Oak").UInt(0).Int(2);
    vector.data.insert(vector.data.end(), bodies.begin(), bodies.end());
    // These fields follow the rows directly. The reader has to consume the deleted row's body in
    // full before dropping it, or it would be out of step here.
    vector.Int(2).Dim(0.125).Dim(0).UInt(0).UInt(0).UInt(0);
    LoadBytes(vector.data, [&](ArchiveWrapper& ar) { lumber->SerializeLegacy(ar, true); });
    // The two rows from Pine() are gone as well: this form replaces the list, unlike the one read
    // with false.
    ASSERT_EQ(lumber->GetStockRows().size(), 1u);
    EXPECT_TRUE(lumber->GetStockRows()[0]->IsSameRow(*kept));
}

TEST(DimLumber, CopiesAndPins)
{
    auto pine = Pine();
    pine->EnsurePinnableID();
    for (const auto& row : pine->GetStockRows())
        row->EnsurePinnableID();
    // The copy constructor takes over neither the rows nor the pin identity, so two materials do
    // not end up sharing row objects or a pin.
    CDimLumber copy(*pine);
    EXPECT_TRUE(copy.GetStockRows().empty());
    EXPECT_FALSE(copy.GetPinnableID().IsSet());
    EXPECT_FALSE(pine->GetGrainInfo().Applies());
    EXPECT_EQ(pine->GetTypeCode(), 2);
    EXPECT_FALSE(pine->IsSheetStock());
    EXPECT_EQ(pine->GetKindName(), CString(L"Dimensioned Lumber"));
    // A lock copy is the opposite case: it brings the rows along and keeps the pin identities of
    // the material and its rows, so pins made before the lock still find them.
    auto locked =
        std::dynamic_pointer_cast<CDimLumber>(pine->CloneForLock(std::make_shared<IdentityMapper>(nullptr)));
    EXPECT_EQ(locked->GetPinnableID(), pine->GetPinnableID());
    EXPECT_EQ(locked->GetStockRows()[0]->GetPinnableID(), pine->GetStockRows()[0]->GetPinnableID());
}

using DimLumberInDatabase = DatabaseFixture;

TEST_F(DimLumberInDatabase, ClearPinIdsAttachesRows)
{
    auto pine = Pine();
    pine->EnsurePinnableID();
    for (const auto& row : pine->GetStockRows())
        row->EnsurePinnableID();
    // The identity is copied out before clearing, so the old value can be looked up afterwards and
    // must no longer find a row.
    const PinId pin = pine->GetStockRows()[0]->GetPinnableID();
    pine->ClearPinIds();
    EXPECT_FALSE(pine->GetPinnableID().IsSet());
    for (const auto& row : pine->GetStockRows())
        EXPECT_FALSE(row->GetPinnableID().IsSet());
    EXPECT_EQ(pine->FindStockRowByPinId(pin), nullptr);
    // The two boards have different nominal sizes, and both are in the database after ClearPinIds,
    // before the material itself is added.
    EXPECT_EQ(database->nominalSizes.size(), 2u);
    pine->AddToDatabase(pine);
    EXPECT_EQ(database->dimLumber.size(), 1u);
}

// After the rows: the saw setup, then the pin identity; no grain value.
TEST(DimLumber, StoredBodyEndsWithSawSetupAndPin)
{
    auto pine = Pine();
    pine->EnsurePinnableID();
    // The kerf is set explicitly, so the comparison below covers a value the test chose and not
    // just the defaults.
    CSawSetupEx saw = pine->GetSawSetup();
    saw.SetKerf(In(0.25));
    pine->SetSawSetup(saw);
    const auto bytes = StoreWithUnboundMapper(
        [&](ArchiveWrapper& ar, const auto& mapper) { pine->SerializeBody(ar, mapper); });
    // The expected ending is made by serializing the two parts alone, in the same order. Local
    // copies are used so that the material itself is not passed to Serialize.
    const auto tail = StoreBytes([&](ArchiveWrapper& ar) {
        CSawSetupEx s = pine->GetSawSetup();
        s.Serialize(ar);
        PinId pin = pine->GetPinnableID();
        pin.Serialize(ar);
    });
    // The next check steps back from the end by the tail's size, which would reach before the
    // start of the buffer if the body were shorter.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size())));
}
