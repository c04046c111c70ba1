#pragma once

#include "diagrams/DrawnPart.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <utility>

class DisplayDiagram;
class IManualEditHost;
class IdenticalDiagramStack;
class PartGeometryTranslator;
class ScaledUnitsConverter;
class SnapToKerfMgr;

// Hand editing of a diagram by drag and drop: moving a placed part on its diagram (snapping to
// kerf lines, turning with Ctrl, keeping to one axis with Shift), removing it by a drop on the
// take-off list, placing an unplaced part, and carrying a part over a thumbnail to another
// diagram. Each drop that changes a diagram is one undoable command; a refused or cancelled
// drag changes nothing.
class ManualEditMgr
{
public:
    // Drag modes, where the mouse is, and what a drop there does.
    enum Mode
    {
        NoDrag = 0,
        MovingPart = 1,
        PlacingPart = 2
    };
    enum Location
    {
        Elsewhere = 0,
        OverDiagram = 1,
        OverTakeOffList = 2,
        OverThumbnails = 3
    };
    enum Action
    {
        NoAction = 0,
        MoveAction = 1,
        RemoveAction = 2,
        PlaceAction = 3,
        CancelAction = 4,
        MoveOverThumbnail = 5,
        PlaceOverThumbnail = 6
    };
    static constexpr unsigned LeftButton = 0x1;
    static constexpr unsigned ShiftKey = 0x4;
    static constexpr unsigned CtrlKey = 0x8;
    static constexpr unsigned VirtualShift = 0x10;
    static constexpr unsigned VirtualControl = 0x11;
    static constexpr unsigned CancelKerfsKey = 'X';
    static constexpr int ArrowCursor = 0;
    static constexpr int DragCursor = 32047;
    static constexpr int NoDropCursor = 32049;
    static constexpr int UnplacedStatusText = 266;
    static constexpr int MoveStatusText = 267;
    static constexpr int DragToDiagramText = 306;
    static constexpr int RefusedText = 307;
    static constexpr int SlideSteps = 10;
    static constexpr int SlideStepMilliseconds = 16;

    explicit ManualEditMgr(IManualEditHost* host);
    ~ManualEditMgr();
    ManualEditMgr(const ManualEditMgr&) = delete;
    ManualEditMgr& operator=(const ManualEditMgr&) = delete;

    // The part pressed on, where the mouse is now (screen) and where it was pressed (window).
    void BeginPartDrag(const DrawnPart::Ptr& part, const POINT& startPoint, const POINT& grabPoint);
    void BeginUnplacedDrag();
    void OnMouseMove(unsigned flags, const POINT& point);
    void OnKeyDown(unsigned key);
    void OnKeyUp(unsigned key);
    void OnDrop();
    void Reset();
    // The mapping of the last interactive paint and the diagram's origin in the window.
    void SetMapping(std::shared_ptr<PartGeometryTranslator> geometry,
                    std::shared_ptr<ScaledUnitsConverter> converter, const POINT& origin);

    bool IsDragShown() const;
    std::pair<int, int> GetDragState() const { return {m_mode, m_location}; }
    int GetActionCode() const;
    DrawnPart::Ptr GetDraggedPart() const;
    bool IsDropValid() const;
    const std::shared_ptr<SnapToKerfMgr>& GetSnapMgr() const { return m_snap; }
    bool IsRefused() const { return m_refused; }
    bool IsCarrying() const { return m_carried != nullptr; }

private:
    int FindLocation(const POINT& point) const;
    void UpdateCursor();
    void HandleMove(unsigned flags, const POINT& point);
    void EnterDiagram();
    void OverThumbnail(const POINT& point);
    bool HasMoved() const;
    void SlideBack();
    void DropMove();
    void DropPlace();
    void SetStatusMessage(int textId);
    void ClearStatus();

    IManualEditHost* m_host;
    std::shared_ptr<SnapToKerfMgr> m_snap;
    int m_mode = NoDrag;
    int m_location = Elsewhere;
    unsigned m_flags = 0;
    DrawnPart::Ptr m_dragged;
    bool m_refused = false;
    bool m_returning = false;
    CPoint m_animated;
    std::shared_ptr<PartGeometryTranslator> m_geometry;
    std::shared_ptr<ScaledUnitsConverter> m_converter;
    CPoint m_origin;
    // A placed part carried over a thumbnail: it leaves its diagram only when it is dropped onto
    // the other one, in the same command, so a drag that ends elsewhere changes nothing.
    struct Carried
    {
        std::shared_ptr<IdenticalDiagramStack> stack;
        int copyIndex = 0;
        DrawnPart::Ptr part;
    };
    std::unique_ptr<Carried> m_carried;
};
