/*
 * Builds a strip's rectangle from its position and run, adding the width toward larger
 * coordinates, and compares strips.
 */
#include "diagrams/KerfLine.h"

#include "diagrams/WideCoordinates.h"

KerfLine::KerfLine(int position, int start, int end, int width, bool vertical, bool fromPart)
    : m_rect(vertical ? CRect(position, start, WideCoordinates::Sum(position, width), end)
                      : CRect(start, position, end, WideCoordinates::Sum(position, width))),
      m_vertical(vertical), m_fromPart(fromPart)
{
}

// A trim line and a part's line over the same rectangle are not equal.
bool KerfLine::operator==(const KerfLine& other) const
{
    return ::EqualRect(&m_rect, &other.m_rect) && m_vertical == other.m_vertical &&
           m_fromPart == other.m_fromPart;
}
