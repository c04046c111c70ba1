#pragma once

#include "Optimization/NestrelApi.h"
#include "platform/core/Geometry.h"

namespace optimization
{

class PartProxy;

// One placed copy: the part, its rectangle in the sheet's counts, and whether it lies rotated.
class NESTREL_API PlacedPart
{
public:
    PlacedPart() {}
    PlacedPart(const PartProxy* part, const CRect& rect, bool rotated);

    const PartProxy* GetPartProxy() const { return m_part; }
    const PartProxy* GetPart() const { return m_part; }
    void SetPart(const PartProxy* part) { m_part = part; }
    const CRect& GetRect() const { return m_rect; }
    const CRect& GetLocation() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    bool IsRotated() const { return m_rotated; }
    void SetIsRotated(bool rotated) { m_rotated = rotated; }

    // Same part, rotation and top-left corner; the far edges are not compared.
    bool operator==(const PlacedPart& other) const;
    // What operator== answers, inline for the engine's own hot comparisons (the trial memo
    // compares every placed copy of a sheet on each look-up); the operator stays exported.
    bool SamePlacement(const PlacedPart& other) const
    {
        return m_part == other.m_part && m_rotated == other.m_rotated && m_rect.left == other.m_rect.left &&
               m_rect.top == other.m_rect.top;
    }
    // By left edge, then top edge.
    bool operator<(const PlacedPart& other) const;

private:
    const PartProxy* m_part = nullptr;
    CRect m_rect;
    bool m_rotated = false;
};

} // namespace optimization
