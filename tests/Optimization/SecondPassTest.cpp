// The second pass and the sheet reduction: refilling into the solution's own sheets, moving a
// sheet to smaller stock, merging two half-used sheets onto a double stock, dropping empty sheets.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"

#include "Optimization/OptLayout.h"
#include "Optimization/PlacedPart.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;
using enginetest::In;
using enginetest::RulesInput;
using enginetest::StockInput;
using handbuilt::AddSheet;
using handbuilt::GeometryViolations;
using handbuilt::MakeOptimizer;
using handbuilt::Mismatches;
using handbuilt::Sheets;
using handbuilt::SheetsOn;
using Access = ParallelOptimizerTestAccess;

RulesInput EighthKerf()
{
    RulesInput rules;
    rules.kerf = 0.125;
    return rules;
}

StockInput Stock(double width, double length, bool unlimited = true, std::uint32_t count = 0,
                 double cost = -1.0)
{
    StockInput given;
    given.width = width;
    given.length = length;
    given.unlimited = unlimited;
    given.count = count;
    given.cost = cost;
    return given;
}

struct CombineCase
{
    const char* what;
    std::vector<StockInput> extraStocks; // after the 48 x 48 stock both sheets are cut from
    int stockComparer;
    std::size_t sheetsAfter;
    int mergedOn; // index of the stock the single sheet ends on, or -1
};

// Two 48 x 48 sheets, each holding one 40 x 40 part (kerf 1/8):
//
//   +--------+---+   +--------+---+           +--------+-+--------+-------+
//   | 40x40  |   |   | 40x40  |   |   merged  | 40x40  | | 40x40  |       |
//   |        |   |   |        |   |  ------>  |        | |        |       |
//   +--------+   |   +--------+   |   48x96   +--------+ +--------+       |
//   +------------+   +------------+           +---------------------------+
//
// A stock of the same width and at least 2 x 40 + 1/8 long (or the same length and twice as
// wide) takes both; 48 x 60 is too short. Merging on a stock that costs more than the two
// pieces is refused by the cost comparer.
TEST(CombineSheetPairs, MergesTwoHalfUsedSheetsOntoADoubleStock)
{
    const CombineCase cases[] = {
        {"double length", {Stock(48, 96)}, 0, 1, 1},
        {"double width", {Stock(96, 48)}, 0, 1, 1},
        {"one stock size only", {}, 0, 2, -1},
        {"no stock long enough", {Stock(48, 60)}, 0, 2, -1},
        {"double stock without a piece left", {Stock(48, 96, false, 0)}, 0, 2, -1},
        {"double stock dearer than two pieces", {Stock(48, 96, true, 0, 5000.0)}, 1, 2, -1},
        {"double stock as dear as two pieces", {Stock(48, 96, true, 0, 4608.0)}, 1, 1, 1},
    };
    for (const CombineCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineJob job(EighthKerf());
        std::vector<const StockProxy*> stocks{job.AddStock(Stock(48, 48))};
        for (const StockInput& given : c.extraStocks)
            stocks.push_back(job.AddStock(given));
        const PartProxy* part = job.AddPart(40, 40, 2);
        job.Args().stockComparer = c.stockComparer;
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        ASSERT_NE(AddSheet(optimizer, stocks[0], {part}), nullptr);
        ASSERT_NE(AddSheet(optimizer, stocks[0], {part}), nullptr);

        Access::CombineSheetPairs(optimizer);

        ASSERT_EQ(Sheets(optimizer).GetCount(), c.sheetsAfter);
        if (c.mergedOn >= 0)
        {
            const OptTopLevelLayout* merged = Sheets(optimizer).GetAt(0);
            EXPECT_EQ(merged->GetStock(), stocks[static_cast<std::size_t>(c.mergedOn)]);
            EXPECT_EQ(merged->GetPartList().size(), 2u);
        }
        EXPECT_EQ(Mismatches(optimizer), "");
        EXPECT_EQ(GeometryViolations(optimizer), "");
    }
}

// Three sheets on a 48 x 48 stock of which two pieces are in inventory; the first two merge onto
// the 48 x 96 stock, which frees both counted pieces, and the third sheet, counted beyond the
// inventory so far, now takes its piece from it:
//
//   [S inv: 40x40] [S inv: 40x40] [S bought: 40x40]   ->   [S inv: 40x40] [D: 40x40 40x40]
TEST(CombineSheetPairs, HandsAFreedInventoryPieceToASheetCountedBeyondTheInventory)
{
    EngineJob job(EighthKerf());
    StockInput limited = Stock(48, 48, false, 2);
    limited.purchasable = true;
    const StockProxy* single = job.AddStock(limited);
    const StockProxy* doubled = job.AddStock(Stock(48, 96));
    const PartProxy* part = job.AddPart(40, 40, 3);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(AddSheet(optimizer, single, {part}), nullptr);
    OptTopLevelLayout* third = Sheets(optimizer).GetAt(2);
    ASSERT_FALSE(third->IsFromInventory());

    Access::CombineSheetPairs(optimizer);

    ASSERT_EQ(Sheets(optimizer).GetCount(), 2u);
    EXPECT_EQ(Sheets(optimizer).GetAt(0), third);
    EXPECT_TRUE(third->IsFromInventory());
    EXPECT_EQ(Sheets(optimizer).GetAt(1)->GetStock(), doubled);
    EXPECT_EQ(SheetsOn(optimizer, single), 1u);
    EXPECT_EQ(Mismatches(optimizer), "");
    EXPECT_EQ(GeometryViolations(optimizer), "");
}

// Side by side along the length of a 48 x 96 sheet; the shorter content goes first and a cross
// cut one kerf wide separates the two:
//
//   first: 48 x 40 part   second: 48 x 30 part   ->   +------+-+--------+--------+
//                                                     | 30   | |   40   |        |
//                                                     +------+-+--------+--------+
//                                                     0     30 30+k   70+k       96
TEST(PlaceSideBySide, LaysTheShorterContentFirstAcrossACrossCut)
{
    EngineJob job(EighthKerf());
    const StockProxy* single = job.AddStock(Stock(48, 48));
    const StockProxy* doubled = job.AddStock(Stock(48, 96));
    const PartProxy* longer = job.AddPart(48, 40);
    const PartProxy* shorter = job.AddPart(48, 30);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    const ParLocalOpt& settings = optimizer.GetJob().GetLocalOpt();

    OptTopLevelLayout first(settings, single, 1);
    OptTopLevelLayout second(settings, single, 1);
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(&first, {longer}));
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(&second, {shorter}));
    OptTopLevelLayout merged(settings, doubled, 1);

    ASSERT_TRUE(Access::PlaceSideBySide(optimizer, true, &merged, &first, &second));

    const int kerf = In(0.125).ToEncodedInt();
    const int inch = In(1).ToEncodedInt();
    std::vector<std::vector<int>> rects;
    for (const PlacedPart* placed : merged.GetPlacedParts())
    {
        const CRect& r = placed->GetRect();
        rects.push_back({placed->GetPart() == shorter ? 30 : 40, r.left, r.top, r.right, r.bottom});
    }
    std::sort(rects.begin(), rects.end());
    const std::vector<std::vector<int>> expected{{30, 0, 0, 30 * inch, 48 * inch},
                                                 {40, 30 * inch + kerf, 0, 70 * inch + kerf, 48 * inch}};
    EXPECT_EQ(rects, expected);
    EXPECT_EQ(merged.GetPartList().size(), 2u);
    EXPECT_EQ(merged.GetDirection(), 2);
    EXPECT_TRUE(first.GetPartList().empty());
    EXPECT_TRUE(second.GetPartList().empty());
}

// Every node of the tree lies within the sheet (2 counts of tolerance).
void ExpectNodesWithin(const OptLayout* node, int width, int length)
{
    if (node == nullptr)
        return;
    EXPECT_LE(node->GetX() + node->GetLength().ToEncodedInt(), length + 2);
    EXPECT_LE(node->GetY() + node->GetWidth().ToEncodedInt(), width + 2);
    ExpectNodesWithin(node->GetContent(), width, length);
    ExpectNodesWithin(node->GetSideRegion(), width, length);
    ExpectNodesWithin(node->GetLowerRegion(), width, length);
}

// A 48 x 10 content and a sheet holding 48 x 20 and 48 x 10 side by side on a sheet as long as
// each of the two (48 x 48). The room beside the first content (37.875) is shorter than the second
// sheet, whose unused end is cut off, so that no region reaches past the sheet's end:
//
//   +--+-+------+-+--+-------+
//   |10| |  20  | |10|  free |   48 long; the second sheet's own regions would end at 58.125
//   +--+-+------+-+--+-------+
TEST(PlaceSideBySide, CutsTheSecondSheetToTheRoomBesideTheFirst)
{
    EngineJob job(EighthKerf());
    const StockProxy* stock = job.AddStock(Stock(48, 48));
    const PartProxy* wide = job.AddPart(48, 20);
    const PartProxy* narrow = job.AddPart(48, 10, 2);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    const ParLocalOpt& settings = optimizer.GetJob().GetLocalOpt();
    OptTopLevelLayout first(settings, stock, 1);
    OptTopLevelLayout second(settings, stock, 1);
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(&first, {narrow}));
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(&second, {wide, narrow}));
    OptTopLevelLayout merged(settings, stock, 1);

    ASSERT_TRUE(Access::PlaceSideBySide(optimizer, true, &merged, &first, &second));

    const int length = merged.GetTrimmedLength().ToEncodedInt();
    ExpectNodesWithin(&merged, merged.GetTrimmedWidth().ToEncodedInt(), length);
    ASSERT_EQ(merged.GetPlacedParts().size(), 3u);
    for (const PlacedPart* placed : merged.GetPlacedParts())
        EXPECT_LE(placed->GetRect().right, length);
}

// The construction is refused before anything moves: a sheet whose first cut must be a rip cut
// cannot be split across its length, and a sheet shorter than both used lengths and a kerf
// cannot hold them.
TEST(PlaceSideBySide, RefusesWithoutTouchingEitherSheet)
{
    struct Case
    {
        const char* what;
        optimization::FirstCutSpecification firstCut;
        double doubledLength;
    };
    const Case cases[] = {
        {"first cut with the grain", FirstCutWithGrain, 96},
        {"too short for both", FirstCutAny, 70},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RulesInput rules = EighthKerf();
        rules.firstCut = c.firstCut;
        EngineJob job(rules);
        const StockProxy* single = job.AddStock(Stock(48, 48));
        const StockProxy* doubled = job.AddStock(Stock(48, c.doubledLength));
        const PartProxy* longer = job.AddPart(48, 40);
        const PartProxy* shorter = job.AddPart(48, 30);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        const ParLocalOpt& settings = optimizer.GetJob().GetLocalOpt();
        OptTopLevelLayout first(settings, single, 1);
        OptTopLevelLayout second(settings, single, 1);
        ASSERT_TRUE(optimizer.FillPartsIntoSheet(&first, {longer}));
        ASSERT_TRUE(optimizer.FillPartsIntoSheet(&second, {shorter}));
        OptTopLevelLayout merged(settings, doubled, 1);

        EXPECT_FALSE(Access::PlaceSideBySide(optimizer, true, &merged, &first, &second));
        EXPECT_TRUE(merged.IsEmpty());
        EXPECT_EQ(first.GetPartList(), (std::vector<const PartProxy*>{longer}));
        EXPECT_EQ(second.GetPartList(), (std::vector<const PartProxy*>{shorter}));
    }
}

// Three identical sheets on 48 x 96, each with one 20 x 20 part; 24 x 24 comes first in the size
// order and holds the part, but only two of its pieces are in stock:
//
//   before:  [48x96: 20x20] [48x96: 20x20] [48x96: 20x20]    master + 2 copies
//   after:   [24x24: 20x20] [24x24: 20x20] [48x96: 20x20]    master + 1 copy, the third alone
//
// A part that does not fit the small stock keeps its sheet where it is, and sheets already on
// the first stock of the order never move.
TEST(MoveSheetsToSmallerStock, MovesASheetAndAsManyCopiesAsPiecesAllow)
{
    struct Case
    {
        const char* what;
        double side;
        bool startOnSmall;
        unsigned onSmall;
        unsigned onLarge;
        unsigned masterCopies;
    };
    const Case cases[] = {
        {"fits the small stock", 20, false, 2, 1, 1},
        {"too large for the small stock", 30, false, 0, 3, 2},
        {"already on the smallest stock", 20, true, 3, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineJob job;
        const StockProxy* large = job.AddStock(Stock(48, 96));
        const StockProxy* small = job.AddStock(Stock(24, 24, false, 2));
        const PartProxy* part = job.AddPart(c.side, c.side, 3);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(AddSheet(optimizer, c.startOnSmall ? small : large, {part}), nullptr);
        handbuilt::Solution(optimizer).GroupIdenticalLayouts();

        Access::MoveSheetsToSmallerStock(optimizer);

        EXPECT_EQ(SheetsOn(optimizer, small), c.onSmall);
        EXPECT_EQ(SheetsOn(optimizer, large), c.onLarge);
        EXPECT_EQ(Sheets(optimizer).GetAt(0)->GetIdenticalCopiesCount(), c.masterCopies);
        EXPECT_EQ(Mismatches(optimizer), "");
        EXPECT_EQ(GeometryViolations(optimizer), "");
    }
}

// Empty 48 x 48 sheets take the placed copies of a 40 x 40 part again, one copy per sheet; the
// sheets left over leave the list, and a copy that finds no room ends the refill with false.
TEST(RefillAllParts, RefillsEveryPlacedCopyOrFailsAtTheFirstThatDoesNotFit)
{
    struct Case
    {
        const char* what;
        std::uint32_t placed;
        int emptySheets;
        bool perSheet;
        bool ok;
        std::size_t sheetsAfter;
    };
    const Case cases[] = {
        {"one copy, two sheets, per sheet", 1, 2, true, true, 1},
        {"one copy, two sheets, all at once", 1, 2, false, true, 1},
        {"two copies, two sheets", 2, 2, true, true, 2},
        {"three copies, two sheets", 3, 2, true, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineJob job;
        const StockProxy* stock = job.AddStock(Stock(48, 48));
        const PartProxy* part = job.AddPart(40, 40, 3);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        JobSolution& solution = handbuilt::Solution(optimizer);
        for (std::uint32_t i = 0; i < c.placed; ++i)
            solution.GetPartTracker(part)->IncrementPlacedCount();
        CLayoutSet& sheets = Sheets(optimizer);
        for (int i = 0; i < c.emptySheets; ++i)
            sheets.Add(new OptTopLevelLayout(optimizer.GetJob().GetLocalOpt(), stock, 1));

        EXPECT_EQ(Access::RefillAllParts(optimizer, solution.GetPartList(), sheets, c.perSheet), c.ok);
        EXPECT_EQ(sheets.GetCount(), c.sheetsAfter);
    }
}

TEST(RemoveEmptySheets, DropsEmptySheetsAndKeepsTheOrderOfTheOthers)
{
    EngineJob job;
    const StockProxy* stock = job.AddStock(Stock(48, 96));
    const PartProxy* a = job.AddPart(10, 10);
    const PartProxy* b = job.AddPart(20, 20);
    const PartProxy* c = job.AddPart(30, 30);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    CLayoutSet& sheets = Sheets(optimizer);
    const auto addEmpty = [&] {
        sheets.Add(new OptTopLevelLayout(optimizer.GetJob().GetLocalOpt(), stock, 1));
    };
    addEmpty();
    OptTopLevelLayout* first = AddSheet(optimizer, stock, {c});
    addEmpty();
    OptTopLevelLayout* second = AddSheet(optimizer, stock, {a});
    OptTopLevelLayout* third = AddSheet(optimizer, stock, {b});
    addEmpty();

    Access::RemoveEmptySheets(optimizer, sheets);

    EXPECT_EQ(sheets.GetList(), (std::vector<OptTopLevelLayout*>{first, second, third}));
}

// The whole second pass on the two half-used sheets of the merge test: the refill into the
// emptied sheets merges them onto the 48 x 96 stock, which wastes no more and leaves the larger
// off-cut, so the solution takes it.
TEST(SecondPass, TakesTheRefilledAndReducedSolutionWhenItIsBetter)
{
    EngineJob job(EighthKerf());
    const StockProxy* single = job.AddStock(Stock(48, 48));
    const StockProxy* doubled = job.AddStock(Stock(48, 96));
    const PartProxy* part = job.AddPart(40, 40, 2);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    ASSERT_NE(AddSheet(optimizer, single, {part}), nullptr);
    ASSERT_NE(AddSheet(optimizer, single, {part}), nullptr);

    Access::SecondPass(optimizer);

    EXPECT_EQ(SheetsOn(optimizer, single), 0u);
    EXPECT_EQ(SheetsOn(optimizer, doubled), 1u);
    EXPECT_EQ(job.Placed(part), 2u);
    EXPECT_EQ(Mismatches(optimizer), "");
    EXPECT_EQ(GeometryViolations(optimizer), "");
}

// The two refills run side by side, each on a job of its own; the solution taken is the one a
// single thread takes.
TEST(SecondPass, TakesTheSameSolutionWhateverTheThreads)
{
    const auto run = [](std::size_t threads) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        EngineJob job(EighthKerf());
        const StockProxy* single = job.AddStock(Stock(48, 48));
        const StockProxy* doubled = job.AddStock(Stock(48, 96));
        const StockProxy* narrow = job.AddStock(Stock(30, 60));
        const PartProxy* square = job.AddPart(40, 40, 2);
        const PartProxy* strip = job.AddPart(8, 44, 3);
        const PartProxy* block = job.AddPart(14, 20, 4);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        EXPECT_NE(AddSheet(optimizer, single, {square}), nullptr);
        EXPECT_NE(AddSheet(optimizer, single, {square}), nullptr);
        EXPECT_NE(AddSheet(optimizer, doubled, {strip, strip, block}), nullptr);
        EXPECT_NE(AddSheet(optimizer, narrow, {strip, block}), nullptr);
        EXPECT_NE(AddSheet(optimizer, narrow, {block, block}), nullptr);

        Access::SecondPass(optimizer);

        EXPECT_EQ(Mismatches(optimizer), "");
        EXPECT_EQ(GeometryViolations(optimizer), "");
        return job.Fingerprint();
    };
    const std::string once = run(1);
    EXPECT_NE(once, "");
    for (const std::size_t threads : {std::size_t{2}, std::size_t{8}})
    {
        SCOPED_TRACE(threads);
        EXPECT_EQ(run(threads), once);
    }
}

} // namespace
