/*
 * Asks whether to check out, with a box for doing so automatically. The template supplies the
 * layout with blank texts, OnInitDialog fills them from resources, and OnOK records the box.
 */
#include "materials/ui/CheckoutRequiredDlg.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int CaptionText = 354;
constexpr int IntroText = 355;
constexpr int CancelText = 356;
constexpr int CheckOutText = 357;
constexpr int AutoCheckoutText = 358;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 272;
    t.cy = 86;
    // The texts stay blank here, so a new control also needs a line in OnInitDialog.
    t.items = {
        dlg::LText(L"", CheckoutRequiredDlg::IntroId, 7, 7, 258, 26),
        dlg::AutoCheckBox(L"", CheckoutRequiredDlg::AutoCheckoutId, 7, 40, 258, 10, WS_TABSTOP),
        dlg::DefPushButton(L"", IDOK, 7, 65, 160, 14),
        dlg::PushButton(L"", IDCANCEL, 173, 65, 92, 14),
    };
    return t;
}
}

CheckoutRequiredDlg::CheckoutRequiredDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
}

BOOL CheckoutRequiredDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    SetDlgItemText(IntroId, GetResourceText(IntroText));
    SetDlgItemText(IDOK, GetResourceText(CheckOutText));
    SetDlgItemText(IDCANCEL, GetResourceText(CancelText));
    SetDlgItemText(AutoCheckoutId, GetResourceText(AutoCheckoutText));
    return TRUE;
}

void CheckoutRequiredDlg::OnOK()
{
    // Read before the base class ends the dialog, while the box still exists. Cancel does not pass
    // here, so the member keeps its value.
    m_autoCheckout = IsDlgButtonChecked(AutoCheckoutId) == BST_CHECKED;
    CDialog::OnOK();
}
