/*
 * Works out the rectangles and pens for the picture on the banding button without drawing
 * anything. FitPartRect places the part in the box, and the path, click areas and code areas are
 * derived from the rectangle passed to them, so a change of size carries through. PickEdge then
 * turns a click into an edge index.
 */
#include "part_editors/BandingPicture.h"

#include "part_editors/PSOGroupEditStatus.h"
#include "project/CPartBanding.h"

#include <algorithm>

namespace BandingPicture
{
namespace
{
constexpr int HitReach = 8;
constexpr int HitOverhang = 3;
constexpr int HitCornerGap = 5;
} // namespace

CRect FitPartRect(const CRect& box, int t, double length, double width)
{
    // Written as a negated test so that a NaN size also falls back to the placeholder.
    if (!(length > 0) || !(width > 0))
    {
        length = PlaceholderLength;
        width = PlaceholderWidth;
    }
    const int bw = std::max(box.Width(), 1);
    const int bh = std::max(box.Height(), 1);
    int w = 0;
    int h = 0;
    // Compared crosswise so that a flat box divides by nothing.
    if (length * bh > bw * width)
    {
        // The length limits the scale here. A 130 by 50 part in a 200 by 100 box with t 10 gives
        // 13000 > 10000, so w is 180 and h is 76 - 20 = 56.
        w = bw - 2 * t;
        h = static_cast<int>(width * (static_cast<double>(bw) / length)) - 2 * t;
    }
    else
    {
        h = bh - 2 * t;
        w = static_cast<int>(length * (static_cast<double>(bh) / width)) - 2 * t;
    }
    // In a very small box the minimum can exceed the space, and the centred rectangle then sticks
    // out on both sides.
    w = std::max(w, MinimumSide);
    h = std::max(h, MinimumSide);
    const int left = box.left + (box.Width() - w) / 2;
    const int top = box.top + (box.Height() - h) / 2;
    return CRect(left, top, left + w, top + h);
}

CRect EdgePath(const CRect& partRect)
{
    CRect path = partRect;
    path.DeflateRect(PathInset, PathInset);
    return path;
}

// The side areas start 5 below the top while the back area reaches 8 down, so they overlap near
// the corners; the order in PickEdge decides there.
std::array<CRect, 4> HitRects(const CRect& r)
{
    std::array<CRect, 4> rects;
    rects[BandingSide::Back] = CRect(r.left, r.top - HitOverhang, r.right, r.top + HitReach);
    rects[BandingSide::Right] =
        CRect(r.right - HitReach, r.top + HitCornerGap, r.right + HitOverhang, r.bottom - HitCornerGap);
    rects[BandingSide::Front] = CRect(r.left, r.bottom - HitReach, r.right, r.bottom + HitOverhang);
    rects[BandingSide::Left] =
        CRect(r.left - HitOverhang, r.top + HitCornerGap, r.left + HitReach, r.bottom - HitCornerGap);
    return rects;
}

std::array<CRect, 4> CodeRects(const CRect& r, int t)
{
    std::array<CRect, 4> rects;
    rects[BandingSide::Back] = CRect(r.left, r.top - t, r.right, r.top - 1);
    rects[BandingSide::Right] = CRect(r.right + 1, r.top, r.right + t, r.bottom);
    rects[BandingSide::Front] = CRect(r.left, r.bottom + 1, r.right, r.bottom + t);
    rects[BandingSide::Left] = CRect(r.left - t, r.top, r.left - 1, r.bottom);
    return rects;
}

std::optional<int> PickEdge(const std::array<CRect, 4>& hitRects, const CPoint& point)
{
    for (int edge : HitOrder)
        if (hitRects[edge].PtInRect(point))
            return edge;
    return std::nullopt;
}

// The order of the tests matters: a mixed edge must be caught before its mode is read, and a
// banded edge whose flag is off gets Other even if its mode is Primary.
Pen EdgePen(const PSONGroupEditStatus& status, bool bandable)
{
    if (!bandable)
        return Pen::Disabled;
    if (!status.IsNotMixed())
        return Pen::Mixed;
    const int mode = status.Get();
    if (mode == PSOGroupEditStatus::None)
        return Pen::Plain;
    if (!status.GetFlag())
        return Pen::Other;
    if (mode == PSOGroupEditStatus::Primary)
        return Pen::Primary;
    if (mode == PSOGroupEditStatus::Secondary)
        return Pen::Secondary;
    return Pen::Other;
}
} // namespace BandingPicture
