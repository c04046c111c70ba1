/*
 * Rectangle arithmetic, a rounding multiply-divide, and archive operators for points, sizes and
 * rectangles. Rectangles are half-open: left and top lie inside, right and bottom outside, and the
 * emptiness test, the hit test and the combining functions all follow this. The RECT functions
 * accept null pointers, answering FALSE or, in IsRectEmpty, TRUE. Each writing operator must keep
 * the field order of its reading partner, since the archive holds only the bare values.
 */
#include "platform/core/Geometry.h"

#include "platform/core/CArchive.h"

#include <algorithm>
#include <climits>
#include <utility>

BOOL SetRect(RECT* lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* lprcDst, const RECT* lprcSrc)
{
    if (!lprcDst || !lprcSrc)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

// A null or inverted rectangle also counts as empty.
BOOL IsRectEmpty(const RECT* lprc)
{
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top ? TRUE : FALSE;
}

// Compares coordinates, so two empty rectangles at different places are not equal.
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (!lprc1 || !lprc2)
        return FALSE;
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
                   lprc1->bottom == lprc2->bottom
               ? TRUE
               : FALSE;
}

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    if (!lprc)
        return FALSE;
    // {0,0,10,10} contains (0,0) but not (10,5), so adjoining rectangles never share a point.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom ? TRUE
                                                                                                : FALSE;
}

BOOL OffsetRect(RECT* lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

// Moves both sides, so the width changes by twice dx; negative values shrink.
BOOL InflateRect(RECT* lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst)
        return FALSE;
    if (!lprcSrc1 || !lprcSrc2)
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Computed in a local, so the destination may be one of the sources. {0,0,10,10} and
    // {10,0,20,10} give left = right = 10, which is empty: touching edges do not intersect.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(&r))
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst)
        return FALSE;
    const bool empty1 = IsRectEmpty(lprcSrc1) != FALSE;
    const bool empty2 = IsRectEmpty(lprcSrc2) != FALSE;
    if (empty1 && empty2)
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // An empty rectangle is left out, so its coordinates do not stretch the union.
    if (empty1 || empty2)
    {
        *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The 64-bit product cannot overflow. MulDiv(5, 1, 2) has quotient 2 and remainder 1, and 2 *
    // 1 >= 2 rounds it to 3; -5 gives -3.
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    long long quotient = product / nDenominator;
    const long long remainder = product % nDenominator;
    // Round halves away from zero.
    if (2 * (remainder < 0 ? -remainder : remainder) >=
        (nDenominator < 0 ? -static_cast<long long>(nDenominator) : nDenominator))
        quotient += ((product < 0) != (nDenominator < 0)) ? -1 : 1;
    // -1 reports overflow or a zero denominator, but it can also be a true result.
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return static_cast<int>(quotient);
}

// Swaps inverted edges, as left after dragging up or leftwards, so that the half-open tests work.
void CRect::NormalizeRect() noexcept
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

CArchive& operator<<(CArchive& ar, const POINT& point)
{
    return ar << point.x << point.y;
}

CArchive& operator>>(CArchive& ar, POINT& point)
{
    return ar >> point.x >> point.y;
}

CArchive& operator<<(CArchive& ar, const SIZE& size)
{
    return ar << size.cx << size.cy;
}

CArchive& operator>>(CArchive& ar, SIZE& size)
{
    return ar >> size.cx >> size.cy;
}

CArchive& operator<<(CArchive& ar, const RECT& rect)
{
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
