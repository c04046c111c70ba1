/*
 * Builds the Quick Start prompt from a template laid out in code and shows its message in a larger
 * font of its own.
 */
#include "app/QuickStartDlg.h"

#include "platform/ui/DialogTemplate.h"

namespace
{
CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 197;
    t.cy = 131;
    t.caption = L"Quick Start";
    t.items = {
        dlg::CText(L"Plankora", QuickStartDlg::IDC_PICTURE, 7, 7, 48, 48),
        dlg::LText(L"New to Plankora? The Quick Start guide takes you from an empty project to a printed "
                   L"cut list in five short steps.",
                   QuickStartDlg::IDC_MESSAGE, 62, 7, 128, 90),
        dlg::DefPushButton(L"OK", IDOK, 86, 110, 50, 14, WS_GROUP),
        dlg::PushButton(L"Read Later", IDCANCEL, 140, 110, 50, 14),
    };
    return t;
}
} // namespace

QuickStartDlg::QuickStartDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    // The base class is given a template object, so the dialog's number is set by hand.
    m_nIDTemplate = TemplateId;
}

BOOL QuickStartDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // If the font cannot be made, the message keeps the dialog's font.
    if (m_messageFont.CreatePointFont(MessagePointSize, MessageFace))
        if (CWnd* message = GetDlgItem(IDC_MESSAGE))
            message->SetFont(&m_messageFont);
    return TRUE;
}
