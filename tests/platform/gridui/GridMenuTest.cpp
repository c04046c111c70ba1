/*
 * Right clicks are sent to a grid's cells and headings as Qt context menu events, and the tests
 * check which hook calls come out of them. MenuGrid records the arguments of OnMenuStart, fills
 * the popup menu there, and records the item that reaches OnMenuCommand. The choice itself is
 * scripted: CMenu::ScriptChoices has to be called before the click, and TearDown clears it because
 * the script belongs to the class and would outlast the test. GetPopupMenu gives the tests the
 * same menu the hook filled.
 */
#include "platform/grid/ui/CUGCtrl.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"

#include "tests/common/UiTestEnvironment.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{

constexpr int kCopy = 2000;
constexpr int kPaste = 2001;
constexpr int kHeadingItem = 1003;

class RowsSource : public CUGDataSource
{
public:
    long GetNumRows() override { return 4; }
    int GetNumCols() override { return 3; }
    int GetCell(int col, long row, CUGCell* cell) override
    {
        cell->SetText((L"c" + std::to_wstring(col) + L"r" + std::to_wstring(row)).c_str());
        return UG_SUCCESS;
    }
};

// Fills its menu as the program's lists do: emptied, filled, then enabled by position.
class MenuGrid : public CUGCtrl
{
public:
    int OnMenuStart(int col, long row, int section) override
    {
        // Noted before the refusal check, so a refused click still shows up in starts.
        starts.emplace_back(col, row, section);
        if (refuse)
            return FALSE;
        // One menu serves every click. Without this, a second click on a cell would leave six
        // entries instead of three.
        EmptyMenu();
        if (section == UG_TOPHEADING)
        {
            AddMenuItem(kHeadingItem, L"Width");
            GetPopupMenu()->CheckMenuItem(kHeadingItem, MF_CHECKED);
            return TRUE;
        }
        AddMenuItem(kCopy, L"Copy");
        // The id -1 goes in as a separator, and it takes a position: Copy is 0, the separator 1,
        // Paste 2.
        AddMenuItem(-1, L"");
        AddMenuItem(kPaste, L"Paste");
        CCmdUI state;
        state.m_pMenu = GetPopupMenu();
        // The maximum is a count and the index starts at zero, so 2 is Paste. A new or moved entry
        // needs both numbers changed.
        state.m_nIndexMax = 3;
        state.m_nIndex = 2;
        state.Enable(pasteEnabled ? TRUE : FALSE);
        return TRUE;
    }
    void OnMenuCommand(int col, long row, int section, int item) override
    {
        commands.emplace_back(col, row, section, item);
    }

    std::vector<std::tuple<int, long, int>> starts;
    std::vector<std::tuple<int, long, int, int>> commands;
    // Makes OnMenuStart return before it touches the menu, so what the last filling left stays in
    // it.
    bool refuse = false;
    bool pasteEnabled = false;
};

class GridMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 100));
        // AddDataSource returns the index that SetDefDataSource takes, so the source is added
        // first.
        grid.SetDefDataSource(grid.AddDataSource(&source));
        grid.SetNumberCols(3);
        grid.SetNumberRows(4);
        grid.SetSH_Width(UG_ROWHEADING_WIDTH);
        View()->show();
        DeliverPostedMessages();
    }
    void TearDown() override { CMenu::ScriptChoices({}); }

    QTableView* View() { return qobject_cast<QTableView*>(pkui::GetWidget(&grid)); }
    // A right click as the system reports it.
    static void RightClick(QWidget* widget, QPoint at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    }
    // Column comes first here, as in the grid's own calls, while the Qt model's index takes the
    // row first.
    void RightClickCell(int col, int row)
    {
        const QRect cell = View()->visualRect(View()->model()->index(row, col));
        RightClick(View()->viewport(), cell.center());
    }

    // Declared before the grid, which is given its address, so it is destroyed after the grid.
    RowsSource source;
    MenuGrid grid;
};

} // namespace

TEST_F(GridMenuTest, RightClickOnACellOffersTheMenuAndHandsBackTheChoice)
{
    grid.EnableMenu(TRUE);
    CMenu::ScriptChoices({kCopy});
    RightClickCell(1, 2);
    ASSERT_EQ(grid.starts.size(), 1u);
    EXPECT_EQ(grid.starts[0], std::make_tuple(1, 2L, UG_GRID));
    ASSERT_EQ(grid.commands.size(), 1u);
    EXPECT_EQ(grid.commands[0], std::make_tuple(1, 2L, UG_GRID, kCopy));

    // The separator went in as one, and the entry disabled by position cannot be chosen.
    CMenu* menu = grid.GetPopupMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 3);
    EXPECT_EQ(menu->GetMenuItemID(1), 0u);
    EXPECT_EQ(menu->GetMenuState(kPaste, MF_BYCOMMAND), MF_GRAYED);
    // Paste is grayed, so this click adds nothing to commands. The choice is scripted afresh
    // below, so the next click does not depend on whether this one used it up.
    CMenu::ScriptChoices({kPaste});
    RightClickCell(0, 0);
    EXPECT_EQ(grid.commands.size(), 1u);
    grid.pasteEnabled = true;
    CMenu::ScriptChoices({kPaste});
    RightClickCell(0, 3);
    ASSERT_EQ(grid.commands.size(), 2u);
    EXPECT_EQ(grid.commands[1], std::make_tuple(0, 3L, UG_GRID, kPaste));
    // Emptying leaves no item of the last filling behind.
    EXPECT_EQ(menu->GetMenuItemCount(), 3);
}

TEST_F(GridMenuTest, HeadingsOpenTheirOwnSectionsMenu)
{
    grid.EnableMenu(TRUE);
    CMenu::ScriptChoices({kHeadingItem});
    QHeaderView* top = View()->horizontalHeader();
    RightClick(top->viewport(), QPoint(top->sectionViewportPosition(2) + 5, top->height() / 2));
    ASSERT_EQ(grid.commands.size(), 1u);
    // A heading has no index across its own axis: the top heading reports row -1, the side heading
    // column -1.
    EXPECT_EQ(grid.commands[0], std::make_tuple(2, -1L, UG_TOPHEADING, kHeadingItem));
    EXPECT_EQ(grid.GetPopupMenu()->GetMenuState(kHeadingItem, MF_BYCOMMAND), MF_CHECKED);

    // MenuGrid treats only the top heading apart, so the side heading gets the cell menu and Copy
    // can be chosen.
    CMenu::ScriptChoices({kCopy});
    QHeaderView* side = View()->verticalHeader();
    RightClick(side->viewport(), QPoint(side->width() / 2, side->sectionViewportPosition(1) + 3));
    ASSERT_EQ(grid.starts.size(), 2u);
    EXPECT_EQ(grid.starts[1], std::make_tuple(-1, 1L, UG_SIDEHEADING));
    ASSERT_EQ(grid.commands.size(), 2u);
    EXPECT_EQ(std::get<2>(grid.commands[1]), UG_SIDEHEADING);
}

TEST_F(GridMenuTest, NoMenuWhenSwitchedOffRefusedOrEmpty)
{
    // Switched off (the default): the hook is not even asked.
    CMenu::ScriptChoices({kCopy});
    RightClickCell(0, 0);
    EXPECT_TRUE(grid.starts.empty());

    grid.EnableMenu(TRUE);
    grid.refuse = true;
    RightClickCell(0, 0);
    EXPECT_EQ(grid.starts.size(), 1u);
    EXPECT_TRUE(grid.commands.empty());

    // A menu that was shown would have used the scripted choice; it is still there.
    grid.refuse = false;
    RightClickCell(0, 0);
    EXPECT_EQ(grid.commands.size(), 1u);

    // Refused before any item went in: nothing is shown at all.
    grid.refuse = true;
    // The click above left three entries, and a refusing hook would not remove them.
    grid.EmptyMenu();
    EXPECT_EQ(grid.StartMenu(0, 0, nullptr, UG_GRID), UG_SUCCESS);
    EXPECT_EQ(grid.commands.size(), 1u);
    // The id is no longer in the menu, which also shows that the refused hook added nothing.
    EXPECT_EQ(grid.RemoveMenuItem(kCopy), UG_ERROR);
}
