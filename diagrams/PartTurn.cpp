/*
 * Converts between engine and display coordinates with one pair of inverse formulas each for
 * rectangles, points and offsets. The kind selects the formula, and an unlisted kind leaves the
 * input as it is. A change to one direction needs the matching change in its inverse.
 */
#include "diagrams/PartTurn.h"

CRect PartTurn::ToDisplay(const RECT& r) const
{
    const int e = m_extent;
    switch (m_kind)
    {
    case QuarterTurn:
        // The right edge becomes the top, which keeps an ordered rectangle ordered: with extent
        // 100, (10, 20, 30, 50) gives (20, 70, 50, 90).
        return CRect(r.top, e - r.right, r.bottom, e - r.left);
    case Mirror:
        return CRect(r.left, e - r.bottom, r.right, e - r.top);
    default:
        return CRect(r);
    }
}

CRect PartTurn::FromDisplay(const RECT& r) const
{
    const int e = m_extent;
    switch (m_kind)
    {
    case QuarterTurn:
        return CRect(e - r.bottom, r.left, e - r.top, r.right);
    case Mirror:
        return CRect(r.left, e - r.bottom, r.right, e - r.top);
    default:
        return CRect(r);
    }
}

CPoint PartTurn::PointToDisplay(int x, int y) const
{
    switch (m_kind)
    {
    case QuarterTurn:
        return CPoint(y, m_extent - x);
    case Mirror:
        return CPoint(x, m_extent - y);
    default:
        return CPoint(x, y);
    }
}

CPoint PartTurn::PointFromDisplay(int x, int y) const
{
    switch (m_kind)
    {
    case QuarterTurn:
        return CPoint(m_extent - y, x);
    case Mirror:
        return CPoint(x, m_extent - y);
    default:
        return CPoint(x, y);
    }
}

CPoint PartTurn::OffsetToDisplay(int dx, int dy) const
{
    switch (m_kind)
    {
    case QuarterTurn:
        // The extent cancels out in a difference, so offsets only swap and change sign: (5, 0)
        // gives (0, -5).
        return CPoint(dy, -dx);
    case Mirror:
        return CPoint(dx, -dy);
    default:
        return CPoint(dx, dy);
    }
}

CPoint PartTurn::OffsetFromDisplay(int dx, int dy) const
{
    switch (m_kind)
    {
    case QuarterTurn:
        return CPoint(-dy, dx);
    case Mirror:
        return CPoint(dx, -dy);
    default:
        return CPoint(dx, dy);
    }
}
