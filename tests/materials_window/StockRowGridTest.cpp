/*
 * Drives the sheet goods stock grid by typing, row selection, delete, copy and paste, and checks
 * what reaches the row objects, the undo history and the host. SetUp puts one sheet from the
 * fixture's database into the manager. A typed value stays pending in the grid until its row is
 * left; only then does it reach the row as one undo step, so a test types, leaves the row and then
 * looks. The host's flags and its set of pinned rows decide which edits and deletes the manager
 * allows.
 */
#include "RawMaterialsFixture.h"

#include "materials/CNominalSize.h"
#include "materials/CVendor.h"
#include "materials/ISheetPriceable.h"
#include "materials_window/CDLSCGDM.h"
#include "materials_window/CLaborCostGDM.h"
#include "materials_window/CNMSCGDM.h"
#include "materials_window/CRLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "tests/common/BadEntryText.h"

#include <QImage>

namespace
{
// Compares the whole name and returns the first match, or null when there is none; SetUp turns the
// null into a failure.
std::shared_ptr<CSheetGoodEx> SheetGood(MaterialsBase& db, const wchar_t* name)
{
    for (const auto& sheet : db.GetSheetGoodList())
        if (sheet->GetName() == name)
            return sheet;
    return nullptr;
}

// The result is a reference, so a test that needs the old price copies it into a CMoney before it
// changes the row.
const CMoney& PriceOf(const std::shared_ptr<ISGSC>& row)
{
    return static_cast<const ISheetPriceable&>(*row).GetUnitCost();
}
} // namespace

class SheetGoodGridTest : public StockGridFixture<CSGSCGDM>
{
protected:
    // The base set-up runs first because the database and the manager are used right after it. A
    // failed ASSERT here keeps the test body from running, so Row0 is not asked of a sheet without
    // rows.
    void SetUp() override
    {
        StockGridFixture::SetUp();
        sheet = SheetGood(*database, L"Birch Plywood");
        ASSERT_NE(sheet, nullptr);
        ASSERT_FALSE(sheet->GetStockRows().empty());
        manager->ShowMaterial(sheet);
        Attach();
    }
    std::shared_ptr<ISGSC> Row0() const { return manager->GetRow(0); }

    std::shared_ptr<CSheetGoodEx> sheet;
};

TEST_F(SheetGoodGridTest, ATypedPriceReachesTheDatabaseAndUndoesAndRedoes)
{
    // The same row object is held through edit, undo and redo, so every price below is read from
    // it and not from whatever stands at row 0 by then.
    const std::shared_ptr<ISGSC> row = Row0();
    const CMoney before = PriceOf(row);
    const size_t steps = UndoSteps();

    Type(CSGSCGDM::UnitCostCol, 0, QStringLiteral("123.45"));
    EXPECT_NEAR(PriceOf(row).GetAmount(), before.GetAmount(), 1e-9)
        << "nothing is stored before the row is left";
    LeaveRow(1);

    EXPECT_NEAR(PriceOf(row).GetAmount(), 123.45, 1e-9);
    // The row's position is looked up again from the object, so this check does not depend on
    // where the row stands after the edit.
    EXPECT_TRUE(Shown(CSGSCGDM::UnitCostCol, manager->FindRow(row)).contains(QStringLiteral("123.45")));
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(Row0(), row) << "the row keeps its identity";

    GetCmdHistory().Undo();
    EXPECT_NEAR(PriceOf(row).GetAmount(), before.GetAmount(), 1e-9);
    // The modified flag follows the history in both directions: undo clears it and the redo below
    // sets it again.
    EXPECT_FALSE(database->IsDirty()) << "undoing the only change gives back the saved state";
    GetCmdHistory().Redo();
    EXPECT_NEAR(PriceOf(row).GetAmount(), 123.45, 1e-9);
    EXPECT_TRUE(database->IsDirty());
}

TEST_F(SheetGoodGridTest, ABadValueIsRefusedWithAMessageAndTheEditorStaysOpen)
{
    const std::shared_ptr<ISGSC> row = Row0();
    // These values are kept from before the first case, to compare with the row once all the
    // refused entries are over.
    const CMoney cost = PriceOf(row);
    const CDimension width = row->GetWidth();
    const CMarkup markup = row->GetMarkup();
    struct Case
    {
        int column;
        const char* typed;
    };
    // The cases cover text that is no number, negative amounts, a width of zero and an inventory
    // count that is too high. -5 and 1000001 lie outside the range the inventory column takes.
    const Case cases[] = {
        {CSGSCGDM::UnitCostCol, "abc"}, {CSGSCGDM::UnitCostCol, "-5"},       {CSGSCGDM::WidthCol, "0"},
        {CSGSCGDM::WidthCol, "wide"},   {CSGSCGDM::LRTrimCol, "-1"},         {CSGSCGDM::MarkupCol, "lots"},
        {CSGSCGDM::InventoryCol, "-5"}, {CSGSCGDM::InventoryCol, "1000001"},
    };
    const size_t steps = UndoSteps();
    for (const Case& c : cases)
    {
        Type(c.column, 0, QString::fromLatin1(c.typed));
        ASSERT_NE(Editor(), nullptr) << c.typed;
        EXPECT_EQ(Editor()->text(), QString::fromLatin1(c.typed)) << "the typed text is kept";
        EXPECT_TRUE(Asked(kBadEntry)) << c.typed;
        // Escape gives up the refused text, and the posted messages are delivered before the next
        // case types into the same row.
        QTest::keyClick(Editor(), Qt::Key_Escape);
        DeliverPostedMessages();
    }
    // Leaving the row is what stores pending values, so the checks wait until after it: a refused
    // value that had stayed pending would show up here.
    LeaveRow(1);
    EXPECT_EQ(PriceOf(row), cost);
    EXPECT_TRUE(row->GetWidth().IsEqual(width));
    EXPECT_EQ(row->GetMarkup(), markup) << "a typo does not clear the markup";
    EXPECT_EQ(UndoSteps(), steps) << "refused values make no undo step";
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(SheetGoodGridTest, NothingIsEditedWhileTheDatabaseMayNotBeChanged)
{
    host.editable = false;
    grid->MoveCurrentCell(Position(CSGSCGDM::UnitCostCol), 0, GridMove::CtrlClick, 0);
    // The key goes straight to the view because no editor is expected to open for it.
    QTest::keyClicks(view, QStringLiteral("9"));
    EXPECT_EQ(Editor(), nullptr);
    // The count shows that the host was asked. Without it, a key press that never arrived would
    // pass the test too.
    EXPECT_GT(host.editChecks, 0);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(SheetGoodGridTest, PinnedRowsKeepTheirSizesButNotTheirPrices)
{
    const std::shared_ptr<ISGSC> row = Row0();
    // The host's set holds plain pointers, and the local shared pointer keeps the row alive while
    // it is listed.
    host.pinnedRows.insert(row.get());
    EXPECT_TRUE(manager->HasRowColour(row));
    EXPECT_FALSE(manager->CanEditCell(CSGSCGDM::WidthCol, 0));
    EXPECT_TRUE(Asked(L"used by a pinned layout diagram"));
    // Pinning blocks the columns that give the size, while the price of the same row stays open to
    // edits.
    EXPECT_TRUE(manager->CanEditCell(CSGSCGDM::UnitCostCol, 0));

    grid->ClearRowSelection();
    grid->SelectWholeRow(0);
    const size_t rows = sheet->GetStockRows().size();
    manager->DeleteSelectedRows();
    EXPECT_EQ(sheet->GetStockRows().size(), rows) << "a pinned row is not deleted";

    // The row is still in the pinned set, so the changed answers below come from the lock alone.
    host.locked = true;
    EXPECT_FALSE(manager->HasRowColour(row)) << "a locked project protects nothing";
    EXPECT_TRUE(manager->CanEditCell(CSGSCGDM::WidthCol, 0));
}

TEST_F(SheetGoodGridTest, ARefusedDeleteKeepsTheTypedChangesOfTheRow)
{
    const std::shared_ptr<ISGSC> row = Row0();
    host.pinnedRows.insert(row.get());
    Type(CSGSCGDM::UnitCostCol, 0, QStringLiteral("77"));
    grid->ClearRowSelection();
    grid->SelectWholeRow(0);
    // The typed 77 is still pending at this point. The refused delete must leave it pending, so
    // that leaving the row can store it.
    manager->DeleteSelectedRows();
    LeaveRow(1);
    EXPECT_NEAR(PriceOf(row).GetAmount(), 77.0, 1e-9);
}

TEST_F(SheetGoodGridTest, DeletedRowsComeBackAtTheEndOnUndo)
{
    // Two rows are needed to tell the places apart: with a single row, the front and the end of
    // the list would be the same.
    ASSERT_GE(sheet->GetStockRows().size(), 2u);
    const auto first = manager->GetRow(0);
    grid->ClearRowSelection();
    grid->SelectWholeRow(0);
    const size_t rows = sheet->GetStockRows().size();
    manager->DeleteSelectedRows();
    EXPECT_EQ(sheet->GetStockRows().size(), rows - 1);
    GetCmdHistory().Undo();
    ASSERT_EQ(sheet->GetStockRows().size(), rows);
    // The row left from index 0 and returns as the last one. It is the same object, not a copy.
    EXPECT_EQ(sheet->GetStockRows().back(), first);
}

TEST_F(SheetGoodGridTest, ANewRowTakesTheTermsAndTrimsOfTheRowAbove)
{
    const long count = manager->GetRowCount();
    const auto above = manager->GetRow(count - 1);
    // Tax and trim are set on the row directly and not through a command, so the one Undo at the
    // end takes back the added row alone.
    above->SetTaxable2(true);
    TrimmedSize size = above->GetTrimmedSize();
    size.SetTrimA(CDimension::FromInches(0.5));
    above->SetTrimmedSize(size);

    // The new row goes in at index count, just past the last row, so the row above it is count -
    // 1.
    manager->AddNewRow(count);
    ASSERT_EQ(manager->GetRowCount(), count + 1);
    const auto added = sheet->GetStockRows().back();
    EXPECT_TRUE(added->IsTaxable2());
    EXPECT_TRUE(added->GetTrimmedSize().GetTrimA().IsEqual(CDimension::FromInches(0.5)));
    GetCmdHistory().Undo();
    EXPECT_EQ(manager->GetRowCount(), count);
}

TEST_F(SheetGoodGridTest, CopiedRowsPasteBackWithTheirNotesAsOneCommand)
{
    const auto row = Row0();
    // The note is part of what is copied, although the grid has no visible column for it.
    row->SetSpecialNotes(L"Keep dry");
    grid->ClearRowSelection();
    grid->SelectWholeRow(0);
    ASSERT_TRUE(manager->CopyRows(false));
    const size_t rows = sheet->GetStockRows().size();
    const size_t steps = UndoSteps();
    ASSERT_TRUE(manager->PasteRows(sheet));
    ASSERT_EQ(sheet->GetStockRows().size(), rows + 1);
    const auto pasted = sheet->GetStockRows().back();
    EXPECT_NE(pasted, row);
    EXPECT_EQ(pasted->GetSpecialNotes(), CString(L"Keep dry"));
    EXPECT_TRUE(pasted->GetWidth().IsEqual(row->GetWidth()));
    // However many parts a paste has, it adds one step, and one Undo removes the row again.
    EXPECT_EQ(UndoSteps(), steps + 1);
    GetCmdHistory().Undo();
    EXPECT_EQ(sheet->GetStockRows().size(), rows);
}

TEST_F(SheetGoodGridTest, APasteWithoutRowsOfThisGridRecordsNothing)
{
    {
        // The block ends the clipboard object before PasteRows reads the clipboard.
        CClipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        clipboard.SetText(L"no rows here");
        clipboard.Close();
    }
    const size_t steps = UndoSteps();
    EXPECT_FALSE(manager->PasteRows(sheet));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(SheetGoodGridTest, TheNotesColumnIsNeverShownButRowsWithNotesCarryAMark)
{
    // A negative position means that the column is not among those shown.
    EXPECT_LT(Position(CSGSCGDM::NotesCol), 0);
    EXPECT_TRUE(manager->GetColumn(CSGSCGDM::NotesCol)->IsAlwaysHidden());
    EXPECT_FALSE(manager->GetColumn(CSGSCGDM::NotesCol)->IsListedInColumnMenu());
    // 77 is a number picked for this test: the cell type must come back as the one set by the
    // option.
    manager->SetOption(GridNotify::NoteType, 77, 0);
    Row0()->SetSpecialNotes(L"Grain runs long");
    CUGCell cell;
    // The mark is drawn in the thickness column. Its label carries the text of the note, which the
    // user could not see otherwise.
    manager->GetColumn(CSGSCGDM::ActThickCol)->FillCell(Row0(), &cell);
    EXPECT_EQ(cell.GetCellType(), 77);
    EXPECT_EQ(CString(cell.GetLabelText()), CString(L"Grain runs long"));
}
