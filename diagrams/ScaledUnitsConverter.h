#pragma once

#include "platform/core/Geometry.h"

// The screen scale of one paint: device units per diagram unit along x and along y. Diagram to
// device multiplies and truncates, device to diagram divides and truncates. A zero extent gives
// a zero factor, and dividing by a zero factor gives 0 rather than an undefined conversion.
class ScaledUnitsConverter
{
public:
    ScaledUnitsConverter(float xFactor, float yFactor) : m_x(xFactor), m_y(yFactor) {}
    // Factors that fit xUnits by yUnits into the rectangle.
    ScaledUnitsConverter(const RECT& rect, int xUnits, int yUnits);

    float GetXFactor() const { return m_x; }
    float GetYFactor() const { return m_y; }

    CPoint ToDevice(const POINT& point) const;
    CRect ToDevice(const RECT& rect) const;
    CPoint FromDevice(const POINT& point) const;
    CRect FromDevice(const RECT& rect) const;

private:
    float m_x;
    float m_y;
};
