#pragma once

#include "platform/core/Geometry.h"

// The screen scale of a diagram window: device pixels per diagram unit along x and along y.
// Diagram to device multiplies, device to diagram divides; both truncate to whole numbers.
class RectScale
{
public:
    RectScale() = default;
    // The factors that fit a logical width and height into the rectangle.
    RectScale(const CRect& rect, int logicalWidth, int logicalHeight);

    CRect ScaleRect(const CRect& rect) const;
    CPoint ScalePoint(const CPoint& point) const;
    CPoint ToLogical(const CPoint& point) const;
    float GetXFactor() const { return m_x; }
    float GetYFactor() const { return m_y; }

private:
    float m_x = 1.0F;
    float m_y = 1.0F;
};
