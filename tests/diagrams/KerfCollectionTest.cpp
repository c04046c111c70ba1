#include "KerfTables.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Texts = std::vector<std::string>;

struct KerfCase
{
    const char* name;
    std::vector<std::string> drawing;
    Texts horizontal;
    Texts vertical;
};

// Kerf 1; trims 0, so the trim lines lie just outside the drawing (at -1) and on its far edges.
const std::vector<KerfCase> kerfCases = {
    // One part in a corner: its top and left lines run across the stock.
    {"PartInACorner",
     {"......", "......", "....AA", "....AA"},
     {"H -1 0..6", "H 4 0..6", "H 1 0..6"},
     {"V -1 0..4", "V 6 0..4", "V 3 0..4"}},
    // A line runs on through free space and stops at a part in its band.
    {"LinesStopAtParts",
     {"AAAA.BBB", "AAAA.BBB", "........", "CC......"},
     {"H -1 0..8", "H 4 0..8", "H 2 0..8"},
     {"V -1 0..4", "V 8 0..4", "V 4 0..4", "V 2 2..4"}},
    // An empty stock has only its trim lines.
    {"EmptyStock", {"....", "...."}, {"H -1 0..4", "H 2 0..4"}, {"V -1 0..2", "V 4 0..2"}},
};

class KerfLines : public ::testing::TestWithParam<KerfCase>
{
};
}

TEST_P(KerfLines, FromTheDrawing)
{
    KerfCollectionBuilder builder(DrawnLayout(GetParam().drawing, 1));
    const auto kerfs = builder.Build(nullptr);
    EXPECT_EQ(Describe(kerfs->GetHorizontalLines()), GetParam().horizontal);
    EXPECT_EQ(Describe(kerfs->GetVerticalLines()), GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(Drawings, KerfLines, ::testing::ValuesIn(kerfCases),
                         [](const ::testing::TestParamInfo<KerfCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(KerfCollectionBuilder, SideLinesOnATrimLineAreNotAddedTwice)
{
    // Trims of 2 and kerf 1: the trim lines lie at 1 and at 10 - 2; the part touches both.
    KerfCollectionBuilder builder(DrawnLayout(
        {"..........", "..........", "..AAAAAA..", "..AAAAAA..", "..........", ".........."}, 1, 2, 2));
    const auto kerfs = builder.Build(nullptr);
    EXPECT_EQ(Describe(kerfs->GetHorizontalLines()), (Texts{"H 1 0..10", "H 4 0..10"}));
    EXPECT_EQ(Describe(kerfs->GetVerticalLines()), (Texts{"V 1 0..6", "V 8 0..6"}));
}

TEST(KerfCollectionBuilder, TheDraggedPartNeitherMakesNorStopsLines)
{
    auto layout = DrawnLayout({"AAAA.BBB", "AAAA.BBB", "........", "CC......"}, 1);
    const DrawnPart* dragged = layout.parts[0].get(); // A
    KerfCollectionBuilder builder(layout);
    const auto kerfs = builder.Build(dragged);
    EXPECT_EQ(Describe(kerfs->GetHorizontalLines()), (Texts{"H -1 0..8", "H 4 0..8", "H 2 0..8"}));
    // B's left line, no longer covered by A's right line, now runs down to the stock's edge;
    // C's right line runs up to the top, as A no longer stops it.
    EXPECT_EQ(Describe(kerfs->GetVerticalLines()), (Texts{"V -1 0..4", "V 8 0..4", "V 4 0..4", "V 2 0..4"}));
}

TEST(KerfCollectionBuilder, FullLengthCutsLeaveOutCutsThatStopAtAPart)
{
    KerfCollectionBuilder builder(DrawnLayout({"AAAA.BBB", "AAAA.BBB", "........", "CC......"}, 1));
    const auto cuts = builder.BuildFullLengthCuts();
    EXPECT_EQ(Describe(cuts->GetHorizontalLines()), (Texts{"H -1 0..8", "H 2 0..8", "H 4 0..8"}));
    EXPECT_EQ(Describe(cuts->GetVerticalLines()), (Texts{"V -1 0..4", "V 4 0..4", "V 8 0..4"}));
}

TEST(KerfCollectionBuilder, FullLengthCutsOfAnEmptyStockAreItsTrimLines)
{
    KerfCollectionBuilder builder(DrawnLayout({"....", "...."}, 1));
    const auto cuts = builder.BuildFullLengthCuts();
    EXPECT_EQ(cuts->GetHorizontalLines().size() + cuts->GetVerticalLines().size(), 4u);
    for (const auto& line : cuts->GetHorizontalLines())
        EXPECT_FALSE(line.IsFromPart());
}

// Coordinates near the ends of the int range, as a damaged file could hold them, give lines whose
// lengths and edges are taken in 64 bits: nothing wraps round.
TEST(KerfCollectionBuilder, LargeCoordinatesNeitherWrapLengthsNorEdges)
{
    constexpr int Far = 2000000000;
    EXPECT_EQ(KerfLine(0, -Far, Far, 1, true, true).GetLength(), 4000000000LL);
    EXPECT_EQ(KerfLine(Far, 0, 10, Far, true, true).GetRect().right, std::numeric_limits<int>::max());

    KerfCollectionBuilder::Layout layout;
    layout.stockLength = Far;
    layout.stockWidth = 10;
    layout.kerf = Far;
    layout.lengthTrim = -Far;
    layout.parts.push_back(std::make_shared<DrawnPart>(nullptr, CRect(-Far, 2, Far, 4), false));
    KerfCollectionBuilder builder(layout);
    const auto cuts = builder.BuildFullLengthCuts();
    // The part's top and bottom lines run the whole stock and are kept as full-length cuts.
    int fromPart = 0;
    for (const auto& line : cuts->GetHorizontalLines())
        fromPart += line.IsFromPart() ? 1 : 0;
    EXPECT_EQ(fromPart, 2);
    for (const auto& line : cuts->GetVerticalLines())
        EXPECT_LE(line.GetRect().left, line.GetRect().right);
}

namespace
{
DragRect Drag(int dx, int dy, const CRect& rect)
{
    DragRect drag;
    drag.dx = dx;
    drag.dy = dy;
    drag.rect = rect;
    return drag;
}

// Two vertical lines, bands [4, 5) and [8, 9), across a stock 12 by 4.
KerfCollection TwoVerticalLines()
{
    return KerfCollection({}, {KerfLine(4, 0, 4, 1, true, true), KerfLine(8, 0, 4, 1, true, true)});
}
}

TEST(KerfSnap, EqualDistancesGoToTheEdgeThatFacesTheMotion)
{
    const KerfCollection kerfs = TwoVerticalLines();
    // The rectangle's left edge is 1 from the first line's right side, its right edge 1 from
    // the second line's left side.
    const CRect rect(6, 0, 7, 1);
    const auto right = kerfs.FindVerticalSnap(Drag(1, 0, rect), 2);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->GetLine().GetPosition(), 8);
    EXPECT_EQ(right->GetSnappedEdge(), SnapState::RightEdge);
    EXPECT_EQ(right->GetTarget(), 8);
    EXPECT_EQ(right->GetReleaseLimit(), 8 - 2 * 2);
    const auto left = kerfs.FindVerticalSnap(Drag(-1, 0, rect), 2);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetLine().GetPosition(), 4);
    EXPECT_EQ(left->GetSnappedEdge(), SnapState::LeftEdge);
    EXPECT_EQ(left->GetTarget(), 5);
    EXPECT_EQ(left->GetReleaseLimit(), 5 + 2 * 2);
}

TEST(KerfSnap, EqualDistancesNeitherFacingGoToTheLowerPositionThenTheLowerStart)
{
    // Two lines at one position, starting at 1 and at 0; the left edge is 1 from both while the
    // part moves right, so neither snapped edge faces the motion.
    const KerfCollection kerfs({}, {KerfLine(4, 1, 4, 1, true, true), KerfLine(4, 0, 4, 1, true, true)});
    const auto snap = kerfs.FindVerticalSnap(Drag(1, 0, CRect(6, 2, 7, 3)), 2);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->GetLine().GetStart(), 0);
}

TEST(KerfSnap, NothingWithinTheThresholdIsNoSnap)
{
    const KerfCollection kerfs = TwoVerticalLines();
    EXPECT_FALSE(kerfs.FindVerticalSnap(Drag(1, 0, CRect(6, 0, 7, 1)), 1));
    // A line whose span misses the rectangle is no candidate.
    EXPECT_FALSE(kerfs.FindVerticalSnap(Drag(1, 0, CRect(6, 6, 7, 7)), 2));
}

TEST(KerfSnap, MovingOnPastTheTargetReleasesAfterOneThreshold)
{
    const KerfCollection kerfs({}, {KerfLine(20, 0, 100, 1, true, true)});
    const int threshold = 4;
    auto snap = kerfs.FindVerticalSnap(Drag(2, 0, CRect(10, 10, 18, 20)), threshold);
    ASSERT_TRUE(snap);
    ASSERT_EQ(snap->GetTarget(), 20);
    ASSERT_EQ(snap->GetReleaseLimit(), 12);
    snap = kerfs.UpdateSnap(Drag(5, 0, CRect(15, 10, 23, 20)), threshold, snap);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->GetReleaseLimit(), 16);
    EXPECT_FALSE(kerfs.UpdateSnap(Drag(2, 0, CRect(17, 10, 25, 20)), threshold, snap));
}

TEST(KerfSnap, MovingBackReleasesOnlyBeyondTheReleaseLimit)
{
    const KerfCollection kerfs({}, {KerfLine(20, 0, 100, 1, true, true)});
    const int threshold = 4;
    auto snap = kerfs.FindVerticalSnap(Drag(2, 0, CRect(10, 10, 18, 20)), threshold);
    ASSERT_TRUE(snap);
    auto kept = kerfs.UpdateSnap(Drag(-4, 0, CRect(6, 10, 14, 20)), threshold, snap);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetReleaseLimit(), 12);
    EXPECT_FALSE(kerfs.UpdateSnap(Drag(-3, 0, CRect(3, 10, 11, 20)), threshold, kept));
}

TEST(KerfSnap, HorizontalLinesSnapTopAndBottomEdges)
{
    const KerfCollection kerfs({KerfLine(10, 0, 50, 2, false, true)}, {});
    // Moving down with the bottom edge just above the line: the bottom edge goes to its top.
    const auto down = kerfs.FindHorizontalSnap(Drag(0, 1, CRect(0, 0, 5, 9)), 3);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->GetSnappedEdge(), SnapState::BottomEdge);
    EXPECT_EQ(down->GetDirection(), SnapState::MovingDown);
    EXPECT_EQ(down->GetTarget(), 10);
    // Moving up with the top edge just below it: the top edge goes to its bottom side.
    const auto up = kerfs.FindHorizontalSnap(Drag(0, -1, CRect(0, 13, 5, 20)), 3);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->GetSnappedEdge(), SnapState::TopEdge);
    EXPECT_EQ(up->GetTarget(), 12);
    const CRect snapped = ApplySnaps(CRect(0, 13, 5, 20), up.get(), nullptr);
    EXPECT_EQ(snapped.top, 12);
    EXPECT_EQ(snapped.Height(), 7);
}

TEST(KerfCollection, RemovingASnappedLineRemovesEveryCopy)
{
    const KerfLine line(4, 0, 4, 1, true, true);
    KerfCollection kerfs({}, {line, KerfLine(8, 0, 4, 1, true, true), line});
    const SnapState snap(line, SnapState::LeftEdge, SnapState::MovingLeft, 5, 9);
    kerfs.RemoveVerticalLine(snap);
    EXPECT_EQ(Describe(kerfs.GetVerticalLines()), (Texts{"V 8 0..4"}));
}

TEST(ApplySnaps, MovesByBothSnapsAndNotWithoutThem)
{
    const SnapState vertical(KerfLine(20, 0, 100, 1, true, true), SnapState::RightEdge,
                             SnapState::MovingRight, 20, 12);
    const SnapState horizontal(KerfLine(30, 0, 100, 1, false, true), SnapState::BottomEdge,
                               SnapState::MovingDown, 30, 22);
    const CRect rect(10, 10, 18, 27);
    const CRect both = ApplySnaps(rect, &horizontal, &vertical);
    EXPECT_EQ(both.right, 20);
    EXPECT_EQ(both.bottom, 30);
    const CRect none = ApplySnaps(rect, nullptr, nullptr);
    EXPECT_TRUE(none.EqualRect(&rect));
}
