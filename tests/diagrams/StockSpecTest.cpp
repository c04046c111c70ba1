/*
 * Checks StockSpec, which pairs a material with one of its size rows and answers sizes, trims,
 * kerf and default turn from them. Three kinds of identity matter: the object itself, which HasId
 * compares; the archive identity, by which the mapper stores a shared object once; and the pin
 * identity, which lasts beyond unpinning and lets a project's copy find its database object after
 * a rename. The later tests relink stored stock to the materials database, so they need a database
 * and a command history in place first.
 */
#include "tests/common/DiagramFixtures.h"
#include "tests/common/FakeDatabase.h"
#include "tests/common/FakeDiagramDoc.h"

#include "commands/CmdHistory.h"
#include "materials/GrainInfo.h"
#include "materials/PinnedItemsRegistry.h"
#include "materials/SimpleBanding.h"
#include "project/MaterialRelink.h"

#include <gtest/gtest.h>

namespace
{
Sheet SheetWithGrain(double length, double width, bool longerHorizontal)
{
    Sheet sheet = MakeSheet(length, width);
    // The grain info is a copy, so the change takes effect only once it is set back on the
    // material.
    GrainInfo grain = sheet.material->GetGrainInfo();
    grain.SetLongerDimensionHorizontal(longerHorizontal);
    sheet.material->SetGrainInfo(grain);
    return sheet;
}
}

TEST(StockSpec, RotatedByDefaultUnlessShorterAndDrawnLongerHorizontal)
{
    // Only the first case stays unturned, as it needs both conditions: a length below the width
    // and the longer dimension drawn horizontally. Changing either one turns the sheet.
    EXPECT_FALSE(SheetWithGrain(48, 96, true).Spec().IsRotatedByDefault());
    EXPECT_TRUE(SheetWithGrain(48, 96, false).Spec().IsRotatedByDefault());
    EXPECT_TRUE(SheetWithGrain(96, 48, true).Spec().IsRotatedByDefault());
    EXPECT_TRUE(SheetWithGrain(96, 48, false).Spec().IsRotatedByDefault());
    // Within 2 units the sizes count as equal: rotated.
    Sheet nearlySquare = SheetWithGrain(48, 48, true);
    nearlySquare.row->SetTrimmedSize(TrimmedSize(CDimension::FromFixedValue(Units(48) + 2),
                                                 CDimension::FromFixedValue(Units(48)), CDimension(),
                                                 CDimension()));
    EXPECT_TRUE(nearlySquare.Spec().IsRotatedByDefault());
}

TEST(StockSpec, AnswersItsRowAndMaterial)
{
    // The numbers after the sizes are the trim at left and right, the trim at top and bottom, and
    // the kerf. All differ, so a mix-up would show.
    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25, 0.125, L"Oak");
    const StockSpec spec = sheet.Spec();
    EXPECT_EQ(spec.GetMaterialName(), CString(L"Oak"));
    EXPECT_EQ(spec.GetStockLength().GetFixedValue(), Units(96));
    EXPECT_EQ(spec.GetStockWidth().GetFixedValue(), Units(48));
    EXPECT_EQ(spec.GetLRTrim().GetFixedValue(), Units(0.5));
    EXPECT_EQ(spec.GetTBTrim().GetFixedValue(), Units(0.25));
    EXPECT_EQ(spec.GetSawSetup().GetKerf().GetFixedValue(), Units(0.125));
    // The rough area is taken before trimming, hence the full 96 by 48.
    EXPECT_DOUBLE_EQ(spec.GetRoughArea(), 96.0 * 48.0);
    EXPECT_TRUE(spec.HasId(sheet.row));
    // A row of equal sizes is still another row: HasId goes by the object, not by its
    // measurements.
    EXPECT_FALSE(spec.HasId(MakeSheet(96, 48).row));
    EXPECT_FALSE(spec.IsDimLumber());
}

TEST(StockSpec, AnEmptyStockAnswersNothing)
{
    const StockSpec empty;
    EXPECT_TRUE(empty.GetMaterialName().IsEmpty());
    EXPECT_EQ(empty.GetStockLength().GetFixedValue(), 0);
    EXPECT_FALSE(empty.HasGrain());
    // An empty stock has no row, but null must not count as a match for it.
    EXPECT_FALSE(empty.HasId(nullptr));
    PinnedItemsRegistry registry;
    // With neither material nor row there is nothing to count, so the registry stays empty.
    empty.RegisterPinned(registry, 2);
    EXPECT_FALSE(registry.HasPinnedItems());
}

TEST(StockSpec, RegisteringGivesPinIdentitiesThatStayAfterUnregistering)
{
    const Sheet sheet = MakeSheet(96, 48);
    PinnedItemsRegistry registry;
    const StockSpec spec = sheet.Spec();
    // The count is the number of copies that use the stock. Unregistering must give the same
    // number, or uses would be left behind in the registry.
    spec.RegisterPinned(registry, 3);
    EXPECT_EQ(registry.GetPinnedStockCount(sheet.row.get()), 3u);
    EXPECT_TRUE(registry.IsMaterialPinned(sheet.material));
    spec.UnregisterPinned(registry, 3);
    EXPECT_FALSE(registry.HasPinnedItems());
    EXPECT_EQ(registry.GetPinnedStockCount(sheet.row.get()), 0u);
    // The pin identities outlive the registration, so stored copies that carry them can still be
    // matched to these objects.
    EXPECT_TRUE(sheet.material->GetPinnableID().IsSet());
    EXPECT_TRUE(sheet.row->GetPinnableID().IsSet());
}

TEST(StockSpec, RoundTripsThroughTheIdentityMapper)
{
    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25, 0.125, L"Maple");
    StockSpec written = sheet.Spec();
    // A second spec of the same sheet makes the mapper write a reference where the first one wrote
    // the objects in full.
    StockSpec again = sheet.Spec();
    const auto bytes =
        StoreWithParts({}, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            written.Serialize(ar, mapper);
            again.Serialize(ar, mapper);
        });
    StockSpec read;
    StockSpec readAgain;
    LoadWithParts(bytes, {}, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        read.Serialize(ar, mapper);
        readAgain.Serialize(ar, mapper);
    });
    EXPECT_EQ(read.GetMaterialName(), CString(L"Maple"));
    EXPECT_EQ(read.GetStockLength().GetFixedValue(), Units(96));
    EXPECT_EQ(read.GetLRTrim().GetFixedValue(), Units(0.5));
    EXPECT_FALSE(read.IsDimLumber());
    // One material and one row object, met twice.
    EXPECT_EQ(read.GetMaterial(), readAgain.GetMaterial());
    EXPECT_EQ(read.GetStockSize(), readAgain.GetStockSize());
    // Loading builds new objects; sharing holds among the specs read together, not with those that
    // were written.
    EXPECT_NE(read.GetMaterial(), written.GetMaterial());
}

TEST(StockSpec, AnyVersionButOneFails)
{
    for (int version : {0, 2})
    {
        StockSpec read;
        // The data ends after the version. A reader that accepted it would run out of data instead
        // of reporting a bad schema.
        EXPECT_BAD_SCHEMA(
            LoadWithParts(Preamble().Int(version).data, {},
                          [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                              read.Serialize(ar, mapper);
                          }));
    }
}

namespace
{
// Version 1 and the material as written by the mapper, then what the test writes for the row.
std::vector<BYTE> StockWithRow(const Sheet& sheet, const std::function<void(ArchiveWrapper&)>& row)
{
    return StoreWithParts({}, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        ar.WriteInt(StockSpec::Version);
        // The material goes through the mapper like any new object, so that a row reference
        // written after it can name it.
        IdentityMapper::SerializeNewRef(ar, mapper, nullptr,
                                        std::dynamic_pointer_cast<IManagedIdentity>(sheet.material));
        // The caller's bytes stand exactly where the reader expects the row, which keeps all
        // before them valid and puts the failure on the row.
        row(ar);
        ar.WriteUnsigned(0);
    });
}

void ReadStock(const std::vector<BYTE>& bytes)
{
    // Each call starts with an empty spec and lets exceptions pass to the caller, which checks
    // them.
    StockSpec read;
    LoadWithParts(bytes, {}, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        read.Serialize(ar, mapper);
    });
}
}

TEST(StockSpec, ARowOfAnUnknownTypeCodeFailsTheRead)
{
    const Sheet sheet = MakeSheet(96, 48);
    // False announces an object not met before; its identity and type code follow. No row type
    // goes by the code 7.
    const auto bytes = StockWithRow(
        sheet, [](ArchiveWrapper& ar) { ar.WriteBool(false).WriteULongLong(987654321).WriteUnsigned(7); });
    EXPECT_BAD_SCHEMA(ReadStock(bytes));
}

TEST(StockSpec, AReferenceToAnObjectOfAnotherKindFailsTheRead)
{
    const Sheet sheet = MakeSheet(96, 48);
    // The row's reference names the material read just before.
    const auto bytes =
        StockWithRow(sheet, [&](ArchiveWrapper& ar) { ar.WriteBool(true).WriteULongLong(FileNumber()); });
    // True announces an object already read, and this identity is a known one. It belongs to a
    // material, though, so the kind must be checked as well as the identity.
    EXPECT_BAD_SCHEMA(ReadStock(bytes));
    // A reference to an identity never met.
    const auto unknown =
        StockWithRow(sheet, [](ArchiveWrapper& ar) { ar.WriteBool(true).WriteULongLong(424242); });
    EXPECT_BAD_SCHEMA(ReadStock(unknown));
}

TEST(StockSpec, TruncatedInputFailsWithAnArchiveError)
{
    const Sheet sheet = MakeSheet(96, 48);
    StockSpec written = sheet.Spec();
    const auto bytes =
        StoreWithParts({}, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
            written.Serialize(ar, mapper);
        });
    // The cuts fall early, in the middle and one byte before the end. The record has to be longer
    // than 50 bytes, or the first cut would reach past its end.
    for (size_t cut : {size_t{50}, bytes.size() / 2, bytes.size() - 1})
    {
        const std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(ReadStock(shorter), CArchiveException) << cut;
    }
}

TEST(StockSpec, NetSizesAreTheRoughSizesLessBothTrims)
{
    struct Case
    {
        // A belongs to the width and B to the length, the reverse of the order in which the sizes
        // are given.
        double length, width, lengthTrim, widthTrim, netA, netB;
    };
    // The trim comes off both sides: 48 - 2 * 0.25 = 47.5 and 96 - 2 * 0.5 = 95. Where twice the
    // trim exceeds the size, as 2 * 60 against 96, the net size stops at 0 and does not go
    // negative. In the last row only the width is used up, and the length keeps its 95.
    const Case cases[] = {
        {96, 48, 0.5, 0.25, 47.5, 95}, {96, 48, 0, 0, 48, 96},
        {96, 48, 48, 24, 0, 0},   // trims that take the whole size
        {96, 48, 60, 30, 0, 0},   // trims wider than the size
        {96, 48, 0.5, 30, 0, 95}, // each size on its own
    };
    for (const Case& c : cases)
    {
        const StockSpec spec = MakeSheet(c.length, c.width, c.lengthTrim, c.widthTrim).Spec();
        EXPECT_EQ(spec.GetNetSizeA().GetFixedValue(), Units(c.netA)) << c.length << "x" << c.width;
        EXPECT_EQ(spec.GetNetSizeB().GetFixedValue(), Units(c.netB)) << c.length << "x" << c.width;
    }
    // Without a row the net size is 0 too.
    EXPECT_EQ(StockSpec().GetNetSizeA().GetFixedValue(), 0);
}

namespace
{
// Puts a fake database and a command history in the program's global places for each test, because
// relinking finds both there and not through arguments. The history is needed when stock joins the
// database, which is a step that can be undone.
class StockRelink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = new FakeDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        // The history lets go of doc here, while doc still exists; the fixture's members are
        // destroyed only after TearDown. Once the database pointer is cleared, database must not
        // be used again.
        CreateCmdHistory(nullptr);
        SetMaterialsDatabase(nullptr);
    }

    FakeDatabase* database = nullptr; // owned by the program's database pointer
    FakeDiagramDoc doc;
};
}

// A stored diagram's stock is a project copy: relinking takes the database's material and row.
TEST_F(StockRelink, AStackTakesTheDatabasesMaterialAndRow)
{
    // The two sheets agree in name, sizes, trims and kerf but are separate objects, as after
    // loading a project. Any match therefore comes from their contents.
    const Sheet inDatabase = MakeSheet(96, 48, 0.5, 0.25, 0.125, L"Walnut");
    database->sheetGoods.push_back(inDatabase.material);
    const Sheet stored = MakeSheet(96, 48, 0.5, 0.25, 0.125, L"Walnut");
    auto stack = MakeStack(MakeDiagram(stored.Spec(), {{0, {}}}), 2);

    stack->ResolveStock();
    const StockSpec& spec = stack->GetStockSpec();
    EXPECT_EQ(spec.GetMaterial(), inDatabase.material);
    EXPECT_TRUE(spec.HasId(inDatabase.row));
    // The database's objects must have pin identities after relinking, so that copies stored later
    // can be traced back to them.
    EXPECT_TRUE(inDatabase.material->GetPinnableID().IsSet());
    EXPECT_TRUE(inDatabase.row->GetPinnableID().IsSet());
    EXPECT_FALSE(spec.IsDimLumber());

    // Pinning then counts the database's row.
    PinnedItemsRegistry registry;
    // The stack has 2 copies, and they count for the row now in use; the stored row it replaced
    // gets none.
    spec.RegisterPinned(registry, stack->GetCount());
    EXPECT_EQ(registry.GetPinnedStockCount(inDatabase.row.get()), 2u);
    EXPECT_EQ(registry.GetPinnedStockCount(stored.row.get()), 0u);
}

TEST_F(StockRelink, StockTheDatabaseLacksJoinsIt)
{
    const Sheet stored = MakeSheet(96, 48, 0, 0, 0.125, L"Teak");
    StockSpec spec = stored.Spec();
    // With no match in the database, the stored material itself is added, not a copy. The spec
    // therefore keeps its material and row, and the addition can be undone.
    spec.RelinkToDatabase();
    ASSERT_EQ(database->sheetGoods.size(), 1u);
    EXPECT_EQ(database->sheetGoods[0], stored.material);
    EXPECT_EQ(spec.GetMaterial(), stored.material);
    EXPECT_TRUE(spec.HasId(stored.row));
    EXPECT_TRUE(GetCmdHistory().CanUndo());

    // An empty stock stays empty.
    StockSpec empty;
    empty.RelinkToDatabase();
    EXPECT_FALSE(empty.GetMaterial());
    EXPECT_FALSE(empty.GetStockSize());
}

// An unlocked project's choices: what a pinned diagram uses follows its pin identity even when the
// database's object was renamed; anything else goes by name.
TEST_F(StockRelink, ChoicesAPinnedDiagramUsesFollowTheirPinIdentity)
{
    const Sheet renamed = MakeSheet(96, 48, 0, 0, 0.125, L"Walnut (new)");
    // The identity has to exist before the copies below take it over.
    renamed.material->EnsurePinnableID();
    database->sheetGoods.push_back(renamed.material);
    auto renamedEdge = std::make_shared<SimpleBanding>(L"Walnut Edge (new)");
    renamedEdge->EnsurePinnableID();
    database->banding.push_back(renamedEdge);

    // The locked project's copies, with the pin identities of the database's objects.
    auto copy = std::make_shared<CSheetGoodEx>(L"Walnut");
    // Name and object differ from the database's, so the shared pin identity is the only link left
    // between them.
    copy->SetValue(renamed.material->GetPinnableID());
    auto edgeCopy = std::make_shared<SimpleBanding>(L"Walnut Edge");
    edgeCopy->SetValue(renamedEdge->GetPinnableID());

    PinnedItemsRegistry unpinned;
    PinnedItemsRegistry pinned;
    pinned.AddMaterialUse(copy, 1);
    pinned.AddBandingUse(edgeCopy, MakeDiagram(renamed.Spec(), {{0, {}}}));

    // These lookups come before the unpinned ones, which add the copies to the database under the
    // same pin identities; after that an identity would no longer name a single object.
    EXPECT_EQ(ResolveMaterialForUnlock(copy, pinned), renamed.material);
    EXPECT_EQ(ResolveBandingForUnlock(edgeCopy, pinned), renamedEdge);
    // Unpinned, the names decide: neither is in the database, so both join it.
    EXPECT_EQ(ResolveMaterialForUnlock(copy, unpinned), copy);
    EXPECT_EQ(ResolveBandingForUnlock(edgeCopy, unpinned), edgeCopy);
    // Each list holds the renamed object and the copy that joined it. The pinned lookups added
    // nothing.
    EXPECT_EQ(database->sheetGoods.size(), 2u);
    EXPECT_EQ(database->banding.size(), 2u);
}
