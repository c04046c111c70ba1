#pragma once

// Menu and tool-bar items bound to command ids (for the command-bar layer): triggering one sends
// WM_COMMAND with its id to the frame; its state comes from the update handlers on the command
// route, when its menu opens and in the idle pass.

#include "platform/ui/CCmdUI.h"

class CFrameWnd;
class CWnd;
class QAction;
class QMenu;

namespace pkui
{

// Binds the action to the command id and the frame (the action's data holds the id).
void BindCommandAction(CWnd* frame, QAction* action, UINT nID);
// Runs the update handlers of every action of the menu before it opens.
void ConnectMenuUpdates(CWnd* frame, QMenu* menu);
// Runs the update handlers of every action bound to the frame (the idle pass).
void UpdateCommandActions(CWnd* frame);
// Runs the update handler of one action.
void UpdateCommandAction(CWnd* frame, QAction* action);

} // namespace pkui

// The update object of a QAction.
class CActionCmdUI : public CCmdUI
{
public:
    explicit CActionCmdUI(QAction* action) : m_pAction(action) {}
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    // The text after a tab is the item's shortcut text.
    void SetText(LPCTSTR lpszText) override;

private:
    QAction* m_pAction;
};
