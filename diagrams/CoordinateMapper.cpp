/*
 * Flips rectangles between y running down and y running up from the bottom of a height, keeping
 * their size.
 */
#include "diagrams/CoordinateMapper.h"

#include <cstdlib>

void TraditionalCoordinateMapper::MapRect(RECT& rect) const
{
    rect.top = m_height - rect.top;
    rect.bottom = m_height - rect.bottom;
}

void TraditionalCoordinateMapper::UnmapRect(RECT& rect) const
{
    const int height = std::abs(rect.bottom - rect.top);
    rect.top = m_height - rect.top;
    rect.bottom = rect.top + height;
}
