/*
 * Scales points and rectangles between diagram and device units, with a separate factor for each
 * axis. Each coordinate is converted on its own through ToInt, so a round trip can lose units: at
 * factor 0.25, 9 becomes 2 and comes back as 8.
 */
#include "diagrams/ScaledUnitsConverter.h"

#include <cmath>
#include <limits>

namespace
{
// Truncates toward zero, holding the result inside the 32-bit range.
int ToInt(double value)
{
    // NaN and infinities become 0, as they have no integer value to cast to.
    if (!std::isfinite(value))
        return 0;
    constexpr double highest = std::numeric_limits<int>::max();
    constexpr double lowest = std::numeric_limits<int>::min();
    // Limits are tested before the cast, because casting a double outside the int range is
    // undefined.
    if (value >= highest)
        return std::numeric_limits<int>::max();
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float Factor(int deviceUnits, int units)
{
    // For example, 300 pixels for 1200 units give 0.25.
    return units == 0 ? 0.0f : static_cast<float>(deviceUnits) / static_cast<float>(units);
}

int Multiply(int value, float factor)
{
    // Widening to double keeps large coordinates exact; a float holds only 24 significant bits.
    return ToInt(static_cast<double>(value) * factor);
}

int Divide(int value, float factor)
{
    return factor == 0.0f ? 0 : ToInt(static_cast<double>(value) / factor);
}
}

ScaledUnitsConverter::ScaledUnitsConverter(const RECT& rect, int xUnits, int yUnits)
    : m_x(Factor(rect.right - rect.left, xUnits)), m_y(Factor(rect.bottom - rect.top, yUnits))
{
}

CPoint ScaledUnitsConverter::ToDevice(const POINT& point) const
{
    return CPoint(Multiply(point.x, m_x), Multiply(point.y, m_y));
}

CRect ScaledUnitsConverter::ToDevice(const RECT& rect) const
{
    return CRect(Multiply(rect.left, m_x), Multiply(rect.top, m_y), Multiply(rect.right, m_x),
                 Multiply(rect.bottom, m_y));
}

CPoint ScaledUnitsConverter::FromDevice(const POINT& point) const
{
    return CPoint(Divide(point.x, m_x), Divide(point.y, m_y));
}

CRect ScaledUnitsConverter::FromDevice(const RECT& rect) const
{
    return CRect(Divide(rect.left, m_x), Divide(rect.top, m_y), Divide(rect.right, m_x),
                 Divide(rect.bottom, m_y));
}
