/*
 * Builds a message dialog from an in-memory template whose empty texts are filled in when the
 * window opens, and copies the check box state out on OK, so a caller sets the texts before the
 * dialog runs and reads the answer afterwards.
 */
#include "app/SmartPrompt.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 248;
    t.cy = 118;
    t.items = {
        dlg::LText(L"", SmartPrompt::MessageId, 7, 7, 234, 51),
        dlg::AutoCheckBox(L"", SmartPrompt::CheckId, 7, 66, 234, 10, WS_TABSTOP),
        dlg::PushButton(L"", SmartPrompt::HelpId, 7, 97, 50, 14, WS_GROUP),
        dlg::PushButton(L"", IDCANCEL, 137, 97, 50, 14),
        dlg::DefPushButton(L"", IDOK, 191, 97, 50, 14),
    };
    return t;
}
} // namespace

SmartPrompt::SmartPrompt(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL SmartPrompt::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(MessageId, m_messageId != 0 ? GetResourceText(m_messageId) : m_message);
    if (m_titleId != 0)
        SetWindowText(GetResourceText(m_titleId));
    if (m_checkId != 0)
        SetDlgItemText(CheckId, GetResourceText(m_checkId));
    SetHelpButtonText(*this);
    return TRUE;
}

void SmartPrompt::OnOK()
{
    // Read before the base class ends the dialog, while the check box can still be asked.
    m_checked = IsDlgButtonChecked(CheckId) == BST_CHECKED;
    CDialog::OnOK();
}
