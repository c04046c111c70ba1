/*
 * Checks the columns of the material grids directly, by calling their column objects with rows,
 * fields and cells instead of driving a window. One group of tests fixes which column classes each
 * grid holds, in what order, and that index getters lead to the right fields. The others pass
 * values through Compare, SetFromField and SetFromCell and look at both the answer and the row,
 * with the fixture's database supplying the nominal sizes and item names that lookups depend on.
 */
#include "RawMaterialsFixture.h"

#include "materials/CNominalSize.h"
#include "materials/SizeCostFactories.h"
#include "materials_window/CDLSCGDM.h"
#include "materials_window/CLaborCostGDM.h"
#include "materials_window/CNMSCGDM.h"
#include "materials_window/CRLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "materials_window/SharedStockColumns.h"
#include "materials_window/StockFieldValues.h"
#include "materials_window/StockRowColumnSets.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace
{
// Builds a field that is marked as holding a number, as a column would receive it from parsed
// input; the flag is set along with the value because m_number alone does not say that the field
// is numeric.
CParseField NumberField(double value)
{
    CParseField field;
    field.m_number = value;
    field.m_flags = CParseField::NumberFlag;
    return field;
}
CParseField TextField(const wchar_t* text)
{
    return CParseField(CString(text), 0);
}
} // namespace

using StockColumnTest = DefaultDatabaseFixture;

namespace
{
// Each column of the grid is of its named class, in order, and a clone keeps the class.
template <class Grid>
void ExpectColumnClasses(const Grid& grid, const std::vector<std::type_index>& expected, const char* kind)
{
    // A wrong count ends this helper before the loop can ask for a column that is not there. The
    // assertion returns from the helper only, so the grids after this one are still checked.
    ASSERT_EQ(grid.GetColumns().size(), expected.size()) << kind;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto* column = grid.GetColumn(static_cast<int>(i));
        // typeid on the dereferenced pointer gives the dynamic class, whatever type GetColumn
        // declares. A column of a base or sibling class therefore fails even if it behaves alike.
        EXPECT_EQ(std::type_index(typeid(*column)), expected[i]) << kind << " column " << i;
        const auto clone = column->Clone();
        // A class that inherits Clone without overriding it would typically produce its parent's
        // type, which this comparison catches.
        EXPECT_EQ(std::type_index(typeid(*clone)), expected[i]) << kind << " clone of column " << i;
        EXPECT_EQ(clone->GetFieldId(), column->GetFieldId()) << kind << " " << i;
    }
}
} // namespace

TEST_F(StockColumnTest, EveryKindBuildsItsColumnsOfTheirNamedClassesInOrder)
{
    using DL = IDLSC;
    using RL = IRLSC;
    using SG = ISGSC;
    using NM = CNonMilledMaterial;
    using LB = CLaborMaterial;
    // The position in the list is the column index, so adding, removing or moving a column in a
    // grid means changing its list here too. CColInfoTaxable stands twice in a row because two
    // neighbouring columns share that class. Dimensioned lumber has 18 columns in all.
    ExpectColumnClasses(CDLSCGDM(&host),
                        {typeid(CColInfoDLNomSize), typeid(CColInfoDLActThick), typeid(CColInfoDLActWidth),
                         typeid(CColInfoDLNomWidth), typeid(CColInfoDLLength), typeid(CColInfoDLUnitCost),
                         typeid(CColInfoDLUnits), typeid(CColInfoDLInventory), typeid(CColInfoDLCanBuyMore),
                         typeid(CColInfoDLOffCut), typeid(CColInfoLRTrim<DL>), typeid(CColInfoTBTrim<DL>),
                         typeid(CColInfoVendor<DL>), typeid(CColInfoBin<DL>), typeid(CColInfoMarkup<DL>),
                         typeid(CColInfoTaxable<DL>), typeid(CColInfoTaxable<DL>),
                         typeid(CColInfoSpecialNotes<DL, GDMStorageSP<DL>>)},
                        "dimensioned lumber");
    // Rough lumber has 13 columns: it has a yield column, but none for width, length, off-cut or
    // trim.
    ExpectColumnClasses(CRLSCGDM(&host),
                        {typeid(CColInfoRLNomSize), typeid(CColInfoRLActThick), typeid(CColInfoRLUnitCost),
                         typeid(CColInfoRLUnits), typeid(CColInfoRLYield), typeid(CColInfoRLInventory),
                         typeid(CColInfoRLCanBuyMore), typeid(CColInfoVendor<RL>), typeid(CColInfoBin<RL>),
                         typeid(CColInfoMarkup<RL>), typeid(CColInfoTaxable<RL>), typeid(CColInfoTaxable<RL>),
                         typeid(CColInfoSpecialNotes<RL, GDMStorageSP<RL>>)},
                        "rough lumber");
    ExpectColumnClasses(CSGSCGDM(&host),
                        {typeid(CColInfoSGActThick), typeid(CColInfoSGWidth), typeid(CColInfoSGLength),
                         typeid(CColInfoSGUnitCost), typeid(CColInfoSGUnits), typeid(CColInfoSGInventory),
                         typeid(CColInfoSGCanBuyMore), typeid(CColInfoSGOffCut), typeid(CColInfoLRTrim<SG>),
                         typeid(CColInfoTBTrim<SG>), typeid(CColInfoVendor<SG>), typeid(CColInfoBin<SG>),
                         typeid(CColInfoMarkup<SG>), typeid(CColInfoTaxable<SG>), typeid(CColInfoTaxable<SG>),
                         typeid(CColInfoSpecialNotes<SG, GDMStorageSP<SG>>)},
                        "sheet goods");
    ExpectColumnClasses(CNMSCGDM(&host),
                        {typeid(CColInfoNMItem), typeid(CColInfoNMUnitCost), typeid(CColInfoNMUnits),
                         typeid(CColInfoVendor<NM>), typeid(CColInfoBin<NM>), typeid(CColInfoMarkup<NM>),
                         typeid(CColInfoTaxable<NM>), typeid(CColInfoTaxable<NM>),
                         typeid(CColInfoSpecialNotes<NM, GDMStorageSP<NM>>)},
                        "other items");
    // Labor is the shortest list, with 6 columns and no units, vendor or bin.
    ExpectColumnClasses(CLaborCostGDM(&host),
                        {typeid(CColInfoLaborType), typeid(CColInfoLaborUnitCost), typeid(CColInfoMarkup<LB>),
                         typeid(CColInfoTaxable<LB>), typeid(CColInfoTaxable<LB>),
                         typeid(CColInfoSpecialNotes<LB, GDMStorageSP<LB>>)},
                        "labor");
}

TEST_F(StockColumnTest, MarkupsSortByAmountNotByText)
{
    CRLSCGDM grid(&host);
    auto* column = grid.GetColumn(CRLSCGDM::MarkupCol);
    auto big = CreateDefaultRLSC();
    auto small = CreateDefaultRLSC();
    auto none = CreateDefaultRLSC();
    // As text "1234" sorts before "999", since '1' is less than '9'; as amounts 1234 is the
    // larger. The pair therefore tells the two orderings apart.
    big->SetMarkup(CMarkup(CString(L"1234")));
    small->SetMarkup(CMarkup(CString(L"999")));
    // The comparison below means something only if the plain number was read as an amount and not
    // as another kind of markup.
    ASSERT_EQ(big->GetMarkup().GetKind(), CMarkup::Amount);
    EXPECT_GT(column->Compare(big, small), 0);
    EXPECT_LT(column->Compare(small, big), 0);
    EXPECT_LT(column->Compare(none, small), 0) << "no markup sorts first";
}

TEST_F(StockColumnTest, PastedValuesKeepTheRangesTypingKeeps)
{
    CDLSCGDM boards(&host);
    CRLSCGDM rough(&host);
    struct Case
    {
        const char* what;
        std::function<bool()> paste;
        bool taken;
    };
    auto board = CreateDefaultDLSC();
    auto lumber = CreateDefaultRLSC();
    // The lambdas hold references and run only in the loop below, in list order, against the same
    // two rows. An accepted value thus stays in its row for the later cases and for the final
    // checks.
    const Case cases[] = {
        {"inventory -5",
         [&] { return boards.GetColumn(CDLSCGDM::InventoryCol)->SetFromField(board, NumberField(-5), 2); },
         false},
        {"inventory 1000001",
         [&] {
             // Inventory is tried on both sides of its range: -5 and 1000001 are refused, 12 is
             // taken. Yield gets the same treatment with 0 and 150 against 60.
             return boards.GetColumn(CDLSCGDM::InventoryCol)->SetFromField(board, NumberField(1000001), 2);
         },
         false},
        {"inventory 12",
         [&] { return boards.GetColumn(CDLSCGDM::InventoryCol)->SetFromField(board, NumberField(12), 2); },
         true},
        {"yield 0",
         [&] { return rough.GetColumn(CRLSCGDM::YieldCol)->SetFromField(lumber, NumberField(0), 2); }, false},
        {"yield 150",
         [&] { return rough.GetColumn(CRLSCGDM::YieldCol)->SetFromField(lumber, NumberField(150), 2); },
         false},
        {"yield 60",
         [&] { return rough.GetColumn(CRLSCGDM::YieldCol)->SetFromField(lumber, NumberField(60), 2); }, true},
        {"rough inventory -1",
         [&] { return rough.GetColumn(CRLSCGDM::InventoryCol)->SetFromField(lumber, NumberField(-1), 2); },
         false},
        {"markup typo",
         [&] { return rough.GetColumn(CRLSCGDM::MarkupCol)->SetFromField(lumber, TextField(L"lots"), 2); },
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.paste(), c.taken) << c.what;
    // The return value alone would not show that an accepted paste reached the row, so the stored
    // 12 and 60 are read back.
    EXPECT_EQ(board->GetInventory(), 12u);
    EXPECT_EQ(lumber->GetYield(), 60);
}

TEST_F(StockColumnTest, AStaleNominalSizeChoiceChangesNothing)
{
    CDLSCGDM boards(&host);
    auto row = CreateDefaultDLSC();
    ASSERT_FALSE(database->GetNominalSizeList().empty());
    const auto size = database->GetNominalSizeList().front();
    // The row needs a real size first, otherwise there would be nothing for the stale choice to
    // wipe out.
    row->SetNominalSize(size);
    CUGCell cell;
    cell.SetText(L"9/4 (gone)");
    // The text matches no size on offer, as when a choice list outlives the entry it shows. The
    // column must answer Unchanged and not clear the size.
    EXPECT_EQ(boards.GetColumn(CDLSCGDM::NomSizeCol)->SetFromCell(row, cell, row), CellResultCode::Unchanged);
    EXPECT_EQ(row->GetNominalSize(), size) << "the row never loses its nominal size";
}

TEST_F(StockColumnTest, AnImportedThicknessWithoutASizeMakesOneOnlyWhenTheImportMayCreate)
{
    CDLSCGDM boards(&host);
    auto row = CreateDefaultDLSC();
    auto* column = boards.GetColumn(CDLSCGDM::NomSizeCol);
    const CDimension missing = CDimension::FromInches(4.75);
    // If the database already had a 4.75 inch size, both calls below could simply find it and the
    // test would prove nothing about creating one.
    ASSERT_EQ(database->FindNominalSize(missing), nullptr);
    // The refused call has to come first, while no size of this thickness exists. The two calls
    // differ only in their last argument.
    EXPECT_FALSE(column->SetFromField(row, NumberField(4.75), 2)) << "a paste makes no size";
    ASSERT_TRUE(column->SetFromField(row, NumberField(4.75), 0x70));
    ASSERT_NE(row->GetNominalSize(), nullptr);
    EXPECT_TRUE(row->GetNominalSize()->GetActualThickness().IsEqual(missing));
    // The new size is named as an improper fraction in lowest terms: 4.75 is 19 quarters, hence
    // 19/4.
    EXPECT_EQ(std::wstring(row->GetNominalSize()->GetPureFractionName().GetString()), L"19/4");
}

TEST_F(StockColumnTest, NewOtherItemNamesStayUniqueInAnyLetterCase)
{
    ASSERT_FALSE(database->GetNonMilledList().empty());
    const CString taken = database->GetNonMilledList().front()->GetName();
    CString lower = taken;
    lower.MakeLower();
    // With nullptr no material is exempt, so the lower-case form collides with the existing name.
    // The suffix is added to the name as given, keeping its case.
    EXPECT_EQ(MakeUniqueNonMilledName(lower, nullptr), lower + L" (1)");
    EXPECT_EQ(MakeUniqueNonMilledName(lower, database->GetNonMilledList().front().get()), lower)
        << "a material may take its own name in another case";
    EXPECT_EQ(MakeUniqueNonMilledName(L"Nothing like it", nullptr), CString(L"Nothing like it"));
}

TEST_F(StockColumnTest, TheSizeColumnsAreFoundByTheirGetters)
{
    const CDLSCGDM boards(&host);
    const CSGSCGDM sheets(&host);
    // The getters return indexes that differ between grids: by the order checked above, width is
    // column 2 for boards and column 1 for sheets. Comparing field ids shows that each getter
    // still points at its own field after columns move.
    const struct
    {
        const char* what;
        int fieldId;
        int expected;
    } cases[] = {
        {"board actual width", boards.GetColumn(CDLSCGDM::GetActWidthColumn())->GetFieldId(),
         StockFieldId::Width},
        {"board nominal width", boards.GetColumn(CDLSCGDM::GetNomWidthColumn())->GetFieldId(),
         StockFieldId::NominalWidth},
        {"board length", boards.GetColumn(CDLSCGDM::GetLengthColumn())->GetFieldId(), StockFieldId::Length},
        {"sheet width", sheets.GetColumn(CSGSCGDM::GetWidthColumn())->GetFieldId(), StockFieldId::Width},
        {"sheet length", sheets.GetColumn(CSGSCGDM::GetLengthColumn())->GetFieldId(), StockFieldId::Length},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fieldId, c.expected) << c.what;
}
