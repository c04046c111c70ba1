/*
 * Builds a small dialog in code, with a prompt above one edit field, and keeps the typed name for
 * the caller to fetch through GetName once OK has closed it.
 */
#include "import/ui/CNewFormatNameDlg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int CaptionText = 4331;
constexpr int PromptText = 4332;
constexpr int OkText = 4549;
constexpr int CancelText = 4539;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 220;
    t.cy = 62;
    t.items = {
        dlg::LText(L"", CNewFormatNameDlg::PromptId, 7, 7, 206, 10),
        dlg::EditText(CNewFormatNameDlg::NameId, 7, 20, 206, 14, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 107, 41, 50, 14),
        dlg::PushButton(L"", IDCANCEL, 163, 41, 50, 14),
    };
    return t;
}
} // namespace

CNewFormatNameDlg::CNewFormatNameDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL CNewFormatNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(PromptId, GetResourceText(PromptText));
    SetDlgItemText(IDOK, GetResourceText(OkText));
    SetDlgItemText(IDCANCEL, GetResourceText(CancelText));
    return TRUE;
}

void CNewFormatNameDlg::OnOK()
{
    // The name has to be copied out while the edit control still exists. It is taken as typed,
    // blank included; a cancelled dialog leaves m_name as it was.
    GetDlgItemText(NameId, m_name);
    CDialog::OnOK();
}
