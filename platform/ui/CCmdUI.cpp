#include "platform/ui/CCmdUI.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CMenu.h"

// Over a menu the calls change the item at m_nIndex, as the framework's menu update does.
void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
    if (m_pMenu && !m_pOther)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    if (m_pMenu && !m_pOther)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_bRadio = bOn ? TRUE : FALSE;
    m_nCheck = bOn ? 1 : 0;
    if (m_pMenu && !m_pOther)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText;
    m_bTextSet = TRUE;
    if (m_pMenu && !m_pOther)
    {
        // The item keeps its id and state (a caller stepping the index by hand may not set
        // m_nID); only its text changes.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        if (state != static_cast<UINT>(-1) && !(state & (MF_POPUP | MF_SEPARATOR)))
            m_pMenu->ModifyMenu(m_nIndex,
                                MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                                m_pMenu->GetMenuItemID(static_cast<int>(m_nIndex)), lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = pTarget ? pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr) : FALSE;
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged)
    {
        // Without an update handler an item is enabled only when some target runs the command.
        AFX_CMDHANDLERINFO probe;
        const BOOL hasHandler = pTarget ? pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &probe) : FALSE;
        Enable(hasHandler);
    }
    return handled;
}
