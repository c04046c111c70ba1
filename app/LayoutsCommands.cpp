/*
 * Carries out the commands that join the view, the layouts window and the project's optimization
 * state. The Can functions answer whether a command is available now. JumpToDiagram asks its own
 * again before acting, while ReoptimizeUnplacedParts makes its own checks, since it first has to
 * commit open edits. Most lookups go through ViewMgr at each call, so no state is kept here.
 */
#include "app/LayoutsCommands.h"

#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/ProjectServices.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "layouts/LayoutsViewMgr.h"
#include "project/CMilledPart.h"
#include "project/ReoptimizeUnplacedPartsCmd.h"
#include "shell/IMainPanel.h"
#include "shell/IView.h"
#include "shell/ViewType.h"

#include <algorithm>

namespace LayoutsCommands
{
namespace
{
// Null when there is no document or it is not a CPKRDoc; callers must check.
CPKRDoc* Project(ViewMgr& viewMgr)
{
    return dynamic_cast<CPKRDoc*>(viewMgr.GetDoc());
}

bool OnLayoutsTab(ViewMgr& viewMgr)
{
    return viewMgr.GetView() != nullptr && viewMgr.GetView()->GetMainTab() == ViewType::Layouts;
}

bool HasDraggedOffCopies(CPKRDoc& project)
{
    const auto parts = project.GetMilledPartList();
    return std::any_of(parts.begin(), parts.end(), [](const CMilledPart* part) {
        return part != nullptr && part->GetDraggedOffCopies() > 0;
    });
}

// Returns the value after the toggle; false also stands for missing preferences.
bool TogglePreference(int prefId)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (prefs == nullptr)
        return false;
    prefs->Toggle(prefId);
    return prefs->GetBool(prefId);
}
} // namespace

bool IsLayoutsBusy(ViewMgr& viewMgr)
{
    const LayoutsViewMgr* layouts = viewMgr.GetLayoutsViewMgr();
    // A drag counts only while Layouts is the main tab, so on another tab the answer is false
    // whatever the layouts window reports.
    return layouts != nullptr && OnLayoutsTab(viewMgr) && layouts->IsDragging();
}

void ToggleLargeScreenMode(ViewMgr& viewMgr)
{
    if (IsLayoutsBusy(viewMgr))
        return;
    // The preference changes before the rebuild and the new placing below, so both run with the
    // new mode already set.
    TogglePreference(PrefId::LayoutsLargeScreen);
    if (LayoutsViewMgr* layouts = viewMgr.GetLayoutsViewMgr())
        layouts->RebuildWindow();
    // The Raw Materials tab lays its tree out down the whole side in that mode too.
    if (IMainPanel* materials = viewMgr.GetPanel(ViewType::RawMaterials))
        materials->Place(viewMgr.GetPanelRect());
}

void JumpToDiagram(ViewMgr& viewMgr)
{
    LayoutsViewMgr* layouts = viewMgr.GetLayoutsViewMgr();
    // CanJumpToDiagram also establishes that the view exists and that its tab is Parts or Layouts.
    // The code below relies on this: it uses GetView() unchecked and takes any tab other than
    // Parts to be Layouts.
    if (layouts == nullptr || !CanJumpToDiagram(viewMgr))
        return;
    if (viewMgr.GetView()->GetMainTab() != ViewType::Parts)
    {
        layouts->JumpToNextDiagram();
        return;
    }
    // The diagram is chosen before the tab changes, while the Parts tab and its selection are
    // still current.
    layouts->ShowPartDiagram(viewMgr.GetSelectedPart());
    viewMgr.SelectView(ViewType::Layouts);
}

bool CanJumpToDiagram(ViewMgr& viewMgr)
{
    const LayoutsViewMgr* layouts = viewMgr.GetLayoutsViewMgr();
    const CPKRDoc* project = Project(viewMgr);
    // Diagrams are offered only when the whole project is optimized; one out-of-date layout turns
    // the command off on both tabs.
    if (layouts == nullptr || project == nullptr || viewMgr.GetView() == nullptr ||
        !project->GetOptMgr().IsFullyOptimized())
        return false;
    switch (viewMgr.GetView()->GetMainTab())
    {
    case ViewType::Parts:
    {
        const CMilledPart* part = viewMgr.GetSelectedPart();
        // A selected part with no placed or pinned copy has no diagram to show, so a count of 0
        // disables the jump.
        return part != nullptr && part->GetPlacedOrPinnedCopies() > 0;
    }
    case ViewType::Layouts:
        return layouts->HasPlacedSelectedPart();
    default:
        return false;
    }
}

void ReoptimizeUnplacedParts(ViewMgr& viewMgr)
{
    // Open edits are committed first so that the checks and the optimization below work on the
    // project with those edits in it.
    viewMgr.CommitEdits();
    CPKRDoc* project = Project(viewMgr);
    if (project == nullptr || !viewMgr.CheckEditable())
        return;
    // Without dragged-off copies the step would be an undo entry that changes nothing.
    if (HasDraggedOffCopies(*project))
        GetCmdHistory().Execute(std::make_shared<ReoptimizeUnplacedPartsCmd>());
    // Runs with or without dragged-off copies, so layouts that are merely out of date are handled
    // too. It stands outside the command executed above.
    project->OptimizeAsNeeded(AllTargetKinds);
    viewMgr.RefreshCommandState();
}

bool CanReoptimizeUnplacedParts(ViewMgr& viewMgr)
{
    CPKRDoc* project = Project(viewMgr);
    if (project == nullptr || project->IsLocked() != 0)
        return false;
    // A fully optimized project with one copy dragged off gives true; with none dragged off it
    // gives false.
    return !project->GetOptMgr().IsFullyOptimized() || HasDraggedOffCopies(*project);
}
} // namespace LayoutsCommands
