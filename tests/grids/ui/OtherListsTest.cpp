/*
 * Drives the labor list and the other items list through typing, pasting, moving and the import
 * wizard's view of their columns, and checks the number parser behind typed amounts on its own.
 * The list tests add parts through the command history, act on the grid or the clipboard, and then
 * read the result from the document instead of the screen in most places. Pasted text is
 * tab-separated in the list's column order, so the number of leading tabs decides which column a
 * value lands in.
 */
#include "PartsListFixture.h"

#include "grids/AmountColumn.h"
#include "grids/ImWizItem.h"
#include "materials/CLaborMaterial.h"
#include "project/DefaultMaterials.h"
#include "tests/common/PromptChecks.h"

#include <iterator>
#include <vector>

namespace
{
// Fills in the part before the insert command runs, so one undo step covers the whole part. The
// raw pointer goes to the command and is not deleted here; the returned pointer is for looking at
// the part.
template <class Part>
Part* AddTo(const wchar_t* description, double amount, const std::shared_ptr<CComponent>& component)
{
    auto* part = new Part();
    part->SetDescription(description);
    part->SetAmount(amount);
    part->SetComponent(component);
    GetCmdHistory().Execute(std::make_shared<CPartInsert<Part>>(std::vector<Part*>{part}));
    return part;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the test then goes on
// with whatever the clipboard holds.
void PutText(const wchar_t* text)
{
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetText(text);
    ASSERT_TRUE(clipboard.Close());
}
} // namespace

class LaborListTest : public ListFixture<CLaborPartsGDM>
{
protected:
    // Gives the place in GetColumns() of the column with this field id, or -1 when no column has
    // it. Field ids and column places are different numbers, and Position() wants the latter.
    int ColumnOf(int fieldId) const
    {
        const auto& columns = list->GetColumns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->GetFieldId() == fieldId)
                return static_cast<int>(i);
        return -1;
    }
    CLaborPart* Add(const wchar_t* description, double hours)
    {
        return AddTo<CLaborPart>(description, hours, doc->GetRootComponent());
    }
    // Looks the part up by its present place in the project, so after a move the same index gives
    // another part.
    CLaborPart* Item(size_t i) const { return doc->GetLaborParts().GetParts()[i]; }
};

class OtherItemsListTest : public ListFixture<CNMListGDM>
{
protected:
    CNonMilledPart* Add(const wchar_t* description, double quantity)
    {
        return AddTo<CNonMilledPart>(description, quantity, doc->GetRootComponent());
    }
    CNonMilledPart* Item(size_t i) const { return doc->GetOtherItems().GetParts()[i]; }
};

// A single comma counts as the decimal mark, so "1,25" gives 1.25, while the two commas of "1,2,3"
// make it no number. Blanks around the digits are accepted and zero is an amount; empty text, a
// sign below zero and trailing letters are not. 2147483648 is one more than a signed 32-bit
// integer holds.
TEST(AmountTextTest, OnlyAWholeNumberInRangeIsAnAmount)
{
    struct Case
    {
        const wchar_t* text;
        bool taken;
        double value;
    };
    const Case cases[] = {
        {L"2.5", true, 2.5}, {L" 3 ", true, 3.0}, {L"1,25", true, 1.25}, {L"0", true, 0.0},
        {L"-1", false, 0},   {L"abc", false, 0},  {L"2h", false, 0},     {L"1,2,3", false, 0},
        {L"", false, 0},     {L"1e12", false, 0}, {L"nan", false, 0},    {L"2147483648", false, 0},
    };
    for (const Case& c : cases)
    {
        // No case expects -7, so a text that is accepted without its value being written fails the
        // comparison below.
        double value = -7.0;
        EXPECT_EQ(AmountText::Parse(c.text, value), c.taken) << CString(c.text).str().size();
        if (c.taken)
        {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

// Leaving the row commits the typed "3,5" as 3.5, and the total, with one component, shows it with
// two decimals. One undo brings back 2.0. The second half relies on Type() ending with Return: an
// editor still open after that means the entry was refused.
TEST_F(LaborListTest, HoursAreTypedUndoneAndRefusedWhenNotAnAmount)
{
    Add(L"Assembly", 2.0);
    Add(L"Finish", 1.0);
    Type(CLaborPartsGDM::HoursCol, 0, QStringLiteral("3,5"));
    LeaveRow(1);
    EXPECT_DOUBLE_EQ(Item(0)->GetAmount(), 3.5);
    EXPECT_EQ(Shown(CLaborPartsGDM::TotalHoursCol, 0), QStringLiteral("3.50"));
    GetCmdHistory().Undo();
    EXPECT_DOUBLE_EQ(Item(0)->GetAmount(), 2.0);

    Type(CLaborPartsGDM::HoursCol, 0, QStringLiteral("-4"));
    EXPECT_NE(Editor(), nullptr) << "a negative amount keeps the editor open";
    EXPECT_TRUE(Asked(prompts, L"is not a valid entry"));
}

// Five leading tabs skip to Description. The first line of the refused paste is good and only the
// -3 in the second is not, yet the count stays at 1, so a paste is taken whole or not at all. With
// 3 in its place both lines go in, 1 + 2 = 3 parts, and Item(2) is the last line.
TEST_F(LaborListTest, PastedHoursKeepTheRangesOfTyping)
{
    Add(L"Assembly", 2.0);
    // Item ID, Component, Comp Qty, Sub-Assembly, Labor Type, Description, Hours.
    PutText(L"\t\t\t\t\tSanding\t1.5\r\n\t\t\t\t\tGluing\t-3\r\n");
    EXPECT_FALSE(list->Paste());
    EXPECT_EQ(doc->GetLaborParts().GetCount(), 1u) << "no half-pasted list";
    PutText(L"\t\t\t\t\tSanding\t1.5\r\n\t\t\t\t\tGluing\t3\r\n");
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(doc->GetLaborParts().GetCount(), 3u);
    EXPECT_DOUBLE_EQ(Item(2)->GetAmount(), 3.0);
    EXPECT_EQ(Item(2)->GetOwnDescription(), CString(L"Gluing"));
}

// The labor type is the fifth column and is left empty by the tabs, so the pasted part must fall
// back to the default labor material.
TEST_F(LaborListTest, APastedRowWithoutALaborTypeIsNotSpecified)
{
    // The default labor type shows its name, as it does once the program has started.
    ResetDefaultLaborMaterialName();
    ASSERT_FALSE(GetDefaultLaborMaterial()->GetName().IsEmpty());
    Add(L"Assembly", 2.0);
    PutText(L"\t\t\t\t\tSanding\t1.5\r\n");
    ASSERT_TRUE(list->Paste());
    ASSERT_EQ(doc->GetLaborParts().GetCount(), 2u);
    EXPECT_EQ(Item(1)->GetMaterial(), GetDefaultLaborMaterial());
    EXPECT_EQ(Item(1)->GetOwnDescription(), CString(L"Sanding"));
}

TEST_F(LaborListTest, ALockedProjectRefusesAllButInfo)
{
    Add(L"Assembly", 2.0);
    Add(L"Finish", 1.0);
    ASSERT_TRUE(doc->Lock());
    grid->MoveCurrentCell(Position(CLaborPartsGDM::HoursCol), 0, GridMove::CtrlClick, 0);
    // Keys are sent directly because Type() asserts that an editor opens, and here none may.
    QTest::keyClicks(view, QStringLiteral("5"));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Asked(prompts, L"This operation is not possible when the project is locked."));
    Type(CLaborPartsGDM::InfoCol, 0, QStringLiteral("ok"));
    LeaveRow(1);
    EXPECT_EQ(Item(0)->GetInfo(), CString(L"ok"));
    PutText(L"\t\t\t\t\tSanding\t1.5\r\n");
    EXPECT_FALSE(list->Paste());
    EXPECT_EQ(doc->GetLaborParts().GetCount(), 2u);
}

TEST_F(OtherItemsListTest, QuantitiesAndInfoAreTypedAndAnUnknownItemIsRefused)
{
    Add(L"Hinges", 4.0);
    Add(L"Pulls", 2.0);
    Type(CNMListGDM::QuantityCol, 0, QStringLiteral("6"));
    Type(CNMListGDM::InfoCol, 0, QStringLiteral("soft close"));
    LeaveRow(1);
    EXPECT_DOUBLE_EQ(Item(0)->GetAmount(), 6.0);
    EXPECT_EQ(Item(0)->GetInfo(), CString(L"soft close"));
    // Find gives 0 only when the choices begin with this entry, so it must be the first one
    // offered.
    EXPECT_TRUE(list->GetCategoryChoices().Find(L"<Show All Items>") == 0);

    // Item, Description, Quantity after Item #, Component, Comp Qty, Sub-Assembly, Category; with no
    // row selected the rows go at the end.
    grid->ClearSelections();
    PutText(L"\t\t\t\t\tNo such item\tKnobs\t3\r\n");
    EXPECT_FALSE(list->Paste()) << "an item the database lacks is no item";
    EXPECT_EQ(doc->GetOtherItems().GetCount(), 2u);
    // Four tabs put the text into Category, the fifth column, and leave Item, the sixth, empty;
    // the refused line above had five tabs and so named an item.
    PutText(L"\t\t\t\tAny category\t\tKnobs\t3\r\n");
    ASSERT_TRUE(list->Paste()) << "the category is ignored on paste; an empty item is Not Specified";
    EXPECT_EQ(Item(2)->GetOwnDescription(), CString(L"Knobs"));
    EXPECT_DOUBLE_EQ(Item(2)->GetAmount(), 3.0);
    EXPECT_TRUE(Item(2)->GetMaterial() != nullptr);
}

// The selection follows the moved part from row 0 to row 1, and a single undo restores the order
// without touching the two inserts before it.
TEST_F(LaborListTest, MoveDownIsOneUndoStepOfTheLaborList)
{
    Add(L"Assembly", 2.0);
    Add(L"Finish", 1.0);
    grid->ClearSelections();
    grid->SelectWholeRow(0);
    list->MoveRowDown();
    EXPECT_EQ(Item(0)->GetOwnDescription(), CString(L"Finish"));
    EXPECT_EQ(Item(1)->GetOwnDescription(), CString(L"Assembly"));
    EXPECT_EQ(grid->GetFirstSelectedRow(), 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(Item(0)->GetOwnDescription(), CString(L"Assembly"));
}

TEST_F(LaborListTest, TheImportWizardItemListsTheImportableColumnsWhereTheGridShowsThem)
{
    ImWizItem item;
    item.DescribeColumns(*list);
    struct Expected
    {
        int id;
        const wchar_t* caption;
        bool shown;
    };
    const Expected expected[] = {
        {1, L"Item ID", true},     {2, L"Sub-Assembly", true}, {12, L"Labor Type", true},
        {5, L"Description", true}, {6, L"Hours", true},        {60, L"<Info>", true},
        {61, L"Notes", false},
    };
    ASSERT_EQ(item.GetFields().size(), std::size(expected)) << "Component, Comp Qty and Total Hours are not";
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const ImWizItem::Field& field = item.GetFields()[i];
        EXPECT_EQ(field.id, expected[i].id) << i;
        EXPECT_EQ(field.caption, CString(expected[i].caption)) << i;
        EXPECT_EQ(field.shown, expected[i].shown) << i;
        // A shown field carries the grid position of its column, found through the field id; a
        // hidden one carries -1.
        EXPECT_EQ(field.position, expected[i].shown ? Position(ColumnOf(field.id)) : -1) << i;
    }
    EXPECT_EQ(item.GetFields().front().position, 0);

    // This call hides the Hours column. Describing the same item again must replace its fields,
    // not add to them, so the count stays the same and Hours keeps index 4.
    list->ToggleColumn(CLaborPartsGDM::HoursCol, true);
    item.DescribeColumns(*list);
    ASSERT_EQ(item.GetFields().size(), std::size(expected)) << "a hidden column is still a target";
    EXPECT_FALSE(item.GetFields()[4].shown);
    EXPECT_EQ(item.GetFields()[4].position, -1);
}

// The ids are compared in order, so a field that moves fails as well as one too many. Captions 0,
// 2 and 4 belong to ids 1, 12 and 6.
TEST_F(OtherItemsListTest, TheImportWizardItemLeavesOutWhatTheListOnlyShows)
{
    ImWizItem item;
    item.DescribeColumns(*list);
    std::vector<int> ids;
    std::vector<CString> captions;
    for (const ImWizItem::Field& field : item.GetFields())
    {
        ids.push_back(field.id);
        captions.push_back(field.caption);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 12, 5, 6, 60, 61})) << "no category, units, bin or totals";
    EXPECT_EQ(captions[0], CString(L"Item #"));
    EXPECT_EQ(captions[2], CString(L"Item"));
    EXPECT_EQ(captions[4], CString(L"Quantity"));
}
