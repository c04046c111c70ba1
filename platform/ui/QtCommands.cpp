/*
 * Carries commands from Qt actions to a frame window and command state back to the actions.
 * Binding stores the id and the frame's handle on the action, and triggering it posts WM_COMMAND
 * to that handle. For the way back, an opening menu or a pass over one frame's actions wraps each
 * in a CActionCmdUI, whose overrides copy the handlers' answers to Qt. The shared list is unlocked
 * and belongs to the GUI thread.
 */
#include "platform/ui/QtCommands.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace
{

const char* const CommandProperty = "pkCommandId";
const char* const FrameProperty = "pkCommandFrame";

// The actions bound to each frame, by the frame's handle.
std::vector<QPointer<QAction>>& BoundActions()
{
    static std::vector<QPointer<QAction>> actions;
    return actions;
}

HWND FrameOf(const QAction* action)
{
    // An action without the property reads as 0, a null handle.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(action->property(FrameProperty).toULongLong()));
}

} // namespace

namespace pkui
{

void BindCommandAction(CWnd* frame, QAction* action, UINT nID)
{
    action->setProperty(CommandProperty, nID);
    action->setProperty(FrameProperty,
                        QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(frame->m_hWnd)));
    action->setData(nID);
    const HWND hWnd = frame->m_hWnd;
    // Posted: the command runs once the menu's or button's own event is over, so that a handler
    // may destroy the widget that chose it.
    QObject::connect(action, &QAction::triggered, action,
                     [hWnd, nID] { ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0); });
    // Actions destroyed since the last binding are dropped here, so the list does not keep growing
    // as menus are rebuilt.
    std::erase_if(BoundActions(), [](const QPointer<QAction>& a) { return a.isNull(); });
    BoundActions().emplace_back(action);
}

void UpdateCommandAction(CWnd* frame, QAction* action)
{
    const QVariant id = action->property(CommandProperty);
    if (!id.isValid() || action->isSeparator() || action->menu())
        return;
    CActionCmdUI state(action);
    state.m_nID = id.toUInt();
    state.DoUpdate(frame, TRUE);
}

void ConnectMenuUpdates(CWnd* frame, QMenu* menu)
{
    const HWND hWnd = frame->m_hWnd;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [hWnd, menu] {
        // The frame is looked up by handle at each opening, since it may be gone while the menu
        // remains.
        if (CWnd* wnd = CWnd::FromHandle(hWnd))
            for (QAction* action : menu->actions())
                UpdateCommandAction(wnd, action);
    });
}

void UpdateCommandActions(CWnd* frame)
{
    // Works on a copy: an update handler that binds another action would otherwise change the
    // vector during the loop.
    const auto actions = BoundActions();
    for (const QPointer<QAction>& action : actions)
        if (action && FrameOf(action) == frame->m_hWnd)
            UpdateCommandAction(frame, action);
}

} // namespace pkui

void CActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_pAction->setEnabled(bOn != FALSE);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    // Must come first, as Qt ignores setChecked(true) on an action that is not checkable.
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CActionCmdUI::SetRadio(BOOL bOn)
{
    CCmdUI::SetRadio(bOn);
    m_pAction->setCheckable(true);
    m_pAction->setChecked(bOn != FALSE);
}

void CActionCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    m_pAction->setText(pkui::ToQString(lpszText));
}
