/*
 * Runs the dialogs that change raw-materials data from the main window. Each command commits open
 * edits first, hands the dialog a way to ask whether materials may be changed, and refreshes the
 * command state afterwards. The inventory adjustment also needs a locked project and goes through
 * the command history, so that its own lock can be taken back.
 */
#include "app/MaterialsEditCommands.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/LockProjectCmd.h"
#include "materials_edit/ui/CNomSizesDlg.h"
#include "materials_edit/ui/CVendorsDlg.h"
#include "materials_edit/ui/DialogInventoryAdjustmentHost.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/ui/CWinApp.h"
#include "shell/IShellServices.h"
#include "ui_resources/UIResources.h"

namespace MaterialsEditCommands
{
namespace
{
// The question is put anew at each call, so the answer follows the current state. The view manager
// is captured by reference and must outlive the returned function.
MayEditMaterials MayEditThrough(ViewMgr& viewMgr)
{
    return [&viewMgr] { return viewMgr.CanChangeMaterials(); };
}

// The editors' lists read as the program's other grids do.
CFont* SharedGridFont()
{
    return &UIResources::Instance()->GetGridFont();
}

// Gives null when the application object does not offer the shell services.
IBandingPens* SharedBandingPens()
{
    auto* shell = dynamic_cast<IShellServices*>(AfxGetApp());
    return shell ? shell->GetBandingPens() : nullptr;
}
} // namespace

void AdjustInventory(ViewMgr& viewMgr, CWnd* parent)
{
    viewMgr.CommitEdits();
    auto* project = dynamic_cast<CPKRDoc*>(viewMgr.GetDoc());
    if (project == nullptr || !viewMgr.CanChangeMaterials())
        return;
    // The bills are booked as they stand once the project is locked and optimized.
    const bool lockedHere = project->IsLocked() == 0;
    if (lockedHere)
        GetCmdHistory().Execute(std::make_shared<LockProjectCmd>(false));
    // The lock is read again because running the command does not prove that it took hold. Without
    // it no bills are booked, and there is nothing to undo.
    if (project->IsLocked() == 0)
    {
        viewMgr.RefreshCommandState();
        return;
    }
    // Without a manager or a bill the result counts as Dismissed, so a lock made above is taken
    // back as after a cancel.
    const auto manager = GetBOMOptMgr(project->GetOptMgr());
    const AdjustInventoryResult result =
        manager && manager->GetBOM()
            ? RunAdjustInventoryDialogs(*project, *manager->GetBOM(), MayEditThrough(viewMgr), parent)
            : AdjustInventoryResult::Dismissed;
    viewMgr.RefreshCommandState();
    // Undo takes back the latest command, so this relies on a dismissed dialog leaving none of its
    // own after the lock.
    if (result == AdjustInventoryResult::Dismissed && lockedHere && GetCmdHistory().CanUndo())
        GetCmdHistory().Undo();
}

void EditNominalSizes(ViewMgr& viewMgr, CWnd* parent)
{
    viewMgr.CommitEdits();
    ::EditNominalSizes(dynamic_cast<CPKRDoc*>(viewMgr.GetDoc()), MayEditThrough(viewMgr), SharedGridFont(),
                       parent, SharedBandingPens());
    viewMgr.RefreshCommandState();
}

void EditVendors(ViewMgr& viewMgr, CWnd* parent)
{
    viewMgr.CommitEdits();
    ::EditVendors(MayEditThrough(viewMgr), SharedGridFont(), parent);
    viewMgr.RefreshCommandState();
}

} // namespace MaterialsEditCommands
