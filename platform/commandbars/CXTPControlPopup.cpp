/*
 * Attaches a menu to a pop-up control and calls Restructure in either case, even when the menu is
 * null or cannot be attached.
 */
#include "platform/commandbars/CXTPControlPopup.h"

BOOL CXTPControlPopup::SetCommandBar(CMenu* pMenu)
{
    m_menu.DestroyMenu();
    const BOOL attached = pMenu && m_menu.Attach(pMenu->GetSafeHmenu());
    Restructure();
    return attached;
}
