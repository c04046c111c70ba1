/*
 * Builds the shared fixture for the command bar tests. Resources registers strings, menu and tool
 * bar templates and two icon strips under fixed ids, and must exist before a CTestMainFrame is
 * created, since that frame looks them up by id in OnCreate. While the tool bar loads, the frame's
 * OnCreateControl supplies the combo box and the drop-down button. Handlers installed in the
 * frame's constructor append to a log or flip flags, and the update handlers read those flags
 * back, so a test can drive the frame and see the result.
 */
#pragma once

// A main frame built the way the program builds its own: status bar, menu bar, a tool bar with
// a combo box and a drop-down button from the create-control hook, and icons from bitmap strips.

#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/commandbars/CXTPControls.h"
#include "platform/commandbars/CXTPFrameWnd.h"
#include "platform/commandbars/CXTPImageManager.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/CXTPStatusBar.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CWinApp.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace cbtest
{

constexpr UINT IDR_MAINBAR = 9200;
constexpr UINT IDR_MAINMENU = 9201;
constexpr UINT IDB_SMALL = 9202;
constexpr UINT IDB_LARGE = 9203;
constexpr UINT ID_NEW = 42001;
constexpr UINT ID_OPEN = 42002;
constexpr UINT ID_SAVE = 42003; // no handler at all
constexpr UINT ID_LOCK = 42004;
constexpr UINT ID_FILTER = 42005;
constexpr UINT ID_TOOLS = 42006;
constexpr UINT ID_TOOL_A = 42007;
constexpr UINT ID_TOOL_B = 42008;

// The toolbar's icons: one coloured cell per button on a magenta background.
inline const std::vector<QColor>& CellColours()
{
    // Six colours for the six non-zero ids in the IDR_MAINBAR template, in the same order; the
    // zeros there get no cell. A button added to the template needs a colour here too.
    static const std::vector<QColor> colours{Qt::red,        Qt::darkGreen, Qt::blue,
                                             Qt::darkYellow, Qt::cyan,      Qt::darkMagenta};
    return colours;
}

// Draws the cells side by side, each with a two-pixel magenta margin. With side 16 the strip is 96
// by 16, and cell 1 is coloured in columns 18 to 29.
inline void WriteStrip(const std::string& path, int side)
{
    const int cells = static_cast<int>(CellColours().size());
    QImage strip(side * cells, side, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    for (int i = 0; i < cells; ++i)
        for (int y = 2; y < side - 2; ++y)
            for (int x = 2; x < side - 2; ++x)
                strip.setPixelColor(i * side + x, y, CellColours()[static_cast<size_t>(i)]);
    strip.save(QString::fromStdString(path));
}

// In the command entries the part before the newline is the long prompt and the part after it the
// short tip. The indicator entries are plain pane texts.
inline const std::map<UINT, CString>& Strings()
{
    static const std::map<UINT, CString> strings{
        {ID_NEW, L"Creates a new project\nNew"},
        {ID_OPEN, L"Opens a project\nOpen"},
        {ID_SAVE, L"Saves the project\nSave"},
        {ID_LOCK, L"Locks the project\nLock"},
        {ID_FILTER, L"Import Filter\nImport Filter"},
        {ID_TOOLS, L"Shared materials tools\nTools"},
        {ID_INDICATOR_CAPS, L"CAP"},
        {ID_INDICATOR_NUM, L"NUM"},
        {ID_INDICATOR_SCRL, L"SCRL"},
    };
    return strings;
}

// The resources every frame of the tests uses, and a profile folder of its own.
class Resources
{
public:
    // The body relies on folder being constructed already, which holds because members are
    // initialised before it runs. The final 1 passed to setenv replaces a value that is already
    // set, so settings go to the temporary folder instead of the user's own.
    Resources()
    {
        ::setenv("XDG_CONFIG_HOME", folder.Native("config").c_str(), 1);
        // Returns false for an id missing from the table and leaves the text untouched, so the
        // caller can tell a missing string from an empty one.
        CString::SetStringLoader([](UINT id, CString& text) {
            const auto found = Strings().find(id);
            if (found == Strings().end())
                return false;
            text = found->second;
            return true;
        });
        RegisterToolBarTemplate(IDR_MAINBAR, {ID_NEW, ID_OPEN, 0, ID_SAVE, ID_LOCK, 0, ID_FILTER, ID_TOOLS});
        RegisterMenuTemplate(
            IDR_MAINMENU,
            {menu::Popup(L"&File", {menu::Item(L"&New\tCtrl+N", ID_NEW), menu::Item(L"&Open...", ID_OPEN),
                                    menu::Separator(), menu::Item(L"&Save", ID_SAVE)}),
             menu::Popup(L"&Tools", {menu::Item(L"&Lock", ID_LOCK)})});
        // The drop-down menu is registered under the button's own command id, so ID_TOOLS names
        // both the button and its menu.
        RegisterMenuTemplate(ID_TOOLS, {menu::Popup(L"Tools", {menu::Item(L"Tool A", ID_TOOL_A),
                                                               menu::Item(L"Tool B", ID_TOOL_B)})});
        WriteStrip(folder.Native("small.png"), 16);
        WriteStrip(folder.Native("large.png"), 24);
        CBitmap::RegisterBitmapResource(IDB_SMALL, folder.File("small.png"));
        CBitmap::RegisterBitmapResource(IDB_LARGE, folder.File("large.png"));
    }
    // The loader is installed through a static call and would otherwise outlive this object and
    // serve later tests.
    ~Resources() { CString::SetStringLoader(nullptr); }

    TempFolder folder;
};

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"Plankora") {}
};

class CTestMainFrame : public CXTPFrameWnd
{
public:
    // The handlers capture this, so they may run only while the frame lives. Tool A has a command
    // handler but no update handler, while Tool B has both and its update handler disables it.
    CTestMainFrame()
    {
        ON_COMMAND(ID_NEW, [this] {
            log.push_back("new");
            // Hides the button from within its own command, so the control must survive being
            // changed while its click is still being handled.
            if (hideNewWhenClicked)
                toolBar->GetControls()->FindControl(static_cast<int>(ID_NEW))->SetVisible(FALSE);
        });
        ON_COMMAND(ID_OPEN, [this] { log.push_back("open"); });
        ON_COMMAND(ID_LOCK, [this] { locked = !locked; });
        ON_COMMAND(ID_FILTER, [this] { log.push_back("filter " + std::to_string(filter->GetCurSel())); });
        ON_COMMAND(ID_TOOL_A, [this] { log.push_back("tool a"); });
        ON_COMMAND(ID_TOOL_B, [this] { log.push_back("tool b"); });
        ON_UPDATE_COMMAND_UI(ID_NEW, [](CCmdUI* ui) { ui->SetText(L"&New Project\tCtrl+N"); });
        ON_UPDATE_COMMAND_UI(ID_OPEN, [this](CCmdUI* ui) { ui->Enable(openEnabled ? TRUE : FALSE); });
        ON_UPDATE_COMMAND_UI(ID_LOCK, [this](CCmdUI* ui) { ui->SetCheck(locked ? 1 : 0); });
        ON_UPDATE_COMMAND_UI(ID_FILTER, [](CCmdUI* ui) { ui->Enable(TRUE); });
        ON_UPDATE_COMMAND_UI(ID_TOOL_B, [](CCmdUI* ui) { ui->Enable(FALSE); });
    }

    // TRUE means the request was answered, either with a finished control in pControl or with just
    // a different controlType. FALSE leaves the choice to the caller, as for the plain buttons.
    BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) override
    {
        if (lpCreateControl->nID == ID_FILTER)
        {
            auto* combo = new CXTPControlComboBox;
            combo->SetWidth(combo->GetWidth() * 2);
            combo->SetFlags(xtpFlagManualUpdate);
            lpCreateControl->pControl = combo;
            filter = combo;
            return TRUE;
        }
        if (lpCreateControl->nID == ID_TOOLS)
        {
            lpCreateControl->controlType = xtpControlButtonPopup;
            return TRUE;
        }
        return FALSE;
    }

    std::vector<std::string> log;
    bool openEnabled = true;
    bool hideNewWhenClicked = false;
    bool locked = false;
    // Stays null until OnCreateControl has run for ID_FILTER, so use it only after the frame was
    // created successfully.
    CXTPControlComboBox* filter = nullptr;
    CXTPToolBar* toolBar = nullptr;
    CXTPStatusBar statusBar;

protected:
    // Each failing step returns -1, which makes the creation of the window fail. The base class
    // goes first, and InitCommandBars must succeed before GetCommandBars is used.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        if (CXTPFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        // The separator entry makes pane 0, the one for messages; the three key indicators follow
        // as panes 1 to 3.
        const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 4))
            return -1;
        if (!InitCommandBars())
            return -1;
        CXTPCommandBars* bars = GetCommandBars();
        bars->SetTheme(xtpThemeOffice2003);
        if (!bars->SetMenu(L"Menu Bar", IDR_MAINMENU))
            return -1;
        toolBar = bars->Add(L"Standard", xtpBarTop);
        if (!toolBar || !toolBar->LoadToolBar(IDR_MAINBAR))
            return -1;
        // Both strips go under the tool bar's id and cover the same commands at two sizes. The 24
        // by 24 large icon size set below matches the side of the cells in the second strip.
        bars->GetImageManager()->SetIcons(IDR_MAINBAR, IDB_SMALL);
        bars->GetImageManager()->SetIcons(IDR_MAINBAR, IDB_LARGE);
        bars->GetCommandBarsOptions()->szLargeIcons = CSize(24, 24);
        bars->RecalcFrameLayout();
        return 0;
    }
};

} // namespace cbtest
