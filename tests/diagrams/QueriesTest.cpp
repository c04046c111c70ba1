/*
 * Checks how a sheet is fitted into a box on screen, where a dragged part may be put, and how the
 * drawn parts of a stack are counted and found. The fixtures chain a sheet into a diagram and the
 * diagram into a stack; geometry is asked of the stack's display copy, tallies of the stack
 * itself. Sheet sizes are given in inches and held in engine units, 16384 to the inch, while boxes
 * are in pixels, so a scale is pixels per engine unit.
 */
#include "tests/common/DiagramFixtures.h"

#include "diagrams/DiagramQueries.h"

#include <gtest/gtest.h>

using namespace DiagramQueries;

TEST(DiagramQueries, FitRectOfATurnedSheetInAWideBox)
{
    // 64 by 32 shown turned: H 64, V 32 inches.
    const Sheet sheet = MakeSheet(64, 32);
    auto copy = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1)->GetDisplayDiagram(0);
    ASSERT_TRUE(copy->IsRotated());
    // The smaller of the two scales decides. The width would allow 400 / 64 = 6.25 pixels per
    // inch, the height only 100 / 32 = 3.125, so the height limits and the sheet becomes 200 by
    // 100.
    const CRect box(0, 0, 400, 100);
    EXPECT_TRUE(IsHeightLimited(*copy, box));
    const CRect fit = FitRect(*copy, box);
    EXPECT_EQ(fit.Width(), 200);
    EXPECT_EQ(fit.Height(), 100);
    EXPECT_DOUBLE_EQ(FitScale(*copy, box), 100.0 / Units(32));
    // Here the width limits: 100 / 64 pixels per inch makes the 32 inches 50 pixels high. The
    // result starts at the box's top-left corner and is not centred in the spare height.
    const CRect tall = FitRect(*copy, CRect(10, 10, 110, 410));
    EXPECT_EQ(tall.left, 10);
    EXPECT_EQ(tall.right, 110);
    EXPECT_EQ(tall.bottom, 10 + 50);
}

TEST(DiagramQueries, ANarrowBoardStaysVisible)
{
    const Sheet board = MakeSheet(96, 4);
    auto copy = MakeStack(MakeDiagram(board.Spec(), {{0, {}}}), 1)->GetDisplayDiagram(0);
    // A 96 by 4 board starts out turned, with its length across, so one toggle stands it upright.
    copy->ToggleRotation();
    // Shown upright: 4 wide and 96 high in a square box.
    ASSERT_FALSE(copy->IsRotated());
    // The plain fit scales by 100 / 96, which leaves the 4 inch width at about 4 pixels. With the
    // flag set the width is raised to 80, giving up the true proportions; with it clear the result
    // is the plain fit.
    const CRect box(0, 0, 100, 100);
    EXPECT_LT(FitRect(*copy, box).Width(), 10);
    EXPECT_EQ(FitRectWithMinimum(*copy, box, true).Width(), 80);
    EXPECT_EQ(FitRectWithMinimum(*copy, box, false).Width(), FitRect(*copy, box).Width());
}

TEST(DiagramQueries, ZeroExtentsFitIntoNothing)
{
    // A sheet without size has nothing to divide the box by. The scale must come out as 0, so that
    // rectangles made from it are empty.
    const Sheet empty = MakeSheet(0, 0);
    auto copy = MakeStack(MakeDiagram(empty.Spec(), {{0, {}}}), 1)->GetDisplayDiagram(0);
    const CRect box(5, 5, 105, 105);
    EXPECT_DOUBLE_EQ(FitScale(*copy, box), 0.0);
    const CRect fit = FitRect(*copy, box);
    EXPECT_EQ(fit.Width(), 0);
    EXPECT_EQ(fit.Height(), 0);
    EXPECT_EQ(ScaledRect(*copy, CPoint(5, 5), FitScale(*copy, box)).Width(), 0);
}

TEST(DiagramQueries, CenterAndScale)
{
    // Only the size of the second rectangle counts, not where it lies: 40 by 20 in 100 by 50
    // leaves margins of 30 and 15.
    const CRect centered = CenterRect(CRect(0, 0, 100, 50), CRect(10, 10, 50, 30), true);
    EXPECT_TRUE(centered.EqualRect(CRect(30, 15, 70, 35)));
    // A rectangle larger than its surroundings stays where it was; centring it would have put its
    // corner at -20, -20.
    const CRect tooBig = CenterRect(CRect(0, 0, 10, 10), CRect(3, 3, 53, 53), false);
    EXPECT_TRUE(tooBig.EqualRect(CRect(3, 3, 53, 53)));
    const Sheet sheet = MakeSheet(64, 32);
    auto copy = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1)->GetDisplayDiagram(0);
    // At 1/16384 one inch becomes one pixel, so 64 by 32 from the corner (2, 3) ends at (66, 35).
    const CRect scaled = ScaledRect(*copy, CPoint(2, 3), 1.0 / 16384.0);
    EXPECT_TRUE(scaled.EqualRect(CRect(2, 3, 66, 35)));
}

TEST(DiagramQueries, CanPlaceKeepsAKerfFromNeighboursAndMayTouchTheTrims)
{
    // Kerf 1/8, trims 1/2 on the ends and 1/4 on the sides.
    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25, 0.125);
    CMilledPart a = MakePart(1, 10, 10);
    CMilledPart b = MakePart(2, 10, 10);
    auto stack =
        MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 20, 20, 30, 30}, {&b, 0.5, 0.25, 10.5, 10.25}}}}), 1);
    auto copy = stack->GetDisplayDiagram(0);
    // The part being moved is b, second in the list. It is passed along with the new position so
    // that the place it leaves does not block it.
    const DrawnPart& moved = *stack->GetCurrentDrawnParts()[1];
    auto at = [&](double left, double top) {
        return DrawnPart(&b, CRect(Units(left), Units(top), Units(left + 10), Units(top + 10)), false);
    };
    // This is where b already lies, flush with both trims: it collides neither with itself nor
    // with the trim edge.
    EXPECT_TRUE(CanPlace(moved, at(0.5, 0.25), *copy));
    EXPECT_FALSE(CanPlace(moved, at(0.25, 0.25), *copy));
    // Part a ends at 30, so the nearest free position is 30 + 1/8; at 30.0 the parts would touch
    // with no room for the saw.
    EXPECT_TRUE(CanPlace(moved, at(30.125, 20), *copy));
    EXPECT_FALSE(CanPlace(moved, at(30.0, 20), *copy));
    // The far edges count as well: 86 + 10 = 96 lies beyond 95.5, the length less its end trim.
    // Starting at 85.5 and 37.75 the part ends exactly on 95.5 and 47.75.
    EXPECT_FALSE(CanPlace(moved, at(86, 38), *copy));
    EXPECT_TRUE(CanPlace(moved, at(85.5, 37.75), *copy));
}

TEST(DiagramQueries, TallyOncePerPartAndTurnSkippingPartsThatAreGone)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 10, 10);
    CMilledPart b = MakePart(2, 10, 10);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0,
                                                       {{&a, 0, 0, 10, 10},
                                                        {&b, 11, 0, 21, 10},
                                                        {nullptr, 22, 0, 32, 10},
                                                        {&a, 33, 0, 43, 10, true},
                                                        {&a, 44, 0, 54, 10}}}}),
                           2);
    std::vector<PartTally> tallies;
    // Entries come in the order parts are first met. Part a lies unturned twice and turned once,
    // giving counts of 2 and 1 in separate entries. The stack's two copies do not multiply them.
    TallyParts(*stack, tallies);
    ASSERT_EQ(tallies.size(), 3u);
    EXPECT_EQ(tallies[0].Part, &a);
    EXPECT_EQ(tallies[0].Count, 2);
    EXPECT_EQ(tallies[0].IsRotated, 0);
    EXPECT_EQ(tallies[1].Part, &b);
    EXPECT_EQ(tallies[2].IsRotated, 1);
    EXPECT_TRUE(IsPartOnStack(&b, *stack));
    // A drawn part without its part is in the list, yet asking for null must not match it.
    EXPECT_FALSE(IsPartOnStack(nullptr, *stack));
    // Index 3 is the turned a, because the drawn part without a part keeps its slot. The probe is
    // a separate object, so it is found by part, rectangle and turn and not by address.
    const DrawnPart probe(&a, stack->GetCurrentDrawnParts()[3]->GetRect(), true);
    EXPECT_EQ(FindEqualDrawnPart(stack->GetCurrentDrawnParts(), probe), stack->GetCurrentDrawnParts()[3]);
    EXPECT_EQ(FindEqualDrawnPart(stack->GetCurrentDrawnParts(), DrawnPart(&a, CRect(), true)), nullptr);
}

TEST(DiagramQueries, TheUsableAreaIsTheStockLessItsTrims)
{
    const Sheet sheet = MakeSheet(96, 48, 0.5, 0.25);
    auto copy = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1)->GetDisplayDiagram(0);
    EXPECT_TRUE(UsableRect(*copy).EqualRect(CRect(Units(0.5), Units(0.25), Units(95.5), Units(47.75))));
}
