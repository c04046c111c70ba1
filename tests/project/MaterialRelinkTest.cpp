/*
 * Ties materials, banding and stock rows that come from a project to entries of the materials
 * database, and checks which object comes back. A default name gives the shared default, a known
 * entry is reused, and only what is left over is added. Additions of materials show up in the
 * command history, so the tests also ask whether an undo step exists. SetUp installs the fake
 * database and the history as globals, and TearDown removes them again.
 */
#include "project/MaterialRelink.h"

#include "PartsTestSupport.h"
#include "foundation/TrimmedSize.h"
#include "materials/NMCategory.h"
#include "materials/SheetGoodSizeCost.h"
#include "tests/common/FakeDatabase.h"

namespace
{
class MaterialRelink : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        database = new FakeDatabase;
        SetMaterialsDatabase(database);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, so the history goes before the database that
        // its commands changed.
        CreateCmdHistory(nullptr);
        SetMaterialsDatabase(nullptr);
        PartsTest::TearDown();
    }

    FakeDatabase* database = nullptr;
    FakeDoc doc;
};
} // namespace

TEST_F(MaterialRelink, DefaultNamesGiveTheDefaultOfTheKind)
{
    // Blanks around the name are ignored and an empty name counts as a default name too. The kind
    // of the material passed in picks which default is returned.
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CDimLumber>(L"  Not Specified ")), GetDefaultDimLumber());
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CSheetGoodEx>(L"")), GetDefaultSheetGood());
    EXPECT_EQ(RelinkMilledMaterial(GetDefaultRoughLumber()), GetDefaultRoughLumber());
    EXPECT_EQ(RelinkNonMilledMaterial(std::make_shared<CNonMilledMaterial>(L"Not Specified")),
              GetDefaultNonMilledMaterial());
    EXPECT_EQ(RelinkLaborMaterial(std::make_shared<CLaborMaterial>(L"")), GetDefaultLaborMaterial());
    // Resolving to a default is no change to the database, so there is nothing to undo.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialRelink, DatabaseMaterialOfTheSameNameIsTaken)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    database->sheetGoods.push_back(birch);
    // Names are compared without regard to case, and the caller gets the database's own object in
    // place of the one it passed.
    EXPECT_EQ(RelinkMilledMaterial(std::make_shared<CSheetGoodEx>(L"BIRCH")), birch);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialRelink, UnknownMaterialJoinsTheDatabaseThroughAnUndoableCommand)
{
    auto cherry = std::make_shared<CSheetGoodEx>(L"Cherry");
    // The object passed in joins the database itself, not a copy, so references the project
    // already holds stay valid.
    EXPECT_EQ(RelinkMilledMaterial(cherry), cherry);
    ASSERT_EQ(database->sheetGoods.size(), 1u);
    EXPECT_EQ(database->sheetGoods[0], cherry);
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    GetCmdHistory().Undo();
    EXPECT_TRUE(database->sheetGoods.empty());
}

TEST_F(MaterialRelink, BandingIsFoundOrAdded)
{
    auto oak = MakeBanding(L"Oak", 0);
    // The second argument chooses how a missing banding is added: false puts it in the database
    // without an undo step, true goes through the command history.
    EXPECT_EQ(FindOrCreateBandingMaterial(oak, false), oak);
    ASSERT_EQ(database->banding.size(), 1u);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    auto walnut = MakeBanding(L"Walnut", 0);
    EXPECT_EQ(FindOrCreateBandingMaterial(walnut, true), walnut);
    EXPECT_EQ(database->banding.size(), 2u);
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    EXPECT_EQ(FindOrCreateBandingMaterial(MakeBanding(L"Not Specified", 0), false), GetDefaultBanding());
}

// An old other item of a locked project takes bin, units and, in the oldest form, the category of
// the database's item of its name.
TEST_F(MaterialRelink, OldOtherItemOfALockedProjectTakesTheDatabasesDetails)
{
    auto known = std::make_shared<CNonMilledMaterial>(L"Pull 96");
    known->SetBin(L"B7");
    known->SetUnits(L"ea");
    known->SetCategory(std::make_shared<NMCategory>(L"Hardware"));
    database->otherItems.push_back(known);
    // The part of the record that both old forms share. Each load below copies it and appends its
    // own tail, so base stays unchanged for the next one.
    const Bytes base = Bytes()
                           .Int(5)
                           .Str(L"Pull")
                           .Int(1)
                           .Str(L"")
                           .Str(L"")
                           .Str(L"")
                           .Int(1)
                           .UInt(0)
                           .Str(L"")
                           .Str(L"")
                           .Bool(true)
                           .Int(1)
                           .Int(2)
                           .Str(L"0002");
    // Schema 11: no version field, the oldest form (name and amount).
    CNonMilledPart item;
    LoadBytes(
        Bytes(base).Str(L"pull 96").Double(3).data, [&](ArchiveWrapper& ar) { item.SerializeOldBody(ar); },
        11);
    ASSERT_TRUE(item.IsLocked());
    // The locked item keeps a material object of its own. The database's values are copied into
    // it, and its category is a separate object that merely has the same name.
    EXPECT_NE(item.GetMaterial(), known);
    EXPECT_EQ(item.GetMaterial()->GetBin(), CString(L"B7"));
    EXPECT_EQ(item.GetMaterial()->GetUnits(), CString(L"ea"));
    EXPECT_EQ(item.GetMaterial()->GetCategory()->GetName(), CString(L"Hardware"));
    EXPECT_NE(item.GetMaterial()->GetCategory(), known->GetCategory());

    // Version 1 keeps its own category name.
    CNonMilledPart versionOne;
    LoadBytes(Bytes(base).Int(1).Str(L"Pull 96").Str(L"Pulls").Double(3).data,
              [&](ArchiveWrapper& ar) { versionOne.SerializeOldBody(ar); });
    EXPECT_EQ(versionOne.GetMaterial()->GetCategory()->GetName(), CString(L"Pulls"));
    // The tail of this form holds a name, a category and an amount but no bin, so the bin still
    // comes from the database.
    EXPECT_EQ(versionOne.GetMaterial()->GetBin(), CString(L"B7"));
}

namespace
{
// Takes the length first while TrimmedSize takes the width first: SheetRow(96, 48) is 96 inches
// long and 48 wide.
std::shared_ptr<SheetGoodSizeCost> SheetRow(double length, double width)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(0.75));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                    CDimension(), CDimension()));
    return row;
}
} // namespace

// Stock a pinned diagram names: which database material and row it ends up with, in the order the
// candidates are tried.
TEST_F(MaterialRelink, StockOfADiagramFindsItsDatabaseMaterialAndRow)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch");
    auto sheet = SheetRow(96, 48);
    auto byPin = SheetRow(120, 60);
    birch->GetStockRows() = {sheet, byPin};
    database->sheetGoods.push_back(birch);

    // A project copy by name: the equal row is the database's first row.
    auto copy = std::make_shared<CSheetGoodEx>(L"birch");
    auto equalRow = SheetRow(96, 48);
    EXPECT_EQ(FindOrAddDatabaseMaterial(copy), birch);
    EXPECT_EQ(FindOrAddSizeCostRow(birch, equalRow), sheet);
    // A row of the same pin identity wins over an equal one.
    byPin->EnsurePinnableID();
    auto pinnedCopy = SheetRow(96, 48);
    // In size this row equals the 96 by 48 one, but it carries the identity of the 120 by 60 one.
    // Getting byPin back shows that identity is tried before size.
    pinnedCopy->SetValue(byPin->GetPinnableID());
    EXPECT_EQ(FindOrAddSizeCostRow(birch, pinnedCopy), byPin);
    // The material's own row object is itself.
    EXPECT_EQ(FindOrAddSizeCostRow(birch, sheet), sheet);
    // A material of the same pin identity wins over the name.
    auto renamed = std::make_shared<CSheetGoodEx>(L"Old Birch");
    birch->EnsurePinnableID();
    // The name Old Birch matches nothing in the database, so without the shared identity this
    // material would be added as a new one.
    renamed->SetValue(birch->GetPinnableID());
    EXPECT_EQ(FindOrAddDatabaseMaterial(renamed), birch);

    EXPECT_TRUE(birch->GetPinnableID().IsSet());
    // The test never gives this row an identity itself; being found as the match is what set it.
    EXPECT_TRUE(sheet->GetPinnableID().IsSet());
    // Every lookup above found an existing entry: still two rows, and no undo step.
    EXPECT_EQ(birch->GetStockRows().size(), 2u);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialRelink, MissingStockJoinsTheDatabase)
{
    // A material the database lacks joins it with its rows, through an undoable command.
    auto cherry = std::make_shared<CSheetGoodEx>(L"Cherry");
    auto cherryRow = SheetRow(96, 48);
    cherry->GetStockRows().push_back(cherryRow);
    EXPECT_EQ(FindOrAddDatabaseMaterial(cherry), cherry);
    EXPECT_EQ(FindOrAddSizeCostRow(cherry, cherryRow), cherryRow);
    ASSERT_EQ(database->sheetGoods.size(), 1u);
    EXPECT_TRUE(GetCmdHistory().CanUndo());

    // A row the database material lacks is added to it.
    auto odd = SheetRow(50, 30);
    // The row object itself is appended after the existing ones and gets an identity, so that a
    // later lookup can find it by that.
    const auto added = FindOrAddSizeCostRow(cherry, odd);
    EXPECT_EQ(added, odd);
    ASSERT_EQ(cherry->GetStockRows().size(), 2u);
    EXPECT_EQ(cherry->GetStockRows().back(), odd);
    EXPECT_TRUE(odd->GetPinnableID().IsSet());
}

TEST_F(MaterialRelink, StockOutsideTheDatabaseOrOfTheDefaultGetsNoRows)
{
    auto odd = SheetRow(50, 30);
    const auto defaultSheet = std::dynamic_pointer_cast<IOptimizableMaterial>(GetDefaultSheetGood());
    ASSERT_TRUE(defaultSheet);
    // The default sheet good is shared, so the test compares its row count before and after and
    // does not assume that it starts empty.
    const auto rowsBefore = GetDefaultSheetGood()->GetStockRows().size();
    EXPECT_EQ(FindOrAddDatabaseMaterial(std::make_shared<CSheetGoodEx>(L"Not Specified")), defaultSheet);
    // The default material never takes on project rows; the row comes back as it was passed.
    EXPECT_EQ(FindOrAddSizeCostRow(defaultSheet, odd), odd);
    EXPECT_EQ(GetDefaultSheetGood()->GetStockRows().size(), rowsBefore);

    // With no database there is nothing to search or add to. Material and row are handed back as
    // they are, and the loose material does not gain the row either.
    SetMaterialsDatabase(nullptr);
    auto loose = std::make_shared<CSheetGoodEx>(L"Loose");
    EXPECT_EQ(FindOrAddDatabaseMaterial(loose), loose);
    EXPECT_EQ(FindOrAddSizeCostRow(loose, odd), odd);
    EXPECT_TRUE(loose->GetStockRows().empty());
    // A null material still gives the row back, and a null material to look up gives null, so
    // callers need no check before the call.
    EXPECT_EQ(FindOrAddSizeCostRow(nullptr, odd), odd);
    EXPECT_EQ(FindOrAddDatabaseMaterial(nullptr), nullptr);
}
