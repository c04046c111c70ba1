/*
 * Asks the user to confirm the export folder and reports the answer through DoModal's result and
 * two flags. OK and the change-settings button both end in OnOK and so return IDOK;
 * IsChangeSettingsChosen tells them apart. The extra button is not in the template but is created
 * and placed while the dialog initializes.
 */
#include "export/ui/DxfFolderConfDlg.h"

#include "export/ui/ExportHelpButton.h"
#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int ChangeSettingsText = 5225;
// The added button's width in pixels and its gap above OK.
constexpr int ChangeSettingsWidth = 175;
constexpr int GapAboveOk = 8;

using D = DxfFolderConfDlg;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 248;
    t.cy = 138;
    t.fontName = L"MS Sans Serif";
    t.items = {
        dlg::LText(L"", D::MessageId, 7, 7, 234, 51),
        dlg::AutoCheckBox(L"", D::CheckId, 7, 66, 234, 10, WS_TABSTOP),
        dlg::PushButton(L"", D::HelpId, 7, 117, 50, 14, WS_GROUP | WS_TABSTOP),
        dlg::PushButton(L"", IDCANCEL, 137, 117, 50, 14, WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 191, 117, 50, 14, WS_TABSTOP),
    };
    return t;
}
} // namespace

DxfFolderConfDlg::DxfFolderConfDlg(const CString& caption, const CString& checkText, const CString& message,
                                   CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_caption(caption), m_checkText(checkText), m_message(message)
{
    m_nIDTemplate = TemplateId;
    m_nIDHelp = HelpContext;
    // The flag is set before OnOK closes the prompt. Going through OnOK also records the check
    // box, so a ticked box counts with this button too.
    MapCommand(ChangeSettingsId, [this] {
        m_changeSettings = true;
        OnOK();
    });
}

INT_PTR DxfFolderConfDlg::DoModal()
{
    // Both answers are cleared on each run, so a prompt shown again and cancelled does not report
    // the previous run's choice.
    m_changeSettings = false;
    m_checked = false;
    return CDialog::DoModal();
}

BOOL DxfFolderConfDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    SetDlgItemText(MessageId, m_message);
    SetDlgItemText(CheckId, m_checkText);
    SetExportDialogButtons(*this);
    AddChangeSettingsButton();
    return TRUE;
}

void DxfFolderConfDlg::AddChangeSettingsButton()
{
    CWnd* check = GetDlgItem(CheckId);
    CWnd* ok = GetDlgItem(IDOK);
    if (!check || !ok)
        return;
    CRect checkRect;
    CRect okRect;
    check->GetWindowRect(&checkRect);
    ok->GetWindowRect(&okRect);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    ScreenToClient(&checkRect);
    ScreenToClient(&okRect);
    // The button lines up with the check box on the left and sits above OK at the same height.
    // With OK's top at 200 and its height 23, it runs from 200 - 8 - 23 = 169 to 192.
    const CRect place(checkRect.left, okRect.top - GapAboveOk - okRect.Height(),
                      checkRect.left + ChangeSettingsWidth, okRect.top - GapAboveOk);
    m_changeSettingsButton.Create(GetResourceText(ChangeSettingsText),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, this,
                                  ChangeSettingsId);
    // A window created by hand does not take the dialog's font by itself, as the template's
    // controls do.
    m_changeSettingsButton.SetFont(GetDialogFont());
}

void DxfFolderConfDlg::OnOK()
{
    m_checked = IsDlgButtonChecked(CheckId) == BST_CHECKED;
    CDialog::OnOK();
}
