#include "CommandBarsTestSupport.h"

#include "platform/commandbars/CXTPControlPopup.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/core/Registry.h"
#include "platform/ui/CMenu.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace cbtest;

namespace
{

class CommandBarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CTestMainFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Plankora", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400)));
        bars = frame->GetCommandBars();
        ASSERT_NE(bars, nullptr);
    }
    void TearDown() override
    {
        CMenu::ScriptChoices({});
        frame->DestroyWindow();
    }
    CXTPControl* Control(UINT id) { return frame->toolBar->GetControls()->FindControl(static_cast<int>(id)); }
    QAction* Action(UINT id) { return pkui::GetControlAction(Control(id)); }

    Resources resources;
    CTestApp app;
    CTestMainFrame* frame = nullptr;
    CXTPCommandBars* bars = nullptr;
};

} // namespace

TEST_F(CommandBarsTest, ToolBarComesFromItsResourceTheStringsAndTheCreateControlHook)
{
    CXTPControls* controls = frame->toolBar->GetControls();
    ASSERT_EQ(controls->GetCount(), 6);
    struct Expected
    {
        UINT id;
        XTPControlType type;
        BOOL beginGroup;
        const wchar_t* caption;
        const wchar_t* description;
    };
    const Expected expected[] = {
        {ID_NEW, xtpControlButton, FALSE, L"New", L"Creates a new project"},
        {ID_OPEN, xtpControlButton, FALSE, L"Open", L"Opens a project"},
        {ID_SAVE, xtpControlButton, TRUE, L"Save", L"Saves the project"},
        {ID_LOCK, xtpControlButton, FALSE, L"Lock", L"Locks the project"},
        {ID_FILTER, xtpControlComboBox, TRUE, L"Import Filter", L"Import Filter"},
        {ID_TOOLS, xtpControlButtonPopup, FALSE, L"Tools", L"Shared materials tools"},
    };
    for (int i = 0; i < 6; ++i)
    {
        const Expected& e = expected[i];
        CXTPControl* control = controls->GetAt(i);
        EXPECT_EQ(control->GetID(), e.id) << i;
        EXPECT_EQ(control->GetType(), e.type) << i;
        EXPECT_EQ(control->GetBeginGroup(), e.beginGroup) << i;
        EXPECT_EQ(control->GetCaption(), CString(e.caption)) << i;
        EXPECT_EQ(control->GetDescription(), CString(e.description)) << i;
        EXPECT_EQ(control->GetIndex(), i);
    }
    // On Qt: separators where the groups begin, tooltips and prompts, icons from the strip.
    const QList<QAction*> actions = pkui::GetToolBarWidget(frame->toolBar)->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_TRUE(actions[5]->isSeparator());
    EXPECT_EQ(Action(ID_OPEN)->toolTip(), QString("Open"));
    EXPECT_EQ(Action(ID_OPEN)->statusTip(), QString("Opens a project"));
    EXPECT_FALSE(Action(ID_SAVE)->icon().isNull());
    // The icon of the third cell is the third button's, with the magenta background clear.
    const QImage saveIcon = Action(ID_SAVE)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(saveIcon.pixelColor(8, 8), CellColours()[2]);
    EXPECT_EQ(saveIcon.pixelColor(0, 0).alpha(), 0);

    // The hook's combo box, twice the default width, and its drop-down button.
    ASSERT_EQ(frame->filter, Control(ID_FILTER));
    auto* box = qobject_cast<QComboBox*>(pkui::GetControlWidget(frame->filter));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 2 * CXTPControlComboBox::DefaultWidth);
    auto* tools = qobject_cast<QToolButton*>(pkui::GetControlWidget(Control(ID_TOOLS)));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->popupMode(), QToolButton::InstantPopup);
    // Its menu is the resource of its id, updated on the frame's route when it opens.
    QMenu* menu = Action(ID_TOOLS)->menu();
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QString("Tool A"));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu->actions()[0]->trigger();
    menu->close();
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, std::vector<std::string>{"tool a"});

    // An unknown resource loads nothing; a class that is not a tool bar makes no bar.
    CXTPToolBar* other = bars->Add(L"Other", xtpBarTop);
    EXPECT_FALSE(other->LoadToolBar(IDR_MAINBAR + 100));
    EXPECT_EQ(bars->Add(L"Wrong", xtpBarTop, RUNTIME_CLASS(CXTPStatusBar)), nullptr);
    EXPECT_EQ(bars->GetAt(0), bars->GetMenuBar());
    EXPECT_EQ(bars->GetToolBar(IDR_MAINBAR), frame->toolBar);
}

TEST_F(CommandBarsTest, UpdatePassShowsTheHandlersStatesAndClicksReachTheFrame)
{
    frame->filter->SetEnabled(FALSE); // the program keeps this one itself
    struct Case
    {
        bool openEnabled;
        bool locked;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}})
    {
        frame->openEnabled = c.openEnabled;
        frame->locked = c.locked;
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        EXPECT_EQ(Control(ID_OPEN)->GetEnabled(), c.openEnabled ? TRUE : FALSE);
        EXPECT_EQ(Action(ID_OPEN)->isEnabled(), c.openEnabled);
        EXPECT_EQ(Control(ID_LOCK)->GetChecked(), c.locked ? TRUE : FALSE);
        EXPECT_EQ(Action(ID_LOCK)->isChecked(), c.locked);
        EXPECT_FALSE(Control(ID_SAVE)->GetEnabled()) << "nobody handles Save";
        EXPECT_FALSE(frame->filter->GetEnabled()) << "manual update: the pass leaves it";
        EXPECT_TRUE(Control(ID_TOOLS)->GetEnabled()) << "a drop-down button needs no handler";
    }
    // A text after a tab becomes the shortcut text.
    EXPECT_EQ(Control(ID_NEW)->GetCaption(), CString(L"&New Project"));
    EXPECT_EQ(Control(ID_NEW)->GetShortcutText(), CString(L"Ctrl+N"));

    Action(ID_NEW)->trigger();
    Action(ID_LOCK)->trigger();
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, std::vector<std::string>{"new"});
    EXPECT_FALSE(frame->locked); // the third case left it locked; the click toggled it

    // A choice made in the combo box runs its command after the selection moved; a choice made
    // by a call does not.
    frame->filter->SetEnabled(TRUE);
    frame->filter->AddString(L"CSV");
    frame->filter->AddString(L"Cabinet list");
    EXPECT_EQ(frame->filter->SetCurSel(0), 0);
    EXPECT_EQ(frame->filter->SetCurSel(5), CB_ERR);
    EXPECT_EQ(frame->filter->GetCurSel(), 0);
    auto* box = qobject_cast<QComboBox*>(pkui::GetControlWidget(frame->filter));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentIndex(), 0);
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, (std::vector<std::string>{"new", "filter 1"}));
    EXPECT_EQ(frame->filter->GetText(), CString(L"Cabinet list"));
}

TEST_F(CommandBarsTest, AHandlerMayRebuildTheBarWhoseButtonWasClicked)
{
    frame->ShowWindow(SW_SHOW);
    frame->hideNewWhenClicked = true;
    auto* button = qobject_cast<QToolButton*>(pkui::GetControlWidget(Control(ID_NEW)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, std::vector<std::string>{"new"});
    EXPECT_FALSE(Control(ID_NEW)->IsVisible());
    EXPECT_EQ(pkui::GetToolBarWidget(frame->toolBar)->actions().size(), 7);
    Control(ID_NEW)->SetVisible(TRUE);
    EXPECT_EQ(pkui::GetToolBarWidget(frame->toolBar)->actions().size(), 8);
}

TEST_F(CommandBarsTest, MenuBarShowsTheMenuResourceAndItsItemsFollowTheHandlers)
{
    CXTPMenuBar* menuBar = bars->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->GetControls()->GetCount(), 2);
    QMenuBar* qbar = pkui::GetMenuBarWidget(menuBar);
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 2);
    EXPECT_EQ(qbar->actions()[1]->text(), QString("&Tools"));
    // A top-level caption changes like any control's (the translated captions).
    menuBar->GetControls()->GetAt(1)->SetCaption(L"&Werkzeuge");
    EXPECT_EQ(qbar->actions()[1]->text(), QString("&Werkzeuge"));

    QMenu* file = qbar->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    frame->openEnabled = false;
    file->popup(QPoint(0, 0));
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions()[0]->text(), QString("&New Project\tCtrl+N"));
    EXPECT_FALSE(file->actions()[1]->isEnabled());
    EXPECT_FALSE(file->actions()[3]->isEnabled()) << "Save has no handler";
    file->actions()[0]->trigger();
    file->close();
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, std::vector<std::string>{"new"});
    EXPECT_EQ(bars->SetMenu(L"Menu Bar", IDR_MAINMENU + 100), nullptr);
}

// A command chosen in a bar runs once the event that chose it is over, as a posted WM_COMMAND:
// a handler that closes the frame (Exit) must not delete the menu or button inside its own event.
TEST_F(CommandBarsTest, ACommandChosenInABarRunsAfterTheEventThatChoseIt)
{
    frame->ShowWindow(SW_SHOW);
    QMenuBar* qbar = pkui::GetMenuBarWidget(bars->GetMenuBar());
    ASSERT_NE(qbar, nullptr);
    // The menu's item under the keyboard, chosen with Return, as File, Exit is chosen by key.
    const auto chooseByKey = [](QMenu* menu, int item) {
        ASSERT_NE(menu, nullptr);
        menu->popup(QPoint(0, 0));
        ASSERT_GT(menu->actions().size(), item);
        menu->setActiveAction(menu->actions()[item]);
        QTest::keyClick(menu, Qt::Key_Return);
    };
    const struct
    {
        const char* route;
        std::function<void()> choose;
        std::string command;
    } cases[] = {
        {"menu bar", [&] { chooseByKey(qbar->actions()[0]->menu(), 1); }, "open"},
        {"drop-down button", [&] { chooseByKey(Action(ID_TOOLS)->menu(), 0); }, "tool a"},
        {"tool-bar button",
         [&] {
             auto* button = qobject_cast<QToolButton*>(pkui::GetControlWidget(Control(ID_OPEN)));
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         },
         "open"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.route);
        frame->log.clear();
        c.choose();
        EXPECT_TRUE(frame->log.empty()) << "the command ran inside the event that chose it";
        DeliverPostedMessages();
        EXPECT_EQ(frame->log, std::vector<std::string>{c.command});
    }
}

TEST_F(CommandBarsTest, LargeIconsSwitchEveryBarAtOnce)
{
    CXTPCommandBarsOptions* options = bars->GetCommandBarsOptions();
    for (const bool large : {true, false, true})
    {
        options->bLargeIcons = large ? TRUE : FALSE;
        bars->RecalcFrameLayout();
        const int side = large ? 24 : 16;
        EXPECT_EQ(pkui::GetToolBarWidget(frame->toolBar)->iconSize(), QSize(side, side));
        const QList<QSize> sizes = Action(ID_NEW)->icon().availableSizes();
        ASSERT_FALSE(sizes.isEmpty());
        EXPECT_EQ(sizes.front(), QSize(side, side)) << large;
    }
    // Copying one command's icon onto another (a style button showing the current style).
    EXPECT_TRUE(bars->GetImageManager()->CopyIcon(ID_SAVE, ID_TOOLS, 24));
    frame->toolBar->RedrawBar();
    EXPECT_EQ(Action(ID_TOOLS)->icon().pixmap(24, 24).toImage().pixelColor(12, 12), CellColours()[2]);
    EXPECT_FALSE(bars->GetImageManager()->CopyIcon(ID_TOOL_A, ID_TOOLS, 24));
}

TEST_F(CommandBarsTest, SavedBarLayoutComesBackAndADamagedOneChangesNothing)
{
    frame->ShowWindow(SW_SHOW);
    EXPECT_TRUE(frame->toolBar->IsVisible());
    frame->toolBar->SetVisible(FALSE);
    ASSERT_TRUE(bars->SaveBarState(L"PKR_CommandBars"));
    bars->ToggleVisible(bars->GetCount() - 1);
    EXPECT_TRUE(frame->toolBar->IsVisible());
    EXPECT_TRUE(bars->LoadBarState(L"PKR_CommandBars"));
    EXPECT_FALSE(frame->toolBar->IsVisible());

    frame->toolBar->SetVisible(TRUE);
    const std::vector<std::pair<const char*, const wchar_t*>> damaged{
        {"not base64", L"%%%***"}, {"garbage bytes", L"AAECAwQFBgcICQ=="}, {"empty", L""}};
    for (const auto& [what, text] : damaged)
    {
        ::WriteProfileString(L"PKR_CommandBars", L"Layout", text);
        EXPECT_FALSE(bars->LoadBarState(L"PKR_CommandBars")) << what;
        EXPECT_TRUE(frame->toolBar->IsVisible()) << what;
    }
    EXPECT_FALSE(bars->LoadBarState(L"NoSuchLayout"));
}

// A bar docked on a new row starts one below the bars before it, and the bars added after it
// join its row; the saved layout keeps the rows.
TEST_F(CommandBarsTest, ABarDockedOnANewRowStartsOneAndTheSavedLayoutKeepsIt)
{
    CXTPToolBar* second = bars->Add(L"Second", xtpBarTop);
    CXTPToolBar* third = bars->Add(L"Third", xtpBarTop);
    ASSERT_TRUE(second->LoadToolBar(IDR_MAINBAR));
    ASSERT_TRUE(third->LoadToolBar(IDR_MAINBAR));
    EXPECT_TRUE(bars->DockOnNewRow(second));
    EXPECT_TRUE(bars->DockOnNewRow(second)) << "a second time changes nothing";
    EXPECT_FALSE(bars->DockOnNewRow(nullptr));
    // The first bar docked at the start of its side before the frame is first shown stays in a
    // row of its own, and a bar of the second row moved there leaves its row.
    EXPECT_TRUE(bars->DockCommandBar(frame->toolBar, xtpBarTop));
    frame->ShowWindow(SW_SHOW);
    QWidget* window = pkui::GetWidget(frame);
    window->resize(800, 400);
    QCoreApplication::processEvents();
    QToolBar* first = pkui::GetToolBarWidget(frame->toolBar);
    QToolBar* secondBar = pkui::GetToolBarWidget(second);
    QToolBar* thirdBar = pkui::GetToolBarWidget(third);
    EXPECT_GE(secondBar->y(), first->y() + first->height());
    EXPECT_EQ(thirdBar->y(), secondBar->y());
    EXPECT_GT(thirdBar->x(), secondBar->x());

    ASSERT_TRUE(bars->SaveBarState(L"PKR_CommandBars"));
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    ASSERT_NE(mainWindow, nullptr);
    mainWindow->removeToolBarBreak(secondBar);
    QCoreApplication::processEvents();
    EXPECT_EQ(secondBar->y(), first->y()) << "one row again";
    EXPECT_TRUE(bars->LoadBarState(L"PKR_CommandBars"));
    QCoreApplication::processEvents();
    EXPECT_GE(secondBar->y(), first->y() + first->height());

    EXPECT_TRUE(bars->DockCommandBar(third, xtpBarTop));
    QCoreApplication::processEvents();
    EXPECT_EQ(thirdBar->y(), first->y());
    EXPECT_LT(thirdBar->x(), first->x());
    EXPECT_GE(secondBar->y(), first->y() + first->height());
}

TEST_F(CommandBarsTest, PopupMenusTrackedForTheFrameUpdateThroughItAndPostTheChoice)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(ID_TOOLS));
    CMenu* popup = menu.GetSubMenu(0);
    CMenu::ScriptChoices({ID_TOOL_B, ID_TOOL_A});
    EXPECT_TRUE(bars->TrackPopupMenu(popup, TPM_RIGHTBUTTON, 10, 10));
    EXPECT_EQ(popup->GetMenuState(ID_TOOL_B, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_TRUE(bars->TrackPopupMenu(popup, TPM_RIGHTBUTTON, 10, 10));
    DeliverPostedMessages();
    EXPECT_EQ(frame->log, std::vector<std::string>{"tool a"}); // the grayed choice did nothing
    EXPECT_FALSE(bars->TrackPopupMenu(nullptr, 0, 0, 0));
}

TEST_F(CommandBarsTest, StatusBarToggleAndKeyIndicators)
{
    frame->ShowWindow(SW_SHOW);
    CCmdUI state;
    state.m_nID = ID_VIEW_STATUS_BAR;
    state.DoUpdate(frame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    state.DoUpdate(frame, TRUE);
    EXPECT_EQ(state.m_nCheck, 0);
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());

    // The idle pass reaches the status bar; the lock keys read as off, so the panes are blank.
    frame->statusBar.SetPaneStyle(1, SBPS_NORMAL);
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(frame->statusBar.GetPaneStyle(1) & SBPS_DISABLED, SBPS_DISABLED);
    EXPECT_EQ(frame->statusBar.GetPaneText(1), CString(L"CAP"));
}
