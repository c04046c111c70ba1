#include "platform/ui/CCmdUI.h"

#include "platform/ui/CCmdTarget.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_bRadio = bOn ? TRUE : FALSE;
    m_nCheck = bOn ? 1 : 0;
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText;
    m_bTextSet = TRUE;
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
