#include "BuildsAheadTaken.h"
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "ThreadLimitedRun.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StyleBuildsAhead.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace optimization;
using enginetest::EngineJob;
using Access = optimization::ParallelOptimizerTestAccess;
using enginetest::FirstBuildsAreTaken;
using handbuilt::Arrangement;

namespace
{

// Everything the style choice leaves behind: the sheet, its style and cut record, every stored
// alternative and the solution's part order.
std::string Outcome(ParallelOptimizer& optimizer, const OptTopLevelLayout* sheet)
{
    std::ostringstream out;
    out << Arrangement(sheet) << "| style " << sheet->GetGeometryStyle() << " marker "
        << sheet->GetCutState().styleMarker << " order " << handbuilt::Solution(optimizer).GetPartOrder()
        << '\n';
    for (int value = StdLayout; value <= MaxBottomOffCut; ++value)
    {
        const auto style = static_cast<GeometryStyle>(value);
        out << value << ": ";
        if (!sheet->HasStyleEntry(style))
        {
            out << "no entry\n";
            continue;
        }
        const std::unique_ptr<OptTopLevelLayout> stored(sheet->GetLayoutForStyle(style));
        out << Arrangement(stored.get()) << '\n';
    }
    return out.str();
}

// One sheet holding few parts, the small ones placed first, so that every style has something to
// rebuild and the off-cut layouts try several depths.
struct SparseSheet
{
    SparseSheet(FirstCutSpecification firstCut, int mode, int rebuildOrder) : job(Rules(firstCut))
    {
        job.Args().localOptMode = mode;
        job.Args().localOptFlag = mode == 1;
        const PartProxy* wide = job.AddPart(14.0, 22.0, 4);
        const PartProxy* small = job.AddPart(4.5, 6.0, 10);
        const PartProxy* strip = job.AddPart(3.0, 40.0, 2);
        const StockProxy* stock = job.AddStock(48.0, 96.0);
        optimizer = &handbuilt::MakeOptimizer(job);
        optimizer->GetJob().GetLocalOpt().SetPartOrder(rebuildOrder);
        std::vector<const PartProxy*> parts(10, small);
        parts.insert(parts.end(), {strip, wide, strip, wide, wide, wide});
        sheet = handbuilt::AddSheet(*optimizer, stock, parts);
        EXPECT_NE(nullptr, sheet);
        if (sheet != nullptr)
            sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
    }

    static enginetest::RulesInput Rules(FirstCutSpecification firstCut)
    {
        enginetest::RulesInput rules;
        rules.firstCut = firstCut;
        rules.kerf = 0.125;
        return rules;
    }

    EngineJob job;
    ParallelOptimizer* optimizer = nullptr;
    OptTopLevelLayout* sheet = nullptr;
};

// The style choice on a fresh copy of the case, with threads limited to the arena's.
std::string ChooseStyle(int threads, FirstCutSpecification firstCut, int mode, int rebuildOrder)
{
    SparseSheet fixture(firstCut, mode, rebuildOrder);
    if (fixture.sheet == nullptr)
        return {};
    enginetest::RunOnThreads(threads, [&] {
        Access::ChooseLayoutStyle(*fixture.optimizer, fixture.sheet, handbuilt::Sheets(*fixture.optimizer));
    });
    EXPECT_EQ("", handbuilt::Mismatches(*fixture.optimizer));
    return Outcome(*fixture.optimizer, fixture.sheet);
}

// Two sparse sheets of different parts in one solution, styled one after the other; between them
// the job's rebuild order changes in place. The outcome of both, with threads limited to the arena's.
std::string ChooseStylesInTurn(int threads)
{
    EngineJob job(SparseSheet::Rules(FirstCutAny));
    job.Args().localOptMode = 1;
    job.Args().localOptFlag = true;
    const PartProxy* wide = job.AddPart(14.0, 22.0, 8);
    const PartProxy* small = job.AddPart(4.5, 6.0, 20);
    const PartProxy* strip = job.AddPart(3.0, 40.0, 4);
    const PartProxy* square = job.AddPart(7.0, 7.0, 2);
    const StockProxy* stock = job.AddStock(48.0, 96.0);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    std::vector<const PartProxy*> first(10, small);
    first.insert(first.end(), {strip, wide, strip, wide, wide, wide});
    std::vector<const PartProxy*> second = first;
    second.insert(second.end(), {square, square});
    OptTopLevelLayout* sheets[] = {handbuilt::AddSheet(optimizer, stock, first),
                                   handbuilt::AddSheet(optimizer, stock, second)};
    std::string outcome;
    for (std::size_t i = 0; i < std::size(sheets); ++i)
    {
        if (sheets[i] == nullptr)
            return {};
        // A kept trial optimizer made before this change would rebuild in the old order.
        if (i > 0)
            optimizer.GetJob().GetLocalOpt().SetPartOrder(3);
        enginetest::RunOnThreads(
            threads, [&] { Access::ChooseLayoutStyle(optimizer, sheets[i], handbuilt::Sheets(optimizer)); });
        outcome += Outcome(optimizer, sheets[i]);
    }
    EXPECT_EQ("", handbuilt::Mismatches(optimizer));
    return outcome;
}

// Sparse sheets of different parts in one solution for the style pass; the job rebuilds in
// another order than the sheets, so a sheet's builds start from what the one before left.
struct SparseSheets
{
    // growing: each sheet holds one part more than the one before, in place of one part fewer.
    explicit SparseSheets(bool growing = false) : job(SparseSheet::Rules(FirstCutAny))
    {
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        const PartProxy* wide = job.AddPart(14.0, 22.0, 16);
        const PartProxy* small = job.AddPart(4.5, 6.0, 40);
        const PartProxy* strip = job.AddPart(3.0, 40.0, 8);
        const PartProxy* square = job.AddPart(7.0, 7.0, 8);
        const StockProxy* stock = job.AddStock(48.0, 96.0);
        optimizer = &handbuilt::MakeOptimizer(job);
        optimizer->GetJob().GetLocalOpt().SetPartOrder(2);
        std::vector<const PartProxy*> parts(10, small);
        parts.insert(parts.end(), {strip, wide, strip, wide, wide, wide});
        for (std::size_t i = 0; i < SheetCount; ++i)
        {
            OptTopLevelLayout* sheet = handbuilt::AddSheet(*optimizer, stock, parts);
            EXPECT_NE(nullptr, sheet);
            if (sheet == nullptr)
                return;
            sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
            // Without strip layouts to build, the sheet's first off-cut trial starts from the
            // order the sheet before left.
            if (i % 2 == 1)
                for (const GeometryStyle style : {PreferRip, PreferCross})
                    sheet->StoreAlternative(style, nullptr);
            sheets.push_back(sheet);
            parts.insert(parts.begin(), square);
            if (!growing)
                parts.pop_back();
        }
    }

    static constexpr std::size_t SheetCount = 4;
    EngineJob job;
    ParallelOptimizer* optimizer = nullptr;
    std::vector<OptTopLevelLayout*> sheets;
};

// The style pass on a fresh copy of the sheets, with threads limited to the arena's: every
// sheet's outcome.
std::string StylePassOn(bool growing, int threads)
{
    SparseSheets fixture(growing);
    if (fixture.sheets.size() != SparseSheets::SheetCount)
        return {};
    enginetest::RunOnThreads(threads, [&] { Access::SpecialLocalPass(*fixture.optimizer); });
    EXPECT_EQ("", handbuilt::Mismatches(*fixture.optimizer));
    std::string outcome;
    for (const OptTopLevelLayout* sheet : fixture.sheets)
        outcome += Outcome(*fixture.optimizer, sheet);
    return outcome;
}

std::string StylePass(int threads)
{
    return StylePassOn(false, threads);
}

// What the run leaves on one thread, it leaves on two and on four.
void ExpectTheSameOnMoreThreads(const std::function<std::string(int)>& run)
{
    const std::string inTurn = run(1);
    ASSERT_FALSE(inTurn.empty());
    for (const int threads : {2, 4})
        EXPECT_EQ(inTurn, run(threads)) << threads << " threads";
}

// Built for all the fixture's sheets at once, on threads enough that one sheet's builds do not
// keep them busy, every sheet's choice made in its turn takes its own builds.
void ExpectEverySheetTakesItsBuilds(SparseSheets& fixture)
{
    ParallelOptimizer& optimizer = *fixture.optimizer;
    enginetest::RunOnThreads(8, [&] {
        std::vector<std::unique_ptr<StyleBuildsAhead>> ahead =
            Access::BuildStylesAhead(optimizer, fixture.sheets, 0);
        ASSERT_LE(3u, ahead.size());
        for (std::size_t i = 0; i < ahead.size(); ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_NE(nullptr, ahead[i]);
            EXPECT_TRUE(FirstBuildsAreTaken(*ahead[i], [&] {
                Access::ChooseLayoutStyle(optimizer, fixture.sheets[i], handbuilt::Sheets(optimizer),
                                          ahead[i].get());
            }));
        }
    });
}

} // namespace

// The style pass makes the builds of several sheets ahead at once; every sheet ends as styling
// them one after another on one thread leaves it.
TEST(StyleBuildsAheadTest, ThePassBuildingAheadForSeveralSheetsLeavesWhatStylingInTurnLeaves)
{
    ExpectTheSameOnMoreThreads(StylePass);
}

// Each sheet holds a part more than the one before, so the builds of the later sheets are handed
// out first; every sheet still ends as styling them one after another on one thread leaves it,
// and each sheet's choice takes the builds made for it.
TEST(StyleBuildsAheadTest, BuildsHandedOutLargestSheetFirstLeaveWhatStylingInTurnLeaves)
{
    ExpectTheSameOnMoreThreads([](int threads) { return StylePassOn(true, threads); });

    SparseSheets fixture(true);
    ASSERT_EQ(SparseSheets::SheetCount, fixture.sheets.size());
    for (std::size_t i = 1; i < fixture.sheets.size(); ++i)
        ASSERT_LT(fixture.sheets[i - 1]->GetPartList().size(), fixture.sheets[i]->GetPartList().size());
    ExpectEverySheetTakesItsBuilds(fixture);
}

// Made for several sheets at once, each sheet's builds start from the part order the sheet
// before it leaves, so that its choice takes them.
TEST(StyleBuildsAheadTest, BuildsMadeForSeveralSheetsAtOnceAreTakenInTheirTurn)
{
    SparseSheets fixture;
    ASSERT_EQ(SparseSheets::SheetCount, fixture.sheets.size());
    ExpectEverySheetTakesItsBuilds(fixture);
}

// Made for one step of the choices only (the strips, or the off-cut trials), the builds of several
// sheets hold nothing of the other step and are taken in their turn where they started from what
// the sheet holds then; the sheets end as styling them one after another on one thread leaves them.
TEST(StyleBuildsAheadTest, BuildsMadeForOneStepHoldOnlyThatStepAndAreTakenInTheirTurn)
{
    const auto styleInTurn = [](SparseSheets& fixture,
                                const std::function<StyleBuildsAhead*(std::size_t)>& ahead) {
        std::string outcome;
        for (std::size_t i = 0; i < fixture.sheets.size(); ++i)
        {
            Access::ChooseLayoutStyle(*fixture.optimizer, fixture.sheets[i],
                                      handbuilt::Sheets(*fixture.optimizer), ahead(i));
            outcome += Outcome(*fixture.optimizer, fixture.sheets[i]);
        }
        return outcome;
    };
    SparseSheets inTurnFixture;
    ASSERT_EQ(SparseSheets::SheetCount, inTurnFixture.sheets.size());
    std::string inTurn;
    enginetest::RunOnThreads(
        1, [&] { inTurn = styleInTurn(inTurnFixture, [](std::size_t) { return nullptr; }); });
    ASSERT_FALSE(inTurn.empty());

    for (const StyleBuildSteps steps : {StyleBuildSteps::StripsOnly, StyleBuildSteps::OffCutsOnly})
    {
        const bool strips = steps == StyleBuildSteps::StripsOnly;
        SCOPED_TRACE(strips ? "strips" : "off-cuts");
        SparseSheets fixture;
        ASSERT_EQ(SparseSheets::SheetCount, fixture.sheets.size());
        ParallelOptimizer& optimizer = *fixture.optimizer;
        enginetest::RunOnThreads(8, [&] {
            std::vector<std::unique_ptr<StyleBuildsAhead>> ahead =
                Access::BuildStylesAhead(optimizer, fixture.sheets, 0, steps);
            ASSERT_EQ(SparseSheets::SheetCount, ahead.size());
            std::size_t withBuilds = 0;
            for (std::size_t i = 0; i < ahead.size(); ++i)
            {
                if (ahead[i] == nullptr)
                    continue;
                SCOPED_TRACE(i);
                ++withBuilds;
                enginetest::ExpectOnlyTheStep(*ahead[i], steps);
            }
            // Sheets 1 and 3 have no strip layouts to build.
            EXPECT_EQ(withBuilds, strips ? 2u : SparseSheets::SheetCount);
            std::string outcome;
            for (std::size_t i = 0; i < ahead.size(); ++i)
            {
                SCOPED_TRACE(i);
                if (ahead[i] == nullptr)
                {
                    Access::ChooseLayoutStyle(optimizer, fixture.sheets[i], handbuilt::Sheets(optimizer),
                                              nullptr);
                }
                else
                {
                    // Off-cut trials built before the sheet's strips are taken only where the
                    // strips leave the part order they started from; without strips they are.
                    const bool taken = FirstBuildsAreTaken(*ahead[i], [&] {
                        Access::ChooseLayoutStyle(optimizer, fixture.sheets[i], handbuilt::Sheets(optimizer),
                                                  ahead[i].get());
                    });
                    if (strips || i % 2 == 1)
                    {
                        EXPECT_TRUE(taken);
                    }
                }
                outcome += Outcome(optimizer, fixture.sheets[i]);
            }
            EXPECT_EQ(inTurn, outcome);
        });
    }
}

// A sheet of a few parts is styled in its turn: its rebuilds cost less than handing them out.
TEST(StyleBuildsAheadTest, ASheetOfFewPartsIsNotBuiltAhead)
{
    EngineJob job(SparseSheet::Rules(FirstCutAny));
    job.Args().localOptMode = 1;
    job.Args().localOptFlag = true;
    const PartProxy* part = job.AddPart(14.0, 22.0, 2);
    const StockProxy* stock = job.AddStock(48.0, 96.0);
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    OptTopLevelLayout* sheet = handbuilt::AddSheet(optimizer, stock, {part, part});
    ASSERT_NE(nullptr, sheet);
    enginetest::RunOnThreads(4, [&] {
        const std::vector<std::unique_ptr<StyleBuildsAhead>> ahead =
            Access::BuildStylesAhead(optimizer, {sheet}, 0);
        ASSERT_EQ(1u, ahead.size());
        EXPECT_EQ(nullptr, ahead.front());
    });
}

// The sheet reaches the off-cut trials with several depths: the builds made ahead are tried on it.
TEST(StyleBuildsAheadTest, TheSparseSheetTriesSeveralOffCutDepths)
{
    SparseSheet fixture(FirstCutAny, 1, 0);
    ASSERT_NE(nullptr, fixture.sheet);
    for (const GeometryStyle style : {MaxSideOffCut, MaxBottomOffCut})
    {
        OffCutPlan plan;
        ASSERT_TRUE(ParLocalOpt::PlanOffCut(fixture.sheet, style, plan)) << style;
        EXPECT_LE(2u, plan.trials.size()) << style;
    }
}

// With several threads the rebuilds run ahead side by side; the sheet, its alternatives and the
// part order after are the ones of building in turn on one thread.
TEST(StyleBuildsAheadTest, BuildingAheadLeavesWhatBuildingInTurnLeaves)
{
    struct Case
    {
        FirstCutSpecification firstCut;
        int mode;
        int rebuildOrder;
    };
    const Case cases[] = {
        {FirstCutAny, 1, 0},          {FirstCutAny, 0, 0}, {FirstCutWithGrain, 1, 2},
        {FirstCutAgainstGrain, 1, 3}, {FirstCutAny, 1, 1}, {FirstCutAgainstGrain, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "first cut " << c.firstCut << ", mode " << c.mode << ", order " << c.rebuildOrder);
        const std::string inTurn = ChooseStyle(1, c.firstCut, c.mode, c.rebuildOrder);
        ASSERT_FALSE(inTurn.empty());
        for (const int threads : {2, 4})
            EXPECT_EQ(inTurn, ChooseStyle(threads, c.firstCut, c.mode, c.rebuildOrder))
                << threads << " threads";
    }
}

// The optimizers the rebuilds made ahead run in are kept from one sheet to the next, and only
// while the job's settings are those they were made with.
TEST(StyleBuildsAheadTest, SheetAfterSheetTheKeptOptimizersBuildLikeFreshOnes)
{
    ExpectTheSameOnMoreThreads(ChooseStylesInTurn);
}

// A rebuild made ahead is taken only for the sheet and the part order it started from.
TEST(StyleBuildsAheadTest, ARebuildMadeAheadFitsOnlyItsOwnInputs)
{
    SparseSheet fixture(FirstCutAny, 1, 0);
    ASSERT_NE(nullptr, fixture.sheet);
    const OptTopLevelLayout& sheet = *fixture.sheet;
    const int order = 2;
    const OptDim depth = OptDim::FromInches(50.0);

    RebuildAhead made;
    made.made = true;
    made.startOrder = order;
    made.depth = depth;
    made.input = StyleBuildInput::Of(sheet);
    EXPECT_TRUE(made.Fits(sheet, order));
    EXPECT_TRUE(made.Fits(sheet, order, depth));

    struct Case
    {
        const char* name;
        void (*spoil)(RebuildAhead&);
    };
    const Case cases[] = {
        {"not made", [](RebuildAhead& r) { r.made = false; }},
        {"another start order", [](RebuildAhead& r) { r.startOrder += 1; }},
        {"another style", [](RebuildAhead& r) { r.input.settings.SetGeometryStyle(MaxBottomOffCut); }},
        {"another rebuild order", [](RebuildAhead& r) { r.input.settings.SetPartOrder(3); }},
        {"another marker", [](RebuildAhead& r) { r.input.styleMarker += 3; }},
        {"a part less", [](RebuildAhead& r) { r.input.parts.pop_back(); }},
        {"a count longer",
         [](RebuildAhead& r) {
             r.input.length = OptDim::FromInternalRep(r.input.length.ToEncodedInt() + 1);
         }},
        {"another inventory mark", [](RebuildAhead& r) { r.input.fromInventory += 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RebuildAhead spoiled;
        spoiled.made = made.made;
        spoiled.startOrder = made.startOrder;
        spoiled.depth = made.depth;
        spoiled.input = made.input;
        c.spoil(spoiled);
        EXPECT_FALSE(spoiled.Fits(sheet, order, depth));
    }
    // An off-cut trial fits only its own depth, to the count.
    EXPECT_FALSE(made.Fits(sheet, order, OptDim::FromInternalRep(depth.ToEncodedInt() + 1)));
}

// The builds take what fits and build afresh what does not: a strip layout made ahead is the
// one returned, and an off-cut trial made ahead that failed ends the trials.
TEST(StyleBuildsAheadTest, TheBuildsTakeWhatFitsAndIgnoreTheRest)
{
    for (const bool fits : {true, false})
    {
        SCOPED_TRACE(fits ? "fits" : "does not fit");
        SparseSheet fixture(FirstCutAny, 1, 0);
        ASSERT_NE(nullptr, fixture.sheet);
        OptTopLevelLayout* sheet = fixture.sheet;
        ParallelOptimizer& optimizer = *fixture.optimizer;
        JobSolution& solution = handbuilt::Solution(optimizer);

        sheet->ApplyStripStyle(true, false, true);
        sheet->GetLocalOpt().SetGeometryStyle(PreferRip);
        RebuildAhead strip;
        strip.made = true;
        strip.startOrder = sheet->GetLocalOpt().GetPartOrder() + (fits ? 0 : 1);
        strip.endOrder = 3;
        strip.input = StyleBuildInput::Of(*sheet);
        strip.result = sheet->CreateEmptyLike();
        const OptTopLevelLayout* planted = strip.result.get();
        const std::unique_ptr<OptTopLevelLayout> built =
            sheet->GetLocalOpt().BuildStyleLayout(sheet, &optimizer, PreferRip, &strip);
        EXPECT_EQ(fits, built.get() == planted);
        EXPECT_EQ(fits ? 3 : sheet->GetLocalOpt().GetPartOrder(), solution.GetPartOrder());
        ASSERT_NE(nullptr, built);

        sheet->ApplyOffCutStyle(false);
        sheet->GetLocalOpt().SetGeometryStyle(MaxSideOffCut);
        OffCutPlan plan;
        ASSERT_TRUE(ParLocalOpt::PlanOffCut(sheet, MaxSideOffCut, plan));
        std::vector<RebuildAhead> trials(1);
        trials[0].made = true;
        trials[0].startOrder = solution.GetPartOrder() + (fits ? 0 : 1);
        trials[0].endOrder = solution.GetPartOrder();
        trials[0].depth = plan.trials[0];
        trials[0].input = StyleBuildInput::Of(*sheet);
        const std::unique_ptr<OptTopLevelLayout> offCut =
            sheet->GetLocalOpt().BuildOffCutLayout(sheet, &optimizer, nullptr, &trials);
        // Built afresh, the first depth holds the parts.
        EXPECT_EQ(fits, offCut == nullptr);
    }
}
