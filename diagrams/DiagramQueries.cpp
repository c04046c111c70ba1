/*
 * Fits a displayed copy into a device rectangle by comparing their proportions, and answers
 * placement and lookup questions about drawn parts. The fitting functions take the copy's extents
 * through one helper, so a turned copy needs no special case here. CanPlace relies on UsableRect
 * for the outer limits and on drawn-part equality to leave out the part being moved. The diagrams
 * are only read; TallyParts writes to its caller's list.
 */
#include "diagrams/DiagramQueries.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/WideCoordinates.h"
#include "materials/CSawSetupEx.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Engine units taken off each side of a candidate, so a part that oversteps a limit by up to 2
// units still passes.
constexpr int CanPlaceShrink = 2;
constexpr int EqualUnits = 2;
constexpr double MinimumShare = 0.8;

// Held in 64 bits because extents are multiplied by pixel sizes: 2,000 pixels times 2,000,000
// units no longer fits in 32 bits.
struct Extents
{
    int64_t h;
    int64_t v;
};

Extents ExtentsOf(const DisplayDiagram& copy)
{
    return {copy.GetHorizontalExtent().GetFixedValue(), copy.GetVerticalExtent().GetFixedValue()};
}

bool HasExtent(const Extents& e)
{
    return e.h > 0 && e.v > 0;
}
}

namespace DiagramQueries
{
// Cross-multiplies, so a zero extent cannot divide by zero. For a 400 by 100 box and extents of
// 200 by 100, 40,000 > 20,000, so the height limits. Equal proportions count as limited by width.
bool IsHeightLimited(const DisplayDiagram& copy, const RECT& rect)
{
    const Extents e = ExtentsOf(copy);
    const int64_t w = rect.right - rect.left;
    const int64_t h = rect.bottom - rect.top;
    return w * e.v > h * e.h;
}

double FitScale(const DisplayDiagram& copy, const RECT& rect)
{
    const Extents e = ExtentsOf(copy);
    if (!HasExtent(e))
        return 0.0;
    const int64_t w = rect.right - rect.left;
    const int64_t h = rect.bottom - rect.top;
    // The reverse of the test in IsHeightLimited, so the scale and FitRect agree on the limiting
    // side.
    if (h * e.h >= w * e.v)
        return static_cast<double>(w) / static_cast<double>(e.h);
    return static_cast<double>(h) / static_cast<double>(e.v);
}

CRect FitRect(const DisplayDiagram& copy, const RECT& rect)
{
    const Extents e = ExtentsOf(copy);
    CRect fit(rect);
    // A copy without extent gives an empty rectangle at the box's top left corner.
    if (!HasExtent(e))
        return CRect(rect.left, rect.top, rect.left, rect.top);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    if (IsHeightLimited(copy, rect))
    {
        const float ratio = static_cast<float>(h) / static_cast<float>(e.v);
        fit.right = rect.left + static_cast<int>(static_cast<float>(e.h) * ratio);
    }
    else
    {
        const float ratio = static_cast<float>(w) / static_cast<float>(e.h);
        fit.bottom = rect.top + static_cast<int>(static_cast<float>(e.v) * ratio);
    }
    return fit;
}

CRect FitRectWithMinimum(const DisplayDiagram& copy, const RECT& rect, bool enforce)
{
    CRect fit = FitRect(copy, rect);
    if (!enforce)
        return fit;
    const Extents e = ExtentsOf(copy);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // A fit 10 pixels wide in a 100 pixel box is widened to 80. The height is raised instead when
    // the copy is wide or within 2 units of square.
    if (e.h + EqualUnits < e.v)
        fit.right = std::max(fit.right, rect.left + static_cast<int>(MinimumShare * w));
    else
        fit.bottom = std::max(fit.bottom, rect.top + static_cast<int>(MinimumShare * h));
    return fit;
}

CRect CenterRect(const RECT& bounds, const RECT& rect, bool toOrigin)
{
    CRect centered(rect);
    if (toOrigin)
        ::OffsetRect(&centered, -centered.left, -centered.top);
    // A rectangle larger than the bounds gets no shift on that axis, where half the difference
    // would be negative.
    const int dx = std::max(0, ((bounds.right - bounds.left) - (rect.right - rect.left)) / 2);
    const int dy = std::max(0, ((bounds.bottom - bounds.top) - (rect.bottom - rect.top)) / 2);
    ::OffsetRect(&centered, dx, dy);
    return centered;
}

CRect ScaledRect(const DisplayDiagram& copy, const POINT& origin, double scale)
{
    const Extents e = ExtentsOf(copy);
    return CRect(origin.x, origin.y, origin.x + static_cast<int>(scale * static_cast<double>(e.h)),
                 origin.y + static_cast<int>(scale * static_cast<double>(e.v)));
}

CRect UsableRect(const DisplayDiagram& copy)
{
    const StockSpec& stock = copy.GetStockSpec();
    const int tx = stock.GetLRTrim().GetFixedValue();
    const int ty = stock.GetTBTrim().GetFixedValue();
    return CRect(tx, ty, WideCoordinates::Difference(stock.GetStockLength().GetFixedValue(), tx),
                 WideCoordinates::Difference(stock.GetStockWidth().GetFixedValue(), ty));
}

// With a kerf of 10, a neighbour ending at x = 100 is grown to 110. A candidate starting at 108 is
// shrunk to 110 and passes; one starting at 107 still overlaps and is refused.
bool CanPlace(const DrawnPart& moved, const DrawnPart& candidate, const DisplayDiagram& copy)
{
    CRect r = candidate.GetRect();
    ::InflateRect(&r, -CanPlaceShrink, -CanPlaceShrink);
    const CRect usable = UsableRect(copy);
    if (r.left < usable.left || r.top < usable.top || r.right > usable.right || r.bottom > usable.bottom)
        return false;
    const int kerf = copy.GetStockSpec().GetSawSetup().GetKerf().GetFixedValue();
    for (const auto& other : copy.GetCurrentDrawnParts())
    {
        // The moved part still lies at its old place in the layout and would otherwise block a
        // short move. It is recognised by part, turn and rectangle, not by pointer.
        if (!other || *other == moved)
            continue;
        CRect grown = other->GetRect();
        ::InflateRect(&grown, kerf, kerf);
        CRect common;
        if (::IntersectRect(&common, &grown, &r))
            return false;
    }
    return true;
}

DrawnPart::Ptr FindEqualDrawnPart(const DrawnPart::Vector& parts, const DrawnPart& part)
{
    for (const auto& other : parts)
        if (other && *other == part)
            return other;
    return nullptr;
}

bool IsPartOnStack(const CMilledPart* part, const IdenticalDiagramStack& stack)
{
    const auto& parts = stack.GetCurrentDrawnParts();
    // A null part is on no stack, even if a drawn part there has lost its own part.
    return part && std::any_of(parts.begin(), parts.end(), [part](const DrawnPart::Ptr& drawn) {
               return drawn && drawn->GetPart() == part;
           });
}

// Counts one copy of the layout, without multiplying by the stack's copies. Existing tallies are
// kept and increased, so calls for several stacks can share one list.
void TallyParts(const IdenticalDiagramStack& stack, std::vector<PartTally>& tallies)
{
    for (const auto& drawn : stack.GetCurrentDrawnParts())
    {
        if (!drawn || !drawn->GetPart())
            continue;
        const int rotated = drawn->IsRotated() ? 1 : 0;
        auto found = std::find_if(tallies.begin(), tallies.end(), [&](const PartTally& tally) {
            return tally.Part == drawn->GetPart() && tally.IsRotated == rotated;
        });
        if (found != tallies.end())
            ++found->Count;
        else
            tallies.push_back(PartTally{drawn->GetPart(), 1, rotated});
    }
}
}
