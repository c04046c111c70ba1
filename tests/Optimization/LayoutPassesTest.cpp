// The layout passes and the retry of skipped parts: emptying sheets onto the others, gathering
// part types, eliminating whole sheets, placing by re-cutting a stored arrangement, rebuilding a
// sheet; and the bookkeeping they all must keep, also when cancelled half way.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "ThreadLimitedRun.h"
#include "tests/common/RecordingDialog.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;
using enginetest::RecordingDialog;
using enginetest::RulesInput;
using enginetest::StockInput;
using handbuilt::AddSheet;
using handbuilt::GeometryViolations;
using handbuilt::MakeOptimizer;
using handbuilt::Mismatches;
using handbuilt::Sheets;
using handbuilt::Solution;
using Access = ParallelOptimizerTestAccess;

RulesInput EighthKerf()
{
    RulesInput rules;
    rules.kerf = 0.125;
    return rules;
}

// Answers "cancel" from the given poll on, counted from 1; 0 never cancels.
RecordingDialog CancelAfter(int poll)
{
    return RecordingDialog(poll == 0 ? -1 : poll - 1);
}

std::vector<const PartProxy*> SortedParts(const OptTopLevelLayout* sheet)
{
    std::vector<const PartProxy*> parts = sheet->GetPartList();
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    return parts;
}

// 48 x 96 sheets, kerf 1/8. A 48 x 60 panel leaves a free end 48 x 35.875:
//
//   +-------------------+-+-----------+
//   |                   | |           |
//   |   48 x 60 panel   | |   free    |   a 20 x 20 fits the free end, a 40 x 40 does not
//   |                   | | 35.875 x 48  (though its kerfed area would)
//   +-------------------+-+-----------+
//
// The second sheet is eliminated only when its parts go into the first one's free end.
TEST(EliminateSheets, RemovesASheetWhosePartsFitTheFreeAreaOfTheOthers)
{
    struct Case
    {
        const char* what;
        double width;
        double length;
        std::size_t sheetsAfter;
    };
    const Case cases[] = {
        {"fits the free end", 20, 20, 1},
        {"fits by area, not by shape", 40, 40, 2},
        {"more than the free area", 48, 60, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineJob job(EighthKerf());
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* panel = job.AddPart(48, 60);
        const PartProxy* other = job.AddPart(c.width, c.length);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        OptTopLevelLayout* kept = AddSheet(optimizer, stock, {panel});
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(AddSheet(optimizer, stock, {other}), nullptr);

        Access::EliminateSheets(optimizer);

        ASSERT_EQ(Sheets(optimizer).GetCount(), c.sheetsAfter);
        if (c.sheetsAfter == 1)
        {
            EXPECT_EQ(SortedParts(Sheets(optimizer).GetAt(0)).size(), 2u);
        }
        EXPECT_EQ(Mismatches(optimizer), "");
        EXPECT_EQ(GeometryViolations(optimizer), "");
    }
}

namespace
{

// Several sheets the walk can empty, one after another: sheets of one or two small parts and one
// with a 48 x 60 panel. The sheets left and the job's fingerprint after the walk. With a rebuild
// order other than the solution's, the first attempt that places a part leaves another order
// than the walk started from, so the attempts started beside it from the old one are made again.
std::pair<std::size_t, std::string> EliminateFromManySheets(std::size_t& sheetsBefore, int rebuildOrder = -1)
{
    EngineJob job(EighthKerf());
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 60);
    const double sizes[][2] = {{12, 20}, {10, 30}, {16, 16}, {20, 24}, {14, 14}, {8, 40},
                               {30, 30}, {18, 22}, {6, 44},  {24, 24}, {11, 13}};
    std::vector<const PartProxy*> singles;
    for (const auto& size : sizes)
        singles.push_back(job.AddPart(size[0], size[1]));
    const PartProxy* pair = job.AddPart(9, 17, 2);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    EXPECT_NE(AddSheet(optimizer, stock, {panel}), nullptr);
    for (const PartProxy* single : singles)
        EXPECT_NE(AddSheet(optimizer, stock, {single}), nullptr);
    EXPECT_NE(AddSheet(optimizer, stock, {pair, pair}), nullptr);
    sheetsBefore = Sheets(optimizer).GetCount();
    if (rebuildOrder >= 0)
    {
        EXPECT_NE(Solution(optimizer).GetPartOrder(), rebuildOrder);
        optimizer.GetJob().GetLocalOpt().SetPartOrder(rebuildOrder);
    }

    Access::EliminateSheets(optimizer);

    EXPECT_EQ(Mismatches(optimizer), "");
    EXPECT_EQ(GeometryViolations(optimizer), "");
    if (rebuildOrder >= 0)
    {
        EXPECT_EQ(Solution(optimizer).GetPartOrder(), rebuildOrder);
    }
    return std::make_pair(Sheets(optimizer).GetCount(), job.Fingerprint());
}

} // namespace

// The attempts on the next sheets run side by side, but the sheets emptied, the order they go in
// and the layouts left are those of the walk on one thread.
TEST(EliminateSheets, EmptiesTheSameSheetsWhateverTheThreads)
{
    const auto run = [](std::size_t threads, std::size_t& sheetsBefore) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        return EliminateFromManySheets(sheetsBefore);
    };
    std::size_t before = 0;
    const auto [sheets, layouts] = run(1, before);
    EXPECT_LT(sheets, before) << "the walk empties some sheet";
    for (const std::size_t threads : {std::size_t{2}, std::size_t{8}})
    {
        SCOPED_TRACE(threads);
        std::size_t ignored = 0;
        EXPECT_EQ(run(threads, ignored), std::make_pair(sheets, layouts));
    }
}

// The attempts start in walk order as threads free up and are taken in order; the outcome does
// not depend on how many run at once, nor on whether one started from a part order the walk no
// longer had (it is made again from the walk's).
TEST(EliminateSheets, TakesTheAttemptsInWalkOrderWhateverTheThreads)
{
    for (const int rebuildOrder : {-1, 2})
    {
        SCOPED_TRACE(rebuildOrder);
        const auto run = [rebuildOrder](int threads, std::size_t& sheetsBefore) {
            return enginetest::RunOnThreads(
                threads, [&] { return EliminateFromManySheets(sheetsBefore, rebuildOrder); });
        };
        std::size_t before = 0;
        const auto [sheets, layouts] = run(1, before);
        EXPECT_LT(sheets + 1, before) << "the walk empties more than one sheet";
        for (const int threads : {2, 3, 8})
        {
            SCOPED_TRACE(threads);
            std::size_t ignored = 0;
            EXPECT_EQ(run(threads, ignored), std::make_pair(sheets, layouts));
        }
    }
}

// The rebuilds of an emptying leave the part order of their settings in the solution, where the
// passes after it sort their parts by it, as they would had the walk run on the solution itself.
TEST(EliminateSheets, LeavesThePartOrderOfItsRebuildsInTheSolution)
{
    EngineJob job(EighthKerf());
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 60);
    const PartProxy* small = job.AddPart(20, 20);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    ASSERT_NE(AddSheet(optimizer, stock, {panel}), nullptr);
    ASSERT_NE(AddSheet(optimizer, stock, {small}), nullptr);
    constexpr int rebuildOrder = 2;
    ASSERT_NE(Solution(optimizer).GetPartOrder(), rebuildOrder);
    optimizer.GetJob().GetLocalOpt().SetPartOrder(rebuildOrder);

    Access::EliminateSheets(optimizer);

    ASSERT_EQ(Sheets(optimizer).GetCount(), 1u);
    EXPECT_EQ(Solution(optimizer).GetPartOrder(), rebuildOrder);
    EXPECT_EQ(Mismatches(optimizer), "");
}

// One 48 x 96 sheet with a 48 x 60 panel; the retried part has unplaced copies. A 20 x 20 fits
// the free end once; so does a 30 x 30, but a second 30 x 30 does not (30 + 1/8 + 30 > 48 across,
// 30 > 35.875 - 30 along), so the retry stops at that copy and marks the sheet failed for it.
TEST(RetrySkippedParts, PlacesCopiesByRecuttingUntilOneFails)
{
    struct Case
    {
        const char* what;
        double side;
        std::uint32_t copies;
        std::uint32_t placedAfter;
        SkipReason reasonAfter;
    };
    const Case cases[] = {
        {"the one copy fits", 20, 1, 1, NotSkipped},
        {"one of three fits", 30, 3, 1, NoStockWL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineJob job(EighthKerf());
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* panel = job.AddPart(48, 60);
        const PartProxy* retried = job.AddPart(c.side, c.side, c.copies);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        OptTopLevelLayout* sheet = AddSheet(optimizer, stock, {panel});
        ASSERT_NE(sheet, nullptr);
        Solution(optimizer).GetPartTracker(retried)->SetAnyUnplacedViableCopiesSkipped(NoStockWL);

        Access::RetrySkippedParts(optimizer);

        EXPECT_EQ(job.Placed(retried), c.placedAfter);
        EXPECT_EQ(job.Reason(retried), c.reasonAfter);
        EXPECT_EQ(Sheets(optimizer).GetAt(0)->HasFailed(retried), c.placedAfter < c.copies);
        EXPECT_EQ(Mismatches(optimizer), "");
        EXPECT_EQ(GeometryViolations(optimizer), "");
    }
}

// A part placed by re-cutting the only sheet makes the sheet try its styles again; the sheet
// must end naming a style it has a stored layout for, or the program has nothing to draw. The
// job: one piece of stock in inventory that cannot take every copy.
TEST(RetrySkippedParts, LeavesTheSheetInAStyleWithAStoredLayout)
{
    for (const std::size_t threads : {std::size_t{1}, std::size_t{8}})
    {
        SCOPED_TRACE(threads);
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        RulesInput rules;
        rules.kerf = 11.0 / 64;
        rules.firstCut = FirstCutWithGrain;
        rules.hasGrain = true;
        rules.preferredStyle = PreferRip;
        EngineJob job(rules);
        job.Args().localOptMode = 3;
        job.Args().localOptFlag = false;
        StockInput stock{20.375, 37.25, -1.0};
        stock.tbTrim = 0.6875;
        stock.lrTrim = 0.6875;
        stock.unlimited = false;
        stock.count = 1;
        job.AddStock(stock);
        job.AddPart(4.5, 16.625, 8);

        ASSERT_TRUE(job.Run());

        EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
        ASSERT_EQ(job.Layouts().size(), 1u);
        const ITopLevelLayout* sheet = job.Layouts().front();
        EXPECT_TRUE(sheet->HasLayoutForStyle(sheet->GetGeometryStyle())) << sheet->GetGeometryStyle();
    }
}

// Re-cutting uses only the stored arrangements the first-cut rule allows: a sheet whose only
// stored arrangement is its cross-cut one takes no part under "with the grain", and takes it
// when the first cut does not matter. A sheet already marked failed for the part is skipped.
TEST(PlaceByRecut, UsesOnlyStylesTheFirstCutAllowsAndSkipsFailedSheets)
{
    struct Case
    {
        const char* what;
        FirstCutSpecification firstCut;
        GeometryStyle stored;
        bool markedFailed;
        bool placed;
    };
    const Case cases[] = {
        {"standard arrangement", FirstCutWithGrain, StdLayout, false, true},
        {"cross-cut arrangement, with the grain", FirstCutWithGrain, PreferCross, false, false},
        {"cross-cut arrangement, any first cut", FirstCutAny, PreferCross, false, true},
        {"sheet marked failed for the part", FirstCutAny, StdLayout, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RulesInput rules = EighthKerf();
        rules.firstCut = c.firstCut;
        EngineJob job(rules);
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* panel = job.AddPart(48, 60);
        const PartProxy* part = job.AddPart(20, 20);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        OptTopLevelLayout* sheet = AddSheet(optimizer, stock, {panel}, c.stored);
        ASSERT_NE(sheet, nullptr);
        if (c.markedFailed)
            sheet->MarkFailed(part);

        const bool placed =
            Access::PlaceByRecut(optimizer, part, Sheets(optimizer).GetList(), false, Sheets(optimizer));

        EXPECT_EQ(placed, c.placed);
        EXPECT_EQ(Sheets(optimizer).GetAt(0)->GetPartList().size(), c.placed ? 2u : 1u);
    }
}

// A sheet rebuilt from its own parts keeps exactly those parts; asked to rebuild it with a part
// that cannot fit, the rebuild fails and the sheet stays as it was.
TEST(RebuildSheet, KeepsThePartsOrLeavesTheSheetAlone)
{
    EngineJob job(EighthKerf());
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 50);
    const PartProxy* block = job.AddPart(10, 10, 3);
    const PartProxy* huge = job.AddPart(48, 96);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    OptTopLevelLayout* sheet = AddSheet(optimizer, stock, {panel, block, block, block});
    ASSERT_NE(sheet, nullptr);
    const std::vector<const PartProxy*> before = SortedParts(sheet);

    EXPECT_TRUE(Access::RebuildSheet(optimizer, sheet, sheet->GetPartList()));
    EXPECT_EQ(SortedParts(sheet), before);
    EXPECT_EQ(sheet->GetPlacedParts().size(), before.size());

    std::vector<const PartProxy*> tooMany = sheet->GetPartList();
    tooMany.push_back(huge);
    EXPECT_FALSE(Access::RebuildSheet(optimizer, sheet, tooMany));
    EXPECT_EQ(SortedParts(sheet), before);
    EXPECT_EQ(GeometryViolations(optimizer), "");
}

struct PassCase
{
    const char* what;
    int localOptMode;
    // The passes that run before the style pass meet sheets without stored arrangements.
    int storedStyle;
    std::function<void(ParallelOptimizer&)> run;
};

std::vector<PassCase> Passes()
{
    using handbuilt::NoStoredStyle;
    return {
        {"move parts to later sheets, fill", 1, NoStoredStyle,
         [](ParallelOptimizer& o) { Access::MovePartsToLaterSheets(o, 0); }},
        {"move parts to later sheets, re-cut", 1, StdLayout,
         [](ParallelOptimizer& o) { Access::MovePartsToLaterSheets(o, 1); }},
        {"gather part types", 0, NoStoredStyle, [](ParallelOptimizer& o) { Access::GatherPartTypes(o); }},
        {"eliminate sheets", 1, StdLayout, [](ParallelOptimizer& o) { Access::EliminateSheets(o); }},
        {"retry skipped parts", 1, StdLayout, [](ParallelOptimizer& o) { Access::RetrySkippedParts(o); }},
    };
}

// Three 48 x 96 sheets, kerf 1/8, and one block left unplaced:
//
//   sheet 1: 48 x 60 panel + 2 blocks 10 x 10   sheet 2: 30 x 40 + 1 block   sheet 3: 1 block
//
// Whatever a pass moves, every copy stays counted once: the trackers equal what the sheets
// hold, every stock's count equals its sheets, and the groups are true to the sheets.
void BuildMixedSolution(EngineJob& job, ParallelOptimizer*& optimizer, const PassCase& pass,
                        OptProgressDlgBase* dialog)
{
    const int localOptMode = pass.localOptMode;
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 60);
    const PartProxy* middle = job.AddPart(30, 40);
    const PartProxy* block = job.AddPart(10, 10, 5);
    job.Args().localOptMode = localOptMode;
    job.Args().localOptFlag = localOptMode == 1;
    job.Args().progressDialog = dialog;
    optimizer = &MakeOptimizer(job);
    ASSERT_NE(AddSheet(*optimizer, stock, {panel, block, block}, pass.storedStyle), nullptr);
    ASSERT_NE(AddSheet(*optimizer, stock, {middle, block}, pass.storedStyle), nullptr);
    ASSERT_NE(AddSheet(*optimizer, stock, {block}, pass.storedStyle), nullptr);
    Solution(*optimizer).GetPartTracker(block)->SetAnyUnplacedViableCopiesSkipped(NoStockWL);
}

TEST(LayoutPasses, KeepEveryCopyCountedOnce)
{
    for (const PassCase& pass : Passes())
    {
        SCOPED_TRACE(pass.what);
        EngineJob job(EighthKerf());
        ParallelOptimizer* optimizer = nullptr;
        BuildMixedSolution(job, optimizer, pass, nullptr);
        ASSERT_NE(optimizer, nullptr);

        pass.run(*optimizer);

        EXPECT_LE(Sheets(*optimizer).GetCount(), 3u);
        EXPECT_EQ(Mismatches(*optimizer), "");
        EXPECT_EQ(GeometryViolations(*optimizer), "");
    }
}

// A cancellation at any poll ends the pass with the bookkeeping still true.
TEST(LayoutPasses, CancelledAtAnyPollLeaveTheBookkeepingTrue)
{
    for (const PassCase& pass : Passes())
    {
        SCOPED_TRACE(pass.what);
        int pollsOfAFullRun = 0;
        {
            EngineJob job(EighthKerf());
            auto never = CancelAfter(0);
            ParallelOptimizer* optimizer = nullptr;
            BuildMixedSolution(job, optimizer, pass, &never);
            ASSERT_NE(optimizer, nullptr);
            pass.run(*optimizer);
            pollsOfAFullRun = never.Polls();
        }
        for (int poll = 1; poll <= pollsOfAFullRun + 1; ++poll)
        {
            SCOPED_TRACE(poll);
            EngineJob job(EighthKerf());
            auto dialog = CancelAfter(poll);
            ParallelOptimizer* optimizer = nullptr;
            BuildMixedSolution(job, optimizer, pass, &dialog);
            ASSERT_NE(optimizer, nullptr);
            pass.run(*optimizer);
            EXPECT_EQ(Mismatches(*optimizer), "");
            EXPECT_EQ(GeometryViolations(*optimizer), "");
        }
    }
}

// Empties the emptiest sheet onto the later ones: a lone block on its own sheet goes onto the
// sheet with the panel, and the emptied sheet leaves the solution.
//
//   [48 x 60 panel]  [10 x 10 block]   ->   [48 x 60 panel + block]
TEST(MovePartsToLaterSheets, EmptiesASheetOntoTheOthers)
{
    EngineJob job(EighthKerf());
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 60);
    const PartProxy* block = job.AddPart(10, 10);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    ASSERT_NE(AddSheet(optimizer, stock, {panel}, handbuilt::NoStoredStyle), nullptr);
    ASSERT_NE(AddSheet(optimizer, stock, {block}, handbuilt::NoStoredStyle), nullptr);

    Access::MovePartsToLaterSheets(optimizer, 0);

    ASSERT_EQ(Sheets(optimizer).GetCount(), 1u);
    EXPECT_EQ(SortedParts(Sheets(optimizer).GetAt(0)), (std::vector<const PartProxy*>{panel, block}));
    EXPECT_EQ(Mismatches(optimizer), "");
    EXPECT_EQ(GeometryViolations(optimizer), "");
}

// In the re-cut pass a sheet that gave all its parts away is styled like any other before it leaves
// the solution, so the pass polls for cancellation at least as often as the re-cut of its one part and
// the styling of an empty sheet do on their own:
//
//   [10 x 10 block]  [48 x 60 panel]   ->   [48 x 60 panel + block]
// On one thread: with more, the style builds made ahead side by side poll as they go, as many
// times as the threads let them start.
TEST(MovePartsToLaterSheets, StylesTheSheetItEmptiedInTheRecutPass)
{
    const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
    struct Polls
    {
        int pass = 0;
        int recut = 0;
        int styling = 0;
    } polls;
    const auto withSheets = [](EngineJob& job, RecordingDialog& dialog, bool emptySheet, auto&& run) {
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* panel = job.AddPart(48, 60);
        const PartProxy* block = job.AddPart(10, 10);
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        job.Args().progressDialog = &dialog;
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        OptTopLevelLayout* blockSheet =
            AddSheet(optimizer, stock, emptySheet ? std::vector<const PartProxy*>{} : std::vector{block});
        OptTopLevelLayout* panelSheet = AddSheet(optimizer, stock, {panel});
        ASSERT_NE(blockSheet, nullptr);
        ASSERT_NE(panelSheet, nullptr);
        run(optimizer, block, blockSheet, panelSheet);
    };
    {
        EngineJob job(EighthKerf());
        auto never = CancelAfter(0);
        withSheets(job, never, false, [](ParallelOptimizer& optimizer, auto...) {
            Access::MovePartsToLaterSheets(optimizer, 1);
            ASSERT_EQ(Sheets(optimizer).GetCount(), 1u);
            EXPECT_EQ(Mismatches(optimizer), "");
        });
        polls.pass = never.Polls();
    }
    {
        EngineJob job(EighthKerf());
        auto never = CancelAfter(0);
        withSheets(job, never, false,
                   [](ParallelOptimizer& optimizer, const PartProxy* block, OptTopLevelLayout*,
                      OptTopLevelLayout* panelSheet) {
                       EXPECT_TRUE(
                           Access::PlaceByRecut(optimizer, block, {panelSheet}, false, Sheets(optimizer)));
                   });
        polls.recut = never.Polls();
    }
    {
        EngineJob job(EighthKerf());
        auto never = CancelAfter(0);
        withSheets(
            job, never, true,
            [](ParallelOptimizer& optimizer, const PartProxy*, OptTopLevelLayout* emptySheet,
               OptTopLevelLayout*) { Access::ChooseLayoutStyle(optimizer, emptySheet, Sheets(optimizer)); });
        polls.styling = never.Polls();
    }
    ASSERT_GT(polls.styling, 0);
    EXPECT_GE(polls.pass, polls.recut + polls.styling);
}

// Gathers the copies of a part type on the sheet that has room for more of them (48 x 96, kerf
// 1/8). Each block ends its runs both ways, so it may move; the sheet with the 30 x 40 part has
// the larger free rectangle, so the lone block of the panel sheet joins the other one there:
//
//   [48 x 60 panel | block]  [30 x 40 | block]   ->   [48 x 60 panel]  [30 x 40 | block block]
//
// The panel and the 30 x 40 part are alone of their kind and stay where they are.
TEST(GatherPartTypes, MovesCopiesOfAPartOntoTheSheetWithRoomForThem)
{
    EngineJob job(EighthKerf());
    job.Args().localOptMode = 0;
    job.Args().localOptFlag = false;
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(48, 60);
    const PartProxy* middle = job.AddPart(30, 40);
    const PartProxy* block = job.AddPart(10, 10, 2);
    ParallelOptimizer& optimizer = MakeOptimizer(job);
    ASSERT_NE(AddSheet(optimizer, stock, {panel, block}, handbuilt::NoStoredStyle), nullptr);
    ASSERT_NE(AddSheet(optimizer, stock, {middle, block}, handbuilt::NoStoredStyle), nullptr);

    Access::GatherPartTypes(optimizer);

    std::vector<std::vector<const PartProxy*>> sheets;
    for (const OptTopLevelLayout* sheet : Sheets(optimizer))
        sheets.push_back(SortedParts(sheet));
    std::sort(sheets.begin(), sheets.end(),
              [](const auto& lhs, const auto& rhs) { return lhs.size() < rhs.size(); });
    const std::vector<std::vector<const PartProxy*>> expected{{panel}, {middle, block, block}};
    EXPECT_EQ(sheets, expected);
    EXPECT_EQ(Mismatches(optimizer), "");
    EXPECT_EQ(GeometryViolations(optimizer), "");
}

// Whole runs that take the gathering pass (local optimizer mode 0) on small seeded jobs: the
// copies a source gives away are the copies its targets receive, so the sheets never hold more
// copies of a part than were placed. A run analysis that counts a pair's copies among the clean
// ones and again as a pair asks for more copies than the sheet holds.
TEST(GatherPartTypes, NeverPlacesMoreCopiesThanTheSourcesGiveUp)
{
    for (std::uint32_t seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int from, int to) {
            return from + static_cast<int>(random() % static_cast<std::uint32_t>(to - from + 1));
        };
        EngineJob job(EighthKerf());
        job.Args().localOptMode = 0;
        job.Args().localOptFlag = false;
        job.AddStock(48, 96);
        if (pick(0, 1) == 1)
            job.AddStock(pick(20, 60), pick(30, 120));
        const int parts = pick(1, 8);
        for (int i = 0; i < parts; ++i)
        {
            enginetest::PartInput given;
            given.width = pick(2, 40);
            given.length = pick(2, 80);
            given.copies = static_cast<std::uint32_t>(pick(1, 8));
            given.rotation = static_cast<PartRotation>(pick(0, 2));
            job.AddPart(given);
        }

        ASSERT_TRUE(job.Run());

        EXPECT_EQ(enginetest::JoinLines(job.Check()), "");
    }
}

// With one sheet in the solution no layout pass changes anything.
TEST(LayoutPasses, LeaveASolutionOfOneSheetAlone)
{
    for (int mode = 0; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        EngineJob job(EighthKerf());
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* panel = job.AddPart(48, 60);
        const PartProxy* block = job.AddPart(10, 10, 2);
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        ASSERT_NE(AddSheet(optimizer, stock, {panel, block}), nullptr);
        const std::string before = job.Fingerprint();

        Access::LayoutPasses(optimizer, mode);

        EXPECT_EQ(job.Fingerprint(), before);
    }
}

} // namespace
