/*
 * Carries what an update handler sets over to one command-bar control. Each setter runs the CCmdUI
 * version first and then writes the same state to the control, through a pointer this object does
 * not own.
 */
#include "platform/commandbars/CXTPControlCmdUI.h"

#include "platform/commandbars/CXTPControl.h"

CXTPControlCmdUI::CXTPControlCmdUI(CXTPControl* pControl) : m_pControl(pControl) {}

void CXTPControlCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_pControl->SetEnabled(bOn);
}

void CXTPControlCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    // The control knows only on and off, so an indeterminate check (2) shows as checked.
    m_pControl->SetChecked(nCheck != 0);
}

void CXTPControlCmdUI::SetRadio(BOOL bOn)
{
    CCmdUI::SetRadio(bOn);
    m_pControl->SetChecked(bOn);
}

void CXTPControlCmdUI::SetText(LPCTSTR lpszText)
{
    CCmdUI::SetText(lpszText);
    const CString text = lpszText ? CString(lpszText) : CString();
    // "Open\tCtrl+O" gives the caption "Open" and the shortcut text "Ctrl+O"; a text without a tab
    // leaves the shortcut text as it was.
    const int tab = text.Find(L'\t');
    if (tab >= 0)
    {
        m_pControl->SetCaption(text.Left(tab));
        m_pControl->SetShortcutText(text.Mid(tab + 1));
    }
    else
        m_pControl->SetCaption(text);
}
