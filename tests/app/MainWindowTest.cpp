/*
 * Drives the main window mostly as a person would: clicking tabs, typing shortcuts, sending a
 * close, changing the clipboard, and then reading back what the window shows. Most tests start a
 * RunningProgram, stop at once if it did not start, and reach everything else through its frame
 * and view. A few need no program and work on a tab strip over a FakeView, on the layout
 * arithmetic or on the command icons. Window placement and grid column order outlive a run, so a
 * test must set the state it depends on. Window system events have to be delivered before their
 * results are read.
 */
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CMainTab.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMPanel.h"
#include "bom_window/BOMViewMgr.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/ResourceText.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/QtPromptProvider.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/IMainPanel.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewType.h"
#include "tests/app/FakeView.h"
#include "tests/app/RunningProgram.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{
TEST(MainWindow, ShowsTheMenusToolBarsTabsAndStatusBar)
{
    RunningProgram program;
    // ASSERT ends the test here, because the lines below dereference the frame and the view.
    ASSERT_TRUE(program.started);
    ASSERT_NE(program.view, nullptr);
    CXTPCommandBars* bars = program.frame->GetCommandBars();
    QMenuBar* menuBar = pkui::GetMenuBarWidget(bars->GetMenuBar());
    ASSERT_NE(menuBar, nullptr);
    QStringList menus;
    for (QAction* action : menuBar->actions())
        menus << action->text();
    // The comparison takes in the order of the menus and their mnemonic marks, so moving an &
    // fails it as surely as renaming a menu.
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Parts", "&Materials", "&Layouts", "&Settings", "&View",
                                  "&Tools", "&Help"}));
    const struct
    {
        CXTPToolBar* bar;
        int buttons;
    } toolBars[] = {{program.frame->GetStandardToolBar(), 23},
                    {program.frame->GetCaptureBar(), 6},
                    {program.frame->GetSharedToolBar(), 7}};
    for (const auto& toolBar : toolBars)
    {
        ASSERT_NE(toolBar.bar, nullptr);
        EXPECT_EQ(toolBar.bar->GetControls()->GetCount(), toolBar.buttons);
        EXPECT_TRUE(toolBar.bar->IsVisible());
    }
    EXPECT_NE(program.frame->GetImportFormatChooser(), nullptr) << "the capture bar's format chooser";

    CMainTab& tabs = program.view->GetMainTabControl();
    // A wrong count ends the test before the loop below uses every view type as a tab index.
    ASSERT_EQ(tabs.GetItemCount(), ViewType::Count);
    // Listed in the order of the view types, because the loop uses one index for both the tab and
    // its caption. A new view type needs its caption here at the same position.
    const wchar_t* captions[] = {L"Parts",  L"Other Items", L"Labor",   L"Layouts",
                                 L"B.O.M.", L"Reports",     L"Pricing", L"Raw Materials"};
    for (int index = 0; index < ViewType::Count; ++index)
        EXPECT_EQ(tabs.GetItem(index)->GetCaption(), CString(captions[index]));
    // The program starts on Parts, and a hidden tab's grid must not be visible: one panel shows at
    // a time.
    EXPECT_EQ(tabs.GetCurSel(), ViewType::Parts);
    EXPECT_TRUE(program.view->GetGrid(ViewType::Parts).IsWindowVisible());
    EXPECT_FALSE(program.view->GetGrid(ViewType::Labor).IsWindowVisible());

    // What a person sees, for a look by eye.
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1024, 700);
    QCoreApplication::processEvents();
    // Only the writing of the picture is checked. Its content is compared with nothing, so a
    // changed look does not fail the test.
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window.png")));
}

TEST(MainWindow, AClickOnATabShowsItsPanelAndTheLargeIconsSwitchEveryBar)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CMainTab& tabs = program.view->GetMainTabControl();
    tabs.ClickTab(ViewType::Labor);
    EXPECT_EQ(tabs.GetCurSel(), ViewType::Labor);
    // The selection on the strip and the visible panel are separate things, so both are checked,
    // along with the old panel having gone.
    EXPECT_TRUE(program.view->GetGrid(ViewType::Labor).IsWindowVisible());
    EXPECT_FALSE(program.view->GetGrid(ViewType::Parts).IsWindowVisible());
    tabs.ClickTab(ViewType::BOM);
    // The bills tab holds a panel with a window of its own, so its visibility is asked of that
    // window and not of a grid. The cast gives null if another kind of panel is registered there,
    // which the next line catches.
    auto* bills = dynamic_cast<BOMPanel*>(program.view->GetManager()->GetPanel(ViewType::BOM));
    ASSERT_NE(bills, nullptr);
    EXPECT_TRUE(bills->GetWindow()->IsWindowVisible());
    EXPECT_FALSE(program.view->GetGrid(ViewType::Labor).IsWindowVisible());

    // Large is applied first and small last, so both directions are seen to take effect and the
    // frame ends with small icons.
    program.frame->ApplyLargeIcons(true);
    EXPECT_EQ(program.frame->GetCommandBars()->GetIconSize(),
              CSize(CMainFrame::LargeIconSize, CMainFrame::LargeIconSize));
    program.frame->ApplyLargeIcons(false);
    EXPECT_EQ(program.frame->GetCommandBars()->GetIconSize(),
              CSize(CMainFrame::SmallIconSize, CMainFrame::SmallIconSize));
}

// A panel for the Raw Materials tab that does nothing except answer no when asked whether its tab
// may be left. Any click on another tab has to stop at that answer.
class RefusingPanel : public IMainPanel
{
public:
    int GetViewType() const override { return ViewType::RawMaterials; }
    void Create(CWnd*, const CRect&) override {}
    void Show(int) override {}
    void Place(const CRect&) override {}
    void OnDocumentUpdate(const UpdateHint&, bool) override {}
    bool CanLeaveTab() override { return false; }
};

TEST(MainWindow, ATabThatRefusesToBeLeftKeepsTheSelection)
{
    FakeView view;
    MainPanelFactories factories;
    // Raw Materials is the one view type given a factory, so the refusal can come from no other
    // panel.
    factories.Register(ViewType::RawMaterials,
                       [](IViewMgr*, IDoc*) { return std::make_unique<RefusingPanel>(); });
    ViewMgr::Services services;
    services.panels = &factories;
    // The manager is given the address of the view and, through the services, of the factories.
    // Both are declared before it and so are destroyed after it.
    ViewMgr manager(&view, nullptr, nullptr, services);
    manager.CreatePanels(nullptr);

    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, _T("tabs"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 100), nullptr, 0));
    CMainTab tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 30), &parent, CPKRView::MainTabId));
    for (int index = 0; index < ViewType::Count; ++index)
        tabs.InsertItem(index, GetResourceText(ViewType::TabTextId(index)));
    tabs.SetViewMgr(&manager);
    tabs.SetCurSel(ViewType::RawMaterials);
    // The fake view is told its tab by hand, so that it and the strip agree on Raw Materials
    // before the click.
    view.tab = ViewType::RawMaterials;

    // RefusingPanel answers false from CanLeaveTab, so the strip must stay on, or return to, Raw
    // Materials.
    tabs.ClickTab(ViewType::Parts);
    EXPECT_EQ(tabs.GetCurSel(), ViewType::RawMaterials);
    // The recorded calls are not cleared after the setup, so this also requires that creating the
    // panels and setting the first selection showed nothing.
    EXPECT_TRUE(view.Calls("Show").empty()) << "no panel changed";
    // Clicking the selected tab again shows nothing either.
    tabs.ClickTab(ViewType::RawMaterials);
    EXPECT_TRUE(view.Calls("Show").empty());
    parent.DestroyWindow();
}

TEST(MainWindow, TheTabStripKeepsItsWidthAndThePanelStaysInsideTheView)
{
    // At 1000 by 600 the strip runs from 5 to 995, and the panel starts 8 below it at 43 and ends
    // 7 above the bottom at 593. At a width of 600 the right edge stays at 625, beyond the view,
    // so the strip keeps 620. At a height of 30 the panel's usual top of 43 would lie below the
    // view, so its top and bottom both become 30 and it is empty.
    const struct
    {
        int width, height;
        CRect tab, panel;
    } cases[] = {
        {1000, 600, CRect(5, 10, 995, 35), CRect(5, 43, 995, 593)},
        {600, 600, CRect(5, 10, 625, 35), CRect(5, 43, 625, 593)},
        {1000, 30, CRect(5, 10, 995, 35), CRect(5, 30, 995, 30)},
    };
    for (const auto& c : cases)
    {
        CRect tab;
        CRect panel;
        CPKRView::ComputeLayout(c.width, c.height, tab, panel);
        EXPECT_EQ(tab, c.tab) << c.width << "x" << c.height;
        EXPECT_EQ(panel, c.panel) << c.width << "x" << c.height;
    }
}

TEST(MainWindow, CommandsThatCannotWorkYetAreDisabledAndTheOthersSayWhatTheyDo)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // These states are those of a program just started. The command number goes into the message
    // because one loop checks several commands.
    for (UINT command : {CmdId::Copy, CmdId::GroupEdit, CmdId::PinDiagram})
        EXPECT_FALSE(program.State(command).m_bEnabled) << command;
    for (UINT command : {CmdId::ImportParts, CmdId::Export, CmdId::ExportDxf, CmdId::ExportDatabase,
                         CmdId::DxfSettings, CmdId::FilePrint, CmdId::FilePrintPreview, CmdId::PageSetup,
                         CmdId::PrintLabels, CmdId::PreviewLabels, CmdId::ProposalSetup})
        EXPECT_TRUE(program.State(command).m_bEnabled) << command;
    EXPECT_TRUE(program.State(CmdId::ProjectSettings).m_bEnabled);
    EXPECT_TRUE(program.State(CmdId::InsertRow).m_bEnabled);
    // Undo is off, and its caption says so, only while there is nothing to undo, so this relies on
    // the program starting with an empty history. The text after the tab character is the
    // shortcut.
    const auto undo = program.State(CmdId::Undo);
    EXPECT_FALSE(undo.m_bEnabled);
    EXPECT_EQ(undo.m_strText, CString(L"Can't Undo\tCtrl+Z"));
    const auto lock = program.State(CmdId::ProjectLocked);
    EXPECT_TRUE(lock.m_bEnabled);
    // A check of 0 means the project is not locked. The caption keeps its mnemonic mark here,
    // unlike the tooltip tested further down.
    EXPECT_EQ(lock.m_nCheck, 0);
    EXPECT_EQ(lock.m_strText, CString(L"&Lock Project"));
}

TEST(MainWindow, CancellingTheSaveQuestionKeepsTheProgramRunningAndReadyToCloseLater)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    auto* doc = dynamic_cast<CProjectDoc*>(program.frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    // An unmodified document would close without a question, and there would be nothing to cancel.
    doc->SetModifiedFlag();
    // The script answers the one expected question with Cancel, and the scope puts it in place of
    // the real message box. The provider is declared first so that it outlives the scope pointing
    // at it.
    CScriptedPromptProvider prompts({IDCANCEL});
    CPromptProviderScope scope(&prompts);
    // The handle is copied before the close, since a frame that did close could no longer be asked
    // for it.
    const HWND window = program.frame->m_hWnd;
    // SendMessage returns only after the message is handled, so the question has been asked and
    // answered by the next line.
    program.frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(program.frame->IsClosing()) << "a cancelled close leaves the closing flag clear";
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
}

TEST(MainWindow, EveryClipboardChangeReachesTheCaptureIncludingTheFirst)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    int heard = 0;
    program.frame->SetClipboardListener([&heard] { ++heard; });
    // The count need not be zero after the start, so the test compares with the value before its
    // own change.
    const int before = program.frame->GetClipboardChangeCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("Side\t24\t30"));
    // The clipboard's notice may arrive through the event loop, so events are processed before the
    // counts are read. Exactly one more is expected: a missed first change and a double report
    // both fail.
    QCoreApplication::processEvents();
    EXPECT_EQ(program.frame->GetClipboardChangeCount(), before + 1);
    EXPECT_EQ(heard, 1);
}

TEST(CommandIcons, EveryToolBarButtonHasAPictureOfItsOwn)
{
    // The icons are looked up by command id alone, so no program is started. A button added to a
    // bar is covered once its command is in this list.
    for (UINT command : {CmdId::FileNew, CmdId::FileOpen, CmdId::FileSave, CmdId::Cut, CmdId::Copy,
                         CmdId::Paste, CmdId::ProjectLocked, CmdId::AutoCapture, CmdId::NetworkStatus,
                         CmdId::SharedTools, CmdId::PinDiagram})
        EXPECT_TRUE(HasCommandIcon(command)) << command;
}
} // namespace

TEST(MainWindow, TheBillsGridsAreReachedByNumberAndKeepTheirColumnOrderBetweenRuns)
{
    // Declared outside the block because it has to outlive the first program, whose end writes the
    // order that the second one reads.
    std::vector<int> reversed;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        ViewMgr* manager = program.view->GetManager();
        auto* panel = dynamic_cast<BOMPanel*>(manager->GetPanel(ViewType::BOM));
        ASSERT_NE(panel, nullptr);
        BOMViewMgr* bills = panel->GetViewMgr();
        // The view manager and the panel must hand out the same object, or an order applied
        // through one would not be seen through the other.
        ASSERT_EQ(manager->GetBOMViewMgr(), bills);
        for (int subTab = 0; subTab < BOMViewMgr::SubTabCount; ++subTab)
        {
            EXPECT_NE(manager->GetBOMGrid(subTab), nullptr) << subTab;
            EXPECT_EQ(manager->GetBOMGrid(subTab), bills->GetGrid(subTab)) << subTab;
        }
        // The number just past the last sub-tab gives null, so callers can test the result instead
        // of the range.
        EXPECT_EQ(manager->GetBOMGrid(BOMViewMgr::SubTabCount), nullptr);
        EXPECT_EQ(manager->GetSheetGoodBOMGridMgr(), bills->GetSheetGoodGridMgr());
        reversed = bills->GetBOMColumnOrder(BOMViewMgr::RoughLumber);
        // Reversing an order of one column, or none, changes nothing, and the comparison after the
        // restart would then prove nothing.
        ASSERT_GT(reversed.size(), 1u);
        std::reverse(reversed.begin(), reversed.end());
        bills->ApplyBOMColumnOrder(BOMViewMgr::RoughLumber, reversed);
        // The first run must really hold the reversed order, so that a failure in the second
        // points at saving or loading.
        ASSERT_EQ(bills->GetBOMColumnOrder(BOMViewMgr::RoughLumber), reversed);
    }
    // The grid state file written at the end of the first run sets the order of the second.
    RunningProgram program;
    ASSERT_TRUE(program.started);
    BOMViewMgr* bills = program.view->GetManager()->GetBOMViewMgr();
    ASSERT_NE(bills, nullptr);
    EXPECT_EQ(bills->GetBOMColumnOrder(BOMViewMgr::RoughLumber), reversed);
    // Reading the reversed order backwards gives the first one again: 2, 1, 0 becomes 0, 1, 2. It
    // is applied last so that the state written when this program ends does not hand the reversed
    // columns to later runs.
    std::vector<int> natural(reversed.rbegin(), reversed.rend());
    bills->ApplyBOMColumnOrder(BOMViewMgr::RoughLumber, natural);
}

// A message, asked while no window of the program is active (as under a window manager that has
// not yet given the focus back after a dialog), belongs to the main window: modal to it, in front
// of it and centred on it.
TEST(MainWindow, AMessageBelongsToTheMainWindowAndIsCentredOnIt)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    QWidget* main = pkui::GetWidget(program.frame);
    ASSERT_NE(main, nullptr);
    // The window is as an earlier run's saved placement left it: maximized (where a move does
    // nothing, and the widget may not yet know that its window is), or too wide to be moved off
    // the screen's centre and stay on the screen, where a box is kept on the screen. So it gets
    // a size and place of its own, wholly on the screen and away from its centre, once the
    // window system's word on its state has come in.
    const QRect screen = main->screen()->availableGeometry();
    // On an available area of 1920 by 1080 at the origin, the window starts at 240, 135 and
    // measures 1200 by 675. Its centre is then about 120 left of and 68 above the screen's centre,
    // far more than the slack allowed below, so a box centred on the screen by mistake is told
    // apart from one centred on the window.
    const QRect placed(screen.topLeft() + QPoint(screen.width() / 8, screen.height() / 8),
                       screen.size() * 5 / 8);
    DeliverPostedMessages();
    main->showNormal();
    DeliverPostedMessages();
    main->setGeometry(placed);
    DeliverPostedMessages();
    // These are conditions of the test rather than its results. The widget and its native window
    // each keep a state, so both are asked, and a placement that did not take ends the test here
    // instead of looking like a badly placed box.
    ASSERT_FALSE(main->isMaximized());
    ASSERT_EQ(main->windowHandle()->windowStates(), Qt::WindowNoState);
    ASSERT_TRUE(screen.contains(main->frameGeometry())) << "the window fits on the screen";
    ASSERT_NE(main->frameGeometry().center(), screen.center());
    // Another window takes the activation and goes, so that none is active.
    {
        // Leaving the block destroys this window while it is the one asked to be active, which
        // takes the activation away without giving it to the main window.
        QWidget other;
        other.setGeometry(900, 600, 50, 50);
        other.show();
        other.activateWindow();
        DeliverPostedMessages();
    }
    DeliverPostedMessages();
    // A real box is needed here, since a scripted answer would have neither an owner nor a
    // position.
    CQtPromptProvider provider;
    const CPromptProviderScope scope(&provider);
    QWidget* owner = nullptr;
    QPoint centre;
    bool onScreen = false;
    // Queued before the message is asked, because AfxMessageBox returns only when the box is
    // closed. The timer fires inside the box's own event loop, notes what is needed while the box
    // exists, and closes it so that the call can return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // The parent may be a widget inside the window, so its top-level window is what gets
        // compared.
        owner = box->parentWidget() != nullptr ? box->parentWidget()->window() : nullptr;
        centre = box->frameGeometry().center();
        onScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        box->close();
    });
    AfxMessageBox(L"'Red Oak' is not a valid entry for this column.", MB_OK);
    EXPECT_EQ(owner, main->window());
    const QPoint mainCentre = main->frameGeometry().center();
    // The distance is horizontal plus vertical, in pixels: a box 12 to the right and 10 down
    // counts as 22 and passes.
    constexpr int Slack = 30;
    EXPECT_LE((centre - mainCentre).manhattanLength(), Slack)
        << "the box at " << centre.x() << "," << centre.y() << ", the window's centre at " << mainCentre.x()
        << "," << mainCentre.y();
    EXPECT_TRUE(onScreen) << "the box is wholly on the screen";
}

// At the size a first run gives the window every tool bar shows all its buttons: none is cut
// off behind the bar's extension button.
TEST(MainWindow, AtTheFirstRunsSizeEveryToolBarShowsAllItsButtons)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    QWidget* main = pkui::GetWidget(program.frame);
    ASSERT_NE(main, nullptr);
    // The size a first run gives the window where no window manager maximises it, and the width
    // of the narrowest screen it is maximised on.
    constexpr int FirstRunWidth = 1024;
    constexpr int FirstRunHeight = 700;
    main->show();
    DeliverPostedMessages();
    // A size given to a maximized window would not hold, and an earlier run may have left it
    // maximized.
    main->setWindowState(Qt::WindowNoState);
    main->resize(FirstRunWidth, FirstRunHeight);
    DeliverPostedMessages();
    QCoreApplication::processEvents();
    // At any other width the check for hidden buttons would say nothing about a first run.
    ASSERT_EQ(main->width(), FirstRunWidth);
    // Large icons need the most room. Small ones come last, so the picture saved after the loop
    // shows them.
    for (const bool large : {true, false})
    {
        program.frame->ApplyLargeIcons(large);
        QCoreApplication::processEvents();
        for (const CXTPToolBar* frameBar :
             {program.frame->GetStandardToolBar(), program.frame->GetCaptureBar(),
              program.frame->GetSharedToolBar()})
        {
            QToolBar* bar = pkui::GetToolBarWidget(frameBar);
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(bar->isVisible()) << bar->windowTitle().toStdString();
            // The bar's place is turned into the window's coordinates. QRect's right edge is left
            // plus width minus one, so a bar ending exactly at 1024 gives 1023 and still fits.
            const QRect inWindow(bar->mapTo(main, QPoint(0, 0)), bar->size());
            EXPECT_LE(inWindow.right(), main->width() - 1) << bar->windowTitle().toStdString();
            // Qt's tool bar keeps this button as a child under this name and shows it only when
            // some actions do not fit, so finding it hidden means nothing was cut off.
            auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            ASSERT_NE(extension, nullptr);
            EXPECT_FALSE(extension->isVisible())
                << "the bar \"" << bar->windowTitle().toStdString() << "\" hides buttons at " << main->width()
                << " by " << main->height() << (large ? ", large icons" : "");
            for (QAction* action : bar->actions())
            {
                QWidget* shown = bar->widgetForAction(action);
                // Separators and actions without a widget have no button to look for.
                if (shown != nullptr && !action->isSeparator())
                {
                    EXPECT_TRUE(shown->isVisible()) << action->toolTip().toStdString();
                }
            }
        }
    }
    EXPECT_TRUE(main->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-tool-bars.png")));
}

// A tool bar button's tooltip is its caption as a person reads it, without the mnemonic marks.
TEST(MainWindow, ToolTipsShowNoMnemonicMarks)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // The idle update gives the buttons their captions, as after every command.
    program.frame->OnIdleUpdateCmdUI();
    DeliverPostedMessages();
    QWidget* main = pkui::GetWidget(program.frame);
    ASSERT_NE(main, nullptr);
    // Counted so that the test cannot pass by finding no button with a tooltip at all.
    int buttons = 0;
    bool lockSeen = false;
    for (QToolBar* bar : main->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
        {
            if (action->isSeparator() || action->toolTip().isEmpty())
                continue;
            ++buttons;
            EXPECT_FALSE(action->toolTip().contains(QLatin1Char('&'))) << action->toolTip().toStdString();
            // Collected over all the bars, since the lock button is on just one of them. Its menu
            // caption is "&Lock Project", so this shows the mark being removed and the rest kept.
            lockSeen |= action->toolTip() == QStringLiteral("Lock Project");
        }
    EXPECT_GT(buttons, 0);
    EXPECT_TRUE(lockSeen) << "the lock button reads \"Lock Project\"";
}

// Ctrl+Tab and Ctrl+PgDn show the next main tab, Ctrl+Shift+Tab and Ctrl+PgUp the one before,
// wrapping at the ends, from wherever the keys are typed in the window.
TEST(MainWindow, TheKeyboardSwitchesTheMainTabs)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    QWidget* main = pkui::GetWidget(program.frame);
    ASSERT_NE(main, nullptr);
    main->show();
    main->activateWindow();
    DeliverPostedMessages();
    program.view->SetMainTab(ViewType::Parts);
    DeliverPostedMessages();
    QWidget* grid = pkui::GetWidget(&program.view->GetGrid(ViewType::Parts));
    ASSERT_NE(grid, nullptr);
    // The keys start from the grid, deep inside the window, so the shortcut has to work even where
    // a grid could take Tab or Page Down for itself.
    grid->setFocus();
    // Each step starts where the one before ended, so their order matters. From Parts, the first
    // tab, they go one on, two on, back to one, back to Parts, round to the last tab and round
    // again to Parts. Qt reports Shift with Tab as Key_Backtab, which is why that key stands for
    // Ctrl+Shift+Tab.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, ViewType::Parts + 1},
        {Qt::Key_PageDown, Qt::ControlModifier, ViewType::Parts + 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, ViewType::Parts + 1},
        {Qt::Key_PageUp, Qt::ControlModifier, ViewType::Parts},
        {Qt::Key_PageUp, Qt::ControlModifier, ViewType::Count - 1},
        {Qt::Key_Tab, Qt::ControlModifier, ViewType::Parts},
    };
    for (const auto& step : steps)
    {
        // The focus can move when the tab changes, so the target is looked up again for each key,
        // as real typing would go to the widget focused at that moment.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : main;
        QTest::keyClick(target, step.key, step.modifiers);
        DeliverPostedMessages();
        EXPECT_EQ(program.view->GetMainTab(), step.tab) << "key " << step.key;
        // The view and the strip are asked separately, since a switch that moved just one of them
        // would leave the window inconsistent.
        EXPECT_EQ(program.view->GetMainTabControl().GetCurSel(), step.tab);
    }
}
