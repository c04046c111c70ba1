/*
 * Assembles the layouts panel and keeps its managers tied to its panes. The constructor creates
 * the managers, then the frame, and ends in RebuildWindow, which detaches the managers from the
 * old panes, has the frame recreate its content and attaches them to the new panes. The managers
 * therefore outlive any one set of panes. The rest answers questions about screen points and
 * passes on redraw requests, and the methods that need the diagram window check for it first.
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
// The notices the controller sends itself.
constexpr uint64_t NoticeTree = 0x1;
} // namespace

// RebuildWindow uses the managers without null checks, so all of them must exist before it runs.
// The editor also has to come before the mouse manager, which is handed its raw pointer.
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

// The body runs before the members are destroyed, so the managers still exist while DestroyWindow
// sends its messages. After OnFrameDestroyed m_frame is null and nothing is left to destroy.
LayoutsViewMgr::~LayoutsViewMgr()
{
    // The frame's windows talk to the controller until they are gone.
    if (m_frame && m_frame->GetSafeHwnd())
        m_frame->DestroyWindow();
}

// Null when there is no document or when it is not a CPKRDoc, so callers have to test the result.
CPKRDoc* LayoutsViewMgr::GetProject() const
{
    return dynamic_cast<CPKRDoc*>(m_doc);
}

// The pointer is borrowed from the frame. RebuildWindow recreates the frame's content, so ask
// again each time instead of keeping it.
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
    // The state is read before Detach, while the manager still has the old list, and is given back
    // once the new one is attached.
    LayoutsTakeOffListMgr::State state;
    if (!m_firstBuild)
        state = m_takeOffMgr->GetState();
    // The managers let go of the old panes before they go.
    m_editor->Reset();
    m_takeOffMgr->Detach();
    m_treeMgr->SetTree(nullptr);
    m_thumbnailsMgr->SetZone(nullptr);
    // The argument is the preference negated: with LayoutsLargeScreen unset the fallback false
    // makes it true.
    m_frame->RecreateContent(!LayoutPrefs::GetBool(PrefId::LayoutsLargeScreen, false));
    AttachPanes();
    Notify(NoticeTree);
    m_treeMgr->Reselect();
    if (!m_firstBuild)
        m_takeOffMgr->RestoreState(state);
    // Cleared only here, because the pane sizes, the saved state and its restoring above all
    // depend on it.
    m_firstBuild = false;
    // The main view's "Labels on layouts toolbar" rebuilds the window after switching them.
    m_frame->ShowToolbarLabels(LayoutPrefs::GetBool(PrefId::LayoutsToolbarLabels, true));
}

// Expects freshly created content in the frame. The take-off control may be absent, and then its
// manager stays detached.
void LayoutsViewMgr::AttachPanes()
{
    m_editor->Reset();
    m_thumbnailsMgr->SetZone(m_frame->GetThumbnailsZone());
    m_treeMgr->SetTree(m_frame->GetTreeControl());
    if (const auto takeOff = m_frame->GetTakeOffControl())
    {
        m_takeOffMgr->Attach(takeOff->GetGrid(), takeOff->GetTabCtrl());
        // The listener keeps a plain pointer to this controller, so the control must not call it
        // after the controller is gone.
        takeOff->SetListener([this](int tab) { m_takeOffMgr->OnTabChanged(tab); });
    }
    // The window shows the panes' content once the next refresh gives it.
    m_selection.rebuildFlags = LayoutsWork::Everything;
}

// FocusTakeOffList tests IsVisible, so the frame has to be shown before it is called. Any command
// other than SW_SHOW goes straight to the frame, with no refresh and no change of focus.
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

// ---- the manual edit manager's questions

bool LayoutsViewMgr::DiagramWindowContains(const POINT& point) const
{
    InteractiveDiagramWnd* window = GetDiagramWnd();
    if (!window || !window->GetSafeHwnd())
        return false;
    // The area is in client coordinates and the point in screen coordinates, so the area is
    // converted. PtInRect leaves out the right and bottom edges: an area from 100 to 300 holds x =
    // 299 but not 300.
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
    // Without a diagram window the point comes back unconverted, still in screen coordinates.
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
    // Ends the grab that PrepareForManualEdit began; the selected diagram and part stay as they
    // are.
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
    // The index counts from 0 and the number from 1: index 0 gives 1, while 0 means that no
    // diagram is selected.
    number = m_selection.diagram ? m_selection.diagramIndex + 1 : 0;
    count = GetDiagramCount();
}
