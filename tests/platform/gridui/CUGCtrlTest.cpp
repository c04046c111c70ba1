/*
 * Tests the grid control as a view over a data source: what it shows, how edits reach the source,
 * how sorting and columns behave, and how an open editor gets through refusals and repaints.
 * TestSource keeps its contents in vectors and records the control's calls, TestGrid records the
 * control's hooks, and the fixture joins them around a shown table view. An edit runs from
 * StartEdit through the source's OnEditStart to an editor widget, then through OnEditFinish to
 * SetCell unless cancelled or refused. Tests steer the source by its public fields and compare its
 * vectors afterwards.
 */
#include "platform/grid/ui/CUGCtrl.h"
#include "platform/grid/CUGMem.h"
#include "platform/ui/CGdiObject.h"

#include "tests/common/UiTestEnvironment.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace
{

constexpr int kCols = 3;
constexpr long kRows = 5;
constexpr COLORREF kPromptColor = 0xC80000;
constexpr int kFontHeight = 20;

// Rows made on request: "r<row>c<col>", column 1 a check box checked on even rows, the last row in
// the new-row prompt colour.
class TestSource : public CUGDataSource
{
public:
    long GetNumRows() override { return kRows; }
    int GetNumCols() override { return kCols; }
    int GetCell(int col, long row, CUGCell* cell) override
    {
        ++asked;
        if (row < 0)
        {
            cell->SetText((headingPrefix + std::to_wstring(col)).c_str());
            // The source, not the grid, decides which heading carries the arrow; with sortedCol at
            // -1 no heading does.
            if (col == sortedCol)
            {
                cell->SetCellType(sortArrowType);
                cell->SetCellTypeEx(UGCT_ARROWUP);
            }
            return UG_SUCCESS;
        }
        // This source has no row headings and says so, leaving the cell as it came.
        if (col < 0)
            return UG_NA;
        if (col == 1)
        {
            cell->SetCellType(UGCT_CHECKBOX);
            cell->SetCellTypeEx(UGCT_CHECKBOXNOLABEL);
            // A check state travels as the number 1.0 or 0.0, and SetCell reads it back with
            // IsChecked.
            cell->SetNumber(checks[static_cast<size_t>(row)] ? 1.0 : 0.0);
            return UG_SUCCESS;
        }
        if (col == 2)
        {
            cell->SetCellType(UGCT_DROPLIST);
            // The label text holds the choices, one to a line, and the text holds the one chosen
            // now.
            cell->SetLabelText(choiceLines.c_str());
            cell->SetText(choices[static_cast<size_t>(row)].c_str());
            return UG_SUCCESS;
        }
        cell->SetText(texts[static_cast<size_t>(row)].c_str());
        if (row == kRows - 1)
            cell->SetTextColor(kPromptColor);
        if (row == readOnlyRow)
            cell->SetReadOnly(TRUE);
        if (row == 0 && firstRowFont >= 0)
            cell->SetFont(firstRowFont);
        return UG_SUCCESS;
    }
    int SetCell(int col, long row, CUGCell* cell) override
    {
        ++updates;
        // A refusal leaves the vectors untouched, so the grid has to go back to showing the old
        // value.
        if (refuseUpdates)
            return UG_NA;
        if (col == 0)
            texts[static_cast<size_t>(row)] = cell->GetText().str();
        else if (col == 1)
            checks[static_cast<size_t>(row)] = cell->IsChecked();
        else
            choices[static_cast<size_t>(row)] = cell->GetText().str();
        return UG_SUCCESS;
    }
    // Records the request and leaves the rows where they are, so tests can see which source
    // columns and flags arrive.
    int SortBy(int* cols, int num, int flags) override
    {
        sortCols.assign(cols, cols + num);
        sortFlags = flags;
        return UG_SUCCESS;
    }
    BOOL OnEditStart(int col, long row, CWnd** /*edit*/) override
    {
        // Recorded before the answer, so refused starts are in the list too.
        editStarts.emplace_back(col, row);
        return refuseEditStart ? FALSE : TRUE;
    }
    // Called at the end of an edit, cancelled ones included. The offered text is recorded first
    // and then decides the answer: "ask" opens a question and refuses, "bad" refuses at once, and
    // other texts are accepted. A cancelled "ask" skips the question, so Escape can close an
    // editor that still holds that text.
    int OnEditFinish(int /*col*/, long /*row*/, CWnd* /*edit*/, LPCTSTR string, BOOL cancelFlag) override
    {
        finished.emplace_back(string);
        lastCancelled = cancelFlag != FALSE;
        if (CString(string) == CString(L"ask") && !cancelFlag)
        {
            // A refusal that asks first, as a pinned part's does: a modal question takes the
            // focus from the editor while it is open.
            QDialog question;
            question.show();
            question.activateWindow();
            question.setFocus();
            // Queued before exec blocks, this fires inside the dialog's own event loop and closes
            // it. Without it the test would wait for a user.
            QTimer::singleShot(0, &question, &QDialog::reject);
            question.exec();
            return FALSE;
        }
        // Runs before the answer is given, so the rows change while the control is still in the
        // middle of ending the editor.
        if (resetRows)
            resetRows(); // a row made or taken away while the text is offered
        return CString(string) == CString(L"bad") ? FALSE : TRUE;
    }

    std::vector<std::wstring> texts{L"r0c0", L"r1c0", L"r2c0", L"r3c0", L"r4c0"};
    std::vector<bool> checks{true, false, true, false, true};
    std::vector<std::wstring> choices{L"Oak", L"Oak", L"Pine", L"Oak", L"Maple"};
    // Here and for the font below, -1 means that no cell is affected until a test sets a value.
    long readOnlyRow = -1;
    int firstRowFont = -1;
    int asked = 0;
    int updates = 0;
    bool refuseUpdates = false;
    bool refuseEditStart = false;
    std::vector<int> sortCols;
    int sortFlags = 0;
    int sortedCol = -1;
    int sortArrowType = -1;
    std::vector<std::pair<int, long>> editStarts;
    std::vector<std::wstring> finished;
    bool lastCancelled = false;
    std::function<void()> resetRows;
    std::wstring choiceLines = L"Oak\nPine\nMaple\n";
    std::wstring headingPrefix = L"Head";
};

// A grid as the program derives them: sorts on a heading click and counts its hooks.
class TestGrid : public CUGCtrl
{
public:
    void OnSetup() override { ++setups; }
    void OnTH_LClicked(int col, long /*row*/, int updn, RECT* /*rect*/, POINT* /*point*/,
                       BOOL /*processed*/) override
    {
        // Sorts on the release alone; the hook hears the press too, and a click would otherwise
        // sort twice.
        if (!updn)
            SortBy(col, UG_SORT_ASCENDING);
    }
    void OnRowChange(long /*oldRow*/, long newRow) override { rowChanges.push_back(newRow); }
    BOOL OnCanColSwap(int /*fromCol*/, int /*toCol*/) override { return allowSwap ? TRUE : FALSE; }
    void OnColSwapped(int fromCol, int toCol) override { swapped = {fromCol, toCol}; }
    int OnCellTypeNotify(long /*ID*/, int /*col*/, long /*row*/, long msg, long /*param*/) override
    {
        if (msg == UGCT_DROPLISTSTART)
            ++dropListOpens;
        return TRUE;
    }

    int setups = 0;
    std::vector<long> rowChanges;
    bool allowSwap = true;
    std::pair<int, int> swapped{-1, -1};
    int dropListOpens = 0;
};

class CUGCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, kGridId));
        // The source hands this id out in its headings, so it is set before the source is
        // attached.
        source.sortArrowType = grid.AddCellType(&sortArrow);
        grid.SetDefDataSource(grid.AddDataSource(&source));
        grid.SetNumberCols(kCols);
        grid.SetNumberRows(kRows);
        View()->show();
        DeliverPostedMessages();
    }

    QTableView* View() { return qobject_cast<QTableView*>(pkui::GetWidget(&grid)); }
    QAbstractItemModel* Model() { return View()->model(); }
    QVariant Data(int col, int row, int role) { return Model()->data(Model()->index(row, col), role); }
    QPoint CellCentre(int col, int row) { return View()->visualRect(Model()->index(row, col)).center(); }
    // The open editor (a closed one may wait on the viewport for its deletion).
    QLineEdit* LineEditor() { return qobject_cast<QLineEdit*>(View()->indexWidget(View()->currentIndex())); }

    static constexpr UINT kGridId = 100;
    // The source and the arrow type stand before the grid so that they are destroyed after it,
    // since the grid holds pointers to them.
    TestSource source;
    CUGSortArrowType sortArrow;
    TestGrid grid;
};

} // namespace

TEST_F(CUGCtrlTest, ShowsTheSourcesTextsColoursAndChecksWithoutCopyingRows)
{
    // Creating the grid runs the setup hook, and showing the view does not run it again.
    EXPECT_EQ(grid.setups, 1);
    EXPECT_EQ(Data(0, 2, Qt::DisplayRole).toString(), QStringLiteral("r2c0"));
    EXPECT_EQ(Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Head1"));
    // A COLORREF keeps blue in its high byte, so 0xC80000 is red 0, green 0 and blue 0xC8.
    EXPECT_EQ(Data(0, 4, Qt::ForegroundRole).value<QBrush>().color(), QColor(0x00, 0x00, 0xC8));
    EXPECT_EQ(Data(1, 0, Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Data(1, 1, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(Data(1, 0, Qt::DisplayRole).isValid()); // a check box without label

    // A change in the source shows on the next paint: the grid keeps no copy.
    source.texts[2] = L"changed";
    grid.RedrawRow(2);
    EXPECT_EQ(Data(0, 2, Qt::DisplayRole).toString(), QStringLiteral("changed"));
    // QuickGetText reads through to the source as well, so it agrees with the model.
    EXPECT_EQ(grid.QuickGetText(0, 2), CString(L"changed"));
}

TEST_F(CUGCtrlTest, ACellShowsTheFontItNamesItalicOrNot)
{
    const int plain = grid.AddFont(L"Verdana", kFontHeight, FW_BOLD);
    const int italic = grid.AddFont(L"Verdana", kFontHeight, FW_NORMAL, TRUE);
    // The two fonts share name and height, and the differing style must still give each an index
    // of its own.
    EXPECT_NE(plain, italic);
    for (const auto& [index, slanted, weight] :
         {std::tuple{plain, false, QFont::Bold}, std::tuple{italic, true, QFont::Normal}})
    {
        source.firstRowFont = index;
        grid.RedrawAll();
        const QFont font = Data(0, 0, Qt::FontRole).value<QFont>();
        EXPECT_EQ(font.italic(), slanted) << index;
        EXPECT_EQ(font.weight(), weight) << index;
        // The height given to AddFont comes out as the pixel size, 20 in both cases.
        EXPECT_EQ(font.pixelSize(), kFontHeight) << index;
        EXPECT_EQ(font.family(), QStringLiteral("Verdana")) << index;
        EXPECT_FALSE(Data(0, 1, Qt::FontRole).isValid()) << "other cells keep the grid's font";
    }
}

TEST_F(CUGCtrlTest, BestFitMeasuresACellInTheFontItNames)
{
    // The first fit gives the width in the grid's own font, as the baseline for the larger one.
    grid.BestFit(0, 0, kRows, 0);
    const int plain = grid.GetColWidth(0);
    // Three times the usual height is 60 pixels. Row 0 alone names this font, so the column grows
    // just if that cell is measured in its own font.
    source.firstRowFont = grid.AddFont(L"Verdana", 3 * kFontHeight, FW_NORMAL);
    grid.BestFit(0, 0, kRows, 0);
    const QFont big = Data(0, 0, Qt::FontRole).value<QFont>();
    EXPECT_GT(grid.GetColWidth(0), plain);
    EXPECT_GE(grid.GetColWidth(0), QFontMetrics(big).horizontalAdvance(QStringLiteral("r0c0")));
}

TEST_F(CUGCtrlTest, DefaultsLieUnderTheSourcesAnswer)
{
    // Each layer sets something the others leave unset: the grid default the background, the
    // column default the alignment, the source the text. Cell (0, 0) must show the three together.
    CUGCell gridDefault;
    gridDefault.SetBackColor(RGB(1, 2, 3));
    grid.SetGridDefault(&gridDefault);
    CUGCell colDefault;
    colDefault.SetAlignment(UG_ALIGNRIGHT | UG_ALIGNVCENTER);
    grid.SetColDefault(0, &colDefault);
    grid.RedrawAll();
    EXPECT_EQ(Data(0, 0, Qt::BackgroundRole).value<QBrush>().color(), QColor(1, 2, 3));
    EXPECT_EQ(Data(0, 0, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(Data(0, 0, Qt::DisplayRole).toString(), QStringLiteral("r0c0"));
}

TEST_F(CUGCtrlTest, ClickOnACheckBoxUpdatesItThroughTheSource)
{
    // Row 1 starts unchecked, so one click turns it on without opening an editor first.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    EXPECT_TRUE(source.checks[1]);
    EXPECT_EQ(Data(1, 1, Qt::CheckStateRole).toInt(), Qt::Checked);

    source.refuseUpdates = true;
    // This click would turn the box off again, but the source now refuses the update.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    EXPECT_TRUE(source.checks[1]); // refused: the cell shows what the source holds
    EXPECT_EQ(Data(1, 1, Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(CUGCtrlTest, EditFinishGoesThroughTheSourceAndARefusalKeepsTheEditorOpen)
{
    // With 0 as the key the editor opens on the cell's own text; a character given there would
    // replace it.
    ASSERT_EQ(grid.StartEdit(0, 3, 0), UG_SUCCESS);
    ASSERT_EQ(source.editStarts.size(), 1u);
    QLineEdit* editor = LineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("r3c0"));

    editor->setText(QStringLiteral("bad"));
    // The source refuses "bad", so the editor stays open and the same pointer can be used for the
    // next try.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(source.texts[3], L"r3c0");

    editor->setText(QStringLiteral("Shelf"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(source.texts[3], L"Shelf");
    EXPECT_EQ(Data(0, 3, Qt::DisplayRole).toString(), QStringLiteral("Shelf"));
    EXPECT_EQ(source.finished.back(), L"Shelf");
}

// A refusal whose question takes the focus asks once, and the editor it leaves stays safe to
// type into or to close.
TEST_F(CUGCtrlTest, ARefusalThatAsksAQuestionAsksOnceAndLeavesTheGridWhole)
{
    ASSERT_EQ(grid.StartEdit(0, 3, 0), UG_SUCCESS);
    // A guarded pointer, because the question may cost the editor its focus and thereby its life.
    QPointer<QLineEdit> editor = LineEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("ask"));
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPostedMessages();
    // The focus leaves the editor while the question is open. If that loss also ended the edit,
    // the text would be offered a second time and the count would be 2.
    EXPECT_EQ(std::count(source.finished.begin(), source.finished.end(), std::wstring(L"ask")), 1);
    EXPECT_EQ(source.texts[3], L"r3c0");
    // Either outcome is accepted here, an editor still open or one already gone; what counts is
    // that no edit is left and the text is unchanged.
    if (editor)
        QTest::keyClick(editor, Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(source.texts[3], L"r3c0");
    // The grid edits on as before.
    ASSERT_EQ(grid.StartEdit(0, 3, 0), UG_SUCCESS);
    ASSERT_NE(LineEditor(), nullptr);
    LineEditor()->setText(QStringLiteral("Shelf"));
    QTest::keyClick(LineEditor(), Qt::Key_Return);
    EXPECT_EQ(source.texts[3], L"Shelf");
}

TEST_F(CUGCtrlTest, EscapeCancelsAndRefusedOrReadOnlyCellsDoNotEdit)
{
    ASSERT_EQ(grid.StartEdit(0, 0, 'X'), UG_SUCCESS);
    QLineEdit* editor = LineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("X")); // the typed character starts the text
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_TRUE(source.lastCancelled);
    EXPECT_EQ(source.texts[0], L"r0c0");

    source.refuseEditStart = true;
    // A refusal by OnEditStart comes back as UG_ERROR, and no editor is made.
    EXPECT_EQ(grid.StartEdit(0, 1, 0), UG_ERROR);
    EXPECT_FALSE(grid.IsEditing());
    // Read-only is a property of the cell, separate from OnEditStart, so the source's refusal is
    // lifted first to see the cell's own take effect.
    source.refuseEditStart = false;
    source.readOnlyRow = 2;
    grid.RedrawAll();
    EXPECT_EQ(grid.StartEdit(0, 2, 0), UG_ERROR);
}

TEST_F(CUGCtrlTest, DropListOffersTheLabelLinesAndStoresTheChoice)
{
    ASSERT_EQ(grid.StartEdit(2, 1, 0), UG_SUCCESS);
    // Opening the list is announced once through the cell type hook.
    EXPECT_EQ(grid.dropListOpens, 1);
    auto* combo = View()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // The label text ends with a line break, and that last break must not add an empty fourth
    // entry.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Maple"));
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(source.choices[1], L"Pine");
}

TEST_F(CUGCtrlTest, HeadingClickSortsThroughTheSource)
{
    QHeaderView* header = View()->horizontalHeader();
    // The middle of column 2's heading, clear of the borders where a press would resize a column.
    const QPoint at(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(source.sortCols, std::vector<int>{2});
    EXPECT_EQ(source.sortFlags, UG_SORT_ASCENDING);

    // The source above just records the sort, so the test names the sorted column itself and
    // redraws to have the headings asked for again.
    source.sortedCol = 2;
    grid.RedrawAll();
    EXPECT_FALSE(Model()->headerData(2, Qt::Horizontal, Qt::DecorationRole).isNull()); // the sort arrow
    EXPECT_TRUE(Model()->headerData(0, Qt::Horizontal, Qt::DecorationRole).isNull());
}

TEST_F(CUGCtrlTest, ColumnSwapMovesTranslationAndWidth)
{
    grid.EnableColSwapping(TRUE);
    grid.SetColWidth(0, 50);
    grid.SetColWidth(2, 120);
    // Dragging the first column to the end makes the screen show source columns 1, 2 and 0. So
    // screen column 0 translates to 1 and screen column 2 to 0, while the width 50 travels to
    // place 2 and the width 120 slides from place 2 to place 1.
    View()->horizontalHeader()->moveSection(0, 2);
    EXPECT_EQ(grid.swapped, std::make_pair(0, 2));
    EXPECT_EQ(grid.GetColTranslation(0), 1);
    EXPECT_EQ(grid.GetColTranslation(2), 0);
    EXPECT_EQ(grid.GetColWidth(2), 50);
    EXPECT_EQ(grid.GetColWidth(1), 120);
    EXPECT_EQ(Data(2, 3, Qt::DisplayRole).toString(), QStringLiteral("r3c0"));

    // A sort names the data source's column, not the screen's.
    grid.SortBy(2);
    // Screen column 2 now shows source column 0, so 0 is what the source must be given.
    EXPECT_EQ(source.sortCols, std::vector<int>{0});

    grid.allowSwap = false;
    // The hook says no, so the view's move has to be undone and the translation stays as the first
    // swap left it.
    View()->horizontalHeader()->moveSection(0, 1);
    EXPECT_EQ(grid.GetColTranslation(0), 1);
}

TEST_F(CUGCtrlTest, FitToWindowFillsTheWidthAndBestFitWidensToTheText)
{
    ASSERT_EQ(grid.FitToWindow(0, kCols - 1), UG_SUCCESS);
    int total = 0;
    for (int col = 0; col < kCols; ++col)
        total += grid.GetColWidth(col);
    // The sum has to match to the pixel, so whatever is left over from sharing the width among
    // three columns must not be lost.
    EXPECT_EQ(total, View()->viewport()->width());

    source.texts[0] = L"a much longer text than the column holds";
    // Starting far too narrow makes sure that the width checked below comes from BestFit.
    grid.SetColWidth(0, 10);
    grid.RedrawAll();
    ASSERT_EQ(grid.BestFit(0, 0, kRows, UG_BESTFIT_TOPHEADINGS), UG_SUCCESS);
    EXPECT_GE(grid.GetColWidth(0),
              QFontMetrics(View()->font())
                  .horizontalAdvance(QStringLiteral("a much longer text than the column holds")));
    // The columns run from 0 to 2, so an end column of 3 is one too far.
    EXPECT_EQ(grid.BestFit(0, kCols, kRows, 0), UG_ERROR);
}

TEST_F(CUGCtrlTest, CurrentCellMovesReachTheHooksAndSourceNotificationsApply)
{
    ASSERT_EQ(grid.GotoCell(0, 3), UG_SUCCESS);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_EQ(grid.GetCurrentCol(), 0);
    ASSERT_FALSE(grid.rowChanges.empty());
    EXPECT_EQ(grid.rowChanges.back(), 3);
    // The last row is 4; asking for row 5 is refused.
    EXPECT_EQ(grid.GotoCell(0, kRows), UG_ERROR);

    // The count comes from the notification: the source's GetNumRows still answers 5, yet the grid
    // and its model go to 2.
    source.NotifyControl(UG_DSNOTIFY_ROWCOUNT, 2);
    EXPECT_EQ(grid.GetNumberRows(), 2);
    EXPECT_EQ(Model()->rowCount(), 2);
    // The row heading notice brings the side heading to its standard width, though its parameter
    // is 0.
    source.NotifyControl(UG_DSNOTIFY_ROWHEADING, 0);
    EXPECT_EQ(grid.GetSH_Width(), UG_ROWHEADING_WIDTH);
}

TEST_F(CUGCtrlTest, RowSelectionModeSelectsWholeRows)
{
    grid.SetMultiSelectMode(UG_MULTISELECT_ROW);
    // One cell is named, and the row mode spreads the selection over that row's other columns and
    // no further.
    grid.Select(0, 2);
    EXPECT_TRUE(grid.IsSelected(0, 2));
    EXPECT_TRUE(grid.IsSelected(2, 2));
    EXPECT_FALSE(grid.IsSelected(0, 1));
    grid.ClearSelections();
    EXPECT_FALSE(grid.IsSelected(0, 2));
}

TEST(CUGCtrlMemTest, MemorySourceSortsThroughTheControlsEvaluation)
{
    // Declared before the grid, so that the source is still there when the grid is destroyed.
    CUGMem mem;
    mem.SetNumCols(1);
    mem.SetNumRows(3);
    const wchar_t* texts[] = {L"b", L"c", L"a"};
    for (long row = 0; row < 3; ++row)
    {
        CUGCell cell;
        cell.SetText(texts[row]);
        mem.SetCell(0, row, &cell);
    }
    CUGCtrl grid;
    ASSERT_TRUE(grid.CreateGrid(WS_CHILD, CRect(0, 0, 200, 100), nullptr, 1));
    grid.SetDefDataSource(grid.AddDataSource(&mem));
    grid.SetNumberCols(1);
    grid.SetNumberRows(mem.GetNumRows());
    // Descending order turns b, c, a into c, b, a, and the grid reads the moved rows straight from
    // the source.
    grid.SortBy(0, UG_SORT_DESCENDING);
    EXPECT_EQ(grid.QuickGetText(0, 0), CString(L"c"));
    EXPECT_EQ(grid.QuickGetText(0, 2), CString(L"a"));
}

TEST_F(CUGCtrlTest, PaintsTheCellsBackgroundAsTheSourceGivesIt)
{
    CUGCell gridDefault;
    gridDefault.SetBackColor(RGB(0xEE, 0xEE, 0x80));
    grid.SetGridDefault(&gridDefault);
    grid.SetSH_Width(UG_ROWHEADING_WIDTH);
    grid.RedrawAll();
    const QImage image = View()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    image.save(QStringLiteral(PK_TEST_BINARY_DIR "/grid.png"));
    const QRect cell = View()->visualRect(Model()->index(2, 0));
    // A point 3 pixels in from the right edge and 2 below the top, where the short text does not
    // reach. It is mapped to the whole view because the image includes the headings.
    const QPoint inCell = View()->viewport()->mapTo(View(), cell.topLeft() + QPoint(cell.width() - 3, 2));
    EXPECT_EQ(image.pixelColor(inCell), QColor(0xEE, 0xEE, 0x80));
}

namespace
{
// The warnings Qt writes while it lives.
class WarningCatcher
{
public:
    // Qt hands back the handler it replaces, and the destructor puts that one in place again, so
    // the catching ends with the scope even when an ASSERT leaves the test early.
    WarningCatcher() { previous = qInstallMessageHandler(&WarningCatcher::Catch); }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    static std::vector<QString>& Caught()
    {
        // A Qt message handler is a plain function without an object, so the list is static. It
        // outlives the catcher, and a test has to clear it before use.
        static std::vector<QString> caught;
        return caught;
    }

private:
    static void Catch(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
    {
        // Other kinds of message are dropped while the catcher lives, as nothing is passed on to
        // the previous handler.
        if (type == QtWarningMsg)
            Caught().push_back(message);
    }
    QtMessageHandler previous = nullptr;
};
} // namespace

// The text a refusal's question leaves stays in its editor, and a list pick whose end resets the
// rows closes its editor once, the view not told of an editor it no longer has.
TEST_F(CUGCtrlTest, AnEditorEndsOnceWhateverTheEndDoesToTheRowsOrTheFocus)
{
    WarningCatcher warnings;
    WarningCatcher::Caught().clear();
    ASSERT_EQ(grid.StartEdit(0, 3, 0), UG_SUCCESS);
    LineEditor()->setText(QStringLiteral("ask"));
    // Tab offers the text just as Return does, and the source answers with its question.
    QTest::keyClick(LineEditor(), Qt::Key_Tab);
    DeliverPostedMessages();
    ASSERT_NE(LineEditor(), nullptr) << "the question's focus did not close the editor";
    EXPECT_EQ(LineEditor()->text(), QStringLiteral("ask"));
    QTest::keyClick(LineEditor(), Qt::Key_Escape);

    // Setting the same row count looks harmless, but it makes the grid rebuild its rows while an
    // edit is still ending.
    source.resetRows = [this] { grid.SetNumberRows(kRows); };
    ASSERT_EQ(grid.StartEdit(2, 1, 0), UG_SUCCESS);
    auto* combo = qobject_cast<QComboBox*>(View()->indexWidget(View()->currentIndex()));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Return);
    DeliverPostedMessages();
    // The pick must reach the source although the rows were reset between the offer and the store.
    EXPECT_EQ(source.choices[1], L"Maple");
    EXPECT_FALSE(grid.IsEditing());

    // The reset is still in place here, now joined by a refusal. The editor is looked up afresh
    // after each step, because the one typed into may have been replaced.
    ASSERT_EQ(grid.StartEdit(0, 2, 0), UG_SUCCESS);
    LineEditor()->setText(QStringLiteral("bad"));
    QTest::keyClick(LineEditor(), Qt::Key_Return);
    DeliverPostedMessages();
    ASSERT_NE(LineEditor(), nullptr) << "a refused text's editor is opened again after the reset";
    EXPECT_EQ(LineEditor()->text(), QStringLiteral("bad"));
    QTest::keyClick(LineEditor(), Qt::Key_Escape);
    DeliverPostedMessages();
    // Qt writes a warning with this name in it when a view is told to close an editor that is not
    // its own, the sign of an edit ended twice.
    for (const QString& warning : WarningCatcher::Caught())
        EXPECT_FALSE(warning.contains(QStringLiteral("closeEditor"))) << warning.toStdString();
}

// A line of dashes parts a drop list and is no choice: the keys pass over it and a click on it
// takes nothing. Alt+Down and F4 unfold the current cell's list.
TEST_F(CUGCtrlTest, ASeparatorLineIsNoChoiceAndAltDownUnfoldsTheList)
{
    // The dashes become entry 1, between "Oak" at 0 and "Pine" at 2.
    source.choiceLines = L"Oak\n-------------------\nPine\n";
    grid.RedrawAll();
    ASSERT_EQ(grid.GotoCell(2, 1), UG_SUCCESS);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Down, Qt::AltModifier);
    auto* combo = qobject_cast<QComboBox*>(View()->indexWidget(View()->currentIndex()));
    ASSERT_NE(combo, nullptr) << "Alt+Down opens the cell's list";
    EXPECT_TRUE(combo->view()->isVisible()) << "unfolded";
    // The list is folded first, so the keys below act on the closed combo box.
    combo->hidePopup();
    // The separator keeps its place in the list, disabled and not selectable, so the entries after
    // it keep their line numbers.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->model()->flags(combo->model()->index(1, 0)) & Qt::ItemIsEnabled);
    EXPECT_FALSE(combo->model()->flags(combo->model()->index(1, 0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(combo->model()->flags(combo->model()->index(2, 0)) & Qt::ItemIsEnabled);
    ASSERT_EQ(combo->currentText(), QStringLiteral("Oak"));
    // One press goes from entry 0 to entry 2; stopping at 1 would make the dashes the cell's
    // value.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Pine")) << "Down passes over the separator";
    QTest::keyClick(combo, Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(source.choices[1], L"Pine");

    ASSERT_EQ(grid.GotoCell(2, 3), UG_SUCCESS);
    QTest::keyClick(View(), Qt::Key_F4);
    EXPECT_TRUE(grid.IsEditing()) << "F4 opens it too";
    // The key goes to whatever widget holds the focus, which is the list F4 just opened or the box
    // it belongs to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    DeliverPostedMessages();
    // A cell that is no drop list opens nothing on Alt+Down.
    ASSERT_EQ(grid.GotoCell(0, 2), UG_SUCCESS);
    QTest::keyClick(View(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(grid.IsEditing());
}

// A window too narrow for its columns cuts no heading: each column keeps its heading's width and
// the grid scrolls sideways.
TEST_F(CUGCtrlTest, FitToANarrowWindowKeepsEveryHeadingWhole)
{
    source.headingPrefix = L"Final Cut Width of the part ";
    grid.RedrawAll();
    // The headings are far longer than the cell texts such as "r0c0", so these widths are the
    // headings' own and become the floor for the narrow fit.
    ASSERT_EQ(grid.BestFit(0, kCols - 1, kRows, UG_BESTFIT_TOPHEADINGS), UG_SUCCESS);
    std::vector<int> fitted;
    for (int col = 0; col < kCols; ++col)
        fitted.push_back(grid.GetColWidth(col));
    // At 120 pixels not even one of these headings fits, and sharing the width out would give each
    // column less than 40.
    View()->resize(120, 300);
    DeliverPostedMessages();
    ASSERT_EQ(grid.FitToWindow(0, kCols - 1), UG_SUCCESS);
    for (int col = 0; col < kCols; ++col)
        EXPECT_EQ(grid.GetColWidth(col), fitted[static_cast<size_t>(col)]) << "column " << col;
    // A wide window still shares its width out.
    View()->resize(2000, 300);
    DeliverPostedMessages();
    ASSERT_EQ(grid.FitToWindow(0, kCols - 1), UG_SUCCESS);
    int total = 0;
    for (int col = 0; col < kCols; ++col)
        total += grid.GetColWidth(col);
    EXPECT_EQ(total, View()->viewport()->width());
}

// What is typed into an open editor stays there whatever repaints the grid meanwhile (a redraw of
// the grid or of the row, a refit of the columns, a refresh posted to it), and is what the end
// commits; the same for a drop list's pick.
TEST_F(CUGCtrlTest, ARepaintOfTheGridLeavesTheTypedTextInTheOpenEditor)
{
    // Each way of repainting is paired with a name, which the failure messages use to tell the
    // rounds apart.
    const std::vector<std::pair<const char*, std::function<void()>>> repaints{
        {"a redraw of the grid", [this] { grid.RedrawAll(); }},
        {"a redraw of the row", [this] { grid.RedrawRow(3); }},
        {"a redraw of the cell", [this] { grid.RedrawCell(0, 3); }},
        {"a refit of the columns",
         [this] {
             grid.BestFit(0, kCols - 1, kRows, UG_BESTFIT_TOPHEADINGS);
             grid.FitToWindow(0, kCols - 1);
         }},
        {"a posted refresh",
         [this] {
             // The redraw is queued and runs when the messages are delivered, as a refresh from
             // elsewhere would while the user types.
             QTimer::singleShot(0, View(), [this] { grid.RedrawAll(); });
             DeliverPostedMessages();
         }},
    };
    for (const auto& [name, repaint] : repaints)
    {
        // The round before left "Shelf 2" here, so each round starts again from the same text.
        source.texts[3] = L"r3c0";
        ASSERT_EQ(grid.StartEdit(0, 3, 0), UG_SUCCESS) << name;
        QLineEdit* editor = LineEditor();
        ASSERT_NE(editor, nullptr) << name;
        // With the old text selected the first typed character replaces it, leaving "Shelf" and
        // not "r3c0Shelf".
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Shelf"));
        source.texts[3] = L"stored meanwhile"; // what a repaint would show
        repaint();
        // The pointer must be the same one: an editor closed and opened again with the same text
        // would fail here.
        ASSERT_EQ(LineEditor(), editor) << name << ": the editor stays open";
        EXPECT_EQ(editor->text().toStdString(), "Shelf") << name;
        // Typing goes on at the cursor, so "Shelf 2" also shows that the repaint did not move it
        // or select the text.
        QTest::keyClicks(editor, QStringLiteral(" 2"));
        QTest::keyClick(editor, Qt::Key_Return);
        DeliverPostedMessages();
        EXPECT_FALSE(grid.IsEditing()) << name;
        EXPECT_EQ(source.texts[3], L"Shelf 2") << name << ": the typed text is committed";
    }

    ASSERT_EQ(grid.StartEdit(2, 1, 0), UG_SUCCESS);
    auto* combo = qobject_cast<QComboBox*>(View()->indexWidget(View()->currentIndex()));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Maple")));
    // The source still holds "Oak" for this row, which a refilled editor would show in place of
    // the pick.
    grid.RedrawAll();
    EXPECT_EQ(combo->currentText().toStdString(), "Maple") << "the pick stays";
    QTest::keyClick(combo, Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(source.choices[1], L"Maple");
}
