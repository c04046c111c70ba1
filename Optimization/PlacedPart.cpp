/*
 * Compares placed copies by position: equality also asks for the same part and rotation.
 */
#include "Optimization/PlacedPart.h"

namespace optimization
{

PlacedPart::PlacedPart(const PartProxy* part, const CRect& rect, bool rotated)
    : m_part(part), m_rect(rect), m_rotated(rotated)
{
}

bool PlacedPart::operator==(const PlacedPart& other) const
{
    return SamePlacement(other);
}

bool PlacedPart::operator<(const PlacedPart& other) const
{
    if (m_rect.left != other.m_rect.left)
        return m_rect.left < other.m_rect.left;
    // Copies sharing a corner are equivalent here even when operator== tells them apart.
    return m_rect.top < other.m_rect.top;
}

} // namespace optimization
