/*
 * Builds the main window's menu, tool bars and status bar, and links commands, tab keys, clipboard
 * changes and posted messages to the code that handles them. OnCreate works in a fixed order: the
 * bars are made, the saved layout is restored, and only then are commands mapped to the bars.
 * ActivateFrame applies the stored placement once, and OnClose stores placement and layout again
 * before it asks about unsaved work. The combo box made in OnCreateControl is what
 * GetCaptureToolbar later wraps for the clipboard capture.
 */
#include "app/CMainFrame.h"

#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/CommandCaptions.h"
#include "app/FileDropTarget.h"
#include "app/MainResources.h"
#include "app/SplashScreen.h"
#include "foundation/CUserPrefs.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "foundation/UserPrefsBase.h"
#include "import/ui/CaptureToolbarFilters.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/commandbars/CXTPControlPopup.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPImageManager.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandBarText.h"
#include "shell/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>

#include <utility>

IMPLEMENT_DYNCREATE(CMainFrame, CXTPFrameWnd)

namespace
{
constexpr int LoadingTextId = 425;
constexpr int CaptureTitleId = 4063;
constexpr int SharedTitleId = 333;
constexpr int ShowMaximized = 3;

const UINT Indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Does nothing without a preferences object; the update handler of the Large Icons command
// disables the command in that case.
void TogglePref(int id)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->Toggle(id);
}

// Drops the zero entries and keeps the order of the rest: {10, 0, 11} becomes {10, 11}.
std::vector<UINT> Commands(const std::vector<UINT>& buttons)
{
    std::vector<UINT> commands;
    for (UINT id : buttons)
        if (id != 0)
            commands.push_back(id);
    return commands;
}

// The painting and the registration get the same list, so that pictures and ids pair up by
// position.
void SetIcons(CXTPImageManager* images, const std::vector<UINT>& commands, int size)
{
    CBitmap strip;
    PaintCommandIconStrip(strip, commands, size);
    images->SetIcons(strip, commands.data(), static_cast<int>(commands.size()), CSize(size, size));
}
} // namespace

// Takes the tab keys before any widget of the main window does: a tab widget or a grid inside a
// panel would keep Ctrl+Tab or Ctrl+PgDn for itself, and the keys must work from every panel.
class MainTabKeys : public QObject
{
public:
    MainTabKeys(QWidget* window, std::function<void(int)> switchTab)
        : m_window(window), m_switch(std::move(switchTab))
    {
    }

    // The filter is installed on the application and so sees the events of other objects too.
    // Returning false lets an event go on its way, and returning true ends it here.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget == nullptr || widget->window() != m_window)
            return false; // a dialog keeps its keys
        // Only KeyPress and ShortcutOverride get this far, and Qt sends both as a QKeyEvent, which
        // makes the cast valid.
        const int step = StepOf(*static_cast<QKeyEvent*>(event));
        if (step == 0)
            return false;
        if (event->type() == QEvent::ShortcutOverride)
        {
            event->accept(); // the key press comes here, not to a shortcut
            return true;
        }
        m_switch(step);
        return true;
    }

private:
    static int StepOf(const QKeyEvent& key)
    {
        // The mask removes flags such as the keypad's, which would upset the exact comparisons
        // below. Alt and Meta stay in, so Ctrl+Alt+Tab matches neither combination and gives 0.
        const Qt::KeyboardModifiers modifiers =
            key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool ctrl = modifiers == Qt::ControlModifier;
        const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        switch (key.key())
        {
        case Qt::Key_Tab:
            return ctrl ? 1 : (ctrlShift ? -1 : 0);
        case Qt::Key_Backtab: // Shift+Tab comes as Backtab
            return ctrlShift ? -1 : 0;
        case Qt::Key_PageDown:
            return ctrl ? 1 : 0;
        case Qt::Key_PageUp:
            return ctrl ? -1 : 0;
        default:
            return 0;
        }
    }

    QWidget* m_window;
    std::function<void(int)> m_switch;
};

CMainFrame::CMainFrame() = default;

// Deleting the key filter also takes it off the application. After OnDestroy the clipboard watch
// is already null, and deleting null does nothing.
CMainFrame::~CMainFrame()
{
    delete m_tabKeys;
    delete m_clipboardWatch;
}

// Returning -1 at any failed step makes the creation of the window fail; 0 lets it go on.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SessionLog::Instance().Log(1, _T("Main Frame created"));
    m_splash = std::make_unique<SplashScreen>();
    m_splash->Show(GetResourceText(LoadingTextId));
    // The accelerators, the menu and the tool bars below are all loaded by ids from MainResources,
    // so the registration comes before them.
    MainResources::Register();
    LoadAccelTable(MainResources::Accelerators);

    if (!m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators))))
        return -1;
    m_statusBar.SetPaneText(0, GetResourceText(LoadingTextId));
    if (!InitCommandBars())
        return -1;
    CXTPCommandBars* bars = GetCommandBars();
    bars->SetTheme(xtpThemeOffice2003);
    CXTPMenuBar* menuBar = bars->SetMenu(_T("Menu Bar"), MainResources::MainMenu);
    if (menuBar == nullptr)
        return -1;
    menuBar->EnableDocking(xtpFlagAlignTop);

    CXTPCommandBarsOptions* options = bars->GetCommandBarsOptions();
    options->bDisabledIcons = TRUE;
    options->bIconsWithShadow = FALSE;
    m_standardBar = AddToolBar(_T(""), MainResources::StandardToolBar, MainResources::StandardIcons16,
                               MainResources::StandardIcons24);
    if (m_standardBar == nullptr)
        return -1;
    m_standardBar->EnableDocking(xtpFlagAlignTop);
    SetIcons(bars->GetImageManager(), {CmdId::PinDiagram}, SmallIconSize);
    m_captureBar = AddToolBar(GetResourceText(CaptureTitleId), MainResources::CaptureToolBar,
                              MainResources::CaptureIcons16, MainResources::CaptureIcons24);
    if (m_captureBar == nullptr)
        return -1;
    m_captureBar->ShowExpandButton(TRUE);
    m_sharedBar = AddToolBar(GetResourceText(SharedTitleId), MainResources::SharedToolBar,
                             MainResources::SharedIcons16, MainResources::SharedIcons24);
    if (m_sharedBar == nullptr)
        return -1;

    // The layout is loaded once all three bars exist, so that it has bars to arrange. The icon
    // options are set afterwards, so the preference decides about large icons whatever the layout
    // held.
    const bool restored = bars->LoadBarState(BarLayoutName) != FALSE;
    options->szLargeIcons = CSize(LargeIconSize, LargeIconSize);
    options->szIcons = CSize(SmallIconSize, SmallIconSize);
    options->bLargeIcons = PrefValue::Bool(PrefId::PartsListLargeIcons) ? TRUE : FALSE;
    bars->DockCommandBar(m_standardBar, xtpBarTop);
    // The standard bar fills a row of the first run's window; beside it the other two would be
    // cut off behind their extension buttons. A saved layout keeps the user's own rows.
    if (!restored)
        bars->DockOnNewRow(m_captureBar);
    bars->RecalcFrameLayout();
    // The handlers keep the bar pointers by value, so the bars must have been made by now.
    MapBarCommands();
    MapTabKeys();

    // The capture's notices follow the clipboard from now on; Qt sends no notice for joining,
    // so every notice is a real change.
    // Files dropped onto the window open as File Open opens them.
    new FileDropTarget(pkui::GetWidget(this));
    // This object is the context of the connection: deleting it in OnDestroy ends the clipboard
    // notices.
    m_clipboardWatch = new QObject();
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, m_clipboardWatch,
                     [this] { OnClipboardChanged(); });
    MapMessage(WM_COMMANDLINE_IMPORT, [](WPARAM, LPARAM) {
        if (auto* app = dynamic_cast<CPlankoraApp*>(AfxGetApp()))
            app->RunCommandLineImport();
        return LRESULT(1);
    });
    MapMessage(WM_REFRESH_COMMAND_BARS, [this](WPARAM, LPARAM) {
        GetCommandBars()->RecalcFrameLayout();
        GetCommandBars()->RedrawCommandBars();
        RedrawWindow();
        return LRESULT(1);
    });
    return 0;
}

// Gives null when the bar cannot be added or its template cannot be loaded, and OnCreate then
// gives up.
CXTPToolBar* CMainFrame::AddToolBar(LPCTSTR title, UINT resource, UINT icons16, UINT icons24)
{
    CXTPCommandBars* bars = GetCommandBars();
    CXTPToolBar* bar = bars->Add(title, xtpBarTop);
    if (bar == nullptr || !bar->LoadToolBar(resource, FALSE))
        return nullptr;
    bar->SetContextMenuPresent(FALSE);
    // The dereference relies on LoadToolBar having just accepted the same resource id.
    const std::vector<UINT> commands = Commands(*FindToolBarTemplate(resource));
    // The strips are painted, so the bitmap ids only name them.
    (void)icons16;
    (void)icons24;
    // Both sizes are registered at once, so ApplyLargeIcons only has to change an option and lay
    // the frame out again.
    SetIcons(bars->GetImageManager(), commands, SmallIconSize);
    SetIcons(bars->GetImageManager(), commands, LargeIconSize);
    return bar;
}

void CMainFrame::ApplyLargeIcons(bool large)
{
    CXTPCommandBars* bars = GetCommandBars();
    bars->GetCommandBarsOptions()->bLargeIcons = large ? TRUE : FALSE;
    bars->RecalcFrameLayout();
    bars->RedrawCommandBars();
    RedrawWindow();
}

// The frame is laid out again after the change because a bar takes room from the view when it
// appears and gives it back when it goes.
void CMainFrame::ToggleBar(CXTPToolBar* bar)
{
    if (bar == nullptr)
        return;
    bar->SetVisible(bar->IsVisible() ? FALSE : TRUE);
    GetCommandBars()->RecalcFrameLayout();
}

// Each bar has two commands, one for the menu and one for the bars' own menu. Both run the same
// toggle and show the same check mark, so they cannot disagree.
void CMainFrame::MapBarCommands()
{
    const struct
    {
        UINT menuCommand;
        UINT barMenuCommand;
        CXTPToolBar* bar;
    } toggles[] = {
        {CmdId::StandardToolbar, CmdId::StandardBar, m_standardBar},
        {CmdId::CaptureToolbar, CmdId::CaptureBar, m_captureBar},
        {CmdId::SharedToolbar, CmdId::SharedBar, m_sharedBar},
    };
    for (const auto& toggle : toggles)
    {
        CXTPToolBar* bar = toggle.bar;
        MapCommand(toggle.menuCommand, [this, bar] { ToggleBar(bar); });
        MapCommand(toggle.barMenuCommand, [this, bar] { ToggleBar(bar); });
        MapUpdateCommandUI(toggle.menuCommand, [bar](CCmdUI* ui) { ui->SetCheck(bar->IsVisible() ? 1 : 0); });
        MapUpdateCommandUI(toggle.barMenuCommand,
                           [bar](CCmdUI* ui) { ui->SetCheck(bar->IsVisible() ? 1 : 0); });
    }
    MapCommand(CmdId::LargeIcons, [this] {
        // The preference is changed first and then read back, so the bars follow the stored value.
        TogglePref(PrefId::PartsListLargeIcons);
        ApplyLargeIcons(PrefValue::Bool(PrefId::PartsListLargeIcons));
    });
    MapUpdateCommandUI(CmdId::LargeIcons, [this](CCmdUI* ui) {
        ui->Enable(UserPrefsBase::GetInstance() != nullptr);
        // The check mark follows the option the bars are drawn with, not the stored preference.
        ui->SetCheck(GetCommandBars()->GetCommandBarsOptions()->bLargeIcons ? 1 : 0);
    });
    // The view runs these two; the frame shows their preferences.
    for (const auto& [command, pref] : {std::pair{CmdId::PlaySounds, PrefId::ImportPlaySoundsOnCapture},
                                        std::pair{CmdId::ShowSummary, PrefId::ImportShowSummaryOnCapture}})
        MapUpdateCommandUI(command, [pref](CCmdUI* ui) {
            ui->Enable(UserPrefsBase::GetInstance() != nullptr);
            ui->SetCheck(PrefValue::Bool(pref) ? 1 : 0);
        });
}

void CMainFrame::MapTabKeys()
{
    QWidget* window = pkui::GetWidget(this);
    if (window == nullptr)
        return;
    m_tabKeys = new MainTabKeys(window, [this](int step) { SwitchMainTab(step); });
    // The filter sits on the application because one on the window would not see keys that go to
    // its child widgets.
    QApplication::instance()->installEventFilter(m_tabKeys);
}

void CMainFrame::SwitchMainTab(int step)
{
    auto* view = dynamic_cast<CPKRView*>(GetActiveView());
    if (view == nullptr)
        return;
    CMainTab& tabs = view->GetMainTabControl();
    const int count = tabs.GetItemCount();
    const int current = tabs.GetCurSel();
    // With fewer than two tabs there is nowhere to go, and a negative index means that no tab is
    // selected.
    if (count < 2 || current < 0)
        return;
    // In C++ the remainder of a negative number is negative or zero, so count is added before the
    // second remainder. With 8 tabs, a step of -1 from tab 0 gives -1, then 7; a step of 1 from
    // tab 7 gives 0.
    tabs.ClickTab(((current + step) % count + count) % count);
}

// TRUE says that the control has been settled here; FALSE leaves it to the command bars' default.
BOOL CMainFrame::OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl)
{
    if (!lpCreateControl->bToolBar)
        return FALSE;
    if (lpCreateControl->nID == CmdId::ImportFilter)
    {
        auto* chooser = new CXTPControlComboBox();
        chooser->SetWidth(2 * CXTPControlComboBox::DefaultWidth);
        // Manual update keeps the automatic command updating away from the chooser, which would
        // otherwise change its enabled state.
        chooser->SetFlags(xtpFlagManualUpdate);
        // Empty until the clipboard capture fills it with the stored import formats.
        chooser->SetEnabled(FALSE);
        // Until this pointer is set, GetCaptureToolbar returns null.
        m_importFormats = chooser;
        lpCreateControl->pControl = chooser;
        return TRUE;
    }
    if (lpCreateControl->nID == CmdId::SharedTools)
    {
        lpCreateControl->controlType = xtpControlButtonPopup;
        return TRUE;
    }
    return FALSE;
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    // The stored placement counts for the first activation only; applied again later, it would
    // undo the user's own moves and sizing.
    if (!m_placementRestored)
    {
        m_placementRestored = true;
        if (CUserPrefs* prefs = CUserPrefs::Instance())
        {
            WindowPlacement placement;
            prefs->LoadWindowPlacement(placement);
            const RECT& normal = placement.rcNormalPosition;
            // MoveWindow wants a width and a height, while the placement holds edges: left 100 and
            // right 900 give a width of 800. The normal rectangle is set even for a maximised
            // start, so that restoring the window has a size to return to.
            MoveWindow(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                       FALSE);
            if (placement.showCmd == ShowMaximized)
                nCmdShow = SW_SHOWMAXIMIZED;
        }
        // This stands outside the test for preferences, so the menus get their captions without
        // stored settings too.
        CaptionMenuBar();
    }
    CXTPFrameWnd::ActivateFrame(nCmdShow);
}

// May be called more than once, since the pointer is empty after the first call. The view calls it
// at the end of its start-up, and OnDestroy calls it for a frame that goes earlier.
void CMainFrame::CloseSplash()
{
    if (m_splash && m_splash->m_hWnd != nullptr)
        m_splash->DestroyWindow();
    m_splash.reset();
}

void CMainFrame::CaptionMenuBar()
{
    CXTPMenuBar* menuBar = GetCommandBars()->GetMenuBar();
    if (menuBar == nullptr)
        return;
    CXTPControls* menus = menuBar->GetControls();
    int index = 0;
    for (const int textId : CommandCaptions::MenuBarTextIds)
    {
        if (!CommandCaptions::Translated(textId).IsEmpty())
            CommandBarText::ApplyBarItemCaption(menuBar, index, textId);
        // The index also counts the menus without a translation, because it is the menu's position
        // on the bar.
        ++index;
    }
    for (int menu = 0; menu < menus->GetCount(); ++menu)
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(menus->GetAt(menu));
            popup && popup->GetCommandBar())
            CommandCaptions::CaptionSubMenus(*popup->GetCommandBar());
}

// A command without a translated prompt falls back to the base class's text.
void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = CommandCaptions::TranslatedPrompt(nID);
    if (rMessage.IsEmpty())
        CXTPFrameWnd::GetMessageString(nID, rMessage);
}

void CMainFrame::SavePlacement()
{
    CUserPrefs* prefs = CUserPrefs::Instance();
    if (prefs == nullptr)
        return;
    WINDOWPLACEMENT current;
    if (!GetWindowPlacement(&current))
        return;
    WindowPlacement placement;
    placement.showCmd = current.showCmd;
    // Windows keeps the normal rectangle apart from the show state, so a window closed while
    // maximised still stores its restored size.
    placement.rcNormalPosition = current.rcNormalPosition;
    prefs->SaveWindowPlacement(placement);
}

void CMainFrame::SaveBarLayout()
{
    GetCommandBars()->SaveBarState(BarLayoutName);
}

// Placement and layout are stored before the save question, so they are kept even when the user
// cancels the close. Only the application's main window commits edits, asks and closes documents;
// any other frame goes straight to DestroyWindow.
void CMainFrame::OnClose()
{
    m_closing = true;
    SavePlacement();
    SaveBarLayout();
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
    {
        IViewMgr* viewMgr = nullptr;
        if (auto* plankora = dynamic_cast<CPlankoraApp*>(app); plankora != nullptr && plankora->GetMainView())
            viewMgr = plankora->GetMainView()->GetViewMgr();
        // The open edit is part of the project the save question is about.
        if (viewMgr != nullptr)
            viewMgr->CommitEdits();
        // The save question comes before the shared materials are let go: a cancelled close
        // must leave the master checked out as it was.
        if (!app->SaveAllModified())
        {
            // A cancelled close leaves the window in use, so IsClosing must report false again.
            m_closing = false;
            return;
        }
        // The view owns the view manager and can go together with its document, so this call has
        // to come before CloseAllDocuments.
        if (viewMgr != nullptr)
            viewMgr->CloseSharedMaterials();
        app->CloseAllDocuments(FALSE);
        // Closing the documents can already have destroyed this window, and it must not be
        // destroyed twice.
        if (!m_hWnd)
            return;
    }
    DestroyWindow();
}

// The watch goes before the base class takes the window down, so that no clipboard notice reaches
// a frame that is being destroyed.
void CMainFrame::OnDestroy()
{
    CloseSplash();
    delete m_clipboardWatch;
    m_clipboardWatch = nullptr;
    CXTPFrameWnd::OnDestroy();
}

// The filters are made at the first request and reused after that. The frame owns them, and
// callers get a plain pointer.
ICaptureToolbar* CMainFrame::GetCaptureToolbar()
{
    if (m_importFormats == nullptr)
        return nullptr;
    if (!m_captureFilters)
        m_captureFilters = std::make_unique<CaptureToolbarFilters>(m_importFormats);
    return m_captureFilters.get();
}

void CMainFrame::OnClipboardChanged()
{
    // The count goes up first, so the capture and the listener both see the new number if they ask
    // for it.
    ++m_clipboardChanges;
    m_captureMgr.OnClipboardChanged();
    // The listener is optional, and calling an empty std::function would throw.
    if (m_clipboardListener)
        m_clipboardListener();
}

void CMainFrame::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    // The status bar and the views get no bars menu from a right click.
    if (pWnd == &m_statusBar || dynamic_cast<CView*>(pWnd) != nullptr)
        return;
    CMenu menu;
    if (!menu.LoadMenu(MainResources::BarsMenu))
        return;
    // The popup is part of the loaded menu, which therefore has to live until the tracking call is
    // over.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    GetCommandBars()->TrackPopupMenu(popup, 0, pos.x, pos.y, this);
}
