// The layout tree: region geometry, the five ways a part is placed, widening and narrowing,
// moving and copying subtrees, and the trial walk. Lengths are plain counts (1/16384 inch) so
// the sheets below can be checked by hand; x runs along the sheet's length, y across its width.
#include "Optimization/OptLayout.h"
#include "Optimization/CFreeRectangle.h"
#include "Optimization/IsoDimGroup.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"

#include "CandidateListOf.h"
#include "LayoutBench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace optimization;

namespace
{

using namespace layoutbench;

// ---------------------------------------------------------------------------------------------

struct RegionCase
{
    const char* name;
    int padding;
    int contentWidth;
    int contentLength;
    int dir;
    int rot;
    int kind;
    bool check;
    bool exists;
    int x, y, width, length;
};

// Sheet 100 x 200, kerf 4. The content sits at the origin; what is left beside it (kind 1) or
// below it (kind 2) is a region when it is wider than 2 counts after the kerf (with check: wider
// than 2 x padding + 2 counts):
//
//   0            cl  cl+4                200
//   +-------------+--+--------------------+ 0
//   |   content   |  |  side (kind 1)     |
//   +-------------+  |  dir 1: cw high    | cw
//   |  lower (kind 2)   dir 2: full width |
//   +-------------------------------------+ 100
TEST(OptLayoutTest, ComputeRegionGivesTheRemainderGeometry)
{
    const RegionCase cases[] = {
        // fills the node to within 2 counts: nothing either way, with or without check
        {"full side", 0, 99, 198, 1, 0, 1, false, false, 0, 0, 0, 0},
        {"full lower", 0, 98, 198, 1, 0, 2, false, false, 0, 0, 0, 0},
        // padding 3: 2p + 2 = 8 counts after the kerf is not enough with check
        {"side at the padding limit, checked", 3, 60, 188, 1, 0, 1, true, false, 0, 0, 0, 0},
        {"side at the padding limit, unchecked", 3, 60, 188, 1, 0, 1, false, true, 192, 0, 60, 8},
        {"side one count over the limit", 3, 60, 187, 1, 0, 1, true, true, 191, 0, 60, 9},
        {"lower at the padding limit, checked", 3, 88, 60, 2, 0, 2, true, false, 0, 0, 0, 0},
        {"lower at the padding limit, unchecked", 3, 88, 60, 2, 0, 2, false, true, 0, 92, 8, 60},
        // rip first: the side region is as wide as the content, the lower one spans the length
        {"rip side", 0, 40, 60, 1, 0, 1, true, true, 64, 0, 40, 136},
        {"rip lower", 0, 40, 60, 1, 0, 2, true, true, 0, 44, 56, 200},
        // cross first: the side region spans the width, the lower one the content's column
        {"cross side", 0, 40, 60, 2, 0, 1, true, true, 64, 0, 100, 136},
        {"cross lower", 0, 40, 60, 2, 0, 2, true, true, 0, 44, 56, 60},
        // the candidate assumes the content turned: 60 along y, 40 along x
        {"turned side", 0, 40, 60, 2, 1, 1, true, true, 44, 0, 100, 156},
        {"turned lower", 0, 40, 60, 1, 1, 2, true, true, 0, 64, 36, 200},
        // turned, it no longer fits across: only without check
        {"turned too wide, checked", 0, 40, 120, 2, 1, 1, true, false, 0, 0, 0, 0},
        {"turned too wide, unchecked", 0, 40, 120, 2, 1, 1, false, true, 44, 0, 100, 156},
    };
    for (const RegionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SheetRules setup;
        setup.kerf = 4;
        setup.padding = c.padding;
        Bench bench(setup);
        auto sheet = bench.Sheet();
        Seat(sheet.get(), bench.Part(c.contentWidth, c.contentLength));
        OptDim width;
        OptDim length;
        int x = -1;
        int y = -1;
        ASSERT_EQ(sheet->ComputeRegion(c.dir, c.rot, c.kind, c.check, width, length, x, y), c.exists);
        if (!c.exists)
            continue;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(N(width), c.width);
        EXPECT_EQ(N(length), c.length);
    }
}

// Sheet 100 x 200, kerf 2. A (40 x 60) at the origin, then B (30 x 50) beside it in a rip-first
// split: the side region is only A's strip high, the lower region spans the sheet.
//
//   0        60 62      112              200
//   +---------+-+--------+----------------+ 0
//   |    A    | |   B    |                | 30
//   |         | +--------+  side region   |
//   +---------+-+-------------------------+ 40
//   |            lower region             |
//   +-------------------------------------+ 100
TEST(OptLayoutTest, SplitBesideARipFirstContent)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(30, 50);
    EXPECT_EQ(PlaceBy(sheet.get(), a, 0), sheet.get());
    ASSERT_EQ(sheet->GetPlacedParts().size(), 1u);

    OptLayout* received = PlaceBy(sheet.get(), b, 1, 1);
    EXPECT_EQ(received, sheet->GetSideRegion());
    EXPECT_EQ(sheet->GetDirection(), 1);
    ExpectNode(sheet->GetSideRegion(), 62, 0, 40, 138, "side region");
    ExpectNode(sheet->GetLowerRegion(), 0, 42, 58, 200, "lower region");
    ExpectNode(received->GetContent(), 62, 0, 30, 50, "B");
    EXPECT_EQ(received->GetContent()->GetPart(), b);

    // The children's records follow the rules of their kind.
    EXPECT_EQ(sheet->GetSideRegion()->GetCutState().inheritedDirection, 2);
    EXPECT_EQ(sheet->GetSideRegion()->GetCutState().stage, 1);
    EXPECT_EQ(sheet->GetLowerRegion()->GetCutState().inheritedDirection, 1);
    EXPECT_EQ(sheet->GetLowerRegion()->GetCutState().stage, 0);

    ASSERT_EQ(sheet->GetPlacedParts().size(), 2u);
    const CRect& rect = sheet->GetPlacedParts()[1]->GetRect();
    EXPECT_EQ(rect.left, 62);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 112);
    EXPECT_EQ(rect.bottom, 30);
    EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{a, b}));

    // The sheet's candidate list holds its own, then the side region's, the lower region's and the
    // content's lists, in that order.
    FreeRectList expected;
    for (const OptLayout* node : std::vector<const OptLayout*>{sheet.get(), sheet->GetSideRegion(),
                                                               sheet->GetLowerRegion(), sheet->GetContent()})
    {
        if (node == sheet.get())
            expected.insert(expected.end(), node->GetOwnFreeRects().begin(), node->GetOwnFreeRects().end());
        else
            expected.insert(expected.end(), node->GetSubtreeFreeRects().begin(),
                            node->GetSubtreeFreeRects().end());
    }
    EXPECT_FALSE(sheet->GetSideRegion()->GetSubtreeFreeRects().empty());
    EXPECT_FALSE(sheet->GetLowerRegion()->GetSubtreeFreeRects().empty());
    EXPECT_EQ(ListOf(sheet->GetSubtreeFreeRects()), expected);
}

// The new part C (30 x 100) is longer than A across the rip cut, so it takes the corner and A
// goes into the new lower region, which follows C's extents.
//
//   0               100 102           200
//   +-----------------+-+--------------+ 0
//   |        C        | |              |
//   +-----------------+-+--------------+ 30
//   |  A  (40 x 60)                    | 32
//   |                 lower region     |
//   +----------------------------------+ 100
TEST(OptLayoutTest, SwapLeavesTheLargerPartAtTheCorner)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* c = bench.Part(30, 100);
    PlaceBy(sheet.get(), a, 0);
    CFreeRectangle* lower = Candidate(sheet.get(), 2, 1);
    ASSERT_NE(lower, nullptr);
    ASSERT_TRUE(lower->Evaluate(c));
    ASSERT_EQ(lower->GetSwap(), 1);

    OptLayout* received = OptLayout::Place(sheet.get(), c, *lower);
    EXPECT_EQ(received, sheet->GetLowerRegion());
    EXPECT_EQ(sheet->GetContent()->GetPart(), c);
    ExpectNode(sheet->GetContent(), 0, 0, 30, 100, "C at the corner");
    ExpectNode(sheet->GetLowerRegion(), 0, 32, 68, 200, "lower region");
    ExpectNode(sheet->GetSideRegion(), 102, 0, 30, 98, "side region");
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetContent()->GetPart(), a);
    ExpectNode(received->GetContent(), 0, 32, 40, 60, "A below");
    EXPECT_EQ(received->GetContent()->GetExactFit(), 0);
    // Both copies are still on the sheet's lists, once each.
    std::vector<const PartProxy*> parts = sheet->GetPartList();
    std::sort(parts.begin(), parts.end());
    std::vector<const PartProxy*> expected{a, c};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(parts, expected);
}

// A candidate may assume the corner part turned: the part is turned first and the regions follow
// it as it now lies. With a swap on top, the displaced part keeps the turn it was just given.
//
//   re-rotate only (B beside A)          re-rotate and swap (C takes the corner)
//   0     40 42               200        0               100 102           200
//   +------+-+-----------------+ 0       +-----------------+-+--------------+ 0
//   |  A   | |  B  (30 x 50)   |         |   C (30 x 100)  | |              | 30
//   | 60 x | +-----------------+ 30      +-----------------+-+--------------+ 32
//   |  40  | |                 |         |  A  | 60 x 40 turned             |
//   +------+-+-----------------+ 60      |     |        lower region        |
//   |        lower region      | 62      +-----+                            | 92
//   +--------------------------+ 100     +----------------------------------+ 100
TEST(OptLayoutTest, ReRotatedCornerPartShapesTheRegions)
{
    struct ReRotateCase
    {
        const char* name;
        int kind;
        int newWidth, newLength;
        bool swap;
        // the corner part, the received node and its part: x, y, width, length
        int corner[4];
        int received[4];
        int moved[4];
    };
    const ReRotateCase cases[] = {
        {"beside", 1, 30, 50, false, {0, 0, 60, 40}, {42, 0, 60, 158}, {42, 0, 30, 50}},
        {"swapped below", 2, 30, 100, true, {0, 0, 30, 100}, {0, 32, 68, 200}, {0, 32, 60, 40}},
    };
    for (const ReRotateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bench bench;
        auto sheet = bench.Sheet();
        const PartProxy* a = bench.Part(40, 60, RotationFree);
        const PartProxy* b = bench.Part(c.newWidth, c.newLength);
        PlaceBy(sheet.get(), a, 0);
        ASSERT_EQ(sheet->GetContent()->GetRotation(), 0);
        CFreeRectangle* rect = Candidate(sheet.get(), c.kind, 1, 1);
        ASSERT_NE(rect, nullptr);
        ASSERT_TRUE(rect->Evaluate(b));
        ASSERT_EQ(rect->GetReRotate(), 1);
        ASSERT_EQ(rect->GetSwap(), c.swap ? 1 : 0);

        OptLayout* received = OptLayout::Place(sheet.get(), b, *rect);
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(received, c.kind == 1 ? sheet->GetSideRegion() : sheet->GetLowerRegion());
        EXPECT_EQ(sheet->GetContent()->GetPart(), c.swap ? b : a);
        ExpectNode(sheet->GetContent(), c.corner[0], c.corner[1], c.corner[2], c.corner[3], "corner part");
        ExpectNode(received, c.received[0], c.received[1], c.received[2], c.received[3], "received node");
        const OptLayout* other = received->GetContent();
        EXPECT_EQ(other->GetPart(), c.swap ? a : b);
        ExpectNode(other, c.moved[0], c.moved[1], c.moved[2], c.moved[3], "placed part");
        // A lies turned wherever it ended up, and its placed record says so.
        const OptLayout* nodeOfA = c.swap ? other : sheet->GetContent();
        EXPECT_EQ(nodeOfA->GetRotation(), 1);
        const PlacedPart& placedA = static_cast<const OptPartLayout*>(nodeOfA)->GetPlacedPart();
        EXPECT_TRUE(placedA.IsRotated());
        EXPECT_EQ(placedA.GetRect().right - placedA.GetRect().left, 40);
        EXPECT_EQ(placedA.GetRect().bottom - placedA.GetRect().top, 60);
    }
}

// A cross-first sheet with A and B stacked in A's column; a new row (mode 3) for C below all of
// it. The old arrangement moves into a container 38 counts (the row's 36 + kerf) narrower and
// the sheet turns rip first.
//
//   before                                   after
//   0        60 62             200           0        60 62             200
//   +---------+-+---------------+ 0          +---------+-+---------------+ 0
//   |    A    | |               |            |    A    | |               |
//   +---------+ |               | 40         +---------+ | side (62 high)|
//   |    B    | |  side region  | 42         |    B    | |               |
//   +---------+ |  (full width) | 62         +---------+-+---------------+ 62  moved container
//   |  lower  | |               |            +-------------------+       | 64
//   |         | |               |            |         C         |  row  |
//   +---------+-+---------------+ 100        +-------------------+-------+ 94 / 100
TEST(OptLayoutTest, NewRowExtensionMovesTheArrangementIntoAContainer)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(20, 60);
    const PartProxy* c = bench.Part(30, 150);
    PlaceBy(sheet.get(), a, 0);
    PlaceBy(sheet.get(), b, 2, 0);
    ASSERT_EQ(sheet->GetDirection(), 2);
    EXPECT_EQ(N(sheet->GetUsedExtent(false)), 62);

    CFreeRectangle* row = Candidate(sheet.get(), 3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(N(row->GetWidth()), 36);
    EXPECT_EQ(N(row->GetLength()), 200);
    ASSERT_TRUE(row->Evaluate(c));
    OptLayout* received = OptLayout::Place(sheet.get(), c, *row);

    EXPECT_EQ(sheet->GetDirection(), 1);
    EXPECT_EQ(sheet->GetSideRegion(), nullptr);
    const OptLayout* moved = sheet->GetContent();
    ExpectNode(moved, 0, 0, 62, 200, "moved container");
    EXPECT_EQ(moved->IsContainer(), 1);
    EXPECT_FALSE(moved->GetCutState().topLevel);
    EXPECT_EQ(moved->GetDirection(), 2);
    EXPECT_EQ(moved->GetCutState().inheritedDirection, 1);
    EXPECT_EQ(moved->GetTopLevel(), sheet.get());
    ExpectNode(moved->GetContent(), 0, 0, 40, 60, "A");
    ExpectNode(moved->GetSideRegion(), 62, 0, 62, 138, "narrowed side region");
    ExpectNode(moved->GetLowerRegion(), 0, 42, 20, 60, "narrowed lower region");

    EXPECT_EQ(received, sheet->GetLowerRegion());
    ExpectNode(received, 0, 64, 36, 200, "new row");
    EXPECT_EQ(received->GetCutState().inheritedDirection, 1);
    ExpectNode(received->GetContent(), 0, 64, 30, 150, "C");
    EXPECT_EQ(sheet->GetPlacedParts().size(), 3u);
}

// A rip-first sheet with A and B in A's strip; a new column (mode 4) for D beyond all of it.
//
//   0        60 62      112 114                 200
//   +---------+-+--------+-+---------------------+ 0
//   |    A    | |   B    | |                     |
//   +---------+ +--------+ |         D           |
//   |   lower (narrowed)   |      (90 x 80)      | 90
//   +----------------------+---------------------+ 100
TEST(OptLayoutTest, NewColumnExtensionTurnsTheNodeCrossFirst)
{
    Bench bench;
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    ASSERT_EQ(sheet->GetDirection(), 1);
    CFreeRectangle* column = Candidate(sheet.get(), 4);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(N(column->GetLength()), 86);
    const PartProxy* d = bench.Part(90, 80);
    ASSERT_TRUE(column->Evaluate(d));
    OptLayout* received = OptLayout::Place(sheet.get(), d, *column);

    EXPECT_EQ(sheet->GetDirection(), 2);
    EXPECT_EQ(sheet->GetLowerRegion(), nullptr);
    const OptLayout* moved = sheet->GetContent();
    ExpectNode(moved, 0, 0, 100, 112, "moved container");
    ExpectNode(moved->GetSideRegion(), 62, 0, 40, 50, "narrowed side region");
    ExpectNode(moved->GetLowerRegion(), 0, 42, 58, 112, "narrowed lower region");
    ExpectNode(received, 114, 0, 100, 86, "new column");
    ExpectNode(received->GetContent(), 114, 0, 90, 80, "D");
}

// In a strip style every strip is as wide as its first part: the first placement (level 1) sets
// the strip width to the sheet's length, the first split in the strip direction narrows it to
// A's width and turns the lower region into the next strip.
TEST(OptLayoutTest, StripStyleKeepsStripsAsWideAsTheirFirstPart)
{
    Bench bench;
    auto sheet = bench.Sheet();
    EXPECT_EQ(sheet->ApplyStripStyle(true, false, false), 1);
    sheet->CollectFreeRects(true);
    CFreeRectangle* whole = Candidate(sheet.get(), 0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetLevel(), 1);
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    EXPECT_EQ(N(sheet->GetStripWidth()), 200);
    EXPECT_EQ(N(sheet->GetContent()->GetStripWidth()), 200);

    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    EXPECT_EQ(N(sheet->GetStripWidth()), 40);
    EXPECT_EQ(N(sheet->GetContent()->GetStripWidth()), 40);
    EXPECT_EQ(N(sheet->GetSideRegion()->GetStripWidth()), 40);
    EXPECT_EQ(N(sheet->GetSideRegion()->GetContent()->GetStripWidth()), 40);
    EXPECT_EQ(sheet->GetLowerRegion()->GetCutState().styleMarker, 1);
    EXPECT_EQ(sheet->GetLowerRegion()->GetCutState().stripDirection, 1);
}

TEST(OptLayoutTest, UsedExtentAddsTheKerfOnlyBeforeUsedRegions)
{
    Bench bench;
    auto sheet = bench.Sheet();
    EXPECT_EQ(N(sheet->GetUsedExtent(true)), 0);
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    EXPECT_EQ(N(sheet->GetUsedExtent(true)), 60);
    EXPECT_EQ(N(sheet->GetUsedExtent(false)), 40);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    // Along x: A + kerf + B; the empty lower region adds nothing. Along y: A alone, the side
    // region's B (30) lies within A's strip.
    EXPECT_EQ(N(sheet->GetUsedExtent(true)), 112);
    EXPECT_EQ(N(sheet->GetUsedExtent(false)), 40);
}

// Grow creates the missing region from the content; shrink narrows a region or deletes it when
// it is not wider than the amount + 2 counts.
TEST(OptLayoutTest, GrowAndShrinkFollowTheRegionRules)
{
    Bench bench;
    auto sheet = bench.Sheet();
    Seat(sheet.get(), bench.Part(40, 60));

    sheet->GrowWidth(C(2)); // within the tolerance: nothing
    EXPECT_EQ(N(sheet->GetWidth()), 100);
    EXPECT_EQ(sheet->GetLowerRegion(), nullptr);

    sheet->GrowWidth(C(10));
    EXPECT_EQ(N(sheet->GetWidth()), 110);
    // Unsplit (direction 0): the region spans the content's column.
    ExpectNode(sheet->GetLowerRegion(), 0, 42, 68, 60, "grown lower region");
    sheet->GrowLength(C(20));
    ExpectNode(sheet->GetSideRegion(), 62, 0, 110, 158, "grown side region");

    struct ShrinkCase
    {
        int amount;
        bool survives;
        int widthAfter;
    };
    for (const ShrinkCase& c : {ShrinkCase{65, true, 3}, ShrinkCase{66, false, 0}})
    {
        SCOPED_TRACE(c.amount);
        auto copy = sheet->CloneTopLevel();
        copy->ShrinkWidth(C(c.amount));
        ASSERT_EQ(copy->GetLowerRegion() != nullptr, c.survives);
        if (c.survives)
        {
            EXPECT_EQ(N(copy->GetLowerRegion()->GetWidth()), c.widthAfter);
        }
        // Direction 0: the side region is not narrowed by a shrink along y.
        EXPECT_EQ(N(copy->GetSideRegion()->GetWidth()), 110);
    }
}

// MoveFrom takes geometry, state and children; SetPositions lays the subtree out again from the
// content extents and the kerf; the children's records are derived again from the node.
TEST(OptLayoutTest, MoveFromAndSetPositionsRelayTheSubtree)
{
    Bench bench;
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);

    auto other = bench.Sheet();
    auto* holder = new OptLayout();
    other->SetContent(holder);
    holder->MoveFrom(sheet.get());
    EXPECT_EQ(sheet->GetContent(), nullptr);
    EXPECT_EQ(sheet->GetSideRegion(), nullptr);
    ASSERT_NE(holder->GetSideRegion(), nullptr);
    EXPECT_EQ(holder->GetSideRegion()->GetParent(), holder);
    EXPECT_EQ(holder->GetSideRegion()->GetContent()->GetTopLevel(), other.get());
    EXPECT_EQ(holder->GetDirection(), 1);
    EXPECT_FALSE(holder->GetOwnFreeRects().empty());

    holder->SetPositions(10, 20);
    ExpectNode(holder->GetContent(), 10, 20, 40, 60, "A");
    ExpectNode(holder->GetSideRegion(), 72, 20, 40, 138, "side region");
    ExpectNode(holder->GetSideRegion()->GetContent(), 72, 20, 30, 50, "B");
    ExpectNode(holder->GetLowerRegion(), 10, 62, 58, 200, "lower region");
    other->RebuildLists();
    ASSERT_EQ(other->GetPlacedParts().size(), 2u);
    EXPECT_EQ(other->GetPlacedParts()[0]->GetRect().left, 10);
    EXPECT_EQ(other->GetPlacedParts()[1]->GetRect().left, 72);

    holder->ChangeCutState().stage = 3;
    holder->ChangeCutState().direction = 2;
    holder->RederiveChildStates();
    EXPECT_EQ(holder->GetContent()->GetCutState().stage, 3);
    EXPECT_EQ(holder->GetContent()->GetCutState().inheritedDirection, 2);
    EXPECT_EQ(holder->GetSideRegion()->GetCutState().stage, 3);
    EXPECT_EQ(holder->GetLowerRegion()->GetCutState().stage, 4);
    EXPECT_EQ(holder->GetLowerRegion()->GetCutState().inheritedDirection, 1);
}

// A chain of nine nested lower regions, each split again: the walk descends to depth 7 at most
// and then climbs back to the root, which comes last.
TEST(OptLayoutTest, TrialWalkStopsBelowDepthSixAndEndsAtTheRoot)
{
    Bench bench;
    auto sheet = bench.Sheet();
    std::vector<OptLayout*> chain{sheet.get()};
    for (int i = 0; i < 9; ++i)
    {
        OptLayout* node = chain.back();
        Seat(node, bench.Part(5, 100));
        auto* lower = new OptLayout(node->GetX(), node->GetY() + 7, C(50), C(200), node,
                                    node->GetCutState().DeriveChild(CutState::LowerRegionChild));
        node->SetLowerRegion(lower);
        chain.push_back(lower);
    }
    std::vector<OptLayout*> visited;
    for (OptLayout* node = sheet->FirstTrialNode(); node != nullptr; node = node->NextTrialNode())
        visited.push_back(node);
    ASSERT_EQ(visited.size(), 7u);
    EXPECT_EQ(visited.front(), chain[6]);
    EXPECT_EQ(visited.front()->GetDepth(), 7);
    EXPECT_EQ(visited.back(), sheet.get());
    for (std::size_t i = 0; i + 1 < visited.size(); ++i)
        EXPECT_EQ(visited[i + 1], visited[i]->GetParent());
}

// A seated sheet with an active side and lower region, each seated above a lower region of its own.
struct SheetWithActiveRegions
{
    explicit SheetWithActiveRegions(Bench& bench) : sheet(bench.Sheet())
    {
        Seat(sheet.get(), bench.Part(40, 60));
        side = new OptLayout(62, 0, C(100), C(138), sheet.get(), CutState());
        lower = new OptLayout(0, 42, C(58), C(60), sheet.get(), CutState());
        sheet->SetSideRegion(side);
        sheet->SetLowerRegion(lower);
        for (OptLayout* region : {side, lower})
        {
            Seat(region, bench.Part(10, 10));
            region->SetLowerRegion(
                new OptLayout(region->GetX(), region->GetY() + 12, C(20), C(20), region, CutState()));
        }
    }

    std::unique_ptr<OptTopLevelLayout> sheet;
    OptLayout* side = nullptr;
    OptLayout* lower = nullptr;
};

TEST(OptLayoutTest, TrialWalkVisitsAnActiveSideRegionAfterTheLowerOne)
{
    Bench bench;
    SheetWithActiveRegions tree(bench);
    auto& sheet = tree.sheet;
    OptLayout* side = tree.side;
    OptLayout* lower = tree.lower;
    std::vector<OptLayout*> visited;
    for (OptLayout* node = sheet->FirstTrialNode(); node != nullptr; node = node->NextTrialNode())
        visited.push_back(node);
    EXPECT_EQ(visited, (std::vector<OptLayout*>{lower, side, sheet.get()}));
    EXPECT_EQ(side->GetDepth(), 2);
}

// The walk that writes no depth finds the nodes the walk does on a tree it leaves as it is, and
// stops, still writing nothing, at a node whose depth the walk would correct.
TEST(OptLayoutTest, TrialWalkAsItStandsFindsTheWalksNodesOrStopsWhereItWouldWrite)
{
    Bench bench;
    SheetWithActiveRegions tree(bench);
    auto& sheet = tree.sheet;
    OptLayout* side = tree.side;
    OptLayout* lower = tree.lower;
    std::vector<const OptLayout*> walked;
    for (OptLayout* node = sheet->FirstTrialNode(); node != nullptr; node = node->NextTrialNode())
        walked.push_back(node);
    const auto asItStands = [&sheet](bool& keeps) {
        std::vector<const OptLayout*> nodes;
        keeps = true;
        for (const OptLayout* node = sheet->FirstTrialNodeAsItStands(keeps); node != nullptr;
             node = node->NextTrialNodeAsItStands(keeps))
            nodes.push_back(node);
        return nodes;
    };
    const std::uint64_t stamp = sheet->GetTreeStamp();
    bool keeps = false;
    EXPECT_EQ(asItStands(keeps), walked);
    EXPECT_TRUE(keeps);
    EXPECT_EQ(sheet->GetTreeStamp(), stamp);

    // One depth off, on the way down and on the way over to the side region.
    for (OptLayout* node : {static_cast<OptLayout*>(lower), side})
    {
        const int depth = node->GetDepth();
        node->SetDepth(depth + 1);
        const std::uint64_t moved = sheet->GetTreeStamp();
        asItStands(keeps);
        EXPECT_FALSE(keeps);
        EXPECT_EQ(node->GetDepth(), depth + 1);
        EXPECT_EQ(sheet->GetTreeStamp(), moved);
        node->SetDepth(depth);
    }
    EXPECT_EQ(asItStands(keeps), walked);
    EXPECT_TRUE(keeps);
}

// A copy is a separate tree: the tracked node's counterpart is found, and changing the copy
// leaves the original as it was.
TEST(OptLayoutTest, CloneIsIndependentAndFindsTheTrackedNode)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(30, 50);
    PlaceBy(sheet.get(), a, 0);
    PlaceBy(sheet.get(), b, 1, 1);
    const std::size_t rects = sheet->GetSubtreeFreeRects().size();

    OptLayout* tracked = sheet->GetSideRegion();
    auto copy = sheet->CloneTopLevel(tracked);
    ASSERT_NE(tracked, sheet->GetSideRegion());
    EXPECT_EQ(tracked, copy->GetSideRegion());
    EXPECT_EQ(tracked->GetTopLevel(), copy.get());
    ExpectNode(tracked, 62, 0, 40, 138, "tracked copy");
    EXPECT_EQ(copy->GetPartList(), sheet->GetPartList());
    ASSERT_EQ(copy->GetPlacedParts().size(), 2u);
    EXPECT_NE(copy->GetPlacedParts()[0], sheet->GetPlacedParts()[0]);
    EXPECT_EQ(*copy->GetPlacedParts()[0], *sheet->GetPlacedParts()[0]);
    EXPECT_EQ(copy->GetSubtreeFreeRects().size(), rects);
    EXPECT_NE(copy->GetAlternatives(), sheet->GetAlternatives());

    OptLayout* root = copy.get();
    auto self = copy->CloneTopLevel(root);
    EXPECT_EQ(root, self.get());

    PlaceBy(copy->GetLowerRegion(), bench.Part(20, 20), 0);
    EXPECT_EQ(copy->GetPlacedParts().size(), 3u);
    EXPECT_EQ(sheet->GetPlacedParts().size(), 2u);
    EXPECT_TRUE(sheet->GetLowerRegion()->IsEmpty());
    EXPECT_EQ(sheet->GetSubtreeFreeRects().size(), rects);

    // Taking the side region's parts out empties it and only it.
    std::vector<const PartProxy*> taken;
    copy->GetSideRegion()->TakeParts(taken);
    EXPECT_EQ(taken, (std::vector<const PartProxy*>{b}));
    EXPECT_TRUE(copy->GetSideRegion()->IsEmpty());
    ASSERT_NE(Candidate(copy->GetSideRegion(), 0), nullptr);
    EXPECT_EQ(copy->GetPlacedParts().size(), 2u);
    EXPECT_EQ(sheet->GetPlacedParts().size(), 2u);
}

// Every node of the tree, content before regions.
void CollectNodes(const OptLayout* node, std::vector<const OptLayout*>& out)
{
    out.push_back(node);
    for (const OptLayout* child : {node->GetContent(), node->GetSideRegion(), node->GetLowerRegion()})
    {
        if (child != nullptr)
            CollectNodes(child, out);
    }
}

// The candidate rebuild asks a node whether it is a part node instead of asking its type: the
// answer must be the type's for every node a placement, an extension, a copy or an emptying makes.
TEST(OptLayoutTest, ExactlyThePartNodesSayTheyArePartNodes)
{
    Bench bench;
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    PlaceBy(sheet->GetLowerRegion(), bench.Part(20, 20), 0);
    OptLayout* tracked = sheet->GetSideRegion();
    auto copy = sheet->CloneTopLevel(tracked);
    std::vector<const PartProxy*> taken;
    copy->GetSideRegion()->TakeParts(taken);
    OptLayout* untracked = nullptr;
    auto emptying = sheet->CloneTopLevelEmptying(untracked, sheet->GetSideRegion());

    int parts = 0;
    int containers = 0;
    for (const OptTopLevelLayout* layout : {sheet.get(), copy.get(), emptying.get()})
    {
        std::vector<const OptLayout*> nodes;
        CollectNodes(layout, nodes);
        for (const OptLayout* node : nodes)
        {
            const bool isPart = dynamic_cast<const OptPartLayout*>(node) != nullptr;
            EXPECT_EQ(node->IsPartNode(), isPart);
            EXPECT_EQ(node->IsContainer() == 0, isPart);
            ++(isPart ? parts : containers);
        }
    }
    // Three parts in the sheet, two in each copy with a part taken out.
    EXPECT_EQ(parts, 7);
    EXPECT_GT(containers, 3);
}

// A copy made for a trial offers no candidates until a node is emptied; then it offers the same
// ones as a full copy would.
TEST(OptLayoutTest, TrialCopyGetsItsCandidatesWhenANodeIsEmptied)
{
    Bench bench;
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    OptLayout* fullTracked = sheet->GetSideRegion();
    OptLayout* bareTracked = sheet->GetSideRegion();
    auto full = sheet->CloneTopLevel(fullTracked);
    auto bare = sheet->CloneTopLevelWithoutCandidates(bareTracked);
    EXPECT_TRUE(bare->GetSubtreeFreeRects().empty());
    EXPECT_EQ(bareTracked, bare->GetSideRegion());

    std::vector<const PartProxy*> fromFull;
    std::vector<const PartProxy*> fromBare;
    fullTracked->TakeParts(fromFull);
    bareTracked->TakeParts(fromBare);
    EXPECT_EQ(fromBare, fromFull);
    ASSERT_EQ(bare->GetSubtreeFreeRects().size(), full->GetSubtreeFreeRects().size());
    for (std::size_t i = 0; i < full->GetSubtreeFreeRects().size(); ++i)
    {
        const CFreeRectangle* a = full->GetSubtreeFreeRects()[i];
        const CFreeRectangle* b = bare->GetSubtreeFreeRects()[i];
        EXPECT_EQ(a->GetMode(), b->GetMode());
        EXPECT_EQ(N(a->GetWidth()), N(b->GetWidth()));
        EXPECT_EQ(N(a->GetLength()), N(b->GetLength()));
    }
}

// A group stacked along y (axis 1) goes copy after copy into the lower region of the copy before.
// On a sheet free to choose, the second copy takes a cross-first split (side 0); on a sheet whose
// first cut must run with the grain, the second copy takes the rip-first split instead and the
// third the cross-first one. Either way the copies end up as one column:
//
//   0        60                 200
//   +---------+------------------+ 0
//   |  P  1   |                  | 20
//   +---------+                  | 22
//   |  P  2   |                  | 42
//   +---------+                  | 44
//   |  Q  3   |                  | 64
//   +---------+------------------+ 100
TEST(OptLayoutTest, PlaceGroupStacksTheCopiesAlongTheGroup)
{
    struct GroupCase
    {
        FirstCutSpecification firstCut;
        int rootDirection;
        int secondDirection; // of the node holding the second copy
    };
    for (const GroupCase& c : {GroupCase{FirstCutAny, 2, 1}, GroupCase{FirstCutWithGrain, 1, 2}})
    {
        SCOPED_TRACE(static_cast<int>(c.firstCut));
        SheetRules setup;
        setup.firstCut = c.firstCut;
        Bench bench(setup);
        auto sheet = bench.Sheet();
        const PartProxy* p = bench.Part(20, 60);
        const PartProxy* q = bench.Part(20, 60);
        IsoDimGroup group;
        group.Add(IsoDimMember{0, q, 0, 1}, C(60), 1);
        group.Add(IsoDimMember{0, p, 0, 2}, C(60), 1);
        CFreeRectangle* whole = Candidate(sheet.get(), 0);
        ASSERT_NE(whole, nullptr);
        ASSERT_TRUE(whole->EvaluateGroup(group, 1));
        OptLayout::PlaceGroup(sheet.get(), *whole);

        ASSERT_EQ(sheet->GetPlacedParts().size(), 3u);
        std::vector<int> tops;
        for (const PlacedPart* placed : sheet->GetPlacedParts())
        {
            EXPECT_EQ(placed->GetRect().left, 0);
            tops.push_back(placed->GetRect().top);
        }
        EXPECT_EQ(tops, (std::vector<int>{0, 22, 44}));
        // Members in key order, equal keys in insertion order: the first member's copies first.
        EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{q, p, p}));
        EXPECT_EQ(sheet->GetDirection(), c.rootDirection);
        ASSERT_NE(sheet->GetLowerRegion(), nullptr);
        EXPECT_EQ(sheet->GetLowerRegion()->GetDirection(), c.secondDirection);
        for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
            EXPECT_EQ(rect->IsGroupCandidate(), 0);
    }
}

// A candidate that no longer fits its node's state is refused and leaves the sheet unchanged.
TEST(OptLayoutTest, PlaceRefusesACandidateTheNodeCannotTake)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    CFreeRectangle* whole = Candidate(sheet.get(), 0);
    ASSERT_TRUE(whole->Evaluate(a));
    Seat(sheet.get(), a); // the node got its content behind the candidate's back
    EXPECT_EQ(OptLayout::Place(sheet.get(), a, *whole), nullptr);
    EXPECT_EQ(sheet->GetPlacedParts().size(), 1u);
    EXPECT_EQ(OptLayout::Place(nullptr, a, *whole), nullptr);
}

// Turning or replacing a placed part recomputes its extents and the sheet's lists.
TEST(OptLayoutTest, RotationAndReplacementRefreshThePlacedRecord)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60, RotationFree);
    const PartProxy* b = bench.Part(10, 20, RotationFree);
    OptPartLayout* leaf = Seat(sheet.get(), a);
    leaf->SetRotation(1);
    ExpectNode(leaf, 0, 0, 60, 40, "turned");
    EXPECT_TRUE(sheet->GetPlacedParts()[0]->IsRotated());
    EXPECT_EQ(sheet->GetPlacedParts()[0]->GetRect().right, 40);
    leaf->ReplacePart(b, 0);
    EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{b}));
    EXPECT_EQ(sheet->GetPlacedParts()[0]->GetRect().bottom, 10);
    EXPECT_EQ(sheet->FindNodeOfPart(b), sheet.get());
    EXPECT_EQ(sheet->FindNodeOfPart(a), nullptr);
    EXPECT_EQ(sheet->FindNodeOfPlacedPart(sheet->GetPlacedParts()[0]), sheet.get());
}

// Seating a subtree on a sheet: with a first-cut rule the rule's direction wins, and the rest
// of the sheet becomes one region beyond the subtree.
TEST(OptLayoutTest, ReseatSeatsTheSubtreeAndRecreatesTheRemainder)
{
    struct ReseatCase
    {
        FirstCutSpecification firstCut;
        int dir;
        int expectedDir;
    };
    for (const ReseatCase& c :
         {ReseatCase{FirstCutAny, 2, 2}, ReseatCase{FirstCutAny, 1, 1}, ReseatCase{FirstCutWithGrain, 2, 1}})
    {
        SCOPED_TRACE(c.dir);
        SheetRules setup;
        setup.firstCut = c.firstCut;
        Bench bench(setup);
        auto sheet = bench.Sheet();
        auto* content = new OptLayout(C(40), C(60));
        content->SetPosition(5, 5);
        Seat(content, bench.Part(40, 60));
        OptLayout::Reseat(sheet.get(), content, c.dir);
        EXPECT_EQ(sheet->GetDirection(), c.expectedDir);
        EXPECT_EQ(sheet->GetCutState().stripDirection, c.expectedDir);
        ExpectNode(sheet->GetContent(), 0, 0, 40, 60, "seated subtree");
        ASSERT_EQ(sheet->GetPlacedParts().size(), 1u);
        EXPECT_EQ(sheet->GetPlacedParts()[0]->GetRect().left, 0);
        if (c.expectedDir == 1)
        {
            EXPECT_EQ(sheet->GetSideRegion(), nullptr);
            ExpectNode(sheet->GetLowerRegion(), 0, 42, 58, 200, "lower remainder");
        }
        else
        {
            EXPECT_EQ(sheet->GetLowerRegion(), nullptr);
            ExpectNode(sheet->GetSideRegion(), 62, 0, 100, 138, "side remainder");
        }
    }
}

TEST(OptLayoutTest, StripCountFollowsTheChainOfRipStrips)
{
    // Three rip strips down the sheet: the root and its lower region are split rip first.
    Bench bench;
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(30, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 60), 2, 1);
    OptLayout* lower = sheet->GetLowerRegion();
    PlaceBy(lower, bench.Part(30, 60), 2, 1);
    ASSERT_EQ(lower->GetDirection(), 1);
    // Not with grain: the root is rip first, so the count is 1.
    EXPECT_EQ(sheet->StripCount(), 1);

    SheetRules grain;
    grain.firstCut = FirstCutWithGrain;
    Bench withGrain(grain);
    auto ripped = withGrain.Sheet();
    PlaceBy(ripped.get(), withGrain.Part(30, 60), 0);
    PlaceBy(ripped.get(), withGrain.Part(30, 60), 2, 1);
    PlaceBy(ripped->GetLowerRegion(), withGrain.Part(30, 60), 2, 1);
    EXPECT_EQ(ripped->StripCount(), 3);
}

} // namespace
