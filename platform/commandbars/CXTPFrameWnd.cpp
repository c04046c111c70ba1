/*
 * Adds command bars to a frame window. The constructor maps the create-control message, the
 * status-bar command and the lock-key indicators, and InitCommandBars makes the bar collection
 * once the frame's widget is a QMainWindow. An idle pass then updates the frame itself, its bars
 * and, from a top-level frame, the windows inside it. The bars may be missing, so the code that
 * uses them checks the pointer first.
 */
#include "platform/commandbars/CXTPFrameWnd.h"

#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPToolBar.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

IMPLEMENT_DYNAMIC(CXTPFrameWnd, CFrameWnd)

namespace
{

constexpr int VK_CAPITAL = 0x14;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;

CStatusBar* StatusBarOf(const CWnd* frame)
{
    // Gives null both when the frame has no such child and when the child is not a CStatusBar; the
    // handlers below cope with either.
    return dynamic_cast<CStatusBar*>(frame->GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR)));
}

} // namespace

CXTPFrameWnd::CXTPFrameWnd()
{
    // The message ends in a virtual call, so an override in a derived frame receives the
    // structure.
    MapMessage(WM_XTP_CREATECONTROL, [this](WPARAM, LPARAM lParam) {
        return static_cast<LRESULT>(OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam)));
    });
    ON_COMMAND(ID_VIEW_STATUS_BAR, [this] {
        if (CStatusBar* bar = StatusBarOf(this))
        {
            bar->ShowWindow(bar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
            // The layout runs again because hiding or showing the status bar changes the room left
            // for the client area.
            RecalcLayout();
        }
    });
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, [this](CCmdUI* pCmdUI) {
        CStatusBar* bar = StatusBarOf(this);
        pCmdUI->Enable(bar != nullptr);
        // isHidden tells whether the bar itself was hidden, so the check mark stays right while
        // the frame is not yet on screen, when isVisible would be false.
        pCmdUI->SetCheck(bar && !pkui::GetWidget(bar)->isHidden() ? 1 : 0);
    });
    // Qt cannot read the lock keys' states, so these panes show only while a key reports on.
    const std::pair<UINT, int> indicators[] = {
        {ID_INDICATOR_CAPS, VK_CAPITAL}, {ID_INDICATOR_NUM, VK_NUMLOCK}, {ID_INDICATOR_SCRL, VK_SCROLL}};
    for (const auto& [id, key] : indicators)
    {
        // The handler runs long after this loop has ended, so it keeps its own copy of the key
        // code.
        const int vk = key;
        // The low bit of GetKeyState is the toggle state; the high bit would only tell whether the
        // key is held down.
        ON_UPDATE_COMMAND_UI(id, [vk](CCmdUI* pCmdUI) { pCmdUI->Enable((GetKeyState(vk) & 1) != 0); });
    }
}

CXTPFrameWnd::~CXTPFrameWnd() = default;

BOOL CXTPFrameWnd::InitCommandBars()
{
    // A repeated call keeps the existing bars and reports success.
    if (m_pCommandBars)
        return TRUE;
    // The frame's window must exist first: without a QMainWindow this fails and leaves the frame
    // without bars.
    if (!qobject_cast<QMainWindow*>(pkui::GetWidget(this)))
        return FALSE;
    m_pCommandBars = std::make_unique<CXTPCommandBars>(this);
    return TRUE;
}

BOOL CXTPFrameWnd::OnCreateControl(LPCREATECONTROLSTRUCT)
{
    return FALSE;
}

void CXTPFrameWnd::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
    if (m_pCommandBars)
        m_pCommandBars->UpdateCommandBars();
    // The program's idle pass reaches the top-level frame; the bars inside it (its status bar,
    // frames in its panes) are updated from here.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

void CXTPFrameWnd::RepositionBars(UINT, UINT, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam, LPCRECT, BOOL)
{
    CRect free;
    if (QWidget* client = pkui::GetClientWidget(this))
        free = pkui::FromQRect(client->rect());
    if (nFlag == reposQuery)
    {
        if (lpRectParam)
            *lpRectParam = free;
        return;
    }
    if (CWnd* leftOver = GetDlgItem(static_cast<int>(nIDLeftOver)))
        leftOver->MoveWindow(&free);
}

void CXTPFrameWnd::OnContextMenu(CWnd*, CPoint pos)
{
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(this));
    if (!window || !m_pCommandBars)
        return;
    // The click may land on a button or combo box inside the bar, so the search climbs the parents
    // to the nearest tool bar. That bar ends the search, whether or not it offers a menu.
    for (QWidget* at = QApplication::widgetAt(QPoint(pos.x, pos.y)); at; at = at->parentWidget())
        if (auto* toolBar = qobject_cast<QToolBar*>(at))
        {
            for (int i = 0; i < m_pCommandBars->GetCount(); ++i)
                if (CXTPToolBar* bar = m_pCommandBars->GetAt(i);
                    bar->GetView()->toolBar == toolBar && bar->IsContextMenuPresent())
                {
                    // Qt leaves the new menu to the caller and returns null when there is nothing
                    // to list, hence the owner and the check.
                    std::unique_ptr<QMenu> menu(window->createPopupMenu());
                    if (menu)
                        menu->exec(QPoint(pos.x, pos.y));
                }
            return;
        }
}
