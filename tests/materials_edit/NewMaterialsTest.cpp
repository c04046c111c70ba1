/*
 * Checks how new materials are made: their names, the list they go to, the undo steps they leave,
 * and the cases in which nothing is made. A created material goes through the command history into
 * its own list, and a sheet good gets a stock row as a second step. A callback can refuse the
 * creation before the database changes. Two tables at the end pin the unit codes of other items
 * and the filter that lets only milled type codes through.
 */
#include "tests/common/DatabaseTestSupport.h"

#include "commands/CompoundCommand.h"
#include "foundation/TrimmedSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/DefaultStockSizes.h"
#include "materials/IBandingMaterial.h"
#include "materials/ISGSC.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialType.h"
#include "materials/NMCategory.h"
#include "materials_edit/NewMaterials.h"
#include "platform/core/TextEncoding.h"

namespace
{
class NewMaterials : public DatabaseFixture
{
};

size_t HistorySize()
{
    return GetCmdHistory().GetEntries().size();
}
} // namespace

TEST_F(NewMaterials, ANewMaterialTakesTheFirstFreeNumberIgnoringCase)
{
    // Both names are put straight into the list, which leaves no undo step and does not mark the
    // database modified. "New" and "new (1)" are taken, the second despite its small letter, so
    // the next free name is "New (2)".
    database->GetRoughLumberList().push_back(std::make_shared<CRoughLumber>(L"New"));
    database->GetRoughLumberList().push_back(std::make_shared<CRoughLumber>(L"new (1)"));
    const auto lumber = CreateNewRoughLumber();
    ASSERT_TRUE(lumber);
    EXPECT_EQ(lumber->GetName(), CString(L"New (2)"));
    EXPECT_EQ(database->GetRoughLumberList().back(), lumber);
    // A material's own name does not count as taken. Otherwise asking again would turn "New (2)"
    // into another number.
    EXPECT_EQ(lumber->MakeUniqueName(lumber->GetName()), lumber->GetName());
    ASSERT_EQ(HistorySize(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"New Material"));
    EXPECT_TRUE(database->IsDirty());

    GetCmdHistory().Undo();
    EXPECT_TRUE(lumber->IsDeleted());
    EXPECT_EQ(database->GetRoughLumberList().size(), 2u);
    EXPECT_FALSE(database->IsDirty());
    GetCmdHistory().Redo();
    EXPECT_FALSE(lumber->IsDeleted());
    EXPECT_EQ(database->GetRoughLumberList().back(), lumber);
}

TEST_F(NewMaterials, ANewSheetGoodComesWithASheetOfTheDefaultSizeAsASecondStep)
{
    database->GetSheetGoodList().push_back(std::make_shared<CSheetGoodEx>(L"Birch"));
    const auto material = CreateNewMaterialOfKind(NewMaterialKind::SheetGoods);
    const auto sheet = std::dynamic_pointer_cast<CSheetGoodEx>(material);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetName(), CString(L"New"));
    ASSERT_EQ(sheet->GetStockRows().size(), 1u);
    const TrimmedSize& size = sheet->GetStockRows()[0]->GetTrimmedSize();
    // Size A is the width and size B the length; swapping them would turn the sheet by 90 degrees.
    EXPECT_TRUE(size.GetSizeA().IsEqual(GetDefaultSheetWidth()));
    EXPECT_TRUE(size.GetSizeB().IsEqual(GetDefaultSheetLength()));
    ASSERT_EQ(HistorySize(), 2u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"New Size-Cost Info"));

    // The steps come off in reverse: the first undo removes only the sheet and leaves the material
    // listed, the second removes the material. Redo therefore also has to be called twice.
    GetCmdHistory().Undo();
    EXPECT_TRUE(sheet->GetStockRows().empty());
    EXPECT_EQ(database->GetSheetGoodList().back(), sheet);
    GetCmdHistory().Undo();
    EXPECT_TRUE(sheet->IsDeleted());
    EXPECT_EQ(database->GetSheetGoodList().size(), 1u);
    GetCmdHistory().Redo();
    GetCmdHistory().Redo();
    EXPECT_EQ(database->GetSheetGoodList().back(), sheet);
    EXPECT_EQ(sheet->GetStockRows().size(), 1u);
}

TEST_F(NewMaterials, EachKindGoesToItsOwnList)
{
    EXPECT_TRUE(
        std::dynamic_pointer_cast<CRoughLumber>(CreateNewMaterialOfKind(NewMaterialKind::RoughLumber)));
    EXPECT_TRUE(std::dynamic_pointer_cast<CDimLumber>(CreateNewMaterialOfKind(NewMaterialKind::DimLumber)));
    EXPECT_EQ(database->GetRoughLumberList().size(), 1u);
    EXPECT_EQ(database->GetDimLumberList().size(), 1u);
    // Unlike a sheet good, new dimensional lumber starts without a stock row.
    EXPECT_TRUE(database->GetDimLumberList().front()->GetStockRows().empty());
}

TEST_F(NewMaterials, AnotherKindOrAClosedDatabaseMakesNothing)
{
    // Each of these lies outside the three milled kinds, on either side of them. The result is
    // null and no step is made.
    for (int kind : {0, 4, 5, 6, -1})
        EXPECT_FALSE(CreateNewMaterialOfKind(kind)) << kind;
    int asked = 0;
    const MayEditMaterials closed = [&asked] {
        ++asked;
        return false;
    };
    EXPECT_FALSE(CreateNewMaterialOfKind(NewMaterialKind::SheetGoods, closed));
    EXPECT_FALSE(CreateNewDimLumber(closed));
    EXPECT_FALSE(CreateNewCategoryChecked(closed));
    // Each of the three calls asks once and stops at the answer, before the lists, the history or
    // the modified flag change.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(HistorySize(), 0u);
    EXPECT_TRUE(database->GetSheetGoodList().empty());
    EXPECT_TRUE(database->GetCategoryList().empty());
    EXPECT_FALSE(database->IsDirty());

    const auto category = CreateNewCategoryChecked([] { return true; });
    ASSERT_TRUE(category);
    EXPECT_EQ(category->GetName(), CString(L"New"));
}

TEST_F(NewMaterials, ANewBandingIsNamedNewAndStaysOutOfTheDatabase)
{
    // This call only builds the object. Putting it into the database, with its undo step, is left
    // to the caller.
    const auto banding = CreateNewBandingMaterial();
    ASSERT_TRUE(banding);
    EXPECT_EQ(banding->GetName(), CString(L"New"));
    EXPECT_TRUE(database->GetBandingList().empty());
    EXPECT_EQ(HistorySize(), 0u);
}

TEST(UnitCodes, EachUnitTextHasItsNumberAndAnyOtherIsEach)
{
    // The codes run from 0 to 28 without a gap, and 0 is a real unit, so it cannot stand for
    // "unknown". An unknown or empty text gets 5, the same code as "Each", and a caller cannot
    // tell the two apart.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"Metre", 0},
        {L"Ft.", 1},
        {L"Yards", 2},
        {L"Inches", 3},
        {L"Hour", 4},
        {L"Each", 5},
        {L"Sheet", 6},
        {L"Pair", 7},
        {L"Board", 8},
        {L"Set", 9},
        {L"Bag", 10},
        {L"Qt.", 11},
        {L"Gal.", 12},
        {L"Litre", 13},
        {L"Box", 14},
        {L"Piece", 15},
        {L"Pound", 16},
        {L"kg", 17},
        {L"Pint", 18},
        {L"Oz.", 19},
        {L"Bottle", 20},
        {L"Sq. Ft.", 21},
        {L"Sq. M.", 22},
        {L"Half Pt.", 23},
        {L"Day", 24},
        {L"ml", 25},
        {L"g", 26},
        {L"Tube", 27},
        {L"Can", 28},
        // Compared with case: these fall to the default.
        {L"each", 5},
        {L"sq. ft.", 5},
        {L"", 5},
        {L"Furlong", 5},
    };
    for (const auto& [units, code] : cases)
    {
        // A new item for each case keeps a unit from the case before out of the result.
        CNonMilledMaterial item(L"Item");
        item.SetUnits(units);
        EXPECT_EQ(GetNonMilledUnitCode(item), code) << ToUtf8(CString(units));
    }
}

TEST(MilledKinds, OnlyTheThreeMilledCodesPassThrough)
{
    // The milled codes 1 to 3 come back unchanged and the rest become 0, which
    // CreateNewMaterialOfKind answers with null. The negative and the large value show that
    // nothing is clipped into the range: -3 does not become 3, nor 1000 the highest kind.
    const std::pair<int, int> cases[] = {
        {MaterialType::RoughLumber, 1},
        {MaterialType::DimLumber, 2},
        {MaterialType::SheetGood, 3},
        {MaterialType::OtherItem, 0},
        {MaterialType::OtherItemBanding, 0},
        {MaterialType::Labor, 0},
        {0, 0},
        {-3, 0},
        {1000, 0},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(MilledKindFromTypeCode(code), kind) << code;
}
