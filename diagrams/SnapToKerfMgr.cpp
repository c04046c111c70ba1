/*
 * Tracks one drag from mouse positions in device pixels to a part rectangle in engine units, with
 * up to two snaps. Init supplies the geometry and must precede the drag, then BeginDrag builds the
 * kerf lines and OnMouseMove updates the snaps. The first snap corrects x and the second corrects
 * y, independently of each other. The getters derive everything from the stored positions and
 * snaps, so MakeDroppedPart has to be called before EndDrag, which clears the snaps.
 */
#include "diagrams/SnapToKerfMgr.h"

#include "diagrams/KerfCollectionBuilder.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "materials/MaterialPrefs.h"

#include <cstdlib>

void SnapToKerfMgr::Init(std::shared_ptr<PartGeometryTranslator> translator,
                         std::shared_ptr<ScaledUnitsConverter> scale, const POINT& origin)
{
    m_translator = std::move(translator);
    m_scale = std::move(scale);
    m_origin = origin;
    // Comes last because it needs the translator and scale just stored.
    m_tolerance = ComputeTolerance();
}

int SnapToKerfMgr::ComputeTolerance() const
{
    // Both components are set because a quarter turn swaps them; with y at 0 the resulting x would
    // be 0. At a scale of 0.25, 8 pixels give 32 units, and abs removes the sign a turn may add.
    return std::abs(ToDiagramVector(CPoint(SnapPixels, SnapPixels)).x);
}

CPoint SnapToKerfMgr::ToDiagramVector(const POINT& deviceVector) const
{
    if (!m_scale || !m_translator)
        return CPoint();
    return m_translator->UnmapVector(m_scale->FromDevice(deviceVector));
}

void SnapToKerfMgr::BeginDrag(const DisplayDiagram& copy, DrawnPart::Ptr part, const POINT& start,
                              const POINT& pivot)
{
    m_start = start;
    m_previous = start;
    m_current = start;
    m_pivot = pivot;
    m_part = std::move(part);
    m_turned = false;
    m_firstSnap.reset();
    m_secondSnap.reset();
    KerfCollectionBuilder builder(copy);
    m_kerfs = builder.Build(m_part.get());
}

void SnapToKerfMgr::OnMouseMove(unsigned keyFlags, const POINT& point)
{
    m_current = point;
    const bool turned = (keyFlags & CtrlKey) != 0;
    // Pressing or releasing Ctrl turns the rectangle, so the edges and targets of the old snaps no
    // longer fit it.
    if (turned != m_turned)
    {
        m_firstSnap.reset();
        m_secondSnap.reset();
        m_turned = turned;
    }
    if (m_kerfs && m_part)
    {
        DragRect drag;
        const CPoint step = GetDiagramStep();
        drag.dx = step.x;
        drag.dy = step.y;
        drag.rect = GetCurrentRect();
        // Held snaps are updated before new ones are sought, so a slot left empty here can be
        // filled again in the same move. The preference below stops only new snaps.
        if (m_firstSnap)
            m_firstSnap = m_kerfs->UpdateSnap(drag, m_tolerance, m_firstSnap);
        if (m_secondSnap)
            m_secondSnap = m_kerfs->UpdateSnap(drag, m_tolerance, m_secondSnap);
        if (MaterialPrefs::GetBool(SnapToKerfPref, true))
        {
            if (!m_firstSnap)
                m_firstSnap = m_kerfs->FindVerticalSnap(drag, m_tolerance);
            if (!m_secondSnap)
                m_secondSnap = m_kerfs->FindHorizontalSnap(drag, m_tolerance);
        }
    }
    // Set last, since GetDiagramStep above needs the previous position.
    m_previous = point;
}

CRect SnapToKerfMgr::TurnAboutPivot(const RECT& r) const
{
    // The pivot maps to itself while width and height swap: about (50, 50), the rectangle (60, 40,
    // 80, 50) becomes (40, 20, 50, 40).
    const CPoint p = GetPivot();
    return CRect(r.top + p.x - p.y, p.x + p.y - r.right, r.bottom + p.x - p.y, p.x + p.y - r.left);
}

CRect SnapToKerfMgr::GetCurrentRect() const
{
    if (!m_part)
        return CRect();
    CRect rect = m_part->GetRect();
    if (m_turned)
        rect = TurnAboutPivot(rect);
    // The movement is added after the turn, because the pivot relates to the part's place before
    // the drag.
    const CPoint moved = GetDiagramMovement();
    ::OffsetRect(&rect, moved.x, moved.y);
    return rect;
}

CPoint SnapToKerfMgr::GetSnappedOffset() const
{
    CPoint offset = GetDiagramMovement();
    const CRect rect = GetCurrentRect();
    // Replaces the free position by the target: with a movement of 40, a left edge at 103 and a
    // target of 100, the offset becomes 37.
    if (m_firstSnap)
        offset.x += m_firstSnap->GetTarget() - SnapState::EdgeOf(rect, m_firstSnap->GetSnappedEdge());
    if (m_secondSnap)
        offset.y += m_secondSnap->GetTarget() - SnapState::EdgeOf(rect, m_secondSnap->GetSnappedEdge());
    return offset;
}

CPoint SnapToKerfMgr::GetDeviceOffset() const
{
    // Without a snap the raw mouse movement is returned, which avoids truncation: at scale 3, 8
    // pixels would come back as 6.
    if (HasAnySnap() && m_translator && m_scale)
        return m_scale->ToDevice(m_translator->MapVector(GetSnappedOffset()));
    return GetDeviceMovement();
}

CPoint SnapToKerfMgr::GetDevicePosition() const
{
    const CPoint offset = GetDeviceOffset();
    return CPoint(m_start.x + offset.x, m_start.y + offset.y);
}

DrawnPart::Ptr SnapToKerfMgr::MakeDroppedPart() const
{
    if (!m_part)
        return nullptr;
    CRect rect = m_part->GetRect();
    bool rotated = m_part->IsRotated();
    CRect screen = m_part->GetScreenRect();
    if (m_turned)
    {
        rect = TurnAboutPivot(rect);
        rotated = !rotated;
        // The stored screen rectangle fits only the unturned part, so a turned one is mapped anew.
        screen = MapRectToScreen(rect);
        // The screen rectangle of a part has no extra pixel at its far edges.
        screen.right -= 1;
        screen.bottom -= 1;
    }
    const CPoint offset = GetSnappedOffset();
    ::OffsetRect(&rect, offset.x, offset.y);
    auto dropped = std::make_shared<DrawnPart>(m_part->GetPart(), rect, rotated);
    const CPoint deviceOffset = GetDeviceOffset();
    ::OffsetRect(&screen, deviceOffset.x, deviceOffset.y);
    dropped->SetScreenRect(screen);
    return dropped;
}

CRect SnapToKerfMgr::MapRectToScreen(const RECT& rect) const
{
    if (!m_translator || !m_scale)
        return CRect();
    CRect screen = m_scale->ToDevice(m_translator->MapRect(rect));
    ::OffsetRect(&screen, m_origin.x, m_origin.y);
    // The extra pixel keeps a thin kerf visible when scaling reduces its width to 0.
    screen.right += 1;
    screen.bottom += 1;
    return screen;
}

CRect SnapToKerfMgr::GetFirstSnapLineRect() const
{
    return m_firstSnap ? MapRectToScreen(m_firstSnap->GetLine().GetRect()) : CRect();
}

CRect SnapToKerfMgr::GetSecondSnapLineRect() const
{
    return m_secondSnap ? MapRectToScreen(m_secondSnap->GetLine().GetRect()) : CRect();
}

CPoint SnapToKerfMgr::GetDeviceMovement() const
{
    return CPoint(m_current.x - m_start.x, m_current.y - m_start.y);
}

CPoint SnapToKerfMgr::GetDiagramMovement() const
{
    return ToDiagramVector(GetDeviceMovement());
}

CPoint SnapToKerfMgr::GetDiagramStep() const
{
    return ToDiagramVector(CPoint(m_current.x - m_previous.x, m_current.y - m_previous.y));
}

CPoint SnapToKerfMgr::GetPivot() const
{
    if (!m_scale || !m_translator)
        return CPoint();
    // The pivot is a window position, so the origin is taken off first; movements need no such
    // step because it cancels out.
    return m_translator->UnmapPoint(
        m_scale->FromDevice(CPoint(m_pivot.x - m_origin.x, m_pivot.y - m_origin.y)));
}

void SnapToKerfMgr::EndDrag()
{
    if (m_kerfs)
    {
        // Uses the snaps to name the lines, so it must run before they are reset.
        if (m_firstSnap)
            m_kerfs->RemoveVerticalLine(*m_firstSnap);
        if (m_secondSnap)
            m_kerfs->RemoveHorizontalLine(*m_secondSnap);
    }
    m_firstSnap.reset();
    m_secondSnap.reset();
}

void SnapToKerfMgr::Reset()
{
    // Without the collection, later mouse moves still update the position but find no snaps until
    // the next BeginDrag.
    m_kerfs.reset();
    m_firstSnap.reset();
    m_secondSnap.reset();
}
