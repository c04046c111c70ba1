#pragma once

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"

#include <functional>
#include <memory>

class CDataExchange;
class CDialogPrivate;

// A dialog made from a template (by resource id or given directly). DoModal runs it modally and
// answers the code given to EndDialog (IDOK, IDCANCEL ...); Create shows it modeless. OK and
// Cancel (Enter on the default button, Escape, the close box) reach OnOK and OnCancel; the base
// OnOK exchanges and validates the data first and keeps the dialog open when that fails.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: the window lives until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL IsModal() const;

    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // The template's font, which the controls use.
    CFont* GetDialogFont() const;
    // The caption colour and background of the dialog's client area.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

    // The modal state of a window that runs its own loop (a progress dialog): the base disables
    // and enables the owner.
    virtual void BeginModalState();
    virtual void EndModalState();

    // What the Help button (IDHELP), F1 and Shift+F1 open for a dialog: the program's help for the
    // dialog the user sees (a page or a dialog inside another asks for its window's dialog). F1
    // reaches it in every dialog, with or without a Help button. Without a handler every Help
    // button is disabled, so that none stays enabled with nothing behind it.
    using HelpHandler = std::function<void(CDialog& dialog)>;
    static void SetHelpHandler(HelpHandler handler);
    static bool HasHelpHandler();
    // The dialog whose help this one's Help button and F1 open: the dialog of its window.
    CDialog& GetHelpDialog();

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    const CDialogTemplate& GetTemplate() const;
    void SetTemplate(const CDialogTemplate& dialogTemplate);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // IDHELP and F1: the help handler for this dialog.
    virtual void OnHelp();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void PreInitDialog() {}
    void OnClose() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Makes the dialog's widget (a property sheet adds its own parts); the layer's version makes
    // a dialog window and the template's controls.
    virtual BOOL CreateDialogWindow(CWnd* pParentWnd, bool modal);

private:
    friend class CDialogPrivate;
    std::unique_ptr<CDialogPrivate> m_d;
};

class CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)

public:
    using CDialog::CDialog;
};
