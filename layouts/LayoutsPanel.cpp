#include "layouts/LayoutsPanel.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "diagrams/Diagram.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "document/CPKRDoc.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "platform/core/Prompt.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

LayoutsPanel::LayoutsPanel(IViewMgr* viewMgr, IDoc* doc)
    : m_viewMgr(viewMgr), m_doc(doc), m_editor(std::make_unique<ManualEditMgr>(this)),
      m_mouse(std::make_unique<MainDiagramViewMgr>(this, m_editor.get())),
      m_window(std::make_unique<InteractiveDiagramWnd>(this, m_mouse.get(), m_editor.get()))
{
}

LayoutsPanel::~LayoutsPanel()
{
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
}

int LayoutsPanel::GetViewType() const
{
    return ViewType::Layouts;
}

void LayoutsPanel::Create(CWnd* parent, const CRect& panelRect)
{
    m_window->Create(parent, panelRect, DiagramWindowId);
    Reload();
}

void LayoutsPanel::Show(int showCmd)
{
    if (showCmd != SW_HIDE && m_stale)
        Reload();
    m_window->ShowWindow(showCmd);
}

void LayoutsPanel::Place(const CRect& panelRect)
{
    m_window->MoveWindow(&panelRect);
}

void LayoutsPanel::OnDocumentUpdate(const UpdateHint& hint, bool selected)
{
    const uint64_t layoutFlags = ExtraHintFlags::RebuildLayouts | ExtraHintFlags::PinDiagram |
                                 ExtraHintFlags::DiagramPartDropped | ExtraHintFlags::DiagramPartMoved |
                                 ExtraHintFlags::DatabaseReplaced;
    if (hint.GetExtraFlags() & layoutFlags)
        m_stale = true;
    if (m_stale && selected)
        Reload();
    else if (selected)
        RedrawDiagram();
}

bool LayoutsPanel::CanCopy() const
{
    return GetCurrentDiagram() != nullptr;
}

bool LayoutsPanel::Copy()
{
    return m_window->CopyAsBitmap();
}

void LayoutsPanel::CommitEdits()
{
    m_editor->OnDrop();
}

void LayoutsPanel::AbandonEdits()
{
    m_editor->Reset();
    RedrawDiagram();
}

void LayoutsPanel::Reload()
{
    m_stale = false;
    const auto shown = GetCurrentDiagram();
    std::vector<std::shared_ptr<DisplayDiagram>> diagrams;
    auto* project = dynamic_cast<CPKRDoc*>(m_doc);
    if (project)
        if (const auto manager = GetBOMOptMgr(project->GetOptMgr()))
            for (bool dimLumber : {false, true})
                for (const auto& results : manager->GetResults(dimLumber))
                    // Identical diagrams show as one, their stack's first copy.
                    for (const auto& stack : results->GetDiagramStacks())
                        diagrams.push_back(std::make_shared<DisplayDiagram>(stack, 0));
    int current = diagrams.empty() ? -1 : 0;
    if (shown)
        for (size_t i = 0; i < diagrams.size(); ++i)
            if (diagrams[i]->GetStack() == shown->GetStack() &&
                diagrams[i]->GetCopyIndex() == shown->GetCopyIndex())
            {
                // Keep the turn of the shown copy.
                diagrams[i] = shown;
                current = static_cast<int>(i);
            }
    m_diagrams = std::move(diagrams);
    m_current = current;
    if (!GetCurrentDiagram() || !m_selected.GetPart())
        m_selected = DrawnPart();
    m_editor->Reset();
    RedrawDiagram();
}

void LayoutsPanel::ShowDiagram(int index)
{
    if (index < 0 || index >= static_cast<int>(m_diagrams.size()) || index == m_current)
        return;
    m_editor->Reset();
    m_current = index;
    m_selected = DrawnPart();
    RedrawDiagram();
}

bool LayoutsPanel::PinShownDiagram(bool pin)
{
    const auto diagram = GetCurrentDiagram();
    if (!diagram || diagram->IsStackPinned() == pin || (m_doc && m_doc->IsLocked()))
        return false;
    m_editor->Reset();
    if (pin)
        GetCmdHistory().Execute(
            std::make_shared<PinDiagramCmd>(diagram->GetStack(), diagram->GetCopyIndex()));
    else
        GetCmdHistory().Execute(
            std::make_shared<UnpinDiagramCmd>(diagram->GetStack(), diagram->GetCopyIndex()));
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    RedrawDiagram();
    return true;
}

std::shared_ptr<DisplayDiagram> LayoutsPanel::GetCurrentDiagram() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_diagrams.size()))
        return nullptr;
    return m_diagrams[m_current];
}

bool LayoutsPanel::DiagramWindowContains(const POINT& point) const
{
    if (!m_window->GetSafeHwnd())
        return false;
    CRect area = m_window->GetDiagramArea();
    m_window->ClientToScreen(&area);
    return area.PtInRect(point) != FALSE;
}

CPoint LayoutsPanel::ScreenToDiagramWindow(const POINT& point) const
{
    CPoint p = point;
    if (m_window->GetSafeHwnd())
        m_window->ScreenToClient(&p);
    return p;
}

CPoint LayoutsPanel::DiagramWindowToScreen(const POINT& point) const
{
    CPoint p = point;
    if (m_window->GetSafeHwnd())
        m_window->ClientToScreen(&p);
    return p;
}

CPoint LayoutsPanel::GetCursorPosition() const
{
    return m_cursor;
}

bool LayoutsPanel::PrepareForManualEdit(const DrawnPart&)
{
    const auto diagram = GetCurrentDiagram();
    if (!diagram)
        return false;
    if (m_doc && m_doc->IsLocked())
        return false;
    if (diagram->GetCurrentGeoStyle() != Diagram::Manual)
        GetCmdHistory().Execute(
            std::make_shared<PrepareForManualEditingCmd>(diagram->GetStack(), diagram->GetCopyIndex()));
    else if (!diagram->IsStackPinned())
        GetCmdHistory().Execute(
            std::make_shared<PinDiagramCmd>(diagram->GetStack(), diagram->GetCopyIndex()));
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    return true;
}

void LayoutsPanel::SelectPart(const DrawnPart& part, int)
{
    m_selected = part;
    m_grabbed = part.GetPart() != nullptr && m_mouse->IsPressed();
}

void LayoutsPanel::SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int)
{
    for (size_t i = 0; i < m_diagrams.size(); ++i)
        if (m_diagrams[i] == diagram)
        {
            ShowDiagram(static_cast<int>(i));
            return;
        }
}

void LayoutsPanel::CaptureMouse()
{
    m_grabbed = true;
    if (m_window->GetSafeHwnd())
        m_window->SetCapture();
}

void LayoutsPanel::RedrawDiagram()
{
    if (!m_window->GetSafeHwnd())
        return;
    const auto diagram = GetCurrentDiagram();
    m_window->EnableButtons(diagram != nullptr, diagram && diagram->IsRotated(), m_diagrams.size() > 1);
    m_window->Redraw();
}

void LayoutsPanel::InvalidateDiagram()
{
    RedrawDiagram();
}

void LayoutsPanel::UpdateDiagramNow()
{
    if (!m_window->GetSafeHwnd())
        return;
    m_window->Redraw();
    m_window->UpdateNow();
}

void LayoutsPanel::ShowMessage(const CString& text)
{
    AfxMessageBox(text, MB_OK);
}

void LayoutsPanel::GetDiagramNumbers(int& sizeNumber, int& number, int& count, int& sizeCount) const
{
    sizeNumber = 0;
    sizeCount = 0;
    number = m_current + 1;
    count = static_cast<int>(m_diagrams.size());
}

void LayoutsPanel::StepDiagram(int delta)
{
    if (m_diagrams.empty())
        return;
    const int count = static_cast<int>(m_diagrams.size());
    ShowDiagram(((m_current + delta) % count + count) % count);
}

void LayoutsPanel::OnTurnButton()
{
    const auto diagram = GetCurrentDiagram();
    if (!diagram)
        return;
    m_editor->Reset();
    diagram->ToggleRotation();
    if (m_viewMgr)
        m_viewMgr->SetDocumentModified();
    RedrawDiagram();
}

void LayoutsPanel::OnLabelButton() {}

std::unique_ptr<IMainPanel> MakeLayoutsPanel(IViewMgr* viewMgr, IDoc* doc)
{
    return std::make_unique<LayoutsPanel>(viewMgr, doc);
}
