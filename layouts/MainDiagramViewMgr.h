#pragma once
#include "diagrams/DrawnPart.h"
#include "platform/core/Geometry.h"
#include <memory>

class DisplayDiagram;
class IManualEditHost;
class ManualEditMgr;

// The mouse on the main diagram: a press selects the part under it (or the diagram), a move of
// more than a few pixels with the button down makes the diagram editable by hand and starts the
// part's drag, the release drops it. Points are the diagram window's.
class MainDiagramViewMgr
{
public:
    // How far the mouse goes with the button down before a press becomes a drag.
    static constexpr int DragThreshold = 4;

    MainDiagramViewMgr(IManualEditHost* host, ManualEditMgr* editor);

    // The part under the point on the last paint, topmost first; null when none.
    DrawnPart::Ptr PartAt(const std::shared_ptr<DisplayDiagram>& diagram, const POINT& point) const;

    void OnLButtonDown(unsigned flags, const POINT& point);
    void OnMouseMove(unsigned flags, const POINT& point);
    void OnLButtonUp(unsigned flags, const POINT& point);
    void OnKeyDown(unsigned key);
    void OnKeyUp(unsigned key);
    void OnCaptureLost();
    bool IsPressed() const { return m_pressedIndex >= 0; }

private:
    // The part is the selected one: the same part, and the same turn where that makes another row.
    bool IsSelected(const DrawnPart& part) const;

    IManualEditHost* m_host;
    ManualEditMgr* m_editor;
    int m_pressedIndex = -1;
    CPoint m_pressPoint;
    bool m_dragging = false;
};
