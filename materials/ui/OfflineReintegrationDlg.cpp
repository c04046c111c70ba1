/*
 * Offers three exclusive ways to deal with offline edits and turns the chosen radio button into
 * one of the answer numbers. The answer starts as staying offline and changes only in OnOK, so
 * Cancel or the close box leaves that harmless choice in place. Callers read GetAnswer after
 * DoModal returns.
 */
#include "materials/ui/OfflineReintegrationDlg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int CaptionText = 371;
constexpr int PromptText = 372;
constexpr int ReplaceLocalText = 373;
constexpr int ReplaceMasterText = 374;
constexpr int RemainOfflineText = 375;

// WS_GROUP on the first radio button opens the group and WS_GROUP on OK closes it, so the three
// radio buttons exclude each other and the arrow keys stay among them. OK and Cancel end at 263 +
// 50 = 313, the width of 320 less the margin of 7.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 320;
    t.cy = 104;
    t.items = {
        dlg::LText(L"", OfflineReintegrationDlg::PromptId, 7, 7, 306, 18),
        dlg::AutoRadioButton(L"", OfflineReintegrationDlg::ReplaceLocalId, 7, 31, 306, 10,
                             WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"", OfflineReintegrationDlg::ReplaceMasterId, 7, 45, 306, 10),
        dlg::AutoRadioButton(L"", OfflineReintegrationDlg::RemainOfflineId, 7, 59, 306, 10),
        dlg::DefPushButton(L"", IDOK, 209, 83, 50, 14, WS_GROUP),
        dlg::PushButton(L"", IDCANCEL, 263, 83, 50, 14),
    };
    return t;
}
}

OfflineReintegrationDlg::OfflineReintegrationDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL OfflineReintegrationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(PromptId, GetResourceText(PromptText));
    SetDlgItemText(ReplaceLocalId, GetResourceText(ReplaceLocalText));
    SetDlgItemText(ReplaceMasterId, GetResourceText(ReplaceMasterText));
    SetDlgItemText(RemainOfflineId, GetResourceText(RemainOfflineText));
    SetOkCancelCaptions(*this);
    // The ids are not a range, so each button is set on its own.
    CheckDlgButton(ReplaceLocalId, BST_CHECKED);
    return TRUE;
}

void OfflineReintegrationDlg::OnOK()
{
    // The button names and answer names differ: replacing the local copy means discarding the
    // offline edits, answer 1, and replacing the master is answer 0.
    if (IsDlgButtonChecked(ReplaceLocalId) == BST_CHECKED)
        m_answer = DiscardOfflineEdits;
    else if (IsDlgButtonChecked(ReplaceMasterId) == BST_CHECKED)
        m_answer = ReplaceMaster;
    else
        m_answer = RemainOffline;
    // Comes last because it ends the dialog; the answer must be stored by then.
    CDialog::OnOK();
}
