/*
 * Puts the inventory adjustment's questions to the user in dialogs and starts the adjustment with
 * the choices made in a first one.
 */
#include "materials_edit/ui/DialogInventoryAdjustmentHost.h"

#include "materials_edit/ui/CAdjustInventoryDlg.h"
#include "materials_edit/ui/CInvAdjWarningDlg.h"
#include "platform/core/Prompt.h"

namespace
{
constexpr UINT TextAdjustAgain = 5179;
}

bool DialogInventoryAdjustmentHost::ShowInventoryWarning(const InvAdjWarning& warning)
{
    return ShowInvAdjWarning(warning, m_parent);
}

// The direction is ignored, as the question is the same both ways; any answer but Yes counts as
// no.
bool DialogInventoryAdjustmentHost::ConfirmRepeatedAdjustment(bool)
{
    return AfxMessageBox(TextAdjustAgain, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

AdjustInventoryResult RunAdjustInventoryDialogs(CPKRDoc& doc, const BOM& bom, const MayEditMaterials& mayEdit,
                                                CWnd* parent)
{
    // Tested before the dialog opens, so that nobody answers questions for an adjustment that may
    // not run.
    if (!MayEdit(mayEdit))
        return AdjustInventoryResult::NotEditable;
    CAdjustInventoryDlg dialog(parent);
    if (dialog.DoModal() != IDOK)
        return AdjustInventoryResult::Dismissed;
    DialogInventoryAdjustmentHost host(parent);
    return RunAdjustInventory(doc, bom, dialog.IsIncrease(), dialog.IsExactMatch(), host, mayEdit);
}
