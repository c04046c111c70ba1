/*
 * Keeps a rectangle that the user can move or size, and works out its handles, hits and drawing
 * from m_rect on each call. Track fixes the hit at the press, then runs a nested event loop with a
 * DragFilter on the window's widget; the filter passes each mouse position to a callback that
 * recomputes m_rect through TrackedRect. Letting go of the left button ends the loop and keeps the
 * result, while a cancel restores the starting rectangle. An inverted rectangle stays as it is in
 * m_rect, and the methods that measure, hit or draw it normalize a copy.
 */
#include "platform/uikit/COXRectTracker.h"

#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"

#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace
{

// The system's hit-test code for a window's client area.
constexpr UINT kHitClient = 1;

// Ends the nested loop of a drag and feeds it the mouse positions.
class DragFilter : public QObject
{
public:
    DragFilter(QEventLoop& loop, const std::function<void(CPoint)>& moved) : m_loop(loop), m_moved(moved) {}
    bool cancelled = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseMove:
            m_moved(Point(static_cast<QMouseEvent*>(event)));
            // Returning true keeps the event from the window's own handlers, which would otherwise
            // react to the mouse and keys during the drag.
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            {
                // The release point counts as a last move, so the result matches where the button
                // was let go.
                m_moved(Point(static_cast<QMouseEvent*>(event)));
                m_loop.quit();
            }
            return true;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                Cancel();
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                Cancel();
            return true;
        // A hidden window may get no release, and the loop would go on waiting; the event itself
        // is passed on.
        case QEvent::Hide:
        case QEvent::Destroy:
            Cancel();
            return false;
        default:
            return false;
        }
    }

private:
    static CPoint Point(const QMouseEvent* event)
    {
        const QPoint p = event->position().toPoint();
        return CPoint(p.x(), p.y());
    }
    void Cancel()
    {
        cancelled = true;
        m_loop.quit();
    }

    // Both refer to locals of Track declared before the filter, so they outlive it.
    QEventLoop& m_loop;
    const std::function<void(CPoint)>& m_moved;
};

} // namespace

COXRectTracker::COXRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_rect(*lpSrcRect), m_nStyle(nStyle) {}

CRect COXRectTracker::GetHandleRect(int nHandle) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    const int size = m_nHandleSize;
    // Outside handles sit just beyond the edges, inside ones just within.
    const int out = (m_nStyle & resizeOutside) ? size : 0;
    // For a rectangle of 10,10 to 110,60 and size 6, the inside bottom-right handle starts at
    // 104,54 and the outside one at 110,60, just past the edge. The middle handles start at x 57
    // and y 32 in either style.
    const int left = rect.left - out;
    const int top = rect.top - out;
    const int right = rect.right + out - size;
    const int bottom = rect.bottom + out - size;
    const int midX = rect.left + (rect.Width() - size) / 2;
    const int midY = rect.top + (rect.Height() - size) / 2;
    CPoint at;
    switch (nHandle)
    {
    case hitTopLeft:
        at = CPoint(left, top);
        break;
    case hitTopRight:
        at = CPoint(right, top);
        break;
    case hitBottomRight:
        at = CPoint(right, bottom);
        break;
    case hitBottomLeft:
        at = CPoint(left, bottom);
        break;
    case hitTop:
        at = CPoint(midX, top);
        break;
    case hitRight:
        at = CPoint(right, midY);
        break;
    case hitBottom:
        at = CPoint(midX, bottom);
        break;
    case hitLeft:
        at = CPoint(left, midY);
        break;
    default:
        return CRect();
    }
    return CRect(at.x, at.y, at.x + size, at.y + size);
}

void COXRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rect = m_rect;
    rect.NormalizeRect();
    // Outside handles reach a full handle size beyond the edges; otherwise one pixel of margin is
    // enough.
    const int grow = (m_nStyle & resizeOutside) ? m_nHandleSize : 1;
    rect.InflateRect(grow, grow);
    *lpTrueRect = rect;
}

int COXRectTracker::HitTest(CPoint point) const
{
    if (m_nStyle & (resizeInside | resizeOutside))
    {
        // Handles come before the middle because inside handles lie within the rectangle. Corners
        // come before edges, so they win where handles overlap in a small rectangle.
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if (GetHandleRect(handle).PtInRect(point))
                return handle;
    }
    CRect rect = m_rect;
    rect.NormalizeRect();
    return rect.PtInRect(point) ? hitMiddle : hitNothing;
}

BOOL COXRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    QWidget* widget = pkui::GetWidget(pWnd);
    if (!widget || nHitTest != kHitClient)
        return FALSE;
    const QPoint p = widget->mapFromGlobal(QCursor::pos());
    const int hit = HitTest(CPoint(p.x(), p.y()));
    // Indexed by the TrackerHit value, so the order must follow that enum; hitNothing is -1 and
    // has to leave before the lookup.
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor};
    if (hit == hitNothing)
        return FALSE;
    widget->setCursor(kShapes[hit]);
    return TRUE;
}

CRect COXRectTracker::TrackedRect(const CRect& start, int nHit, CSize offset, BOOL bAllowInvert) const
{
    CRect rect = start;
    if (nHit == hitMiddle)
    {
        // A move keeps the size, so the least size does not matter here.
        rect.OffsetRect(offset);
        return rect;
    }
    const bool moveLeft = nHit == hitTopLeft || nHit == hitBottomLeft || nHit == hitLeft;
    const bool moveRight = nHit == hitTopRight || nHit == hitBottomRight || nHit == hitRight;
    const bool moveTop = nHit == hitTopLeft || nHit == hitTopRight || nHit == hitTop;
    const bool moveBottom = nHit == hitBottomLeft || nHit == hitBottomRight || nHit == hitBottom;
    if (moveLeft)
        rect.left += offset.cx;
    if (moveRight)
        rect.right += offset.cx;
    if (moveTop)
        rect.top += offset.cy;
    if (moveBottom)
        rect.bottom += offset.cy;
    // With inversion allowed, left may end up beyond right, or top below bottom.
    if (bAllowInvert)
        return rect;
    // The moving edge stops where the rectangle would get smaller than the least size.
    if (moveLeft)
        rect.left = std::min(rect.left, rect.right - m_sizeMin.cx);
    // Dragging the right edge of 10 to 110 by -120 gives -10, which a least width of 12 holds at
    // 22; the left edge stays at 10. The other edges work the same way.
    if (moveRight)
        rect.right = std::max(rect.right, rect.left + m_sizeMin.cx);
    if (moveTop)
        rect.top = std::min(rect.top, rect.bottom - m_sizeMin.cy);
    if (moveBottom)
        rect.bottom = std::max(rect.bottom, rect.top + m_sizeMin.cy);
    return rect;
}

BOOL COXRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    QWidget* widget = pkui::GetWidget(pWnd);
    const int hit = HitTest(point);
    if (!widget || hit == hitNothing)
        return FALSE;
    CRect clip;
    const bool clipped = pWndClipTo && pWndClipTo->GetSafeHwnd();
    if (clipped)
        pWndClipTo->GetClientRect(&clip);
    // Each move is computed from this copy and not from the last position, so clamping does not
    // add up and dragging back restores the rectangle.
    const CRect start = m_rect;
    const std::function<void(CPoint)> moved = [&](CPoint at) {
        CRect rect = TrackedRect(start, hit, CSize(at.x - point.x, at.y - point.y), bAllowInvert);
        if (clipped && hit == hitMiddle)
        {
            // With a client width of 200, a rectangle at -15 to 85 is pushed to 0 to 100. For one
            // wider than the client area the second step wins and lines up the right edge.
            rect.OffsetRect(std::max(0L, static_cast<long>(clip.left - rect.left)), 0);
            rect.OffsetRect(std::min(0L, static_cast<long>(clip.right - rect.right)), 0);
            rect.OffsetRect(0, std::max(0L, static_cast<long>(clip.top - rect.top)));
            rect.OffsetRect(0, std::min(0L, static_cast<long>(clip.bottom - rect.bottom)));
        }
        // Repaints when the rectangle has really changed, not on each mouse event.
        if (rect != m_rect)
        {
            m_rect = rect;
            widget->update();
        }
    };
    QEventLoop loop;
    DragFilter filter(loop, moved);
    widget->installEventFilter(&filter);
    // The grab keeps moves and the release coming when the pointer leaves the window.
    widget->grabMouse();
    loop.exec();
    widget->releaseMouse();
    widget->removeEventFilter(&filter);
    if (filter.cancelled)
    {
        m_rect = start;
        widget->update();
        return FALSE;
    }
    // A click without a drag, or a drag back to the start, answers FALSE.
    return m_rect != start;
}

void COXRectTracker::Draw(CDC* pDC) const
{
    if (!pDC)
        return;
    CRect rect = m_rect;
    rect.NormalizeRect();
    const COLORREF colour = GetSysColor(COLOR_WINDOWTEXT);
    if (m_nStyle & (solidLine | dottedLine | hatchedBorder))
    {
        // Right and bottom are exclusive, so the far lines sit one pixel inside: a rectangle from
        // 10 to 110 has its last column at 109.
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, colour);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, colour);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), colour);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), colour);
    }
    if (m_nStyle & (resizeInside | resizeOutside))
    {
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            pDC->FillSolidRect(GetHandleRect(handle), colour);
    }
}
