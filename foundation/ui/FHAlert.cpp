/*
 * Builds the alert's dialog from a template in memory whose captions are empty; OnInitDialog fills
 * them from the resource texts and the caller's message once the controls exist.
 */
#include "foundation/ui/FHAlert.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TitleText = 235;
constexpr int DontRemindText = 4140;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 237;
    t.cy = 127;
    // The message (7 + 223) and Cancel (172 + 58) both end at 230, which leaves a right margin of
    // 7 in the width of 237.
    t.items = {
        dlg::LText(L"", FHAlert::MessageId, 7, 7, 223, 74),
        dlg::AutoCheckBox(L"", FHAlert::DontRemindId, 7, 87, 223, 10, WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 102, 106, 64, 14, WS_GROUP),
        dlg::PushButton(L"", IDCANCEL, 172, 106, 58, 14),
    };
    return t;
}
}

FHAlert::FHAlert(const CString& message, CWnd* parent) : CDialog(MakeTemplate(), parent), m_message(message)
{
    m_nIDTemplate = TemplateId;
}

BOOL FHAlert::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TitleText));
    SetOkCancelCaptions(*this);
    SetDlgItemText(DontRemindId, GetResourceText(DontRemindText));
    SetDlgItemText(MessageId, m_message);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(SW_HIDE);
    return TRUE;
}

void FHAlert::OnOK()
{
    // Read before the base class ends the dialog.
    m_dontRemind = IsDlgButtonChecked(DontRemindId) == BST_CHECKED;
    CDialog::OnOK();
}
