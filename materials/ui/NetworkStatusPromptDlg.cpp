/*
 * Shows a status prompt whose caption, messages and button labels all come from the caller's
 * texts, with a default only for the caption. The two buttons have ids of their own, so the
 * constructor ties their clicks to the OK and Cancel results that callers test. A blank first
 * label turns the prompt into a one-button notice that can only end with Cancel.
 */
#include "materials/ui/NetworkStatusPromptDlg.h"

#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int DefaultCaptionText = 389;
constexpr int StatusLabelText = 390;

// The two buttons share the width evenly: 7 to 133 and 139 to 265, which leaves the margin of 7 in
// a width of 272.
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 272;
    t.cy = 112;
    t.items = {
        dlg::LText(L"", NetworkStatusPromptDlg::StatusLabelId, 7, 7, 258, 8),
        dlg::LText(L"", NetworkStatusPromptDlg::StatusId, 15, 19, 250, 18),
        dlg::LText(L"", NetworkStatusPromptDlg::DetailId, 7, 41, 258, 44),
        dlg::DefPushButton(L"", NetworkStatusPromptDlg::FirstButtonId, 7, 91, 126, 14),
        dlg::PushButton(L"", NetworkStatusPromptDlg::SecondButtonId, 139, 91, 126, 14),
    };
    return t;
}
}

NetworkStatusPromptDlg::NetworkStatusPromptDlg(const NetworkStatusPromptTexts& texts, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_texts(texts)
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(FirstButtonId, [this] { EndDialog(IDOK); });
    ON_BN_CLICKED(SecondButtonId, [this] { EndDialog(IDCANCEL); });
}

BOOL NetworkStatusPromptDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_texts.caption.IsEmpty() ? GetResourceText(DefaultCaptionText) : m_texts.caption);
    SetDlgItemText(StatusLabelId, GetResourceText(StatusLabelText));
    SetDlgItemText(StatusId, m_texts.status);
    SetDlgItemText(DetailId, m_texts.detail);
    SetDlgItemText(FirstButtonId, m_texts.firstButton);
    SetDlgItemText(SecondButtonId, m_texts.secondButton);
    if (m_texts.firstButton.IsEmpty())
    {
        GetDlgItem(FirstButtonId)->ShowWindow(SW_HIDE);
        // The template makes the first button the default, so with that one hidden Enter must be
        // moved to the second.
        SetDefID(SecondButtonId);
        GetDlgItem(SecondButtonId)->SetFocus();
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose a
        // control itself.
        return FALSE;
    }
    return TRUE;
}
