#pragma once

#include "diagrams/DrawnPart.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <utility>

class DisplayDiagram;

// What the manual edit manager asks of the layouts window controller: the diagram shown and the
// selection, where the mouse is, and the few things a drag changes in the window. Points are
// screen points unless a name says otherwise.
class IManualEditHost
{
public:
    // Where a change came from when the controller is told of it.
    static constexpr int FromDiagram = 4;
    // The take-off list's tab of the unplaced parts.
    static constexpr int UnplacedPartsMode = 2;

    virtual ~IManualEditHost() = default;
    virtual std::shared_ptr<DisplayDiagram> GetCurrentDiagram() const = 0;
    virtual DrawnPart GetSelectedPart() const = 0;
    // The take-off list shows the shown diagram's parts, where a turned copy is a row of its own.
    virtual bool IsDiagramTakeOffMode() const { return false; }
    virtual bool IsPartGrabbed() const = 0;
    virtual bool DiagramWindowContains(const POINT& point) const = 0;
    virtual bool TakeOffListContains(const POINT& point) const = 0;
    virtual bool ThumbnailsContain(const POINT& point) const = 0;
    // The copy shown by the thumbnail under the point and its index; none when there is none.
    virtual std::pair<std::shared_ptr<DisplayDiagram>, int> GetThumbnailAt(const POINT& point) const = 0;
    virtual CPoint ScreenToDiagramWindow(const POINT& point) const = 0;
    virtual CPoint DiagramWindowToScreen(const POINT& point) const = 0;
    virtual CPoint GetCursorPosition() const = 0;
    // Makes the shown copy editable by hand (its style, its pin); false when the drag may not start.
    virtual bool PrepareForManualEdit(const DrawnPart& part) = 0;
    virtual void SelectPart(const DrawnPart& part, int source) = 0;
    virtual void SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int index) = 0;
    virtual void SetTakeOffMode(int mode) = 0;
    // The part the take-off list's unplaced tab has selected; null when none.
    virtual CMilledPart* GetSelectedUnplacedPart() const = 0;
    // Starts the drag of the selected unplaced part (the controller calls back BeginUnplacedDrag).
    virtual void BeginUnplacedPartDrag() = 0;
    virtual void OnCaptureLost() = 0;
    virtual void CaptureMouse() = 0;
    virtual void RedrawDiagram() = 0;
    virtual void InvalidateDiagram() = 0;
    virtual void UpdateDiagramNow() = 0;
    virtual void SetStatusText(const CString& text) = 0;
    virtual void SetCursor(int cursorId) = 0;
    virtual void ShowMessage(const CString& text) = 0;
};
