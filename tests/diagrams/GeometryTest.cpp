/*
 * Checks the coordinate arithmetic behind drawing a diagram, from page rectangles to turned parts
 * and scaled device points. A part turn maps between stock and display, a coordinate mapper can
 * flip the vertical axis, and the translator combines the two. Most cases map a value and then
 * bring it back, because dragging needs the inverse to be exact. Rectangles are compared edge by
 * edge, so a result with swapped edges does not pass as equal.
 */
#include "diagrams/CoordinateMapper.h"
#include "diagrams/PageRects.h"
#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/PartTurn.h"
#include "diagrams/ScaledUnitsConverter.h"

#include <gtest/gtest.h>

namespace
{
::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual)
{
    if (::EqualRect(&expected, &actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right
                                         << ", " << actual.bottom << ")";
}
}

TEST(PageRects, TakesTheRectangleUprightOrLyingByItsShape)
{
    // The shape decides which form is given and the other is made by swapping the sides, so 1100
    // by 850 and 850 by 1100 produce equal objects.
    const PageRects wide(CRect(0, 0, 1100, 850));
    EXPECT_TRUE(SameRect(CRect(0, 0, 850, 1100), wide.GetUpright()));
    EXPECT_TRUE(SameRect(CRect(0, 0, 1100, 850), wide.GetLying()));
    const PageRects tall(CRect(0, 0, 850, 1100));
    EXPECT_TRUE(wide == tall);
    const PageRects square(CRect(0, 0, 500, 500));
    EXPECT_TRUE(SameRect(square.GetUpright(), square.GetLying()));
}

TEST(PageRects, OrientationOtherThanPortraitIsLying)
{
    const PageRects rects(CRect(0, 0, 850, 1100));
    // Orientation 1 is portrait. Every other value tested, including 0, falls back to the lying
    // rectangle.
    EXPECT_TRUE(SameRect(rects.GetUpright(), rects.ForOrientation(1)));
    EXPECT_TRUE(SameRect(rects.GetLying(), rects.ForOrientation(2)));
    EXPECT_TRUE(SameRect(rects.GetLying(), rects.ForOrientation(0)));
}

TEST(PageRects, TrimsBothRectanglesAlike)
{
    PageRects rects(CRect(0, 0, 850, 1100));
    // The rectangle is used as four margins: left 10, top 20, right 30 and bottom 40. The upright
    // bottom goes from 1100 to 1060, then to 1055 by the trim and 1054 by the shrink, which also
    // moves the top from 20 to 21. The lying one loses the same amounts from its own edges.
    rects.Deflate(CRect(10, 20, 30, 40));
    rects.TrimBottom(5);
    rects.ShrinkVertically(1);
    EXPECT_TRUE(SameRect(CRect(10, 21, 820, 1054), rects.GetUpright()));
    EXPECT_TRUE(SameRect(CRect(10, 21, 1070, 804), rects.GetLying()));
    // Only the size counts: 30 wide by 40 high becomes 40 by 30, placed at the origin.
    EXPECT_TRUE(SameRect(CRect(0, 0, 40, 30), PageRects::TurnedSize(CRect(5, 5, 35, 45))));
}

TEST(PartTurn, QuarterTurnAndBack)
{
    // A point (x, y) is shown at (y, 100 - x), where 100 is the extent being turned. The x range
    // 10 to 30 becomes the vertical range 70 to 90, with its ends swapped so that top stays above
    // bottom.
    const PartTurn turn(PartTurn::QuarterTurn, 100);
    const CRect shown = turn.ToDisplay(CRect(10, 20, 30, 60));
    EXPECT_TRUE(SameRect(CRect(20, 70, 60, 90), shown));
    EXPECT_TRUE(SameRect(CRect(10, 20, 30, 60), turn.FromDisplay(shown)));
    EXPECT_EQ(turn.PointFromDisplay(20, 70), CPoint(30, 20));
    // Offsets turn without the extent, since a distance has no origin: (3, 4) becomes (4, -3).
    EXPECT_EQ(turn.OffsetToDisplay(3, 4), CPoint(4, -3));
    EXPECT_EQ(turn.OffsetFromDisplay(4, -3), CPoint(3, 4));
    // A part at the stock's origin corner ends at E on the display's left edge.
    EXPECT_TRUE(SameRect(CRect(0, 90, 5, 100), turn.ToDisplay(CRect(0, 0, 10, 5))));
}

TEST(PartTurn, MirrorTwiceIsTheSame)
{
    // Mirroring replaces y by 100 - y and leaves x alone, so 20 to 60 becomes 40 to 80. It is its
    // own inverse, which is why ToDisplay also serves for the way back.
    const PartTurn turn(PartTurn::Mirror, 100);
    const CRect shown = turn.ToDisplay(CRect(10, 20, 30, 60));
    EXPECT_TRUE(SameRect(CRect(10, 40, 30, 80), shown));
    EXPECT_TRUE(SameRect(CRect(10, 20, 30, 60), turn.ToDisplay(shown)));
    EXPECT_EQ(turn.PointFromDisplay(5, 30), CPoint(5, 70));
}

TEST(PartTurn, NoTurnChangesNothing)
{
    // A kind that is not defined, such as 7, must behave like no turn at all.
    for (int kind : {0, 7})
    {
        const PartTurn turn(kind, 100);
        EXPECT_TRUE(SameRect(CRect(10, 20, 30, 60), turn.ToDisplay(CRect(10, 20, 30, 60))));
        EXPECT_TRUE(SameRect(CRect(10, 20, 30, 60), turn.FromDisplay(CRect(10, 20, 30, 60))));
        EXPECT_EQ(turn.PointFromDisplay(1, 2), CPoint(1, 2));
        EXPECT_EQ(turn.OffsetToDisplay(1, 2), CPoint(1, 2));
        EXPECT_EQ(turn.OffsetFromDisplay(1, 2), CPoint(1, 2));
    }
}

TEST(TraditionalCoordinateMapper, FlipsWithoutNormalisingAndBack)
{
    // Each y becomes 20 - y, edge by edge. Top 2 and bottom 6 turn into 18 and 14, leaving top
    // greater than bottom; code that needs a normalised rectangle has to swap them itself.
    const TraditionalCoordinateMapper mapper(20);
    RECT rect{0, 2, 5, 6};
    mapper.MapRect(rect);
    EXPECT_EQ(rect.top, 18);
    EXPECT_EQ(rect.bottom, 14);
    mapper.UnmapRect(rect);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.bottom, 6);
    POINT point{3, 5};
    mapper.MapPoint(point);
    EXPECT_EQ(point.y, 15);
}

TEST(PartGeometryTranslator, RotatedCopyWithTheOriginAtTheBottomLeft)
{
    // A 96 by 48 stock shown rotated: kind 0 maps nothing, kind 2 mirrors about the width.
    const int width = 48;
    const PartGeometryTranslator plain(PartTurn::NoTurn, width, std::make_shared<NullCoordinateMapper>());
    EXPECT_TRUE(SameRect(CRect(5, 0, 20, 10), plain.MapRect(CRect(5, 0, 20, 10))));
    // The part at the top, from 0 to 10, moves to the bottom of the 48 wide stock: 48 - 10 = 38 to
    // 48.
    const PartGeometryTranslator bottomLeft(PartTurn::Mirror, width,
                                            std::make_shared<NullCoordinateMapper>());
    EXPECT_TRUE(SameRect(CRect(5, 38, 20, 48), bottomLeft.MapRect(CRect(5, 0, 20, 10))));
}

TEST(PartGeometryTranslator, UnrotatedCopyTurnsAQuarterAndPointsComeBack)
{
    const int length = 96;
    // The translator accepts a null mapper and then applies the turn alone.
    const PartGeometryTranslator turn(PartTurn::QuarterTurn, length, nullptr);
    EXPECT_TRUE(SameRect(CRect(0, 86, 5, 96), turn.MapRect(CRect(0, 0, 10, 5))));
    // The point (17, 4) is shown at (4, 96 - 17) = (4, 79), and unmapping has to return exactly
    // the same integers.
    const CPoint shown = turn.GetTurn().PointToDisplay(17, 4);
    EXPECT_EQ(turn.UnmapPoint(shown), CPoint(17, 4));
    EXPECT_EQ(turn.UnmapVector(turn.MapVector(CPoint(3, -2))), CPoint(3, -2));
}

TEST(ScaledUnitsConverter, MultipliesAndDividesByItsFactorsTruncating)
{
    // The factors are 128 / 1024 = 0.125 and 64 / 1024 = 0.0625. The products 125.125 and 62.5625
    // lose their fractions, so the second gives 62 and not 63. Going back divides: 8 / 0.125 = 64
    // and 9 / 0.0625 = 144.
    const ScaledUnitsConverter scale(CRect(0, 0, 128, 64), 1024, 1024);
    EXPECT_EQ(scale.ToDevice(CPoint(1001, 1001)), CPoint(125, 62));
    EXPECT_EQ(scale.FromDevice(CPoint(8, 9)), CPoint(64, 144));
}

TEST(ScaledUnitsConverter, ZeroExtentsGiveZeroInsteadOfDividing)
{
    // A zero extent gives a factor of zero, and converting back with it must return zero and not
    // divide by it.
    const ScaledUnitsConverter scale(CRect(0, 0, 100, 50), 0, 0);
    EXPECT_EQ(scale.GetXFactor(), 0.0f);
    EXPECT_EQ(scale.FromDevice(CPoint(8, 8)), CPoint(0, 0));
    EXPECT_EQ(scale.ToDevice(CPoint(8, 8)), CPoint(0, 0));
}
