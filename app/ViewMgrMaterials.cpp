/*
 * Connects material commands to the project, the shared materials manager and the view.
 * Synchronising needs the full project and the database, so m_doc is narrowed to CPKRDoc first. A
 * check-out depends on the shared state that OnSharedFileState passed on earlier. The grid getters
 * keep no pointers of their own and hand on what m_view returns.
 */
#include "app/ViewMgr.h"
#include "shell/IView.h"

#include "app/MaterialsTabCommands.h"
#include "commands/IDoc.h"
#include "document/CPKRDoc.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_sync/MakeConflictScanSource.h"
#include "materials_sync/MaterialSyncSession.h"
#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "materials_window/RawMaterialsPanel.h"
#include "shell/IMainPanel.h"

namespace
{
CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}
} // namespace

int ViewMgr::SyncProjectMaterials(int mode)
{
    CPKRDoc* project = AsProject(m_doc);
    // The session takes the project and the database by reference, so both pointers are tested
    // before they are dereferenced. A missing one is reported as nothing to resolve, not as an
    // error.
    if (project == nullptr || m_services.database == nullptr)
        return SyncResult::NothingToResolve;
    MaterialSyncSession session(*this, *project, mode, MakeConflictScanSource(*project, nullptr),
                                *m_services.database);
    return session.Run();
}

void ViewMgr::OnSharedFileState(int state)
{
    // The state is stored as it comes: edits are allowed or refused by the stored state.
    if (auto* materials = dynamic_cast<RawMaterialsPanel*>(GetPanel(ViewType::RawMaterials)))
    {
        materials->GetMaterialsViewMgr().OnSharedStateMessage(state);
        materials->RefreshCommandState();
    }
    else if (SharedMaterialsMgr::Exists())
        SharedMaterialsMgr::GetInstance().SetState(state);
}

bool ViewMgr::CheckOutMaterials()
{
    // Exists() is asked first, so GetInstance() is not reached without a manager. A state other
    // than Current refuses the check-out before any pending edit is committed.
    if (!SharedMaterialsMgr::Exists() || SharedMaterialsMgr::GetInstance().GetState() != SharedState::Current)
        return false;
    CommitEdits();
    // CheckOutMaster answers 0 for success; every other result becomes false here.
    return SharedMaterialsMgr::GetInstance().CheckOutMaster() == 0;
}

int ViewMgr::ResolveMaterialConflicts(const ConflictResolutionOptions& options)
{
    const int choice = RunConflictResolutionDlg(options, m_view->GetViewWnd());
    RefreshCommandState();
    return choice;
}

void ViewMgr::WorkOfflineMaterials() {}

bool ViewMgr::CloseSharedMaterials()
{
    CommitEdits();
    return true;
}

bool ViewMgr::CanChangeMaterials()
{
    // Having no document counts as permission: only a document that exists can refuse the change.
    return m_doc == nullptr || m_doc->CanEditMaterials();
}

CPartrixGDM* ViewMgr::GetPartsGDM()
{
    return m_view->GetPartsGDM();
}

CNMListGDM* ViewMgr::GetOtherItemsGDM()
{
    return m_view->GetOtherItemsGDM();
}

CLaborPartsGDM* ViewMgr::GetLaborGDM()
{
    return m_view->GetLaborGDM();
}

CRLSCGDM* ViewMgr::GetRoughLumberGDM()
{
    return m_view->GetRoughLumberGDM();
}

CDLSCGDM* ViewMgr::GetDimLumberGDM()
{
    return m_view->GetDimLumberGDM();
}

CSGSCGDM* ViewMgr::GetSheetGoodGDM()
{
    return m_view->GetSheetGoodGDM();
}

std::shared_ptr<SimpleGDMsp> ViewMgr::GetBandingGDM()
{
    return m_view->GetBandingGDM();
}

CLaborCostGDM* ViewMgr::GetLaborCostGDM()
{
    return m_view->GetLaborCostGDM();
}

CNMSCGDM* ViewMgr::GetOtherMaterialsGDM()
{
    return m_view->GetOtherMaterialsGDM();
}

void ViewMgr::DeleteMaterialNote()
{
    MaterialsTabCommands::EditNote(*this, true);
}

void ViewMgr::DeleteMaterialsSelection()
{
    MaterialsTabCommands::DeleteSelection(*this);
}
