#pragma once

#include "diagrams/DrawnPart.h"
#include "diagrams/KerfCollection.h"
#include "platform/core/Geometry.h"

#include <memory>

class DisplayDiagram;
class PartGeometryTranslator;
class ScaledUnitsConverter;

// One drag of a placed part across a diagram in manual edit: follows the mouse, snaps the part's
// edges to nearby kerf lines (8 screen pixels at any zoom), and turns the part a quarter about
// a pivot while Ctrl is held.
class SnapToKerfMgr
{
public:
    static constexpr int SnapPixels = 8;
    static constexpr unsigned CtrlKey = 0x8;
    static constexpr int SnapToKerfPref = 2126;

    SnapToKerfMgr() = default;

    // The paint's geometry and scale, and the diagram's origin in the window.
    void Init(std::shared_ptr<PartGeometryTranslator> translator, std::shared_ptr<ScaledUnitsConverter> scale,
              const POINT& origin);
    void BeginDrag(const DisplayDiagram& copy, DrawnPart::Ptr part, const POINT& start, const POINT& pivot);
    void OnMouseMove(unsigned keyFlags, const POINT& point);

    // The part's rectangle in engine units at the mouse, not snapped.
    CRect GetCurrentRect() const;
    // The mouse movement since the start in engine units, corrected by the active snaps.
    CPoint GetSnappedOffset() const;
    CPoint GetDeviceOffset() const;
    CPoint GetDevicePosition() const;
    // The part as dropped here: snapped, and turned when Ctrl was held.
    DrawnPart::Ptr MakeDroppedPart() const;

    CRect GetFirstSnapLineRect() const;
    CRect GetSecondSnapLineRect() const;
    CRect MapRectToScreen(const RECT& rect) const;
    bool HasFirstSnap() const { return m_firstSnap != nullptr; }
    bool HasSecondSnap() const { return m_secondSnap != nullptr; }
    bool HasAnySnap() const { return HasFirstSnap() || HasSecondSnap(); }
    bool IsTurned() const { return m_turned; }
    int GetTolerance() const { return m_tolerance; }
    const POINT& GetOrigin() const { return m_origin; }
    const POINT& GetStart() const { return m_start; }
    CPoint GetDeviceMovement() const;
    CPoint GetDiagramMovement() const;
    CPoint GetDiagramStep() const;
    CPoint GetPivot() const;
    const std::shared_ptr<KerfCollection>& GetKerfCollection() const { return m_kerfs; }

    // The lines snapped to leave the collection for the rest of the drag; the snaps are dropped.
    void EndDrag();
    void Reset();

private:
    int ComputeTolerance() const;
    CPoint ToDiagramVector(const POINT& deviceVector) const;
    CRect TurnAboutPivot(const RECT& rect) const;

    std::shared_ptr<KerfCollection> m_kerfs;
    CPoint m_origin;
    int m_tolerance = 0;
    CPoint m_start;
    CPoint m_pivot;
    CPoint m_previous;
    CPoint m_current;
    DrawnPart::Ptr m_part;
    bool m_turned = false;
    std::shared_ptr<SnapState> m_firstSnap;
    std::shared_ptr<SnapState> m_secondSnap;
    std::shared_ptr<PartGeometryTranslator> m_translator;
    std::shared_ptr<ScaledUnitsConverter> m_scale;
};
