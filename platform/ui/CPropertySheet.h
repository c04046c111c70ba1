#pragma once

#include "platform/ui/CDialog.h"

#include <vector>

class CPropertyPage;

constexpr DWORD PSH_DEFAULT = 0x0;
constexpr DWORD PSH_NOAPPLYNOW = 0x80;
constexpr DWORD PSH_HASHELP = 0x200;
constexpr DWORD PSH_WIZARD = 0x20;
constexpr int PSBTN_OK = 1;
constexpr int PSBTN_CANCEL = 2;
constexpr int PSBTN_APPLYNOW = 3;

struct PROPSHEETHEADER
{
    DWORD dwFlags = PSH_DEFAULT;
    UINT nStartPage = 0;
};

// Pages on tabs with OK, Cancel, Apply and Help buttons below (ids IDOK, IDCANCEL, ID_APPLY_NOW,
// IDHELP, found with GetDlgItem so an owner may hide or move them). Leaving a page asks it
// (OnKillActive) and a refusal keeps it; OK asks the active page, then every page that was shown
// gets OnOK. The pages are not owned.
class CPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CPropertySheet)

public:
    explicit CPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    int GetPageIndex(CPropertyPage* pPage) const;
    // FALSE when the active page refused to be left.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    BOOL PressButton(int nButton);
    PROPSHEETHEADER m_psh;
    CString m_strCaption;

protected:
    BOOL CreateDialogWindow(CWnd* pParentWnd, bool modal) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    virtual void OnApplyNow();
    // For sheets whose pages take effect only on OK: Apply goes, and Cancel and OK close up to the
    // right edge where Apply and Cancel stood.
    void HideApplyButton();

private:
    BOOL ActivatePage(int nPage);
    std::vector<CPropertyPage*> m_pages;
    int m_nActive = -1;
    bool m_bSwitching = false;
};
