/*
 * Tells a click from a drag on the main diagram and passes the drag on to the editor. A press
 * remembers the part's index and the point; a move past the threshold makes the diagram editable,
 * finds the part again and opens the drag; from then on moves and keys go to the editor until the
 * release or a loss of capture. The index is -1 whenever no part is pressed.
 */
#include "layouts/MainDiagramViewMgr.h"

#include "diagrams/DisplayDiagram.h"
#include "layouts/IManualEditHost.h"
#include "layouts/ManualEditMgr.h"

#include <cstdlib>

MainDiagramViewMgr::MainDiagramViewMgr(IManualEditHost* host, ManualEditMgr* editor)
    : m_host(host), m_editor(editor)
{
}

DrawnPart::Ptr MainDiagramViewMgr::PartAt(const std::shared_ptr<DisplayDiagram>& diagram,
                                          const POINT& point) const
{
    if (!diagram)
        return nullptr;
    const auto& parts = diagram->GetCurrentDrawnParts();
    // Walks the list from its end, because parts later in the list are painted over earlier ones.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
    {
        const CRect& r = (*it)->GetScreenRect();
        if (!r.IsRectEmpty() && r.PtInRect(point))
            return *it;
    }
    return nullptr;
}

void MainDiagramViewMgr::OnLButtonDown(unsigned, const POINT& point)
{
    const auto diagram = m_host->GetCurrentDiagram();
    // Clears the last gesture first, so that a press on empty stock cannot start a drag with an
    // old index.
    m_pressedIndex = -1;
    m_dragging = false;
    const auto part = PartAt(diagram, point);
    // Empty stock leaves the selection as it is.
    if (!part)
        return;
    const auto& parts = diagram->GetCurrentDrawnParts();
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == part)
            m_pressedIndex = static_cast<int>(i);
    m_pressPoint = point;
    m_host->CaptureMouse();
    if (IsSelected(*part))
        return;
    m_host->SelectPart(*part, IManualEditHost::FromDiagram);
    m_host->RedrawDiagram();
}

bool MainDiagramViewMgr::IsSelected(const DrawnPart& part) const
{
    const DrawnPart selected = m_host->GetSelectedPart();
    if (!part.GetPart() || selected.GetPart() != part.GetPart())
        return false;
    // A turned copy is another row only in the list of the shown diagram.
    return selected.IsRotated() == part.IsRotated() || !m_host->IsDiagramTakeOffMode();
}

void MainDiagramViewMgr::OnMouseMove(unsigned flags, const POINT& point)
{
    const CPoint screen = m_host->DiagramWindowToScreen(point);
    if (m_dragging)
    {
        m_editor->OnMouseMove(flags, screen);
        return;
    }
    if (m_pressedIndex < 0 || !(flags & ManualEditMgr::LeftButton))
        return;
    // Either axis is enough: after a press at (100, 100) a move to (104, 96) is still a click,
    // while (105, 100) starts the drag.
    if (std::abs(point.x - m_pressPoint.x) <= DragThreshold &&
        std::abs(point.y - m_pressPoint.y) <= DragThreshold)
        return;
    auto diagram = m_host->GetCurrentDiagram();
    if (!diagram || m_pressedIndex >= static_cast<int>(diagram->GetCurrentDrawnParts().size()))
        return;
    // Holds its own pointer to the part, since preparing the diagram may replace the list it came
    // from.
    const auto pressed = diagram->GetCurrentDrawnParts()[m_pressedIndex];
    if (!m_host->PrepareForManualEdit(*pressed))
    {
        // Forgetting the press keeps a refused edit from being asked for again on each further
        // move.
        m_pressedIndex = -1;
        return;
    }
    // Making the diagram editable may give it new drawn parts: paint again, then take the part
    // that lies where the pressed one did.
    m_host->UpdateDiagramNow();
    diagram = m_host->GetCurrentDiagram();
    DrawnPart::Ptr part = PartAt(diagram, m_pressPoint);
    if (!part && m_pressedIndex < static_cast<int>(diagram->GetCurrentDrawnParts().size()))
        part = diagram->GetCurrentDrawnParts()[m_pressedIndex];
    if (!part)
        return;
    m_host->SelectPart(*part, IManualEditHost::FromDiagram);
    m_dragging = true;
    // The drag opens at the press point and then gets the present position as its first move, so
    // the pixels used up by the threshold still count.
    m_editor->BeginPartDrag(part, m_host->DiagramWindowToScreen(m_pressPoint), m_pressPoint);
    m_editor->OnMouseMove(flags, screen);
}

void MainDiagramViewMgr::OnLButtonUp(unsigned, const POINT&)
{
    const bool dragging = m_dragging;
    // The flag goes down before the drop, so that a loss of capture during it does not make
    // OnCaptureLost reset the editor halfway.
    m_dragging = false;
    m_pressedIndex = -1;
    if (dragging)
        m_editor->OnDrop();
    m_host->OnCaptureLost();
    m_host->RedrawDiagram();
}

void MainDiagramViewMgr::OnKeyDown(unsigned key)
{
    if (m_dragging)
        m_editor->OnKeyDown(key);
}

void MainDiagramViewMgr::OnKeyUp(unsigned key)
{
    if (m_dragging)
        m_editor->OnKeyUp(key);
}

void MainDiagramViewMgr::OnCaptureLost()
{
    if (m_dragging)
        m_editor->Reset();
    m_dragging = false;
    m_pressedIndex = -1;
}
