/*
 * Each checker compares one entered value with the matching property of a part and reports whether
 * taking the value would alter it, or leave too few copies.
 */
#include "part_editors/EditCheckers.h"

#include "project/CMilledPart.h"

bool PartHasDifferentCR::WouldChange(const CMilledPart& part) const
{
    // The value is compared as 0 or 1; any other number counts as a change for every part.
    return (part.CanRotate() ? 1 : 0) != m_value;
}

bool PartHasDifferentDimension::WouldChange(const CMilledPart& part) const
{
    return !(part.*m_getter)().IsEqual(m_value);
}

PartHasDifferentThickness::PartHasDifferentThickness(const CDimension& value)
    : PartHasDifferentDimension(value, &CMilledPart::GetThickness)
{
}

PartHasDifferentWidth::PartHasDifferentWidth(const CDimension& value)
    : PartHasDifferentDimension(value, &CMilledPart::GetWidth)
{
}

PartHasDifferentLength::PartHasDifferentLength(const CDimension& value)
    : PartHasDifferentDimension(value, &CMilledPart::GetLength)
{
}

bool PartHasDifferentMatName::WouldChange(const CMilledPart& part) const
{
    return part.GetMaterialName() != m_value;
}

bool PartHasDifferentMatType::WouldChange(const CMilledPart& part) const
{
    return part.GetMaterialTypeFullText() != m_value;
}

bool PartHasTooFewCopies::WouldChange(const CMilledPart& part) const
{
    // Widened before multiplying so that large counts cannot overflow an int. With multiplier 2,
    // value 3 and 7 pinned copies, 6 < 7 reports a conflict.
    return static_cast<long long>(part.GetComponentMultiplier()) * m_value < part.GetPinnedCopies();
}
