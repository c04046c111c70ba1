/*
 * Makes a dialog act as one tab of a property sheet. The sheet creates the window on the first
 * showing, calls OnSetActive on entry and OnKillActive before leaving, and these two pass data
 * between controls and members through UpdateData. OnApply commits by calling OnOK and clears the
 * modified mark.
 */
#include "platform/ui/CPropertyPage.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate, nullptr)
{
    if (nIDCaption)
    {
        m_strCaption.LoadString(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertyPage::CPropertyPage(const CDialogTemplate& dialogTemplate, UINT nIDCaption)
    : CPropertyPage(0, nIDCaption)
{
    SetTemplate(dialogTemplate);
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    m_bModified = FALSE;
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    // Clearing one page's mark leaves Apply as it is, since other pages may still hold changes.
    if (bChanged)
        if (CWnd* sheet = GetParent())
            if (CWnd* apply = sheet->GetDlgItem(ID_APPLY_NOW))
                apply->EnableWindow(TRUE);
}

CString CPropertyPage::GetTitle() const
{
    // The constructor sets PSP_USETITLE but not pszTitle, so the null check lets the loaded
    // caption be used.
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle)
        return m_psp.pszTitle;
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return GetTemplate().caption;
}

BOOL CPropertyPage::CreateDialogWindow(CWnd* pParentWnd, bool)
{
    // A page is a child of its sheet, drawn inside the sheet's tab.
    CDialogTemplate t = GetTemplate();
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU)) | WS_CHILD | DS_CONTROL;
    t.x = 0;
    t.y = 0;
    SetTemplate(t);
    // A new window counts as a first showing again, so OnSetActive skips UpdateData once.
    m_bFirstSetActive = TRUE;
    return CDialog::CreateDialogWindow(pParentWnd, false);
}
