/*
 * Checks the geometry and pen choice behind the banding picture without drawing anything.
 * FitPartRect scales a part into a box and leaves room for a line of text on each side; EdgePath
 * and HitRects turn a rectangle into the areas that PickEdge searches; EdgePen chooses from an
 * edge's accumulated status.
 */
#include "part_editors/BandingPicture.h"
#include "part_editors/PSOGroupEditStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace BandingPicture;

namespace
{
// Taken off twice in each direction, so a part drawn in Box is at most 256 by 174.
constexpr int TextHeight = 13;
const CRect Box(0, 0, 282, 200);
} // namespace

TEST(BandingPicture, FitsThePartInsideTheBoxAtItsProportions)
{
    const CRect wide = FitPartRect(Box, TextHeight, 96, 24);
    EXPECT_EQ(wide.Width(), Box.Width() - 2 * TextHeight);
    // Width limits the scale here: 282 / 96 = 2.9375 turns 24 into 70.5, cut to 70, and 44 remain
    // after the two text lines.
    EXPECT_EQ(wide.Height(), static_cast<int>(24 * (282.0 / 96)) - 2 * TextHeight);
    const CRect tall = FitPartRect(Box, TextHeight, 20, 30);
    EXPECT_EQ(tall.Height(), Box.Height() - 2 * TextHeight);
    // Now height is the limit: 200 / 30 turns 20 into 133, which leaves 107.
    EXPECT_EQ(tall.Width(), static_cast<int>(20 * (200.0 / 30)) - 2 * TextHeight);
    // Centred.
    EXPECT_LE(std::abs((tall.left - Box.left) - (Box.right - tall.right)), 1);
}

TEST(BandingPicture, AnyProportionOrBoxGivesARealRectangle)
{
    struct Case
    {
        CRect box;
        double length;
        double width;
    };
    const Case cases[] = {
        {Box, 1000, 1},                // long and narrow
        {Box, 1, 1000},                // short and deep
        {Box, 96, 0},                  // a new part without width
        {Box, 0, 0},                   // no size at all
        {Box, -5, 10},                 // nonsense
        {CRect(0, 0, 282, 0), 96, 24}, // a flat box
        {CRect(0, 0, 0, 0), 96, 24},   // no box
        {CRect(0, 0, 10, 10), 96, 24}, // a box smaller than the smallest part
    };
    for (const Case& c : cases)
    {
        // The minimum wins over the box, so for a box without area the result is larger than the
        // box.
        const CRect r = FitPartRect(c.box, TextHeight, c.length, c.width);
        EXPECT_GE(r.Width(), MinimumSide) << c.length << " x " << c.width;
        EXPECT_GE(r.Height(), MinimumSide) << c.length << " x " << c.width;
    }
    // Without a size the placeholder's proportions are drawn.
    EXPECT_EQ(FitPartRect(Box, TextHeight, 0, 0),
              FitPartRect(Box, TextHeight, PlaceholderLength, PlaceholderWidth));
}

TEST(BandingPicture, CornersPickBackOrFrontBeforeTheSides)
{
    const CRect path = EdgePath(CRect(20, 20, 220, 120));
    const auto hits = HitRects(path);
    EXPECT_EQ(PickEdge(hits, CPoint(path.left + 1, path.top + 6)), 1) << "top-left: back";
    EXPECT_EQ(PickEdge(hits, CPoint(path.left + 1, path.bottom - 6)), 0) << "bottom-left: front";
    EXPECT_EQ(PickEdge(hits, CPoint(path.right - 1, path.bottom - 1)), 0) << "bottom-right: front";
    EXPECT_EQ(PickEdge(hits, CPoint(path.left + 2, path.CenterPoint().y)), 2);
    EXPECT_EQ(PickEdge(hits, CPoint(path.right - 2, path.CenterPoint().y)), 3);
    EXPECT_EQ(PickEdge(hits, path.CenterPoint()), std::nullopt) << "the middle of the part";
}

TEST(BandingPicture, PenTellsTheEdgesBanding)
{
    PSONGroupEditStatus none, primary, secondary, mixed, disagree;
    none.Reset(0);
    primary.Reset(1);
    secondary.Reset(2);
    mixed.Reset(1);
    // Accumulate adds another part's mode: 1 with 0 is banded on some parts only, while 1 with 2
    // is banded on both in different ways.
    mixed.Accumulate(0);
    disagree.Reset(1);
    disagree.Accumulate(2);
    // The disabled pen comes before the banding, so even a primary edge gets it.
    EXPECT_EQ(EdgePen(primary, false), Pen::Disabled);
    EXPECT_EQ(EdgePen(none, true), Pen::Plain);
    EXPECT_EQ(EdgePen(primary, true), Pen::Primary);
    EXPECT_EQ(EdgePen(secondary, true), Pen::Secondary);
    EXPECT_EQ(EdgePen(mixed, true), Pen::Mixed);
    EXPECT_EQ(EdgePen(disagree, true), Pen::Other);
}
