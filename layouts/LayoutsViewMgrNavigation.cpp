/*
 * Turns tree clicks, thumbnail picks, spin steps, jumps and part picks into changes of the shared
 * m_selection. Most handlers change the selection first and then send a hint through
 * OnDocumentUpdate, which turns it into work flags and may refresh the view before the handler
 * returns. Moves to another copy go through ShowCopy, so a drag in progress is dropped first.
 * ShowPartDiagram sends no hint: it records the selection and the flags and leaves the work to the
 * next refresh.
 */
#include "layouts/LayoutsViewMgr.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "diagrams/Diagram.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/ManualEditCommands.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/PinAllDiagramsCmd.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsCommandIds.h"
#include "layouts/LayoutsContent.h"
#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsFrameFactory.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "layouts/TakeOffCtrl.h"
#include "layouts/TakeOffMode.h"
#include "layouts/ThumbnailsZone.h"
#include "layouts/ThumbnailsZoneMgr.h"
#include "optimize/ITargetCriteria.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "project/CMilledPart.h"
#include "shell/IViewMgr.h"
#include <algorithm>
#include <iterator>
#include <set>

namespace
{
// These word B bits are defined again in LayoutsViewMgrUpdates.cpp, where Accumulate tests them,
// so both sets must keep the same values.
constexpr uint64_t WordBRebuildThumbnails = 0x1;

constexpr uint64_t WordBDiagram = 0x2;

constexpr uint64_t WordBPart = 0x4;

// Belongs to word A, so it does not clash with WordBDiagram although both are 0x2. Accumulate
// finds it in ThumbnailsMaskA and rebuilds the thumbnails.
constexpr uint64_t NoticeTurn = 0x2;

constexpr int KindSheetGood = 3;
} // namespace

// ---- selection and navigation

LayoutsViewMgr::Stacks LayoutsViewMgr::GetNodeStacks() const
{
    if (!m_selection.results)
        return {};
    return m_selection.results->GetDiagramStacks();
}

int LayoutsViewMgr::GetDiagramCount() const
{
    return m_thumbnailsMgr->GetThumbnailCount();
}

LayoutsViewMgr::Copies LayoutsViewMgr::GetDisplayedCopies() const
{
    return m_thumbnailsMgr->GetCopies();
}

void LayoutsViewMgr::OnTreeSelChanged(const LayoutsTreeSelection& selection)
{
    // ApplyPendingRefresh clears the selection before it optimizes and fills it again afterwards,
    // so a tree change arriving during the run must not write to it.
    if (m_optimizing)
        return;
    m_selection.nodeKind = selection.Kind;
    m_selection.results = selection.Results;
    m_selection.material = selection.Material;
    m_selection.criteria = selection.Criteria;
    // On an optimized project this asks for the thumbnails alone; their rebuild then adds the
    // take-off list and the main diagram. The old copy stays in m_selection as the one to look for
    // among the new stacks.
    NotifyExtra(WordBRebuildThumbnails, LayoutsSource::Tree);
}

void LayoutsViewMgr::OnTreeResized()
{
    if (!m_frame)
        return;
    m_frame->EnforceColumnMinimums();
    m_takeOffMgr->Redraw();
}

void LayoutsViewMgr::OnDiagramWindowResized()
{
    if (!m_frame)
        return;
    if (!m_frame->EnforceRowMinimums())
        m_frame->Post(RebuildMessage);
    m_takeOffMgr->Redraw();
}

void LayoutsViewMgr::DropDrag()
{
    // The editor's state and the grabbed flag go together: IsDragging and the key handlers go by
    // the flag, so clearing just one would leave them out of step.
    m_editor->Reset();
    m_selection.grabbed = false;
}

// Sets editedDiagram along with diagram because a thumbnail rebuild looks for editedDiagram first;
// an old one left there would pull the view back to the previous copy. The index counts from 0.
void LayoutsViewMgr::ShowCopy(const std::shared_ptr<DisplayDiagram>& copy, int index, int source)
{
    DropDrag();
    m_selection.diagram = copy;
    m_selection.editedDiagram = copy;
    m_selection.diagramIndex = index;
    NotifyExtra(WordBDiagram, source);
}

void LayoutsViewMgr::SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int index)
{
    // The index alone is not enough: after a clear it is 0 with no copy shown, and picking the
    // first thumbnail must still work.
    if (index == m_selection.diagramIndex && m_selection.diagram)
        return;
    ShowCopy(diagram, index, LayoutsSource::Thumbnails);
}

// Moves one copy by the sign of delta, whatever its size, and stops at both ends. With 5 copies
// and index 4, a positive delta gives 4 + 1 >= 5 and nothing happens.
void LayoutsViewMgr::StepDiagram(int delta)
{
    // The spin's down arrow goes to the next copy.
    const int count = GetDiagramCount();
    int index = m_selection.diagramIndex;
    if (delta > 0)
    {
        if (index + 1 >= count)
            return;
        ++index;
    }
    else
    {
        if (index <= 0)
            return;
        --index;
    }
    ShowCopy(m_thumbnailsMgr->GetDiagramAt(index), index, LayoutsSource::Navigation);
}

void LayoutsViewMgr::ToggleTurn()
{
    if (!m_selection.diagram)
        return;
    DropDrag();
    m_selection.diagram->ToggleRotation();
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    else if (m_doc)
        m_doc->SetModified();
    // The rebuild this starts also reaches RefreshMainDiagram, which sets the buttons again from
    // the copy's new rotation.
    Notify(NoticeTurn);
}

// Goes to the next diagram holding the selected part and wraps to the first after the last.
// Diagram numbers count from 1 and diagramIndex from 0, hence the + 1 here and the - 1 below. With
// the part on 2, 5 and 7: from 3 it goes to 5, from 5 to 7, and from 7 back to 2.
void LayoutsViewMgr::JumpToNextDiagram()
{
    CMilledPart* part = m_selection.selectedPart.GetPart();
    if (!part)
        return;
    const int n = m_selection.diagramIndex + 1;
    const bool hideDupes = LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true);
    std::set<int> numbers;
    // The set sorts the numbers and merges repeats. With duplicates hidden a stack gives one
    // number; otherwise each copy gives its own, so a first copy number of 4 and a count of 3 give
    // 4, 5 and 6.
    for (const DiagramRef& ref : DiagramNamingRegistry::GetInstance().GetPartDiagrams(part))
    {
        if (hideDupes)
            numbers.insert(ref.StackNumber);
        else
            for (int copy = 0; copy < ref.Count; ++copy)
                numbers.insert(ref.FirstCopyNumber + copy);
    }
    if (numbers.empty())
        return;
    auto it = numbers.lower_bound(n);
    int target = 0;
    if (it == numbers.end())
        target = *numbers.begin();
    else if (*it == n)
        target = std::next(it) == numbers.end() ? *numbers.begin() : *std::next(it);
    else
        target = *it;
    // The part is on no other diagram than the current one.
    if (target == n)
        return;
    const auto copy = m_thumbnailsMgr->GetDiagramAt(target - 1);
    if (!copy)
        return;
    ShowCopy(copy, target - 1, LayoutsSource::Navigation);
}

void LayoutsViewMgr::ShowPartDiagram(CMilledPart* part)
{
    if (!part)
        return;
    m_selection.nodeKind = MilledPartFacts::GetEffectiveMaterialKind(part) == KindSheetGood
                               ? LayoutsSelection::SheetGoodThickness
                               : LayoutsSelection::DimLumberThickness;
    // Without results, the tree refresh has the kind, material and criteria to find the node by.
    // Material and criteria stay null if the part is on no diagram or its target is not an
    // OptimizationTarget.
    m_selection.results.reset();
    m_selection.criteria.reset();
    m_selection.material.reset();
    const auto& refs = DiagramNamingRegistry::GetInstance().GetPartDiagrams(part);
    if (!refs.empty())
    {
        const DiagramRef& first = *refs.begin();
        if (const auto target = std::dynamic_pointer_cast<OptimizationTarget>(first.Target))
        {
            m_selection.criteria = target->GetOptCriteria();
            m_selection.material = target->GetMaterial();
        }
        // Copy 0 of the stack serves as the preferred copy when the thumbnails are rebuilt.
        m_selection.diagram = std::make_shared<DisplayDiagram>(first.Stack, 0);
        m_selection.editedDiagram = m_selection.diagram;
    }
    m_selection.selectedPart = DrawnPart(part, CRect(), false);
    m_selection.grabbed = false;
    // Holds for one refresh: it is handed to the take-off list's Refresh, and ApplyPendingRefresh
    // clears it at the end of a completed pass.
    m_partChosen = true;
    m_selection.rebuildFlags = LayoutsWork::Everything;
}

void LayoutsViewMgr::SelectPart(const DrawnPart& part, int source)
{
    m_selection.selectedPart = part;
    // The press of the diagram window holds the part until it is let go.
    m_selection.grabbed = part.GetPart() != nullptr && source == LayoutsSource::Navigation && m_mouseMgr &&
                          m_mouseMgr->IsPressed();
    // The source travels with the hint so that a pick made in a take-off row is not sent back to
    // that list as a new selection.
    NotifyExtra(WordBPart, source);
}

bool LayoutsViewMgr::CanStartManualEdit() const
{
    const auto& copy = m_selection.diagram;
    if (!copy)
        return false;
    return copy->GetCurrentGeoStyle() == Diagram::Manual ||
           LayoutPrefs::GetBool(PrefId::LayoutsEnableAutoManualEdit, true);
}

void LayoutsViewMgr::BeginUnplacedPartDrag()
{
    // A part carried off another diagram stays placed there until it is dropped, so it is in no
    // list of unplaced parts: the editor carries it.
    if (!m_selection.diagram || (!m_editor->IsCarrying() && !m_takeOffMgr->GetSelectedUnplacedPart()))
        return;
    // From here OnKeyDown and OnKeyUp pass keys to the editor, and the focus is moved to the
    // diagram window for the drag.
    m_selection.grabbed = true;
    if (InteractiveDiagramWnd* window = GetDiagramWnd())
        window->SetFocus();
    m_editor->BeginUnplacedDrag();
}

void LayoutsViewMgr::OnKeyDown(unsigned key)
{
    if (m_selection.grabbed)
        m_editor->OnKeyDown(key);
}

void LayoutsViewMgr::OnKeyUp(unsigned key)
{
    if (m_selection.grabbed)
        m_editor->OnKeyUp(key);
}

bool LayoutsViewMgr::IsIdle() const
{
    return !m_viewMgr || m_viewMgr->IsHistoryIdle();
}

bool LayoutsViewMgr::IsDiagramTakeOffMode() const
{
    return m_takeOffMgr->GetMode() == TakeOffMode::SelectedDiagram;
}

bool LayoutsViewMgr::IsDragging() const
{
    // A part can be grabbed with no button pressed, as after BeginUnplacedPartDrag, so both states
    // are checked.
    return m_selection.grabbed || (m_mouseMgr && m_mouseMgr->IsPressed());
}

bool LayoutsViewMgr::HasPlacedSelectedPart() const
{
    CMilledPart* part = m_selection.selectedPart.GetPart();
    return part && part->GetPlacedOrPinnedCopies() > 0;
}
