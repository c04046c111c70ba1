/*
 * Starts the whole program and drives it as a person would, with commands, key presses and mouse
 * events, mostly on the Raw Materials tab. After an action, the tests deliver posted messages
 * where the effect depends on them, then compare the panel, its tree and grid, the materials
 * database and the preferences. Preferences, shared fonts and the saved grid layout can outlive
 * one program object, so tests that change them put them back before they end. Tests of stored
 * state run two or more programs in turn, each closed before the next starts.
 */
#include "tests/app/RunningProgram.h"

#include "app/ViewMgr.h"
#include "commands/UpdateHint.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/CPartrixGDM.h"
#include "layouts/CTakeOffGDM.h"
#include "layouts/LayoutsPanel.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "materials/MaterialsBase.h"
#include "materials_window/CRLSCGDM.h"
#include "materials_window/CSGSCGDM.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/RawMaterialsPaneGeometry.h"
#include "shell/ViewType.h"
#include "ui_resources/UIResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace
{
// Gives null when the manager's panel is missing or of another type, so callers assert the result
// before using it.
RawMaterialsPanel* MaterialsPanel(RunningProgram& program)
{
    return dynamic_cast<RawMaterialsPanel*>(program.view->GetManager()->GetPanel(ViewType::RawMaterials));
}

CTakeOffGDM* TakeOff(RunningProgram& program)
{
    // A missing panel and a panel without a controller both come back as null, so one check in the
    // caller covers both.
    auto* layouts = dynamic_cast<LayoutsPanel*>(program.view->GetManager()->GetPanel(ViewType::Layouts));
    return layouts && layouts->GetController() ? &layouts->GetController()->GetTakeOffMgr().GetGDM()
                                               : nullptr;
}

// The Raw Materials tab showing the stock rows of the database's first sheet good.
void ShowFirstSheetGood(RunningProgram& program, RawMaterialsPanel& panel)
{
    MaterialsBase::SheetGoodList& sheets = GetMaterialsDatabase()->GetSheetGoodList();
    // A failed ASSERT returns from this function only, and the caller carries on. Callers
    // therefore check the panel's current grid kind afterwards.
    ASSERT_FALSE(sheets.empty()) << "the default database has sheet goods";
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    // The node is selected before ShowSelection, which takes no argument and has only the tree's
    // selection to go by.
    panel.GetTreeMgr().SelectChildByData(sheets.front().get(), MaterialKind::SheetGoods);
    panel.ShowSelection();
}

// The Raw Materials tab of the program, as a person reaches it.
class RawMaterialsTab : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so tests of this fixture can use
    // panel without checking it for null.
    void SetUp() override
    {
        ASSERT_TRUE(program.started);
        panel = MaterialsPanel(program);
        ASSERT_NE(panel, nullptr);
    }
    // The leading :: in the body is needed: inside the class the bare name finds this member,
    // which takes no arguments, and hides the free function.
    void ShowFirstSheetGood()
    {
        ::ShowFirstSheetGood(program, *panel);
        ASSERT_EQ(panel->GetCurrentKind(), RawMaterialsPanel::GridKind::SheetGoods);
    }

    // Members are built from top to bottom and destroyed in reverse. The scripted prompts are thus
    // installed before the program starts and stay installed until it has been destroyed; moving
    // program above them would break both.
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
    RunningProgram program;
    // Not owned here. It is found through the program's view in SetUp and must not be used after
    // program is gone.
    RawMaterialsPanel* panel = nullptr;
};

// A new category with its label open for editing, as the widget a person types into.
QLineEdit* EditNewCategory(RunningProgram& program, RawMaterialsPanel& panel)
{
    // A copy, not a reference, since the command changes the list itself. The new category is the
    // element of the later list that is not in this one: with {A, B} before and {A, N, B} after,
    // the search gives N wherever it was inserted. Pointers are compared, not names, so an equal
    // name does not confuse it.
    const MaterialsBase::CategoryList before = GetMaterialsDatabase()->GetCategoryList();
    program.Run(CmdId::InsertCategory);
    DeliverPostedMessages();
    const MaterialsBase::CategoryList& after = GetMaterialsDatabase()->GetCategoryList();
    const auto added = std::find_if(after.begin(), after.end(), [&](const auto& category) {
        return std::find(before.begin(), before.end(), category) == before.end();
    });
    if (added == after.end())
        return nullptr;
    // The command opens a label by itself, as a later test checks. Here the tree is rebuilt and
    // the label opened explicitly, so the editor returned belongs to this last edit. Categories
    // are looked up under the OtherItems kind.
    panel.GetTreeMgr().Rebuild();
    panel.GetTreeMgr().SelectChildByData(added->get(), MaterialKind::OtherItems);
    panel.GetTreeMgr().EditSelectedLabel();
    CEdit* edit = panel.GetTree().GetEditControl();
    // Null means that no label is open or that its widget is not a QLineEdit.
    return edit != nullptr ? qobject_cast<QLineEdit*>(pkui::GetWidget(edit)) : nullptr;
}
} // namespace

TEST(MainViewWindows, TheLayoutsTakeOffListFollowsTheComponentColumnsCommands)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CTakeOffGDM* takeOff = TakeOff(program);
    ASSERT_NE(takeOff, nullptr);
    // Looks the column up again on each call, so it reports the state after the latest command.
    const auto takeOffShows = [&] { return takeOff->GetColumn(CTakeOffGDM::ComponentColumn)->IsDisplayed(); };
    ViewMgr& manager = *program.view->GetManager();

    // Showing comes first so that the start state does not matter: after it the column is known to
    // be shown, and the hide command must really change it.
    program.Run(CmdId::ShowComponentColumns);
    EXPECT_TRUE(manager.IsComponentColumnShown());
    EXPECT_TRUE(takeOffShows()) << "the take-off list shows the component column with the parts list";

    program.Run(CmdId::HideComponentColumns);
    EXPECT_FALSE(manager.IsComponentColumnShown());
    EXPECT_FALSE(takeOffShows());
}

TEST(MainViewWindows, TheMaterialsChangedMessageIsHandled)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.view->SendMessage(CPKRView::WM_MATERIALS_CHANGED), LRESULT(1));
    // Pins the number itself, which is WM_APP (0x8000) plus 0x12, so renumbering the message fails
    // here even if the handler still answers.
    EXPECT_EQ(CPKRView::WM_MATERIALS_CHANGED, 0x8012u);
}

TEST(MainViewWindows, ReturnAndEscapeEndTheEditOfAMaterialsTreeLabel)
{
    // Declared before the program so that the prompt provider is in place for its whole life, from
    // start to close.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);

    QLineEdit* editor = EditNewCategory(program, *panel);
    ASSERT_NE(editor, nullptr);
    // The offered name is read before typing, so that the check below can tell that the category
    // was renamed and not joined by a second one.
    const CString started(pkui::FromQString(editor->text()));
    // Without the selection the typed text would be added to the offered name instead of replacing
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Shop Supplies"));
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_EQ(panel->GetTree().GetEditControl(), nullptr) << "Return ends the edit";
    EXPECT_NE(database->FindCategory(L"Shop Supplies"), nullptr) << "and takes the text";
    EXPECT_EQ(database->FindCategory(started), nullptr);

    // A fresh editor is needed because the first one belonged to the edit that Return ended.
    editor = EditNewCategory(program, *panel);
    ASSERT_NE(editor, nullptr);
    const CString named(pkui::FromQString(editor->text()));
    // No selectAll this time: whatever the typing makes of the text, Escape has to drop it and
    // leave the name read above.
    QTest::keyClicks(editor, QStringLiteral("Never"));
    QTest::keyClick(editor, Qt::Key_Escape);
    DeliverPostedMessages();
    EXPECT_EQ(panel->GetTree().GetEditControl(), nullptr) << "Escape ends the edit";
    EXPECT_NE(database->FindCategory(named), nullptr) << "and keeps the name";
    EXPECT_EQ(program.view->GetMainTab(), ViewType::RawMaterials) << "the keys reached no other control";
}

TEST(MainViewWindows, TheRawMaterialsSplitterKeepsItsPlaceBetweenRuns)
{
    constexpr int storedTop = 320;
    {
        // The inner block matters: the place is stored when this program is destroyed at its end,
        // and only a program started after that can read it.
        RunningProgram program;
        ASSERT_TRUE(program.started);
        RawMaterialsPanel* panel = MaterialsPanel(program);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetSplitterTop(), -1) << "no place of its own on a first run";
        panel->SetSplitterTop(storedTop);
    }
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // The preference is checked apart from the panel's value below, which tells a failure to store
    // from a failure to read back.
    EXPECT_EQ(UserPrefsBase::GetInstance()->GetInt(PrefId::RawMaterialsWindowHorzResizeBar), storedTop);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSplitterTop(), storedTop) << "stored when the window went, read at the next start";
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    CRect grid;
    panel->GetGrid().GetWindowRect(&grid);
    // GetWindowRect gives screen coordinates, while GetPanelRect and the computed geometry are in
    // the view's own, so the rectangle is converted before comparing.
    program.view->ScreenToClient(&grid);
    const CRect expected =
        RawMaterialsPaneGeometry::Compute(program.view->GetPanelRect(), storedTop, false).grid;
    EXPECT_EQ(grid.top, expected.top) << "the grid starts below the stored bar";
    // Guards the check above: if 320 gave the same grid top as no stored place (-1), a match would
    // prove nothing.
    EXPECT_NE(grid.top, RawMaterialsPaneGeometry::Compute(program.view->GetPanelRect(), -1, false).grid.top);
    // The next test starts as on a first run.
    panel->SetSplitterTop(-1);
}

TEST(MainViewWindows, DraggingTheRawMaterialsSplitterMovesTheGridAndAboveTheBandLeavesItWhereItWas)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    SplitterBar* bar = panel->GetSplitterBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const CRect rect = program.view->GetPanelRect();
    // The highest place the bar may take. The lowest is BarMinAboveBottom above the panel's
    // bottom, and the drop must fall between the two for the first drag to count.
    const int first = rect.top + RawMaterialsPaneGeometry::BarMinBelowTop;
    ASSERT_EQ(bar->y(), first) << "a bar never placed sits at its highest place";
    constexpr int down = 40;
    ASSERT_LE(first + down, rect.bottom - RawMaterialsPaneGeometry::BarMinAboveBottom) << "room to drag";

    // A point halfway down the bar. Press and release are both given in the bar's own coordinates,
    // so the distance between them is what moves it, not where it was grabbed.
    const QPoint grab(20, RawMaterialsPaneGeometry::BarHeight / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // No mouse move is sent, so the release alone has to carry the drop position.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(0, down));
    EXPECT_EQ(panel->GetSplitterTop(), first + down);
    EXPECT_EQ(bar->y(), first + down);
    CRect grid;
    panel->GetGrid().GetWindowRect(&grid);
    program.view->ScreenToClient(&grid);
    EXPECT_EQ(grid.top, RawMaterialsPaneGeometry::Compute(rect, first + down, false).grid.top)
        << "the grid follows the drop";
    EXPECT_TRUE(pkui::GetWidget(program.frame)
                    ->grab()
                    .save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-raw-materials-splitter.png")));

    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // The bar is at first + 40 and the release is 80 higher, which asks for first - 40, above the
    // highest place. The drop is ignored, not clamped: the bar stays at first + 40 and does not
    // stop at first.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab - QPoint(0, 2 * down));
    EXPECT_EQ(panel->GetSplitterTop(), first + down) << "above the band the bar keeps its place";
    // Back to no place of its own, since the value is stored when the program closes and the next
    // one would start with it.
    panel->SetSplitterTop(-1);
}

TEST_F(RawMaterialsTab, InsertNewCategoryShowsTheCategoryInTheTreeWithItsLabelOpenForTyping)
{
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    const size_t before = database->GetCategoryList().size();

    program.Run(CmdId::InsertCategory);
    DeliverPostedMessages();
    ASSERT_EQ(database->GetCategoryList().size(), before + 1);
    EXPECT_EQ(program.view->GetMainTab(), ViewType::RawMaterials);
    CEdit* edit = panel->GetTree().GetEditControl();
    ASSERT_NE(edit, nullptr) << "the new category's label is open for its name";
    auto* editor = qobject_cast<QLineEdit*>(pkui::GetWidget(edit));
    ASSERT_NE(editor, nullptr);
    const CString offered(pkui::FromQString(editor->text()));
    EXPECT_TRUE(offered.Left(3) == L"New") << pkui::ToQString(offered).toStdString();
    // Finding the offered text in the database ties the open label to the new category, not just
    // to some node whose name starts with New.
    EXPECT_NE(database->FindCategory(offered), nullptr) << "the label is the new category's";
    // What a person sees: the tree with the new label being typed over.
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1100, 700);
    // Lets the resize be laid out before the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-new-category.png")));

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Hinges"));
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPostedMessages();
    EXPECT_NE(database->FindCategory(L"Hinges"), nullptr) << "the typed name is the category's";
    EXPECT_EQ(database->FindCategory(offered), nullptr);
}

TEST(MainViewWindows, TheRawMaterialsListsKeepTheirColumnsBetweenRunsAndOneListsChangeLeavesTheShownList)
{
    // This program runs only to learn where the grid layout file is. It is closed when the lambda
    // returns, so nothing it writes on closing can come after the removal below. A failed start
    // gives an empty path, which the assert stops on.
    const CString path = [] {
        RunningProgram program;
        return program.started ? UserPrefsBase::GetInstance()->GetString(PrefId::FolderGridStatPath)
                               : CString();
    }();
    ASSERT_FALSE(path.IsEmpty());
    std::error_code error;
    // The error_code overload does not throw, so a file that cannot be removed does not end the
    // test with an exception.
    std::filesystem::remove(std::filesystem::path(path.GetString()), error);
    std::vector<int> sheetColumns;
    {
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        RunningProgram program;
        ASSERT_TRUE(program.started);
        RawMaterialsPanel* panel = MaterialsPanel(program);
        ASSERT_NE(panel, nullptr);
        ShowFirstSheetGood(program, *panel);
        ASSERT_EQ(panel->GetCurrentKind(), RawMaterialsPanel::GridKind::SheetGoods);
        CUGRowMode& grid = panel->GetGrid();
        // Records the column at each position from left to right, so the later comparison notices
        // a changed order as well as a missing column.
        for (int p = 0; p < grid.ColumnCount(); ++p)
            sheetColumns.push_back(grid.ColumnAt(p));
        // The rough-lumber list, not shown, loses a column and the banding list another.
        CRLSCGDM& rough = panel->GetRoughLumberGDM();
        ASSERT_TRUE(rough.GetColumn(CRLSCGDM::YieldCol)->IsDisplayed());
        // The call toggles, so the column has to be displayed beforehand for this to hide it; the
        // assert above makes sure of that.
        rough.ToggleColumn(CRLSCGDM::YieldCol, true);
        ASSERT_NE(panel->GetBandingGDM(), nullptr);
        panel->GetBandingGDM()->ToggleColumn(1, true);
        std::vector<int> shown;
        for (int p = 0; p < grid.ColumnCount(); ++p)
            shown.push_back(grid.ColumnAt(p));
        EXPECT_EQ(shown, sheetColumns) << "the sheet goods shown keep their columns";
        // And the sheet goods lose one of their own, the list shown.
        panel->GetSheetGoodGDM().ToggleColumn(CSGSCGDM::LengthCol, true);
    }
    // Reads the layout that the program in the block above left behind when it closed.
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    CRLSCGDM& rough = panel->GetRoughLumberGDM();
    EXPECT_FALSE(rough.GetColumn(CRLSCGDM::YieldCol)->IsDisplayed()) << "read back at the next start";
    EXPECT_TRUE(rough.GetColumn(CRLSCGDM::InventoryCol)->IsDisplayed());
    EXPECT_EQ(rough.GetColumn(CRLSCGDM::NomSizeCol)->GetPosition(), 0) << "the rough lumber's own order";
    // Positions count from 0, and this column is expected one below its own number: a column
    // numbered 5 would stand at position 4.
    EXPECT_EQ(rough.GetColumn(CRLSCGDM::InventoryCol)->GetPosition(), CRLSCGDM::InventoryCol - 1);
    EXPECT_FALSE(panel->GetSheetGoodGDM().GetColumn(CSGSCGDM::LengthCol)->IsDisplayed());
    EXPECT_FALSE(panel->GetBandingGDM()->GetColumn(1)->IsDisplayed());
    // The next start has the built-in layouts again.
    std::filesystem::remove(std::filesystem::path(path.GetString()), error);
    // Closing the program would otherwise write the file just removed, hidden columns included,
    // and later tests would start with them.
    program.view->SuppressGridStateSave();
}

TEST_F(RawMaterialsTab, DeleteSizeCostInfoIsOnForSelectedStockRowsOnTheRawMaterialsTabOnly)
{
    ViewMgr& manager = *program.view->GetManager();
    // The command's state and the view's own answer, as the other windows ask it.
    const auto enabled = [&] {
        CCmdUI ui;
        ui.m_nID = CmdId::DeleteSizeCost;
        manager.UpdateDeleteSizeCostUI(&ui);
        EXPECT_EQ(ui.m_bEnabled != FALSE, program.State(CmdId::DeleteSizeCost).m_bEnabled);
        return ui.m_bEnabled != FALSE;
    };
    manager.SelectView(ViewType::RawMaterials);
    EXPECT_FALSE(enabled()) << "the grid shows nothing yet";
    ShowFirstSheetGood();
    ASSERT_GT(panel->GetSheetGoodGDM().GetRowCount(), 0);
    panel->GetGrid().ClearSelections();
    panel->GetGrid().SelectWholeRow(0);
    EXPECT_TRUE(enabled()) << "a stock row is selected";
    // Nothing here clears the row selected above, so it is the change of tab that has to turn the
    // command off.
    manager.SelectView(ViewType::Parts);
    EXPECT_FALSE(enabled()) << "the Parts tab has no stock rows";
}

namespace
{
// The labels of the tree's nodes, depth first.
std::vector<CString> TreeLabels(CTreeCtrl& tree)
{
    std::vector<CString> labels;
    // A std::function, because the lambda has to call itself by name. The loop goes along the
    // siblings and the recursion down to the children: A with children B and C, followed by D,
    // gives A, B, C, D. A null item ends the loop at once, so an empty tree gives an empty list.
    const std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
        for (; item != nullptr; item = tree.GetNextSiblingItem(item))
        {
            labels.push_back(tree.GetItemText(item));
            walk(tree.GetChildItem(item));
        }
    };
    walk(tree.GetRootItem());
    return labels;
}
} // namespace

TEST_F(RawMaterialsTab, TheMaterialsTreeFollowsUndoAndRedoOfANewCategory)
{
    MaterialsBase* database = GetMaterialsDatabase();
    const MaterialsBase::CategoryList before = database->GetCategoryList();
    program.Run(CmdId::InsertCategory);
    DeliverPostedMessages();
    ASSERT_EQ(database->GetCategoryList().size(), before.size() + 1);
    CEdit* edit = panel->GetTree().GetEditControl();
    ASSERT_NE(edit, nullptr);
    auto* editor = qobject_cast<QLineEdit*>(pkui::GetWidget(edit));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Drawer Slides"));
    QTest::keyClick(editor, Qt::Key_Return);
    DeliverPostedMessages();
    // Walks the tree anew on each call, so it sees the nodes as they are after the last undo or
    // redo.
    const auto shows = [&](const wchar_t* label) {
        const std::vector<CString> labels = TreeLabels(panel->GetTree());
        return std::find(labels.begin(), labels.end(), CString(label)) != labels.end();
    };
    ASSERT_TRUE(shows(L"Drawer Slides"));

    // Adding the category and naming it are two undo steps. The first undo takes back the typed
    // name, the second the category itself.
    program.Run(CmdId::Undo);
    DeliverPostedMessages();
    EXPECT_FALSE(shows(L"Drawer Slides")) << "the rename undone";
    program.Run(CmdId::Undo);
    DeliverPostedMessages();
    EXPECT_EQ(database->GetCategoryList().size(), before.size());
    const std::vector<CString> labels = TreeLabels(panel->GetTree());
    // The database may already have categories starting with New, so the counts are compared
    // instead of expecting none. With one such category before, the tree must show one again; a
    // node left behind would make it two.
    EXPECT_EQ(
        std::count_if(labels.begin(), labels.end(), [](const CString& l) { return l.Left(3) == L"New"; }),
        std::count_if(before.begin(), before.end(),
                      [](const auto& c) { return c->GetName().Left(3) == L"New"; }))
        << "the removed category's node is gone";
    // Two redos for the two undos: the first brings the category back, the second its typed name.
    program.Run(CmdId::Redo);
    program.Run(CmdId::Redo);
    DeliverPostedMessages();
    EXPECT_NE(database->FindCategory(L"Drawer Slides"), nullptr) << "redone, the category is back";
    EXPECT_TRUE(shows(L"Drawer Slides")) << "redone, the category is back under its name";
}

TEST_F(RawMaterialsTab, TheRawMaterialsTabTakesTheKeysInTheStockRowsShown)
{
    QWidget* window = pkui::GetWidget(program.frame);
    // Qt reports a focus widget only for the active window, so without this focusWidget could be
    // null below.
    QApplication::setActiveWindow(window);
    ViewMgr& manager = *program.view->GetManager();
    ShowFirstSheetGood();
    // Leaving the tab and coming back makes the second SelectView a real change of tab, so the
    // focus checked is the one that the switch gives.
    manager.SelectView(ViewType::Parts);
    manager.SelectView(ViewType::RawMaterials);
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QWidget* grid = pkui::GetWidget(&panel->GetGrid());
    // The focus may sit on a widget inside the grid, so a descendant counts too.
    EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus)) << "the keys go to the grid a person sees";
    EXPECT_EQ(program.view->GetStockRowGrid(), &panel->GetGrid()) << "the view's stock-row grid is the tab's";
}

TEST_F(RawMaterialsTab, TheStockRowsShownFollowDeleteUndoAndRedo)
{
    ShowFirstSheetGood();
    EXPECT_EQ(program.view->GetStockRowSource(), StockRowSource::SheetGoods);
    CSGSCGDM& rows = panel->GetSheetGoodGDM();
    CUGRowMode& grid = panel->GetGrid();
    const long before = rows.GetRowCount();
    ASSERT_GT(before, 0);
    // The grid shows every row and the new-row line.
    const long shownBefore = grid.GetNumberRows();
    grid.ClearSelections();
    grid.SelectWholeRow(0);
    // The row was selected in the grid; this checks that the data side, which is asked for the
    // selected rows, sees the same one.
    ASSERT_EQ(rows.GetSelectedRows().size(), 1u);
    ASSERT_TRUE(program.State(CmdId::DeleteSizeCost).m_bEnabled);
    program.Run(CmdId::DeleteSizeCost);
    DeliverPostedMessages();
    EXPECT_EQ(rows.GetRowCount(), before - 1);
    EXPECT_EQ(grid.GetNumberRows(), shownBefore - 1);
    program.Run(CmdId::Undo);
    DeliverPostedMessages();
    EXPECT_EQ(rows.GetRowCount(), before) << "undone";
    EXPECT_EQ(grid.GetNumberRows(), shownBefore);
    program.Run(CmdId::Redo);
    DeliverPostedMessages();
    EXPECT_EQ(rows.GetRowCount(), before - 1) << "redone";
    EXPECT_EQ(grid.GetNumberRows(), shownBefore - 1);
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1100, 700);
    EXPECT_FALSE(window->grab().isNull());
    // Ends with the deleted row put back.
    program.Run(CmdId::Undo);
}

// The main view's grids are in the shared grid font; a change of the font preferences reaches the
// shared fonts, pens and the lists with the update that says so.
TEST(MainViewWindows, TheSharedFontsAndPensFollowTheirPreferences)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    const auto resources = UIResources::Instance();
    const auto partsFont = [&] { return pkui::GetWidget(&program.view->GetGrid(ViewType::Parts))->font(); };
    const auto gridPixels = [&] {
        // In a LOGFONT a negative height is the character height, so its absolute value is what
        // compares with Qt's pixel size.
        return static_cast<int>(std::abs(resources->GetGridFont().m_logFont.lfHeight));
    };
    EXPECT_EQ(partsFont().pixelSize(), gridPixels());
    EXPECT_FLOAT_EQ(resources->GetGridFontSize(), 8.5F);

    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const int size = prefs->GetInt(PrefId::FontGridHeight);
    const int colour = prefs->GetInt(PrefId::BandingPrimaryColor);
    // The preference is in tenths of a point: 120 gives the 12.0 expected below. The colour is a
    // COLORREF, with red in the lowest byte, so 0x0000FF is pure red.
    prefs->SetInt(PrefId::FontGridHeight, 120);
    prefs->SetInt(PrefId::BandingPrimaryColor, 0x0000FF);
    program.view->GetManager()->RouteUpdate(
        UpdateHint(static_cast<uint32_t>(HintFlags::SharedResources), 0, 0, 0));
    EXPECT_FLOAT_EQ(resources->GetGridFontSize(), 12.0F);
    EXPECT_EQ(resources->GetPrimaryBandingPen().m_crColor, COLORREF(0x0000FF));
    EXPECT_EQ(partsFont().pixelSize(), gridPixels());
    // At 96 dots per inch 8.5 points come to about 11.3 pixels and 12 points to 16, so more than
    // 11 shows that the size really grew.
    EXPECT_GT(gridPixels(), 11) << "12 points are taller than 8.5";

    prefs->SetInt(PrefId::FontGridHeight, size);
    prefs->SetInt(PrefId::BandingPrimaryColor, colour);
    // Restoring the preferences does not by itself undo what the shared resources have loaded, so
    // fonts and pens are reloaded from the old values.
    resources->ReloadFonts();
    resources->RefreshBandingPens();
}

TEST(MainViewWindows, TheViewsStockRowGridIsTheOneTheRawMaterialsTabShowsAndMovesWithItsBar)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    ASSERT_EQ(program.view->GetStockRowGrid(), &panel->GetGrid());

    const CRect rect = program.view->GetPanelRect();
    // 40 below the highest place, so the expected grid position differs from that of a bar never
    // placed.
    const int top = rect.top + RawMaterialsPaneGeometry::BarMinBelowTop + 40;
    panel->SetSplitterTop(top);
    CRect grid;
    program.view->GetStockRowGrid()->GetWindowRect(&grid);
    program.view->ScreenToClient(&grid);
    EXPECT_EQ(grid.top, RawMaterialsPaneGeometry::Compute(rect, top, false).grid.top);
    panel->SetSplitterTop(-1);
}

TEST(MainViewWindows, LargeScreenModeRunsTheRawMaterialsTreeDownTheWholeSide)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    RawMaterialsPanel* panel = MaterialsPanel(program);
    ASSERT_NE(panel, nullptr);
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    // A place well away from the default, set before the mode changes, so the test can see it
    // disregarded in large screen mode and used again afterwards.
    panel->SetSplitterTop(400);
    // The command toggles the preference, so the test has to start with the mode off.
    ASSERT_FALSE(UserPrefsBase::GetInstance()->GetBool(PrefId::LayoutsLargeScreen));
    program.Run(CmdId::LargeScreen);
    ASSERT_TRUE(UserPrefsBase::GetInstance()->GetBool(PrefId::LayoutsLargeScreen));

    const CRect rect = program.view->GetPanelRect();
    // Gives a window's rectangle in the view's coordinates, the ones GetPanelRect uses.
    const auto inView = [&](CWnd& window) {
        CRect r;
        window.GetWindowRect(&r);
        program.view->ScreenToClient(&r);
        return r;
    };
    const CRect tree = inView(panel->GetTree());
    EXPECT_EQ(tree.Width(), RawMaterialsPaneGeometry::MinTreeWidth);
    EXPECT_EQ(tree.top, rect.top);
    EXPECT_EQ(tree.bottom, rect.bottom) << "as tall as the tab's area";
    const SplitterBar* bar = panel->GetSplitterBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x(), rect.left + 192);
    EXPECT_EQ(bar->y(), rect.top + RawMaterialsPaneGeometry::BarMinBelowTop)
        << "the bar's own place is not used";
    const CRect grid = inView(panel->GetGrid());
    EXPECT_EQ(grid.left, rect.left + 196);
    // The grid starts 2 pixels below the bar's lower edge, and the bar itself is at its highest
    // place here, not at 400.
    EXPECT_EQ(grid.top, bar->y() + RawMaterialsPaneGeometry::BarHeight + 2);
    EXPECT_TRUE(pkui::GetWidget(program.frame)
                    ->grab()
                    .save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-raw-materials-large-screen.png")));

    // The second run turns the mode off again, which also puts the preference back for later
    // tests. The tree then ends 2 pixels above the bar at 400, so its bottom is 398.
    program.Run(CmdId::LargeScreen);
    EXPECT_FALSE(UserPrefsBase::GetInstance()->GetBool(PrefId::LayoutsLargeScreen));
    EXPECT_EQ(inView(panel->GetTree()).bottom, 400 - 2) << "back above the bar";
    panel->SetSplitterTop(-1);
}
