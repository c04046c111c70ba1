/*
 * Adapts the general alert once its controls exist: it hides the reminder box, relabels OK and
 * makes Cancel the focused default button.
 */
#include "materials/ui/PinnedEditAlert.h"

#include "foundation/ResourceText.h"

namespace
{
constexpr int UnpinText = 310;
}

PinnedEditAlert::PinnedEditAlert(int textId, CWnd* parent) : FHAlert(GetResourceText(textId), parent) {}

BOOL PinnedEditAlert::OnInitDialog()
{
    FHAlert::OnInitDialog();
    if (CWnd* box = GetDlgItem(DontRemindId))
        box->ShowWindow(SW_HIDE);
    SetDlgItemText(IDOK, GetResourceText(UnpinText));
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!cancel)
        return TRUE;
    cancel->ShowWindow(SW_SHOW);
    SetDefID(IDCANCEL);
    GotoDlgCtrl(cancel);
    // FALSE keeps the focus just given to Cancel; TRUE would let the dialog move it.
    return FALSE;
}
