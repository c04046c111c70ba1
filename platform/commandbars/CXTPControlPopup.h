#pragma once

#include "platform/commandbars/CXTPControl.h"
#include "platform/ui/CMenu.h"

// A control that opens a menu: a menu bar's top-level item (xtpControlPopup) or a tool-bar
// button with a drop-down menu (xtpControlButtonPopup). The menu's items are updated through the
// frame's route when it opens, and the chosen command goes to the frame.
class CXTPControlPopup : public CXTPControl
{
public:
    explicit CXTPControlPopup(XTPControlType type = xtpControlPopup) : CXTPControl(type) {}

    // Shows this menu (shared with the caller's object, which may go).
    BOOL SetCommandBar(CMenu* pMenu);
    CMenu* GetCommandBar() { return m_menu.GetSafeHmenu() ? &m_menu : nullptr; }
    void OnExecute() override {}

private:
    CMenu m_menu;
};
