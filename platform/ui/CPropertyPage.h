#pragma once

#include "platform/ui/CDialog.h"

constexpr DWORD PSP_DEFAULT = 0x0;
constexpr DWORD PSP_USETITLE = 0x8;
constexpr DWORD PSP_HASHELP = 0x20;

struct PROPSHEETPAGE
{
    DWORD dwFlags = PSP_DEFAULT;
    LPCTSTR pszTitle = nullptr; // not owned: the text must outlive the page
};

// One page of a property sheet. Its window is made the first time the page is shown; OnOK and
// OnCancel reach only pages that were shown.
class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)

public:
    explicit CPropertyPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
    explicit CPropertyPage(const CDialogTemplate& dialogTemplate, UINT nIDCaption = 0);

    // The base shows the members again when the page comes back (not the first time).
    virtual BOOL OnSetActive();
    // The base reads and checks the data; FALSE keeps the page.
    virtual BOOL OnKillActive();
    void OnOK() override {}
    void OnCancel() override {}
    virtual BOOL OnApply();
    virtual void OnReset() {}
    virtual BOOL OnQueryCancel() { return TRUE; }
    // A changed page enables the sheet's Apply button.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // The text on the page's tab.
    CString GetTitle() const;

    PROPSHEETPAGE m_psp;
    CString m_strCaption;
    BOOL m_bFirstSetActive = TRUE;

protected:
    BOOL CreateDialogWindow(CWnd* pParentWnd, bool modal) override;

private:
    friend class CPropertySheet;
    BOOL m_bModified = FALSE;
};
