/*
 * Drives the grid control through its Qt table view and checks what the user sees and what the
 * control's hooks report, from ellipsis buttons and selection to locked columns and painting
 * switched off. A source computes cells on request, a derived grid records its hook calls, and the
 * fixture joins the two and shows the view. Tests send mouse events or call the control, then read
 * the records, the view's state or the pixels of a grabbed image. The last test builds its own
 * grid, which is destroyed inside one of its own messages while its widget lives on.
 */
#include "platform/grid/ui/CUGCtrl.h"
#include "platform/grid/ui/CUGEllipsisType.h"

#include "tests/common/UiTestEnvironment.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kFilesCols = 3;
constexpr long kFilesRows = 6;
constexpr COLORREF kCellColor = 0xF0F0F0;
// The multi-select mode the grids of dialogs use: whole rows and more.
constexpr int kDialogRowMode = 10;

// Column 0 a file name with an ellipsis button (only in the current cell on odd rows), column 1
// plain text, column 2 a read-only note; row headings show the row number.
class FilesSource : public CUGDataSource
{
public:
    long GetNumRows() override { return kFilesRows; }
    int GetNumCols() override { return kFilesCols; }
    int GetCell(int col, long row, CUGCell* cell) override
    {
        // A negative row asks for a top heading and a negative column for a row heading. The row
        // is tested first, so a request with both negative is answered as a top heading.
        if (row < 0)
        {
            cell->SetText((L"Head" + std::to_wstring(col)).c_str());
            return UG_SUCCESS;
        }
        if (col < 0)
        {
            // Headings count from one: row 2 shows "3".
            cell->SetText(std::to_wstring(row + 1).c_str());
            return UG_SUCCESS;
        }
        ++asked;
        cell->SetBackColor(col == 0 ? firstColour : kCellColor);
        cell->SetText((L"file" + std::to_wstring(row) + L"-" + std::to_wstring(col) + L".pkd").c_str());
        if (col == 0)
        {
            cell->SetCellType(ellipsisType);
            // Read-only does not stop the button: the ellipsis test gets its notices from cells
            // that have this set.
            cell->SetReadOnly(TRUE);
            if (row % 2 == 1)
                cell->SetCellTypeEx(UGCT_ELLIPSISHIDEBUTTON);
        }
        return UG_SUCCESS;
    }
    // The fixture fills this with the id that AddCellType returns; the lifetime test registers no
    // type and leaves it at -1.
    int ellipsisType = -1;
    COLORREF firstColour = kCellColor;
    int asked = 0; // cells asked for, headings apart
};

struct Notice
{
    long id;
    int col;
    long row;
    long msg;
};

// Records the hooks in call order, so a test can clear a list, send one input and read what came
// of it.
class ModesGrid : public CUGCtrl
{
public:
    int OnCellTypeNotify(long ID, int col, long row, long msg, long /*param*/) override
    {
        notices.push_back({ID, col, row, msg});
        return TRUE;
    }
    void OnLClicked(int /*col*/, long /*row*/, int updn, RECT* /*rect*/, POINT* /*point*/,
                    int processed) override
    {
        // Just the press is kept, so one click leaves one entry although the hook also hears the
        // release.
        if (updn)
            pressProcessed.push_back(processed != FALSE);
    }
    void OnSelectionChanged(int startCol, long startRow, int endCol, long endRow, int /*blockNum*/) override
    {
        selections.push_back({startCol, startRow, endCol, endRow});
    }
    void OnSH_LClicked(int col, long row, int updn, RECT* /*rect*/, POINT* /*point*/,
                       BOOL /*processed*/) override
    {
        // Press and release are both kept; after a click the last entry is the release, with down
        // false.
        rowHeadingClicks.push_back({col, row, updn != FALSE});
    }
    int OnEditStart(int /*col*/, long /*row*/, CWnd** /*edit*/) override
    {
        // The answer is TRUE, so a count of zero means that no edit was asked for, not that one
        // was refused.
        ++editStarts;
        return TRUE;
    }

    std::vector<Notice> notices;
    std::vector<bool> pressProcessed;
    struct Range
    {
        int startCol;
        long startRow;
        int endCol;
        long endRow;
    };
    std::vector<Range> selections;
    int editStarts = 0;
    struct HeadingClick
    {
        int col;
        long row;
        bool down;
    };
    std::vector<HeadingClick> rowHeadingClicks;
};

class CUGCtrlModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 220), nullptr, kGridId));
        // The id has to be known before the source is attached, because GetCell hands it out with
        // the cells of column 0.
        source.ellipsisType = grid.AddCellType(&ellipsis);
        grid.SetDefDataSource(grid.AddDataSource(&source));
        grid.SetNumberCols(kFilesCols);
        grid.SetNumberRows(kFilesRows);
        for (int col = 0; col < kFilesCols; ++col)
            grid.SetColWidth(col, 120);
        View()->show();
        // Lets posted work run first, so that tests measure and grab a settled grid.
        DeliverPostedMessages();
    }

    QTableView* View() { return qobject_cast<QTableView*>(pkui::GetWidget(&grid)); }
    QAbstractItemModel* Model() { return View()->model(); }
    QRect CellRect(int col, int row) { return View()->visualRect(Model()->index(row, col)); }
    // A point in the viewport: in the button (right edge) or in the text (left part) of a cell.
    QPoint InButton(int col, int row) { return CellRect(col, row).topRight() + QPoint(-4, 4); }
    // Takes the viewport alone, so rectangles from visualRect can index the image's pixels
    // directly. A copy is saved in the test output folder under the given name, where a later grab
    // of the same name replaces it.
    QImage Grab(const char* name)
    {
        QImage image = View()->viewport()->grab().toImage();
        image.save(QStringLiteral(PK_TEST_BINARY_DIR "/") + QString::fromLatin1(name));
        return image;
    }
    // Pixels of the rectangle in the colour.
    static int Count(const QImage& image, const QRect& rect, const QColor& colour)
    {
        int count = 0;
        // QRect counts its right and bottom edges as inside, hence the inclusive loops: a 10 by 10
        // rectangle gives 100 pixels.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        return count;
    }
    // Pixels of the rectangle that differ from the plain cell colour.
    static int Marked(const QImage& image, const QRect& rect)
    {
        // This works while the cell is painted in kCellColor; a cell of another background would
        // count as marked throughout.
        return rect.width() * rect.height() - Count(image, rect, QColor(0xF0, 0xF0, 0xF0));
    }

    static constexpr UINT kGridId = 200;
    // The source and the cell type are declared before the grid, which holds pointers to both.
    // Members are destroyed in reverse order, so the grid goes first.
    FilesSource source;
    CUGEllipsisType ellipsis;
    ModesGrid grid;
};

} // namespace

TEST_F(CUGCtrlModesTest, EllipsisButtonPressNotifiesWithoutEditingAndHidesOutsideTheCurrentCell)
{
    ASSERT_EQ(source.ellipsisType, UGCT_FIRST_REGISTERED);
    // With no focus rectangle or highlight drawn, marked pixels in the button areas can come from
    // the button alone.
    grid.SetCurrentCellMode(UG_CURCELL_NONE);
    // Row 0 always shows its button, row 1 only while it is the current cell.
    const QImage image = Grab("grid_ellipsis.png");
    // InButton lies 4 pixels in from the top right corner, so this square starts 12 pixels left of
    // the cell's right edge and 2 below its top, and stays inside the button.
    const QRect button0(InButton(0, 0) - QPoint(8, 2), QSize(10, 10));
    const QRect button1(InButton(0, 1) - QPoint(8, 2), QSize(10, 10));
    EXPECT_GT(Marked(image, button0), 0);
    EXPECT_EQ(Marked(image, button1), 0);

    struct Case
    {
        int col;
        long row;
        bool inButton;
        bool notifies;
    };
    // The order matters, because the cases share one grid. The third clicks where row 1 hides its
    // button, which makes that cell current, and so the same click in the fourth case finds the
    // button shown.
    const Case cases[] = {
        {0, 0, true, true},   // a shown button
        {0, 2, false, false}, // the text beside it
        {0, 1, true, false},  // a hidden button is not there to press
        {0, 1, true, true},   // ... but it shows once the cell is current
        {1, 0, true, false},  // a plain cell has none
    };
    for (const Case& c : cases)
    {
        grid.notices.clear();
        grid.pressProcessed.clear();
        // In a column 120 wide the second point lies 30 left of the centre, about 30 from the left
        // edge and far from the button.
        const QPoint at = c.inButton ? InButton(c.col, static_cast<int>(c.row))
                                     : CellRect(c.col, static_cast<int>(c.row)).center() - QPoint(30, 0);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, at);
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        ASSERT_EQ(grid.notices.size(), c.notifies ? 1u : 0u);
        ASSERT_EQ(grid.pressProcessed.size(), 1u);
        // The processed flag tells the click hook whether the cell type took the press, so it has
        // to agree with the notice.
        EXPECT_EQ(grid.pressProcessed[0], c.notifies);
        if (c.notifies)
        {
            EXPECT_EQ(grid.notices[0].id, source.ellipsisType);
            EXPECT_EQ(grid.notices[0].col, c.col);
            EXPECT_EQ(grid.notices[0].row, c.row);
            EXPECT_EQ(grid.notices[0].msg, UGCT_ELLIPSISBUTTONCLICK);
        }
    }
    EXPECT_EQ(grid.editStarts, 0);
    EXPECT_FALSE(grid.IsEditing());
    // The last case moved the current cell to column 1. This move makes row 1's file name current
    // again without a click, and the button area that was plain at the start is now marked.
    ASSERT_EQ(grid.GotoCell(0, 1), UG_SUCCESS);
    EXPECT_GT(Marked(Grab("grid_ellipsis_current.png"), button1), 0);
}

TEST_F(CUGCtrlModesTest, CurrentCellModeDecidesTheFocusRectangleAndTheHighlight)
{
    ASSERT_EQ(grid.GotoCell(1, 2), UG_SUCCESS);
    // A selected cell could be painted in the highlight colour too, which would hide what the mode
    // itself does.
    grid.ClearSelections();
    const QRect cell = CellRect(1, 2);
    // The cell's topmost line of pixels. One black pixel in it is enough, so a dotted focus
    // rectangle counts as well.
    const QRect edge(cell.left(), cell.top(), cell.width(), 1);
    const QPoint inside = cell.center() + QPoint(cell.width() / 2 - 6, 0); // clear of the text
    const QColor highlight = View()->palette().color(QPalette::Active, QPalette::Highlight);

    struct Case
    {
        int mode;
        bool focusRect;
        bool highlighted;
    };
    const Case cases[] = {
        {UG_CURCELL_NONE, false, false},
        {UG_CURCELL_FOCUSRECT, true, false},
        {UG_CURCELL_HIGHLIGHT, false, true},
        {UG_CURCELL_FOCUSRECT | UG_CURCELL_HIGHLIGHT, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        ASSERT_EQ(grid.SetCurrentCellMode(c.mode), UG_SUCCESS);
        const QImage image = Grab("grid_current_cell.png");
        EXPECT_EQ(Count(image, edge, Qt::black) > 0, c.focusRect);
        EXPECT_EQ(image.pixelColor(inside) == highlight, c.highlighted);
        // Other cells keep the plain look.
        EXPECT_EQ(image.pixelColor(CellRect(1, 3).center() + QPoint(cell.width() / 2 - 6, 0)),
                  QColor(0xF0, 0xF0, 0xF0));
    }
    // Values outside the four combinations above are refused.
    EXPECT_EQ(grid.SetCurrentCellMode(4), UG_ERROR);
    EXPECT_EQ(grid.SetCurrentCellMode(-1), UG_ERROR);
}

TEST_F(CUGCtrlModesTest, UserSelectionIsReportedWithItsBoundsAndRowModesSelectWholeRows)
{
    struct Case
    {
        int mode;
        bool wholeRows;
    };
    const Case cases[] = {
        {UG_MULTISELECT_CELL, false},
        {UG_MULTISELECT_ROW, true},
        {kDialogRowMode, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        grid.SetMultiSelectMode(c.mode);
        grid.ClearSelections();
        // ClearSelections reports a change of its own, as the end of this test shows, so the
        // records are emptied after it and not before.
        grid.selections.clear();
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, CellRect(1, 1).center());
        // Shift extends the selection from the cell just clicked, row 1, to row 3. The growing
        // range may be reported more than once, so the last report is the one checked.
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellRect(1, 3).center());
        ASSERT_FALSE(grid.selections.empty());
        const ModesGrid::Range last = grid.selections.back();
        EXPECT_EQ(last.startRow, 1);
        EXPECT_EQ(last.endRow, 3);
        // In a row mode the bounds run over columns 0 to 2 although both clicks were in column 1;
        // in cell mode both bounds stay at 1.
        EXPECT_EQ(last.startCol, c.wholeRows ? 0 : 1);
        EXPECT_EQ(last.endCol, c.wholeRows ? kFilesCols - 1 : 1);
        EXPECT_EQ(grid.IsSelected(0, 2) != FALSE, c.wholeRows);
        EXPECT_TRUE(grid.IsSelected(1, 2));
        EXPECT_FALSE(grid.IsSelected(1, 4));
    }
    grid.selections.clear();
    grid.ClearSelections();
    // Clearing is reported once, with -1 as both rows to say that nothing is selected.
    ASSERT_EQ(grid.selections.size(), 1u);
    EXPECT_EQ(grid.selections[0].startRow, -1);
    EXPECT_EQ(grid.selections[0].endRow, -1);
}

TEST_F(CUGCtrlModesTest, LockedColumnsStayInPlaceWhenTheGridScrollsSideways)
{
    // Three columns of 300 make 900 pixels in a grid 420 wide, so there is room to scroll
    // sideways.
    constexpr int kWide = 300;
    const QColor first(0xFF, 0xE0, 0xE0);
    // Column 0 alone gets this tint, so one pixel tells whether that column is on screen at a
    // given place.
    source.firstColour = RGB(0xFF, 0xE0, 0xE0);
    grid.SetSH_Width(UG_ROWHEADING_WIDTH);
    for (int col = 0; col < kFilesCols; ++col)
        grid.SetColWidth(col, kWide);
    grid.RedrawAll();
    ASSERT_EQ(grid.LockColumns(1), UG_SUCCESS);
    QApplication::processEvents();
    // Locked columns are drawn by a second table view that is a child of the main one, so finding
    // such a child tells whether columns are locked.
    QTableView* locked = View()->findChild<QTableView*>();
    ASSERT_NE(locked, nullptr);

    // Scrolled right to the end, the left of the grid still shows column 0 beside the row headings.
    View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const QImage image = View()->grab().toImage();
    image.save(QStringLiteral(PK_TEST_BINARY_DIR "/grid_locked.png"));

    const int rowY = View()->viewport()->mapTo(View(), CellRect(1, 3).center()).y(); // no button
    // The whole view is grabbed here, headings included, so viewport points are mapped to it
    // first. This is the x where the viewport begins, right of the row headings.
    const int left = View()->viewport()->mapTo(View(), QPoint(0, 0)).x();
    // The locked column covers 300 pixels from left: 290 in is still column 0, and 310 in belongs
    // to the scrolled columns.
    EXPECT_EQ(image.pixelColor(left + kWide - 10, rowY), first);
    EXPECT_NE(image.pixelColor(left + kWide + 10, rowY), first);
    EXPECT_EQ(locked->geometry().left(), left);

    // The locked view answers clicks and edits as the grid does.
    QTest::mouseClick(locked->viewport(), Qt::LeftButton, {},
                      locked->visualRect(Model()->index(3, 0)).center());
    // The click landed in the locked view, yet it is the grid's own current cell that moved.
    EXPECT_EQ(grid.GetCurrentCol(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    source.firstColour = kCellColor;
    grid.RedrawAll();

    // A move right of the locked columns scrolls the cell clear of them.
    View()->horizontalScrollBar()->setValue(0);
    ASSERT_EQ(grid.GotoCell(1, 2), UG_SUCCESS);
    EXPECT_GE(CellRect(1, 2).left(), kWide);
    // Sideways scrolling is the main view's alone; the locked view stays at its start.
    EXPECT_EQ(locked->horizontalScrollBar()->value(), 0);

    // Unlocked, the left of a scrolled grid shows whatever column is there.
    source.firstColour = RGB(0xFF, 0xE0, 0xE0);
    ASSERT_EQ(grid.LockColumns(0), UG_SUCCESS);
    View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(View()->findChild<QTableView*>(), nullptr);
    // Scrolled to the end without a lock, column 0 is off the screen, so the same pixel has lost
    // its tint.
    EXPECT_NE(View()->grab().toImage().pixelColor(left + kWide - 10, rowY), first);
    EXPECT_EQ(grid.LockColumns(-1), UG_ERROR);
}

// Covers both orders: the lines go off before the locked view exists, so it must take over that
// state when made, and come on while it exists, so the switch must reach both views.
TEST_F(CUGCtrlModesTest, GridLinesAreShownUntilSwitchedOffInBothViews)
{
    EXPECT_TRUE(grid.GetGridLines());
    EXPECT_TRUE(View()->showGrid());
    ASSERT_EQ(grid.SetGridLines(FALSE), UG_SUCCESS);
    EXPECT_FALSE(grid.GetGridLines());
    EXPECT_FALSE(View()->showGrid());
    // Columns locked later show the lines as the grid does.
    ASSERT_EQ(grid.LockColumns(1), UG_SUCCESS);
    QTableView* locked = View()->findChild<QTableView*>();
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->showGrid());
    ASSERT_EQ(grid.SetGridLines(TRUE), UG_SUCCESS);
    EXPECT_TRUE(View()->showGrid());
    EXPECT_TRUE(locked->showGrid());
}

TEST_F(CUGCtrlModesTest, RowHeadingsShowTheSourcesTextAndReportClicks)
{
    // A side heading width above 0 shows the row headings, and a width of 0 hides them again at
    // the end.
    grid.SetSH_Width(UG_ROWHEADING_WIDTH);
    grid.RedrawAll();
    QApplication::processEvents();
    QHeaderView* side = View()->verticalHeader();
    ASSERT_TRUE(side->isVisible());
    EXPECT_EQ(side->width(), UG_ROWHEADING_WIDTH);
    EXPECT_EQ(Model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("3"));
    View()->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/grid_row_headings.png"));

    QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                      QPoint(side->width() / 2, side->sectionViewportPosition(4) + side->sectionSize(4) / 2));
    ASSERT_FALSE(grid.rowHeadingClicks.empty());
    // Column -1 stands for the row heading itself.
    EXPECT_EQ(grid.rowHeadingClicks.back().col, -1);
    EXPECT_EQ(grid.rowHeadingClicks.back().row, 4);
    EXPECT_FALSE(grid.rowHeadingClicks.back().down);

    grid.SetSH_Width(0);
    QApplication::processEvents();
    EXPECT_FALSE(side->isVisible());
}

TEST_F(CUGCtrlModesTest, WithPaintingOffBulkChangesAskForNoCellsUntilItIsOnAgain)
{
    ASSERT_EQ(grid.LockColumns(1), UG_SUCCESS);
    // Without this first paint the counter could stand still because nothing is ever painted, and
    // the check below would prove nothing.
    View()->repaint();
    ASSERT_GT(source.asked, 0);

    ASSERT_EQ(grid.SetPaintMode(FALSE), UG_SUCCESS);
    EXPECT_FALSE(grid.GetPaintMode());
    const int before = source.asked;
    // The count goes down and back up, so the grid ends with the rows it had while both changes
    // pass through the control.
    grid.SetNumberRows(kFilesRows - 1);
    grid.SetNumberRows(kFilesRows);
    grid.RedrawAll();
    grid.RedrawRow(2);
    grid.RedrawCell(1, 3);
    View()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(source.asked, before);

    // EnableUpdate works the same switch as SetPaintMode, and the changes held back are painted
    // after it.
    ASSERT_EQ(grid.EnableUpdate(TRUE), UG_SUCCESS);
    EXPECT_TRUE(grid.GetPaintMode());
    QApplication::processEvents();
    View()->repaint();
    EXPECT_GT(source.asked, before);
}

// A grid's widget goes some time after its control when the control ends inside a message (its
// deletion waits for the event in hand), so it may still be given the focus, keys and paints: none
// of them may reach the control that is gone.
constexpr UINT kLifetimeGridId = 201;
constexpr UINT kEndNow = WM_APP + 1;

class SelfEndingGrid : public CUGCtrl
{
public:
    explicit SelfEndingGrid(std::unique_ptr<SelfEndingGrid>& owner)
    {
        MapMessage(kEndNow, [&owner](WPARAM, LPARAM) {
            // This destroys the grid whose message is being handled, so the handler touches no
            // member afterwards and returns a constant. The owner is the test's own variable,
            // which outlives the grid.
            owner.reset();
            return LRESULT(0);
        });
    }
};

TEST(CUGCtrlLifetime, AWidgetOutlivingItsControlTakesEventsWithoutReachingIt)
{
    FilesSource source;
    std::unique_ptr<SelfEndingGrid> grid;
    // The constructor takes a reference to the pointer that will own the new grid, so the pointer
    // has to exist, still empty, before the grid is made.
    grid = std::make_unique<SelfEndingGrid>(grid);
    ASSERT_TRUE(grid->CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, kLifetimeGridId));
    grid->SetDefDataSource(grid->AddDataSource(&source));
    grid->SetNumberCols(kFilesCols);
    grid->SetNumberRows(kFilesRows);
    // A QPointer turns null when its widget is deleted, which lets the test see that the widget
    // outlives the control and goes later.
    QPointer<QTableView> view = qobject_cast<QTableView*>(pkui::GetWidget(grid.get()));
    ASSERT_TRUE(view);
    view->show();
    DeliverPostedMessages();

    grid->SendMessage(kEndNow);
    ASSERT_FALSE(grid);
    ASSERT_TRUE(view) << "a control ended inside a message leaves its widget for later";
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(view, &focusIn);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    view->viewport()->repaint();
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(view, &focusOut);
    // Qt keeps a deferred deletion as a posted event; delivering it by hand ends the widget here,
    // where the next check can see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view);
}
