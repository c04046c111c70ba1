#pragma once

#include "platform/core/Geometry.h"

#include <array>
#include <optional>

class PSONGroupEditStatus;

// The geometry of the banding button's part picture: the part as a rectangle of its proportions,
// the places where a click picks an edge, and where each edge's code is written.
namespace BandingPicture
{
// The proportions drawn while no part is edited, or when a part has no size to draw.
inline constexpr int PlaceholderLength = 130;
inline constexpr int PlaceholderWidth = 50;
inline constexpr int MinimumSide = 20;
// The edge path runs this far inside the part rectangle.
inline constexpr int PathInset = 2;

// Hit areas in the order they are tried: back, front, left, right.
inline constexpr std::array<int, 4> HitOrder = {1, 0, 2, 3};

enum class Pen
{
    Plain,
    Disabled,
    Mixed,
    Primary,
    Secondary,
    Other
};

// The part's length runs across and its width up and down; t is the text height kept free for the
// codes around the part. A length or width that is not positive draws the placeholder shape.
CRect FitPartRect(const CRect& box, int t, double length, double width);
// The path the edges are drawn along.
CRect EdgePath(const CRect& partRect);
// Indexed by edge (0 front, 1 back, 2 left, 3 right).
std::array<CRect, 4> HitRects(const CRect& path);
std::array<CRect, 4> CodeRects(const CRect& path, int t);
// The edge a click at the point picks, back first, then front, left and right.
std::optional<int> PickEdge(const std::array<CRect, 4>& hitRects, const CPoint& point);
Pen EdgePen(const PSONGroupEditStatus& status, bool bandable);
} // namespace BandingPicture
