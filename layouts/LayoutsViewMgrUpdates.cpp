/*
 * Gathers update hints into work flags and carries the work out in one pass. OnDocumentUpdate lets
 * Accumulate merge the hint into m_selection and starts the pass if the view is visible and not
 * optimizing; otherwise the flags wait. ApplyPendingRefresh first optimizes a stale project, then
 * runs the rebuilds, then the lighter refreshes. Rebuilds go from tree to thumbnails to take-off
 * list to main diagram, because each step chooses what the later ones show. The flags are cleared
 * once a pass has run to its end.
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
// Which hint bits ask for which work. Word A is the layouts word of the hint, word B the layout
// view's own word.
constexpr uint64_t ThumbnailsMaskA = 0x200 | 0x2 | 0x4;

// Overlaps other masks on purpose of the mapping: 0x66F8 contains 0x40 and 0x80, so a hint that
// refreshes the tree labels also rebuilds the main diagram.
constexpr uint64_t MainDiagramMaskA = 0x66F8;

constexpr uint64_t TakeOffMaskA = 0x800;

// Counts for the take-off list just while it shows the selected diagram; the same bit is in
// MainDiagramMaskA and rebuilds the main diagram in either mode.
constexpr uint64_t TakeOffStyleA = 0x4000;

constexpr uint64_t TreeLabelsMaskA = 0x80 | 0x40;

constexpr uint64_t ThumbnailsRepaintMaskA = 0x6DA0;

// Equals WordBDiagram | WordBPart, so a change of copy or of part repaints the thumbnails without
// rebuilding them.
constexpr uint64_t ThumbnailsRepaintMaskB = 0x6;

constexpr uint64_t TakeOffRefreshMaskA = 0x40 | 0x1000 | 0x400;

constexpr uint64_t WordBRebuildThumbnails = 0x1;

constexpr uint64_t WordBDiagram = 0x2;

constexpr uint64_t WordBPart = 0x4;

// The notices the controller sends itself.
constexpr uint64_t NoticeTree = 0x1;

constexpr int AllKinds = -1;

// The command that shows each style's icon: styles 0 to 5.
constexpr UINT StyleIcons[] = {LayoutsCmd::StyleStandard,     LayoutsCmd::StyleRipCuts,
                               LayoutsCmd::StyleCrossCuts,    LayoutsCmd::StyleSideOffCut,
                               LayoutsCmd::StyleBottomOffCut, LayoutsCmd::StyleManual};
} // namespace

// ---- updates

bool LayoutsViewMgr::IsFullyOptimized() const
{
    CPKRDoc* project = GetProject();
    // A missing or locked project counts as optimized, so neither marks everything stale nor
    // starts an optimization.
    return !project || project->IsLocked() != 0 || project->GetOptMgr().IsFullyOptimized();
}

void LayoutsViewMgr::OnDocumentUpdate(const UpdateHint& hint, int source)
{
    Accumulate(hint, !IsFullyOptimized(), source);
    // An optimization of the controller's own posts its hints while it runs: its results are
    // taken once it has finished.
    if (IsVisible() && !m_optimizing)
        ApplyPendingRefresh();
}

// Sends word A bits as if they came from the document, through the same path as real document
// hints.
void LayoutsViewMgr::Notify(uint64_t wordA)
{
    UpdateHint hint;
    hint.AddExtraFlags(wordA);
    OnDocumentUpdate(hint, LayoutsSource::Document);
}

void LayoutsViewMgr::NotifyExtra(uint64_t wordB, int source)
{
    UpdateHint hint;
    // The hint takes the 64-bit word as a low and a high half: 0x4 goes in as 4 and 0. Accumulate
    // reads it back as one word.
    hint.AddLayoutViewFlags(static_cast<uint32_t>(wordB), static_cast<uint32_t>(wordB >> 32));
    OnDocumentUpdate(hint, source);
}

// Merges with |=, so several hints that arrive while the view is hidden or optimizing end up in
// one pass. Only lastSource is overwritten by each hint.
void LayoutsViewMgr::Accumulate(const UpdateHint& hint, bool allStale, int source)
{
    // The sender becomes the copy to show again after a thumbnail rebuild. The cast is unchecked,
    // so a sender has to be a DisplayDiagram.
    if (const auto& sender = hint.GetSender())
        m_selection.editedDiagram = std::static_pointer_cast<DisplayDiagram>(sender);
    const uint64_t a = hint.GetExtraFlags();
    const uint64_t b = hint.GetLayoutViewFlags();
    m_selection.hintWordB |= b;
    m_selection.lastSource = source;
    if (allStale)
    {
        m_selection.rebuildFlags = LayoutsWork::Everything;
        m_selection.refreshFlags = LayoutsWork::Everything;
        return;
    }
    const bool diagramTab = LayoutPrefs::GetInt(PrefId::LayoutsTakeOffMode, TakeOffMode::MaterialThickness) ==
                            TakeOffMode::SelectedDiagram;
    uint32_t& rebuild = m_selection.rebuildFlags;
    uint32_t& refresh = m_selection.refreshFlags;
    if (a & NoticeTree)
        rebuild |= LayoutsWork::Tree;
    if ((a & ThumbnailsMaskA) || (b & WordBRebuildThumbnails))
        rebuild |= LayoutsWork::Thumbnails;
    // A part pick sends 0x4: it rebuilds the main diagram here, repaints the thumbnails below and,
    // unless it came from a take-off row, refreshes the take-off list.
    if ((a & MainDiagramMaskA) || (b & (WordBDiagram | WordBPart)))
        rebuild |= LayoutsWork::MainDiagram;
    // In selected-diagram mode the list depends on the copy shown, so a change of copy has to
    // rebuild it; in the other modes it does not.
    if ((a & TakeOffMaskA) || (diagramTab && ((b & WordBDiagram) || (a & TakeOffStyleA))))
        rebuild |= LayoutsWork::TakeOff;
    if (a & TreeLabelsMaskA)
        refresh |= LayoutsWork::Tree;
    if ((a & ThumbnailsRepaintMaskA) || (b & ThumbnailsRepaintMaskB))
        refresh |= LayoutsWork::Thumbnails;
    if ((a & TakeOffRefreshMaskA) || ((b & WordBPart) && source != LayoutsSource::TakeOffRow))
        refresh |= LayoutsWork::TakeOff;
}

void LayoutsViewMgr::ApplyPendingRefresh()
{
    if (!m_frame || m_optimizing)
        return;
    // The steps below overwrite m_selection one field at a time. The snapshot keeps what was
    // chosen before, so a later step can still look for it.
    LayoutsSelection snapshot = m_selection;
    if (!IsFullyOptimized())
    {
        const LayoutsSelection kept = m_selection;
        // Everything that shows old diagrams is emptied before the optimization, and
        // RefreshMainDiagram comes after the copy is reset so that its buttons are switched off.
        m_selection.results.reset();
        m_selection.diagram.reset();
        m_selection.editedDiagram.reset();
        m_selection.diagramIndex = 0;
        m_selection.selectedPart = DrawnPart();
        m_selection.grabbed = false;
        m_editor->Reset();
        RefreshMainDiagram();
        m_takeOffMgr->Clear();
        m_thumbnailsMgr->Clear();
        m_treeMgr->ResetRoots();
        // Hints raised during the run are then recorded but not applied, and a nested call of this
        // method returns at its first test.
        m_optimizing = true;
        // With no document nothing can be optimized, which is handled like a run that did not
        // complete.
        const bool completed = m_doc && m_doc->OptimizeAsNeeded(AllKinds);
        m_optimizing = false;
        if (!completed)
        {
            // The work stays recorded; the next hint or showing asks again.
            m_selection.rebuildFlags = LayoutsWork::Everything;
            m_selection.refreshFlags = LayoutsWork::Everything;
            return;
        }
        // The node and part chosen before stay the ones to find again; the old copies are gone.
        snapshot = kept;
        snapshot.results.reset();
        snapshot.diagram.reset();
        snapshot.editedDiagram.reset();
        // Results, stacks and copies are all new after the run, so each part of the view is
        // rebuilt whatever the hints asked for.
        m_selection.rebuildFlags = LayoutsWork::Everything;
    }
    ApplyRebuildFlags(snapshot);
    // Has to run before hintWordB is cleared, since it reads that word to choose between selecting
    // a part and redrawing.
    ApplyRefreshFlags();
    m_selection.rebuildFlags = 0;
    m_selection.refreshFlags = 0;
    m_selection.hintWordB = 0;
    m_selection.lastSource = 0;
    m_partChosen = false;
}

// Each step clears its own bit and then sets those of the steps that depend on it, and these are
// tested further down. A tree rebuild therefore runs all four steps, a take-off rebuild just the
// last two. The order of the blocks matters: a bit set for an earlier block would not be seen in
// this pass.
void LayoutsViewMgr::ApplyRebuildFlags(const LayoutsSelection& snapshot)
{
    uint32_t& flags = m_selection.rebuildFlags;
    if (flags & LayoutsWork::Tree)
    {
        flags &= ~LayoutsWork::Tree;
        LayoutsTreeSelection previous;
        previous.Kind = snapshot.nodeKind;
        previous.Results = snapshot.results;
        previous.Material = snapshot.material;
        previous.Criteria = snapshot.criteria;
        const LayoutsTreeSelection now = m_treeMgr->Refresh(previous);
        m_selection.nodeKind = now.Kind;
        m_selection.results = now.Results;
        m_selection.material = now.Material;
        m_selection.criteria = now.Criteria;
        flags |= LayoutsWork::Thumbnails | LayoutsWork::MainDiagram | LayoutsWork::TakeOff;
    }
    if (flags & LayoutsWork::Thumbnails)
    {
        flags &= ~LayoutsWork::Thumbnails;
        // The copy that was edited is preferred over the one shown, so the view follows an edit to
        // the diagram it changed.
        const auto preferred = snapshot.editedDiagram ? snapshot.editedDiagram : snapshot.diagram;
        const auto [copy, index] =
            m_thumbnailsMgr->SetDiagrams(GetNodeStacks(), preferred, m_treeMgr->GetSelectedMaterialRole());
        // SetDiagrams decides which copy is shown, so the copy and its index are taken over
        // together.
        m_selection.diagram = copy;
        m_selection.editedDiagram = copy;
        m_selection.diagramIndex = index;
        flags |= LayoutsWork::MainDiagram | LayoutsWork::TakeOff;
    }
    if (flags & LayoutsWork::TakeOff)
    {
        flags &= ~LayoutsWork::TakeOff;
        // The list gives back the part that is now selected, which may differ from the one asked
        // for; the editor is reset so that it does not go on with the former part.
        m_selection.selectedPart = m_takeOffMgr->Refresh(snapshot.selectedPart, m_partChosen);
        m_editor->Reset();
        flags |= LayoutsWork::MainDiagram;
    }
    // Comes last because the copy and the selected part must be settled before the window is
    // redrawn.
    if (flags & LayoutsWork::MainDiagram)
    {
        flags &= ~LayoutsWork::MainDiagram;
        RefreshMainDiagram();
        SetStyleIcon();
    }
}

// Works from the live m_selection and not the snapshot, because the rebuilds have already brought
// it up to date. Nothing here sets further rebuild flags.
void LayoutsViewMgr::ApplyRefreshFlags()
{
    uint32_t& flags = m_selection.refreshFlags;
    if (flags & LayoutsWork::Tree)
    {
        LayoutsTreeSelection previous;
        previous.Kind = m_selection.nodeKind;
        previous.Results = m_selection.results;
        previous.Material = m_selection.material;
        previous.Criteria = m_selection.criteria;
        const LayoutsTreeSelection now = m_treeMgr->Refresh(previous);
        m_selection.nodeKind = now.Kind;
        m_selection.results = now.Results;
        m_selection.material = now.Material;
        m_selection.criteria = now.Criteria;
    }
    // The argument tells the thumbnails whether a change of copy was among the merged hints.
    if (flags & LayoutsWork::Thumbnails)
        m_thumbnailsMgr->Refresh((m_selection.hintWordB & WordBDiagram) != 0);
    if (flags & LayoutsWork::TakeOff)
    {
        if (m_selection.hintWordB & WordBPart)
            m_takeOffMgr->SelectPart(m_selection.selectedPart);
        else
            m_takeOffMgr->Redraw();
    }
}

void LayoutsViewMgr::RefreshMainDiagram()
{
    InteractiveDiagramWnd* window = GetDiagramWnd();
    // The window may not exist yet, or its handle may be gone; there is then nothing to enable or
    // redraw.
    if (!window || !window->GetSafeHwnd())
        return;
    const auto& copy = m_selection.diagram;
    // Without a copy all five arguments are false. The copy is tested before IsRotated and
    // IsFancyAnnotationStyle are called on it.
    window->EnableButtons(copy != nullptr, copy && !copy->IsRotated(), copy != nullptr,
                          copy && copy->IsFancyAnnotationStyle(), copy != nullptr);
    window->Redraw();
}

void LayoutsViewMgr::SetStyleIcon()
{
    if (!m_frame)
        return;
    const auto& copy = m_selection.diagram;
    const int style = copy ? copy->GetCurrentGeoStyle() : -1;
    // StyleIcons is indexed by style, so its order must follow the style numbers. Style 5 gives
    // StyleManual; -1 for no copy, or a 6, is out of range and gives 0. The cast keeps the
    // comparison signed.
    m_frame->SetStyleIcon(style >= 0 && style < static_cast<int>(std::size(StyleIcons)) ? StyleIcons[style]
                                                                                        : 0);
}
