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
constexpr uint64_t MainDiagramMaskA = 0x66F8;
constexpr uint64_t TakeOffMaskA = 0x800;
constexpr uint64_t TakeOffStyleA = 0x4000;
constexpr uint64_t TreeLabelsMaskA = 0x80 | 0x40;
constexpr uint64_t ThumbnailsRepaintMaskA = 0x6DA0;
constexpr uint64_t ThumbnailsRepaintMaskB = 0x6;
constexpr uint64_t TakeOffRefreshMaskA = 0x40 | 0x1000 | 0x400;
constexpr uint64_t WordBRebuildThumbnails = 0x1;
constexpr uint64_t WordBDiagram = 0x2;
constexpr uint64_t WordBPart = 0x4;
// The notices the controller sends itself.
constexpr uint64_t NoticeTree = 0x1;
constexpr uint64_t NoticeTurn = 0x2;
constexpr uint64_t NoticeDupes = 0x4;
constexpr uint64_t NoticeBanding = 0x20;
constexpr uint64_t NoticeTakeOff = 0x800;
constexpr uint64_t NoticeGrain = 0x2000;
constexpr uint64_t NoticeStyle = 0x4000;
constexpr int SettingsPage = 3;
constexpr int KindSheetGood = 3;
constexpr int AllKinds = -1;

// The command that shows each style's icon: styles 0 to 5.
constexpr UINT StyleIcons[] = {LayoutsCmd::StyleStandard,     LayoutsCmd::StyleRipCuts,
                               LayoutsCmd::StyleCrossCuts,    LayoutsCmd::StyleSideOffCut,
                               LayoutsCmd::StyleBottomOffCut, LayoutsCmd::StyleManual};

int StyleOfItem(UINT id, const UINT (&items)[6])
{
    for (size_t i = 0; i < std::size(items); ++i)
        if (items[i] == id)
            return LayoutsCmd::ItemStyles[i];
    return -1;
}
} // namespace

LayoutsViewMgr::LayoutsViewMgr(IViewMgr* viewMgr, IDoc* doc, LayoutsFrameFactory& factory, CWnd* parent,
                               const CRect& panelRect)
    : m_viewMgr(viewMgr), m_doc(doc)
{
    m_treeMgr = factory.CreateLayoutsTreeMgr(this, doc);
    m_editor = std::make_unique<ManualEditMgr>(this);
    m_mouseMgr = factory.CreateMainDiagramViewMgr(this, m_editor.get());
    m_takeOffMgr = factory.CreateTakeOffListMgr(this);
    m_thumbnailsMgr = factory.CreateThumbnailsZoneMgr(this);
    m_frame = factory.CreateLayoutsFrame(this, panelRect, parent);
    RebuildWindow();
}

LayoutsViewMgr::~LayoutsViewMgr()
{
    // The frame's windows talk to the controller until they are gone.
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->DestroyWindow();
}

CPKRDoc* LayoutsViewMgr::GetProject() const
{
    return dynamic_cast<CPKRDoc*>(m_doc);
}

InteractiveDiagramWnd* LayoutsViewMgr::GetDiagramWnd() const
{
    return m_frame ? m_frame->GetDiagramWindow().get() : nullptr;
}

// ---- the window

void LayoutsViewMgr::RebuildWindow()
{
    if (!m_frame)
        return;
    // The first content was laid out before the frame had its size; its pane sizes mean nothing.
    if (!m_firstBuild)
        m_frame->SavePaneSizes();
    LayoutsTakeOffListMgr::State state;
    if (!m_firstBuild)
        state = m_takeOffMgr->GetState();
    // The managers let go of the old panes before they go.
    m_editor->Reset();
    m_takeOffMgr->Detach();
    m_treeMgr->SetTree(nullptr);
    m_thumbnailsMgr->SetZone(nullptr);
    m_frame->RecreateContent(!LayoutPrefs::GetBool(PrefId::LayoutsLargeScreen, false));
    AttachPanes();
    Notify(NoticeTree);
    m_treeMgr->Reselect();
    if (!m_firstBuild)
        m_takeOffMgr->RestoreState(state);
    m_firstBuild = false;
    // The main view's "Labels on layouts toolbar" rebuilds the window after switching them.
    m_frame->ShowToolbarLabels(LayoutPrefs::GetBool(PrefId::LayoutsToolbarLabels, true));
}

void LayoutsViewMgr::AttachPanes()
{
    m_editor->Reset();
    m_thumbnailsMgr->SetZone(m_frame->GetThumbnailsZone());
    m_treeMgr->SetTree(m_frame->GetTreeControl());
    if (const auto takeOff = m_frame->GetTakeOffControl())
    {
        m_takeOffMgr->Attach(takeOff->GetGrid(), takeOff->GetTabCtrl());
        takeOff->SetListener([this](int tab) { m_takeOffMgr->OnTabChanged(tab); });
    }
    // The window shows the panes' content once the next refresh gives it.
    m_selection.rebuildFlags = LayoutsWork::Everything;
}

void LayoutsViewMgr::Show(int showCommand)
{
    if (!m_frame)
        return;
    if (showCommand == SW_SHOW)
    {
        // The panes are up to date before they are seen.
        m_frame->ShowFrame(SW_SHOW);
        ApplyPendingRefresh();
        FocusTakeOffList();
        return;
    }
    m_frame->ShowFrame(showCommand);
}

void LayoutsViewMgr::Reposition(const CRect& panelRect)
{
    if (m_frame)
        m_frame->MoveFrame(panelRect);
}

void LayoutsViewMgr::FocusTakeOffList()
{
    if (IsVisible())
        m_takeOffMgr->Focus();
}

bool LayoutsViewMgr::IsVisible() const
{
    return m_frame && m_frame->IsVisible();
}

// ---- updates

bool LayoutsViewMgr::IsFullyOptimized() const
{
    CPKRDoc* project = GetProject();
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

void LayoutsViewMgr::Notify(uint64_t wordA)
{
    UpdateHint hint;
    hint.AddExtraFlags(wordA);
    OnDocumentUpdate(hint, LayoutsSource::Document);
}

void LayoutsViewMgr::NotifyExtra(uint64_t wordB, int source)
{
    UpdateHint hint;
    hint.AddLayoutViewFlags(static_cast<uint32_t>(wordB), static_cast<uint32_t>(wordB >> 32));
    OnDocumentUpdate(hint, source);
}

void LayoutsViewMgr::Accumulate(const UpdateHint& hint, bool allStale, int source)
{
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
    if ((a & MainDiagramMaskA) || (b & (WordBDiagram | WordBPart)))
        rebuild |= LayoutsWork::MainDiagram;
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
    LayoutsSelection snapshot = m_selection;
    if (!IsFullyOptimized())
    {
        const LayoutsSelection kept = m_selection;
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
        m_optimizing = true;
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
        m_selection.rebuildFlags = LayoutsWork::Everything;
    }
    ApplyRebuildFlags(snapshot);
    ApplyRefreshFlags();
    m_selection.rebuildFlags = 0;
    m_selection.refreshFlags = 0;
    m_selection.hintWordB = 0;
    m_selection.lastSource = 0;
    m_partChosen = false;
}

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
        const auto preferred = snapshot.editedDiagram ? snapshot.editedDiagram : snapshot.diagram;
        const auto [copy, index] =
            m_thumbnailsMgr->SetDiagrams(GetNodeStacks(), preferred, m_treeMgr->GetSelectedMaterialRole());
        m_selection.diagram = copy;
        m_selection.editedDiagram = copy;
        m_selection.diagramIndex = index;
        flags |= LayoutsWork::MainDiagram | LayoutsWork::TakeOff;
    }
    if (flags & LayoutsWork::TakeOff)
    {
        flags &= ~LayoutsWork::TakeOff;
        m_selection.selectedPart = m_takeOffMgr->Refresh(snapshot.selectedPart, m_partChosen);
        m_editor->Reset();
        flags |= LayoutsWork::MainDiagram;
    }
    if (flags & LayoutsWork::MainDiagram)
    {
        flags &= ~LayoutsWork::MainDiagram;
        RefreshMainDiagram();
        SetStyleIcon();
    }
}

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
    if (!window || !window->GetSafeHwnd())
        return;
    const auto& copy = m_selection.diagram;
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
    m_frame->SetStyleIcon(style >= 0 && style < static_cast<int>(std::size(StyleIcons)) ? StyleIcons[style]
                                                                                        : 0);
}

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
    if (m_optimizing)
        return;
    m_selection.nodeKind = selection.Kind;
    m_selection.results = selection.Results;
    m_selection.material = selection.Material;
    m_selection.criteria = selection.Criteria;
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
    m_editor->Reset();
    m_selection.grabbed = false;
}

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
    if (index == m_selection.diagramIndex && m_selection.diagram)
        return;
    ShowCopy(diagram, index, LayoutsSource::Thumbnails);
}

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
    Notify(NoticeTurn);
}

void LayoutsViewMgr::JumpToNextDiagram()
{
    CMilledPart* part = m_selection.selectedPart.GetPart();
    if (!part)
        return;
    const int n = m_selection.diagramIndex + 1;
    const bool hideDupes = LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true);
    std::set<int> numbers;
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
        m_selection.diagram = std::make_shared<DisplayDiagram>(first.Stack, 0);
        m_selection.editedDiagram = m_selection.diagram;
    }
    m_selection.selectedPart = DrawnPart(part, CRect(), false);
    m_selection.grabbed = false;
    m_partChosen = true;
    m_selection.rebuildFlags = LayoutsWork::Everything;
}

void LayoutsViewMgr::SelectPart(const DrawnPart& part, int source)
{
    m_selection.selectedPart = part;
    // The press of the diagram window holds the part until it is let go.
    m_selection.grabbed = part.GetPart() != nullptr && source == LayoutsSource::Navigation && m_mouseMgr &&
                          m_mouseMgr->IsPressed();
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
    return m_selection.grabbed || (m_mouseMgr && m_mouseMgr->IsPressed());
}

bool LayoutsViewMgr::HasPlacedSelectedPart() const
{
    CMilledPart* part = m_selection.selectedPart.GetPart();
    return part && part->GetPlacedOrPinnedCopies() > 0;
}

// ---- commands

void LayoutsViewMgr::Execute(const std::shared_ptr<CommandBase>& command)
{
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
    GetCmdHistory().Execute(command);
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
}

bool LayoutsViewMgr::SetLayoutStyle(const std::shared_ptr<DisplayDiagram>& copy, int style)
{
    if (!copy || copy->GetCurrentGeoStyle() == style)
        return true;
    DropDrag();
    bool commandRan = false;
    if (style == Diagram::Manual && !copy->GetStack()->GetDiagram()->HasGeometry(Diagram::Manual))
    {
        Execute(std::make_shared<PrepareForManualEditingCmd>(copy->GetStack(), copy->GetCopyIndex()));
        commandRan = true;
    }
    else if (copy->GetStack()->GetDiagram()->HasGeometry(style))
        copy->GetStack()->SetCurrentGeoStyle(style);
    else
        return true;
    if (!commandRan)
        Notify(NoticeStyle);
    if (m_viewMgr)
        m_viewMgr->ReportDataChanged();
    return !commandRan;
}

bool LayoutsViewMgr::PrepareForManualEdit(const DrawnPart&)
{
    const auto& copy = m_selection.diagram;
    if (!copy || (m_doc && m_doc->IsLocked()) || !CanStartManualEdit())
        return false;
    if (copy->GetCurrentGeoStyle() != Diagram::Manual)
    {
        // Switching to a hand layout kept from before is no command: the drag still starts, on it.
        SetLayoutStyle(copy, Diagram::Manual);
        if (copy->GetCurrentGeoStyle() != Diagram::Manual)
            return false;
    }
    if (!copy->IsStackPinned())
        Execute(std::make_shared<PinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
    m_selection.grabbed = true;
    return true;
}

void LayoutsViewMgr::TogglePin()
{
    const auto& copy = m_selection.diagram;
    if (!copy || (m_doc && m_doc->IsLocked()))
        return;
    DropDrag();
    if (copy->IsStackPinned())
        Execute(std::make_shared<UnpinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
    else
        Execute(std::make_shared<PinDiagramCmd>(copy->GetStack(), copy->GetCopyIndex()));
}

void LayoutsViewMgr::PinAllInNode(bool pin)
{
    if (m_doc && m_doc->IsLocked())
        return;
    std::shared_ptr<CommandBase> command;
    switch (m_selection.nodeKind)
    {
    case LayoutsSelection::SheetGoodsRoot:
    case LayoutsSelection::DimLumberRoot:
    {
        const int kind = m_treeMgr->IsSheetGoodsRootSelected() ? 0 : 1;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(kind);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(kind);
        break;
    }
    case LayoutsSelection::SheetGoodMaterial:
    case LayoutsSelection::DimLumberMaterial:
        if (!m_selection.material)
            return;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(m_selection.material);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(m_selection.material);
        break;
    case LayoutsSelection::SheetGoodThickness:
    case LayoutsSelection::DimLumberThickness:
    {
        const Stacks stacks = GetNodeStacks();
        if (stacks.empty())
            return;
        if (pin)
            command = std::make_shared<PinAllDiagramsCmd>(stacks);
        else
            command = std::make_shared<UnpinAllDiagramsCmd>(stacks);
        break;
    }
    default:
        return;
    }
    DropDrag();
    Execute(command);
}

void LayoutsViewMgr::PinAllThumbnails(bool pin)
{
    const Stacks stacks = GetNodeStacks();
    if (stacks.empty() || (m_doc && m_doc->IsLocked()))
        return;
    DropDrag();
    if (pin)
        Execute(std::make_shared<PinAllDiagramsCmd>(stacks));
    else
        Execute(std::make_shared<UnpinAllDiagramsCmd>(stacks));
}

void LayoutsViewMgr::RemoveEmptyDiagram()
{
    const auto& copy = m_selection.diagram;
    if (!copy || !copy->IsEmpty() || !m_selection.results)
        return;
    DropDrag();
    Execute(
        std::make_shared<RemoveEmptyDiagramCmd>(copy->GetStack(), copy->GetCopyIndex(), m_selection.results));
}

void LayoutsViewMgr::TrackLayoutMenu(const POINT& screenPoint)
{
    if (!m_frame)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    static constexpr int Texts[] = {4429, 4428, 4427, 4426, 4430, 213};
    for (size_t i = 0; i < std::size(LayoutsCmd::MenuItems); ++i)
        menu.AppendMenu(MF_STRING, LayoutsCmd::MenuItems[i], GetResourceText(Texts[i]));
    m_frame->TrackMenu(menu, screenPoint);
}

void LayoutsViewMgr::OnDiagramRightClick(const POINT& screenPoint)
{
    if (!m_selection.diagram)
        return;
    m_contextDiagram = m_selection.diagram;
    TrackLayoutMenu(screenPoint);
}

void LayoutsViewMgr::OnThumbnailRightClick(const std::shared_ptr<DisplayDiagram>& copy,
                                           const POINT& screenPoint)
{
    if (!copy)
        return;
    m_contextDiagram = copy;
    TrackLayoutMenu(screenPoint);
}

void LayoutsViewMgr::ToggleLabelStyle(bool allOfKind)
{
    const auto& copy = m_selection.diagram;
    if (!copy)
        return;
    if (allOfKind)
    {
        CPKRDoc* project = GetProject();
        const auto manager = project ? GetBOMOptMgr(project->GetOptMgr()) : nullptr;
        const bool sheetGoods = !m_selection.results || !m_selection.results->GetTarget() ||
                                m_selection.results->GetTarget()->GetMaterialKind() == KindSheetGood;
        if (manager)
            manager->SetFancyAnnotationStyle(sheetGoods, !copy->IsFancyAnnotationStyle());
    }
    else
        copy->ToggleFancyAnnotationStyle();
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    else if (m_doc)
        m_doc->SetModified();
    RefreshMainDiagram();
}

void LayoutsViewMgr::OnLabelButton()
{
    ToggleLabelStyle((GetKeyState(VK_CONTROL) & 0x8000) != 0);
}

void LayoutsViewMgr::OnCopy()
{
    const DrawnPart part = m_selection.selectedPart;
    const CString text = m_takeOffMgr->GetClipboardText();
    if (InteractiveDiagramWnd* window = GetDiagramWnd())
        window->CopyAsBitmap(text);
    m_selection.selectedPart = part;
    NotifyExtra(WordBPart, LayoutsSource::Navigation);
}

void LayoutsViewMgr::SetTakeOffMode(int mode)
{
    LayoutPrefs::SetInt(PrefId::LayoutsTakeOffMode, mode);
    Notify(NoticeTakeOff);
}

void LayoutsViewMgr::Export(Lines& sink)
{
    m_takeOffMgr->Export(sink);
}

void LayoutsViewMgr::QuickPrint(bool labels)
{
    if (!m_viewMgr)
        return;
    if (labels)
        m_viewMgr->PrintLabelsDirect();
    else
        m_viewMgr->PrintDirect();
}

bool LayoutsViewMgr::OnCommand(UINT id)
{
    const auto toggle = [](int pref, bool fallback) {
        LayoutPrefs::SetBool(pref, !LayoutPrefs::GetBool(pref, fallback));
    };
    switch (id)
    {
    case LayoutsCmd::Stretch:
        toggle(PrefId::LayoutsStretch, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::PartNumbers:
        toggle(PrefId::LayoutsShowPartIDs, true);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::Descriptions:
        toggle(PrefId::LayoutsShowPartDescriptions, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::SubAssemblies:
        toggle(PrefId::LayoutsShowSubAssemblies, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::Info:
        toggle(PrefId::LayoutsShowUserInfo, false);
        RefreshMainDiagram();
        return true;
    case LayoutsCmd::FinalCut:
    {
        const bool shown = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
        const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
        if (shown && actual)
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, false);
        else
        {
            LayoutPrefs::SetBool(PrefId::LayoutsActualDimensions, true);
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, true);
        }
        RefreshMainDiagram();
        return true;
    }
    case LayoutsCmd::RoughCut:
    {
        const bool shown = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
        const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
        if (shown && !actual)
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, false);
        else
        {
            LayoutPrefs::SetBool(PrefId::LayoutsActualDimensions, false);
            LayoutPrefs::SetBool(PrefId::LayoutsShowDimensions, true);
        }
        RefreshMainDiagram();
        return true;
    }
    case LayoutsCmd::Banding:
        toggle(PrefId::BandingHighlightEdges, true);
        Notify(NoticeBanding);
        return true;
    case LayoutsCmd::ShowGrain:
        toggle(PrefId::LayoutsShowGrain, true);
        Notify(NoticeGrain);
        return true;
    case LayoutsCmd::HideDupes:
        // The copy shown stands for its stack when the duplicates go.
        if (!LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true) && m_selection.diagram)
        {
            m_selection.diagram = std::make_shared<DisplayDiagram>(m_selection.diagram->GetStack(), 0);
            m_selection.editedDiagram = m_selection.diagram;
        }
        toggle(PrefId::LayoutsHideLayoutDupes, true);
        Notify(NoticeDupes);
        return true;
    case LayoutsCmd::Settings:
        if (m_viewMgr)
            m_viewMgr->EditProjectSettings(SettingsPage);
        return true;
    case LayoutsCmd::Pin:
    case LayoutsCmd::PinDiagram:
        TogglePin();
        return true;
    case LayoutsCmd::PinAllInNode:
    case LayoutsCmd::UnpinAllInNode:
        PinAllInNode(id == LayoutsCmd::PinAllInNode);
        return true;
    case LayoutsCmd::PinAllProject:
    case LayoutsCmd::UnpinAllProject:
        if (m_doc && m_doc->IsLocked())
            return true;
        DropDrag();
        if (id == LayoutsCmd::PinAllProject)
            Execute(std::make_shared<PinAllDiagramsCmd>());
        else
            Execute(std::make_shared<UnpinAllDiagramsCmd>());
        return true;
    case LayoutsCmd::RemoveEmpty:
        RemoveEmptyDiagram();
        return true;
    case LayoutsCmd::Jump:
        JumpToNextDiagram();
        return true;
    case LayoutsCmd::Copy:
        OnCopy();
        return true;
    default:
        break;
    }
    if (const int style = StyleOfItem(id, LayoutsCmd::StyleItems); style >= 0)
    {
        SetLayoutStyle(m_selection.diagram, style);
        return true;
    }
    if (const int style = StyleOfItem(id, LayoutsCmd::MenuItems); style >= 0)
    {
        SetLayoutStyle(m_contextDiagram, style);
        return true;
    }
    return false;
}

bool LayoutsViewMgr::UpdateStyleItem(const std::shared_ptr<DisplayDiagram>& copy, int style, CCmdUI* ui) const
{
    const bool has = copy && (style == Diagram::Manual || copy->GetStack()->GetDiagram()->HasGeometry(style));
    ui->Enable(has ? TRUE : FALSE);
    ui->SetCheck(copy && copy->GetCurrentGeoStyle() == style ? 1 : 0);
    return true;
}

bool LayoutsViewMgr::OnUpdateCommand(UINT id, CCmdUI* ui)
{
    const auto check = [ui](bool on) {
        ui->Enable(TRUE);
        ui->SetCheck(on ? 1 : 0);
        return true;
    };
    const auto& copy = m_selection.diagram;
    const bool dims = LayoutPrefs::GetBool(PrefId::LayoutsShowDimensions, false);
    const bool actual = LayoutPrefs::GetBool(PrefId::LayoutsActualDimensions, true);
    switch (id)
    {
    case LayoutsCmd::Stretch:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsStretch, false));
    case LayoutsCmd::PartNumbers:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowPartIDs, true));
    case LayoutsCmd::Descriptions:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowPartDescriptions, false));
    case LayoutsCmd::SubAssemblies:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowSubAssemblies, false));
    case LayoutsCmd::Info:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowUserInfo, false));
    case LayoutsCmd::FinalCut:
        return check(dims && actual);
    case LayoutsCmd::RoughCut:
        return check(dims && !actual);
    case LayoutsCmd::Banding:
        return check(LayoutPrefs::GetBool(PrefId::BandingHighlightEdges, true));
    case LayoutsCmd::ShowGrain:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsShowGrain, true));
    case LayoutsCmd::HideDupes:
        return check(LayoutPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true));
    case LayoutsCmd::Settings:
    case LayoutsCmd::PinAllInNode:
    case LayoutsCmd::UnpinAllInNode:
        ui->Enable(TRUE);
        return true;
    case LayoutsCmd::Style:
        ui->Enable(copy ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Pin:
    case LayoutsCmd::PinDiagram:
        ui->Enable(copy && !(m_doc && m_doc->IsLocked()) ? TRUE : FALSE);
        ui->SetCheck(copy && copy->IsStackPinned() ? 1 : 0);
        return true;
    case LayoutsCmd::RemoveEmpty:
        ui->Enable(copy && copy->IsEmpty() ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Jump:
        ui->Enable(IsFullyOptimized() && HasPlacedSelectedPart() ? TRUE : FALSE);
        return true;
    case LayoutsCmd::Copy:
        ui->Enable(copy ? TRUE : FALSE);
        return true;
    default:
        break;
    }
    if (const int style = StyleOfItem(id, LayoutsCmd::StyleItems); style >= 0)
        return UpdateStyleItem(copy, style, ui);
    if (const int style = StyleOfItem(id, LayoutsCmd::MenuItems); style >= 0)
        return UpdateStyleItem(m_contextDiagram, style, ui);
    return false;
}

// ---- the manual edit manager's questions

bool LayoutsViewMgr::DiagramWindowContains(const POINT& point) const
{
    InteractiveDiagramWnd* window = GetDiagramWnd();
    if (!window || !window->GetSafeHwnd())
        return false;
    CRect area = window->GetDiagramArea();
    window->ClientToScreen(&area);
    return area.PtInRect(point) != FALSE;
}

bool LayoutsViewMgr::TakeOffListContains(const POINT& point) const
{
    return m_takeOffMgr->TabsContainPoint(point);
}

bool LayoutsViewMgr::ThumbnailsContain(const POINT& point) const
{
    return m_thumbnailsMgr->ContainsScreenPoint(point);
}

std::pair<std::shared_ptr<DisplayDiagram>, int> LayoutsViewMgr::GetThumbnailAt(const POINT& point) const
{
    return m_thumbnailsMgr->HitTest(point);
}

CPoint LayoutsViewMgr::ScreenToDiagramWindow(const POINT& point) const
{
    CPoint p = point;
    if (InteractiveDiagramWnd* window = GetDiagramWnd(); window && window->GetSafeHwnd())
        window->ScreenToClient(&p);
    return p;
}

CPoint LayoutsViewMgr::DiagramWindowToScreen(const POINT& point) const
{
    CPoint p = point;
    if (InteractiveDiagramWnd* window = GetDiagramWnd(); window && window->GetSafeHwnd())
        window->ClientToScreen(&p);
    return p;
}

CMilledPart* LayoutsViewMgr::GetSelectedUnplacedPart() const
{
    return m_takeOffMgr->GetSelectedUnplacedPart();
}

void LayoutsViewMgr::OnCaptureLost()
{
    m_selection.grabbed = false;
}

void LayoutsViewMgr::CaptureMouse()
{
    if (InteractiveDiagramWnd* window = GetDiagramWnd(); window && window->GetSafeHwnd())
        window->SetCapture();
}

void LayoutsViewMgr::RedrawDiagram()
{
    RefreshMainDiagram();
}

void LayoutsViewMgr::InvalidateDiagram()
{
    RefreshMainDiagram();
}

void LayoutsViewMgr::UpdateDiagramNow()
{
    InteractiveDiagramWnd* window = GetDiagramWnd();
    if (!window || !window->GetSafeHwnd())
        return;
    window->Redraw();
    window->UpdateNow();
}

void LayoutsViewMgr::ShowMessage(const CString& text)
{
    if (m_viewMgr)
        m_viewMgr->ShowMessage(text, CString(), MB_OK);
    else
        AfxMessageBox(text, MB_OK);
}

void LayoutsViewMgr::GetDiagramNumbers(int& sizeNumber, int& number, int& count, int& sizeCount) const
{
    sizeNumber = 0;
    sizeCount = 0;
    number = m_selection.diagram ? m_selection.diagramIndex + 1 : 0;
    count = GetDiagramCount();
}
