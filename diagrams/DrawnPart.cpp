/*
 * Implements placement, comparison and hit testing for drawn parts, and hands pin counts on to the
 * part's own bookkeeping. Layout rectangles are in engine units, while hit testing uses the
 * separate screen rectangle, which must have been set beforehand.
 */
#include "diagrams/DrawnPart.h"

#include "diagrams/MilledPartFacts.h"

DrawnPart::Vector DrawnPart::CloneAll(const Vector& parts)
{
    Vector clones;
    clones.reserve(parts.size());
    // A null entry becomes an empty drawn part, so positions in the clone match those in the
    // source.
    for (const auto& part : parts)
        clones.push_back(part ? part->Clone() : std::make_shared<DrawnPart>());
    return clones;
}

DrawnPart::Ptr DrawnPart::FromPart(CMilledPart* part)
{
    const CRect rect(0, 0, MilledPartFacts::GetRoughLength(part).GetFixedValue(),
                     MilledPartFacts::GetRoughWidth(part).GetFixedValue());
    return std::make_shared<DrawnPart>(part, rect, false);
}

void DrawnPart::PinCopies(int n) const
{
    MilledPartFacts::PinCopies(m_part, n);
}

void DrawnPart::UnpinCopies(int n) const
{
    MilledPartFacts::UnpinCopies(m_part, n);
}

void DrawnPart::AddPinnedCopies(int n) const
{
    MilledPartFacts::AddPinnedCopies(m_part, n);
}

void DrawnPart::CopyPlacement(const DrawnPart& other)
{
    m_part = other.m_part;
    m_rotated = other.m_rotated;
    m_rect = other.m_rect;
}

bool DrawnPart::operator==(const DrawnPart& other) const
{
    // The screen rectangle is left out, so painting at another size does not make two placements
    // differ.
    return m_part == other.m_part && m_rotated == other.m_rotated && ::EqualRect(&m_rect, &other.m_rect);
}

DrawnPart::Ptr DrawnPart::HitTest(const Vector& parts, const POINT& point)
{
    for (const auto& part : parts)
        if (part && ::PtInRect(&part->m_screenRect, point))
            return part;
    return nullptr;
}

// With dx = dy = 5, a rectangle 40 wide and 6 high is too low: top and bottom meet at 3 and the
// sides move in by 5 / 2 = 2, giving a line from 2 to 38. If both sides are too small, it
// collapses to its centre point.
CRect DrawnPart::InsetRect(const RECT& rect, int dx, int dy)
{
    CRect inset(rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const bool tooLow = height < 2 * dy;
    const bool tooNarrow = width < 2 * dx;
    if (tooLow)
    {
        inset.top = rect.top + height / 2;
        inset.bottom = inset.top;
    }
    if (tooNarrow)
    {
        inset.left = rect.left + width / 2;
        inset.right = inset.left;
    }
    if (!tooLow && !tooNarrow)
    {
        inset.left += dx;
        inset.right -= dx;
        inset.top += dy;
        inset.bottom -= dy;
    }
    else if (tooLow && !tooNarrow)
    {
        inset.left += dx / 2;
        inset.right -= dx / 2;
    }
    else if (tooNarrow && !tooLow)
    {
        inset.top += dy / 2;
        inset.bottom -= dy / 2;
    }
    return inset;
}

int DrawnPart::EditActionCode(int mode, int subMode)
{
    if (mode == 1)
    {
        switch (subMode)
        {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 5;
        default:
            return 0;
        }
    }
    // Mode 2 falls back to 3 for other sub-modes, while mode 1 falls back to 0, the same as an
    // unknown mode.
    if (mode == 2)
    {
        switch (subMode)
        {
        case 2:
            return 4;
        case 3:
            return 6;
        default:
            return 3;
        }
    }
    return 0;
}
