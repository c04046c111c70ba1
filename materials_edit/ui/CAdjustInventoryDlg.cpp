/*
 * Builds the dialog from a template in memory, loads its texts from resources when it opens, and
 * on OK turns the two radio pairs into the direction and match flags. Cancel skips that last step,
 * so the flags keep the values they had once the dialog was set up.
 */
#include "materials_edit/ui/CAdjustInventoryDlg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TextCaption = 4001;
constexpr int TextOk = 4549;
constexpr int TextCancel = 4539;
constexpr int TextReduce = 4004;
constexpr int TextIncrease = 4003;
constexpr int TextMatching = 5181;
constexpr int TextBestMatch = 5182;
constexpr int TextExactMatch = 5183;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 267;
    t.cy = 158;
    t.fontName = L"MS Sans Serif";
    // WS_GROUP on the first button of each pair keeps the pairs apart, so that choosing a match
    // does not clear the direction.
    t.items = {
        dlg::DefPushButton(L"OK", IDOK, 71, 137, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"Cancel", IDCANCEL, 134, 137, 50, 14, WS_TABSTOP),
        dlg::AutoRadioButton(L"", CAdjustInventoryDlg::ReduceId, 16, 20, 244, 10, WS_GROUP),
        dlg::AutoRadioButton(L"", CAdjustInventoryDlg::IncreaseId, 16, 40, 244, 10),
        dlg::LText(L"", CAdjustInventoryDlg::MatchingLabelId, 18, 60, 224, 20),
        dlg::AutoRadioButton(L"", CAdjustInventoryDlg::BestMatchId, 37, 82, 213, 20, WS_GROUP | BS_MULTILINE),
        dlg::AutoRadioButton(L"", CAdjustInventoryDlg::ExactMatchId, 37, 104, 213, 20, BS_MULTILINE),
    };
    return t;
}
} // namespace

CAdjustInventoryDlg::CAdjustInventoryDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL CAdjustInventoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TextCaption));
    SetDlgItemText(IDOK, GetResourceText(TextOk));
    SetDlgItemText(IDCANCEL, GetResourceText(TextCancel));
    SetDlgItemText(ReduceId, GetResourceText(TextReduce));
    SetDlgItemText(IncreaseId, GetResourceText(TextIncrease));
    SetDlgItemText(MatchingLabelId, GetResourceText(TextMatching));
    SetDlgItemText(BestMatchId, GetResourceText(TextBestMatch));
    SetDlgItemText(ExactMatchId, GetResourceText(TextExactMatch));
    // The direction carries over when the same object is shown again, whereas the match starts at
    // best match each time.
    CheckRadioButton(ReduceId, IncreaseId, m_direction == 1 ? IncreaseId : ReduceId);
    CheckRadioButton(BestMatchId, ExactMatchId, BestMatchId);
    m_exact = 0;
    return TRUE;
}

void CAdjustInventoryDlg::OnOK()
{
    // Exact is whatever is not a checked best-match button.
    m_exact = IsDlgButtonChecked(BestMatchId) == BST_CHECKED ? 0 : 1;
    m_direction = IsDlgButtonChecked(IncreaseId) == BST_CHECKED ? 1 : 0;
    CDialog::OnOK();
}
