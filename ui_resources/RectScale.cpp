/*
 * Converts between diagram units and device pixels with one factor per axis, fixed at
 * construction.
 */
#include "ui_resources/RectScale.h"

namespace
{
// The cast cuts toward zero: 5 at 1.5 gives 7, and -5 gives -7.
int Scaled(int value, float factor)
{
    return static_cast<int>(static_cast<float>(value) * factor);
}

int Unscaled(int value, float factor)
{
    // A zero factor has no inverse, so the result is the origin.
    return factor == 0.0F ? 0 : static_cast<int>(static_cast<float>(value) / factor);
}
}

RectScale::RectScale(const CRect& rect, int logicalWidth, int logicalHeight)
{
    // A zero logical size has no scale; it maps everything onto the origin instead of dividing by zero.
    m_x = logicalWidth == 0 ? 0.0F : static_cast<float>(rect.Width()) / static_cast<float>(logicalWidth);
    m_y = logicalHeight == 0 ? 0.0F : static_cast<float>(rect.Height()) / static_cast<float>(logicalHeight);
}

CRect RectScale::ScaleRect(const CRect& rect) const
{
    // Scales the edges, not the size, so rectangles that share an edge still touch.
    return CRect(Scaled(rect.left, m_x), Scaled(rect.top, m_y), Scaled(rect.right, m_x),
                 Scaled(rect.bottom, m_y));
}

CPoint RectScale::ScalePoint(const CPoint& point) const
{
    return CPoint(Scaled(point.x, m_x), Scaled(point.y, m_y));
}

CPoint RectScale::ToLogical(const CPoint& point) const
{
    // A round trip can lose a unit: 5 at 1.5 becomes 7, and 7 / 1.5 becomes 4.
    return CPoint(Unscaled(point.x, m_x), Unscaled(point.y, m_y));
}
