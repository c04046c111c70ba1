#pragma once

// COX: the prefix of the UI kit's classes. A rectangle the user moves by its middle and sizes by
// eight handles, in a window's client coordinates. Track runs while the left button is down and
// ends when it is let go (Escape or the right button put the rectangle back). Header free of Qt.

#include "platform/ui/CWnd.h"

class CDC;

class COXRectTracker
{
public:
    enum StyleFlags
    {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit
    {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    COXRectTracker() = default;
    COXRectTracker(LPCRECT lpSrcRect, UINT nStyle);

    void Draw(CDC* pDC) const;
    // The rectangle with its handles and border, what a window repaints after a change.
    void GetTrueRect(LPRECT lpTrueRect) const;
    int HitTest(CPoint point) const;
    // Handle hits are only possible with one of the resize styles.
    CRect GetHandleRect(int nHandle) const;
    // Shows the pointer for what lies under it; FALSE when it is nothing of the tracker's.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // Follows the mouse from point (where the button went down); TRUE when the rectangle changed.
    // Without bAllowInvert a rectangle dragged past its opposite edge stops at m_sizeMin; with
    // pWndClipTo a move keeps it inside that window's client area.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // The rectangle that dragging hit by offset makes of start (what Track applies each move).
    CRect TrackedRect(const CRect& start, int nHit, CSize offset, BOOL bAllowInvert) const;

    CRect m_rect;
    UINT m_nStyle = 0;
    CSize m_sizeMin = CSize(kDefaultHandleSize * 2, kDefaultHandleSize * 2);
    int m_nHandleSize = kDefaultHandleSize;

    static constexpr int kDefaultHandleSize = 6;
};
