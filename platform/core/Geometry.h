/*
 * Gives the plain POINT, SIZE and RECT structures value classes with arithmetic, comparison and
 * conversions. The classes derive from the structures and add no data, so an object can be handed
 * straight to the free functions declared here, and CRect forwards much of its work to them. The
 * moves and the four-sided inflate are worked out inline instead. Construction neither orders nor
 * checks coordinates, so an inverted rectangle keeps its edges as given.
 */
#pragma once

#include "platform/core/Tchar.h"

// The system's plain point, size and rectangle, and the framework's classes over them. A
// rectangle holds its left and top edges and excludes its right and bottom ones.
struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

BOOL SetRect(RECT* lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(RECT* lprc);
BOOL CopyRect(RECT* lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
// With the rectangle 0,0,10,10 the point 9,9 is inside and 10,10 is outside, because the right and
// bottom edges are excluded.
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(RECT* lprc, int dx, int dy);
BOOL InflateRect(RECT* lprc, int dx, int dy);
// TRUE only when the common area is not empty; otherwise the result is set empty.
BOOL IntersectRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// Empty rectangles are left out; FALSE (and an empty result) when both are empty.
BOOL UnionRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// nNumber * nNumerator / nDenominator in 64 bits, rounded to the nearest (halves away from zero);
// -1 for a zero denominator or a result that does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

class CSize : public SIZE
{
public:
    CSize() noexcept : SIZE{0, 0} {}
    CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) noexcept : SIZE(initSize) {}
    // Explicit, so that a position never turns into an extent unasked; the overloads below that
    // take either a POINT or a SIZE depend on the two staying distinct.
    explicit CSize(POINT initPt) noexcept : SIZE{initPt.x, initPt.y} {}

    void SetSize(int width, int height) noexcept
    {
        cx = width;
        cy = height;
    }

    friend bool operator==(const CSize& a, const SIZE& b) noexcept { return a.cx == b.cx && a.cy == b.cy; }
    void operator+=(SIZE size) noexcept
    {
        cx += size.cx;
        cy += size.cy;
    }
    void operator-=(SIZE size) noexcept
    {
        cx -= size.cx;
        cy -= size.cy;
    }
    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
};

class CPoint : public POINT
{
public:
    CPoint() noexcept : POINT{0, 0} {}
    CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
    CPoint(POINT initPt) noexcept : POINT(initPt) {}
    // Explicit for the same reason as the CSize constructor from a POINT.
    explicit CPoint(SIZE initSize) noexcept : POINT{initSize.cx, initSize.cy} {}

    void SetPoint(int X, int Y) noexcept
    {
        x = X;
        y = Y;
    }
    void Offset(int xOffset, int yOffset) noexcept
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }

    friend bool operator==(const CPoint& a, const POINT& b) noexcept { return a.x == b.x && a.y == b.y; }
    void operator+=(SIZE size) noexcept { Offset(size); }
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The distance between two positions is an extent, so this one returns a CSize: 10,10 minus
    // 4,7 gives 6,3. Subtracting a SIZE picks the other overload and gives a point.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
};

// The members share their names with the free functions, so calls to those need the leading "::";
// without it the name would resolve to the member.
class CRect : public RECT
{
public:
    CRect() noexcept : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) noexcept : RECT(srcRect) {}
    // A null pointer is accepted and gives the rectangle 0,0,0,0.
    CRect(const RECT* lpSrcRect) noexcept : RECT(lpSrcRect ? *lpSrcRect : RECT{0, 0, 0, 0}) {}
    // The second argument is an extent here, while the next constructor takes a corner: the point
    // 10,20 with the size 30,40 gives 10,20,40,60.
    CRect(POINT point, SIZE size) noexcept : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) noexcept
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    // Negative when the edges are inverted: left 20 and right 5 give -15.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint TopLeft() const noexcept { return CPoint(left, top); }
    CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // Integer division drops the half towards zero: edges 3 and 8 give 5, and edges -3 and 0 give
    // -1.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Points at this object itself, so a function that writes through it changes the rectangle,
    // and the pointer lives no longer than the object.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // Stricter than having no area: 5,5,5,5 has none, yet it is not null because its edges are not
    // zero.
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT* lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(const RECT* lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }

    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    // The four fields serve as separate amounts for the four sides, not as a position. The pointer
    // must not be null.
    void InflateRect(const RECT* lpRect) noexcept
    {
        InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Positive amounts push each edge outwards: 10,10,20,20 inflated by 1,2,3,4 becomes 9,8,23,24.
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT* lpRect) noexcept
    {
        DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    // Negating the amounts makes the edges move inwards: 10,10,20,20 deflated by 1,2,3,4 becomes
    // 11,12,17,16. Nothing stops the edges from crossing when the amounts exceed the extent.
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect() noexcept;

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    void MoveToX(int x) noexcept
    {
        // The right edge must be set first, since Width() still needs the old left edge. From left
        // 10 and right 30, moving to 100 gives right 120 and then left 100.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y) noexcept
    {
        // Same order as in MoveToX: Height() needs the old top edge.
        bottom = y + Height();
        top = y;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }

    // The result replaces this rectangle, whose former edges play no part unless it is also passed
    // as a source.
    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) noexcept
    {
        return ::UnionRect(this, lpRect1, lpRect2);
    }

    friend bool operator==(const CRect& a, const RECT& b) noexcept { return ::EqualRect(&a, &b) != FALSE; }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // A rectangle operand grows the four sides, whereas a point or size operand shifts the whole
    // rectangle.
    void operator+=(const RECT* lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const RECT* lpRect) noexcept { DeflateRect(lpRect); }
    // This rectangle is both a source and the destination, so the free function has to cope with
    // that overlap. Its answer is dropped; having no common area shows only as an empty result.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }
    CRect operator+(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(point);
        return r;
    }
    CRect operator-(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-point.x, -point.y);
        return r;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(-size.cx, -size.cy);
        return r;
    }
    // Works into a fresh rectangle, so neither operand changes. Rectangles that merely touch, such
    // as 0,0,10,10 and 10,0,20,10, share no area and give an empty result.
    CRect operator&(const RECT& rect) const noexcept
    {
        CRect r;
        ::IntersectRect(&r, this, &rect);
        return r;
    }
    CRect operator|(const RECT& rect) const noexcept
    {
        CRect r;
        ::UnionRect(&r, this, &rect);
        return r;
    }
};
