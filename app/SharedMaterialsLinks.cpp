/*
 * Routes requests about the shared materials file to the raw-materials window when it exists, and
 * otherwise to the shared client directly if there is one.
 */
#include "app/SharedMaterialsLinks.h"

#include "app/ViewMgr.h"
#include "foundation/SessionLog.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials_window/RawMaterialsPanel.h"
#include "shell/ViewType.h"

namespace SharedMaterialsLinks
{
namespace
{
// Null when the panel is absent or of another type, which selects the callers' fallback.
MaterialsViewMgr* MaterialsWindow(ViewMgr& viewMgr)
{
    auto* panel = dynamic_cast<RawMaterialsPanel*>(viewMgr.GetPanel(ViewType::RawMaterials));
    return panel != nullptr ? &panel->GetMaterialsViewMgr() : nullptr;
}
} // namespace

bool MayChangeMaterials(ViewMgr& viewMgr)
{
    if (MaterialsViewMgr* window = MaterialsWindow(viewMgr))
        return window->EnsureEditable();
    // Without the window nobody can be asked: only an edit the shared file allows as it stands.
    return !SharedMaterialsMgr::Exists() || SharedMaterialsMgr::GetInstance().GetEditPermission() == 0;
}

bool Close(ViewMgr& viewMgr)
{
    viewMgr.CommitEdits();
    if (!SharedMaterialsMgr::Exists())
        return true;
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    // Noted before the check-in, which can change the state; the result and the warning depend on
    // who held the file beforehand.
    const bool heldHere = client.GetState() == SharedState::CheckedOutToMe;
    // Called even when the file is not held here, because it also ends the watch; a failure then
    // does not count against closing.
    const int result = client.StopAndCheckIn();
    if (heldHere && result != 0)
        SessionLog::Instance().Log(
            SessionLog::WarningLevel,
            L"The shared materials file stays checked out: the check-in at close failed.");
    return !heldHere || result == 0;
}

void WorkOffline(ViewMgr& viewMgr)
{
    if (MaterialsViewMgr* window = MaterialsWindow(viewMgr))
        window->WorkOffline();
    else if (SharedMaterialsMgr::Exists())
        SharedMaterialsMgr::GetInstance().GoOffline();
}
} // namespace SharedMaterialsLinks
