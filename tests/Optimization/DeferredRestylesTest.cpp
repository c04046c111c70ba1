// The re-cut passes that put their sheets' style choices off until something reads them give the
// layouts and part order of choosing every style in its turn.
#include "BuildsAheadTaken.h"
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "RecutSmallPartsSheets.h"
#include "ThreadLimitedRun.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/DeferredRestyles.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/StyleBuildsAhead.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace optimization;
using recuttest::RecutSmallPartsSheets;
using Access = ParallelOptimizerTestAccess;

// Enough sheets that the parts dealt to each fit under every rule set below.
constexpr std::size_t SheetsForEveryRuleSet = 9;

// A choice put off is found through every sheet that reads the arrangements it would make: the
// sheet itself and the copies that repeat it, never another sheet or the sheet once it holds new
// ones.
TEST(DeferredRestyles, AnswerForTheSheetAndTheCopiesThatShareItsArrangements)
{
    RecutSmallPartsSheets sheets;
    CLayoutSet& layouts = handbuilt::Sheets(*sheets.optimizer);
    ASSERT_GE(layouts.GetCount(), 2u);
    OptTopLevelLayout* sheet = layouts.GetAt(0);
    const OptTopLevelLayout* other = layouts.GetAt(1);
    const std::unique_ptr<OptTopLevelLayout> repeat = sheet->CloneSharingAlternatives(true);
    repeat->LinkAsCopyOf(sheet);

    DeferredRestyles deferred;
    deferred.Defer(sheet, other->GetPartList().front(), 2);
    ASSERT_NE(deferred.For(*sheet), nullptr);
    EXPECT_EQ(deferred.For(*sheet)->sheet, sheet);
    EXPECT_EQ(deferred.For(*sheet)->mark, other->GetPartList().front());
    EXPECT_EQ(deferred.For(*sheet)->order, 2);
    ASSERT_NE(deferred.For(*repeat), nullptr);
    EXPECT_EQ(deferred.For(*repeat)->sheet, sheet);
    EXPECT_EQ(deferred.For(*other), nullptr);

    // Put off again, the sheet's choice is one choice, with what it held the second time.
    deferred.Defer(sheet, nullptr, 0);
    EXPECT_EQ(deferred.Pending().size(), 1u);
    EXPECT_EQ(deferred.For(*sheet)->mark, nullptr);
    EXPECT_EQ(deferred.Deferred(), 2u);

    const std::unique_ptr<OptTopLevelLayout> restored = sheet->CloneSharingAlternatives(false);
    EXPECT_EQ(deferred.For(*restored), nullptr) << "arrangements of its own";
    deferred.Discard(sheet);
    EXPECT_EQ(deferred.For(*sheet), nullptr);
    EXPECT_TRUE(deferred.Pending().empty());
    EXPECT_FALSE(deferred.Inexact());
}

struct PassOutcome
{
    std::string layouts;
    int order = 0;
    std::size_t putOff = 0;
    std::size_t madeLate = 0;
    std::size_t builtAhead = 0;
    std::size_t stripStepsBuiltAhead = 0;
};

PassOutcome RunPass(const std::function<void(ParallelOptimizer&)>& pass, bool deferRestyles,
                    const enginetest::RulesInput& rules, int threads)
{
    RecutSmallPartsSheets sheets(
        [deferRestyles](ParallelOptimizer& o) {
            if (!deferRestyles)
                Access::ChooseEveryStyleInTurn(o);
        },
        rules, SheetsForEveryRuleSet);
    enginetest::RunOnThreads(threads, [&] { pass(*sheets.optimizer); });
    EXPECT_EQ(handbuilt::Mismatches(*sheets.optimizer), "");
    EXPECT_EQ(handbuilt::GeometryViolations(*sheets.optimizer), "");
    return PassOutcome{sheets.job.Fingerprint(),
                       handbuilt::Solution(*sheets.optimizer).GetPartOrder(),
                       Access::RestylesPutOff(*sheets.optimizer),
                       Access::RestylesMadeLate(*sheets.optimizer),
                       Access::RestylesBuiltAhead(*sheets.optimizer),
                       Access::RestyleStripStepsBuiltAhead(*sheets.optimizer)};
}

// The re-cut passes, with the choices put off and made in their turn, on one and
// on several threads, under rules that let the attempts put choices off and rules that do not.
TEST(DeferredRestyles, LeaveThePassesAsChoosingEveryStyleInTurnDoes)
{
    enginetest::RulesInput preferRip = RecutSmallPartsSheets::Rules();
    preferRip.preferredStyle = PreferRip;
    enginetest::RulesInput acrossGrain = RecutSmallPartsSheets::Rules();
    acrossGrain.firstCut = FirstCutAgainstGrain;
    struct Case
    {
        const char* what;
        std::function<void(ParallelOptimizer&)> pass;
        enginetest::RulesInput rules;
        bool putsOff;
    };
    const auto eliminate = [](ParallelOptimizer& o) { Access::EliminateSheets(o); };
    const Case cases[] = {
        {"eliminate sheets", eliminate, RecutSmallPartsSheets::Rules(), true},
        {"first cut across the grain", eliminate, acrossGrain, true},
        {"move parts to later sheets", [](ParallelOptimizer& o) { Access::MovePartsToLaterSheets(o, 1); },
         RecutSmallPartsSheets::Rules(), true},
        {"both layout passes",
         [](ParallelOptimizer& o) {
             Access::LayoutPasses(o, 1);
             Access::LayoutPasses(o, 2);
         },
         RecutSmallPartsSheets::Rules(), true},
        // The choice may move the standard arrangement under the preferred style: none is put off.
        {"another preferred style", eliminate, preferRip, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const PassOutcome inTurn = RunPass(c.pass, false, c.rules, 1);
        EXPECT_EQ(inTurn.putOff, 0u);
        for (const int threads : {1, 2, 4})
        {
            SCOPED_TRACE(threads);
            const PassOutcome putOff = RunPass(c.pass, true, c.rules, threads);
            EXPECT_EQ(putOff.layouts, inTurn.layouts);
            EXPECT_EQ(putOff.order, inTurn.order);
            if (c.putsOff)
            {
                EXPECT_GT(putOff.putOff, putOff.madeLate) << "some choice put off is never made";
                EXPECT_GT(putOff.madeLate, 0u) << "some choice put off is read after all";
            }
            else
            {
                EXPECT_EQ(putOff.putOff, 0u);
            }
        }
    }
}

} // namespace

namespace
{

// Sheets of many small parts, whose style choices are worth sharing out on several threads, as
// the style pass leaves them; the attempts re-cut each sheet's parts into the others.
PassOutcome EliminateAmongFullSheets(int threads)
{
    constexpr int Kinds = 6;
    constexpr std::uint32_t CopiesEach = 12;
    constexpr std::size_t SheetCount = 4;
    enginetest::EngineJob job(RecutSmallPartsSheets::Rules());
    job.Args().localOptMode = 1;
    job.Args().localOptFlag = true;
    const StockProxy* stock = job.AddStock(48, 96);
    std::vector<std::vector<const PartProxy*>> dealt(SheetCount);
    std::size_t dealtSoFar = 0;
    for (int k = 0; k < Kinds; ++k)
    {
        const PartProxy* part = job.AddPart(4.0 + k, 6.0 + 2.5 * k, CopiesEach);
        for (std::uint32_t c = 0; c < CopiesEach; ++c)
            dealt[dealtSoFar++ % SheetCount].push_back(part);
    }
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    for (const auto& hand : dealt)
    {
        OptTopLevelLayout* sheet = handbuilt::AddSheet(optimizer, stock, hand);
        EXPECT_NE(sheet, nullptr);
        if (sheet == nullptr)
            return {};
        sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
        Access::ChooseLayoutStyle(optimizer, sheet, handbuilt::Sheets(optimizer));
        sheet->AdoptIdenticalAlternativeStyle();
    }
    handbuilt::Solution(optimizer).GroupIdenticalLayouts();
    enginetest::RunOnThreads(threads, [&] { Access::EliminateSheets(optimizer); });
    EXPECT_EQ(handbuilt::Mismatches(optimizer), "");
    EXPECT_EQ(handbuilt::GeometryViolations(optimizer), "");
    return PassOutcome{job.Fingerprint(),
                       handbuilt::Solution(optimizer).GetPartOrder(),
                       Access::RestylesPutOff(optimizer),
                       Access::RestylesMadeLate(optimizer),
                       Access::RestylesBuiltAhead(optimizer),
                       Access::RestyleStripStepsBuiltAhead(optimizer)};
}

} // namespace

// On several threads a re-cut that reads a choice put off finds the choice's builds made beside
// its other attempts; the sheets and the part order are those of making every build in its turn.
TEST(DeferredRestyles, BuildsMadeAheadForAChoiceReadLeaveWhatBuildingInTurnLeaves)
{
    const PassOutcome inTurn = EliminateAmongFullSheets(1);
    ASSERT_FALSE(inTurn.layouts.empty());
    EXPECT_GT(inTurn.madeLate, 0u) << "no re-cut reads a choice put off";
    EXPECT_EQ(inTurn.builtAhead + inTurn.stripStepsBuiltAhead, 0u) << "one thread builds in turn";
    for (const int threads : {2, 4})
    {
        SCOPED_TRACE(threads);
        const PassOutcome ahead = EliminateAmongFullSheets(threads);
        EXPECT_EQ(ahead.layouts, inTurn.layouts);
        EXPECT_EQ(ahead.order, inTurn.order);
        // The re-cuts read a strip arrangement first: the first step of the choice is what the
        // walk builds ahead.
        EXPECT_GT(ahead.stripStepsBuiltAhead, 0u) << "no choice's strip step found its builds made ahead";
    }
}

namespace
{

// A sheet as a re-cut leaves one that took a part, its choice put off; the choice is then made
// whole at once, or its strip builds first and the rest when read. On several threads each step's
// builds are made ahead, as a re-cut walk makes them, where there is enough to share out. What
// the sheet holds after: its arrangement, every stored one, its mark, style marker and style, and
// the part order.
std::string RestyleInSteps(int localOptMode, FirstCutSpecification firstCut,
                           const std::vector<std::pair<double, double>>& sizes, bool stripsFirst,
                           int threads = 1, std::size_t* stepsBuiltAhead = nullptr)
{
    enginetest::RulesInput rules = RecutSmallPartsSheets::Rules();
    rules.firstCut = firstCut;
    rules.hasGrain = firstCut != FirstCutAny;
    enginetest::EngineJob job(rules);
    job.Args().localOptMode = localOptMode;
    const StockProxy* stock = job.AddStock(48, 96);
    std::vector<const PartProxy*> parts;
    for (const auto& [width, length] : sizes)
        parts.push_back(job.AddPart(width, length));
    ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
    OptTopLevelLayout* sheet = handbuilt::AddSheet(optimizer, stock, parts);
    EXPECT_NE(sheet, nullptr);
    if (sheet == nullptr)
        return {};
    sheet->SetSavedStyleMarker(sheet->GetCutState().styleMarker);
    sheet->GetLocalOpt().SetGeometryStyle(StdLayout);
    CLayoutSet& layouts = handbuilt::Sheets(optimizer);
    DeferredRestyles& deferred = Access::DeferRestyle(optimizer, sheet);
    const auto makeStep = [&](bool stripsNext) {
        std::unique_ptr<StyleBuildsAhead> ahead;
        if (threads > 1 && stripsFirst)
            ahead = Access::BuildRestyleAhead(optimizer, *sheet, stripsNext);
        if (!ahead)
        {
            Access::RestyleDeferredFor(optimizer, *sheet, layouts, nullptr, stripsNext);
            return;
        }
        if (stepsBuiltAhead != nullptr)
            ++*stepsBuiltAhead;
        // Each step builds ahead only its own builds, and takes them.
        enginetest::ExpectOnlyTheStep(*ahead, stripsNext ? StyleBuildSteps::StripsOnly
                                                         : StyleBuildSteps::OffCutsOnly);
        EXPECT_TRUE(enginetest::FirstBuildsAreTaken(*ahead, [&] {
            Access::RestyleDeferredFor(optimizer, *sheet, layouts, ahead.get(), stripsNext);
        })) << "a build made ahead was not taken";
    };
    enginetest::RunOnThreads(threads, [&] {
        if (stripsFirst)
        {
            makeStep(true);
            const DeferredRestyles::Entry* begun = deferred.For(*sheet);
            EXPECT_NE(begun, nullptr) << "the rest of the choice is still to make";
            if (begun != nullptr)
            {
                EXPECT_TRUE(begun->Made(PreferRip) && begun->Made(PreferCross));
                EXPECT_FALSE(begun->Made(MaxSideOffCut) || begun->Made(MaxBottomOffCut));
            }
        }
        makeStep(false);
    });
    EXPECT_EQ(deferred.For(*sheet), nullptr);
    EXPECT_FALSE(deferred.Inexact());

    std::string held = handbuilt::Arrangement(sheet) + "| marker " +
                       std::to_string(sheet->GetCutState().styleMarker) + " style " +
                       std::to_string(sheet->GetLocalOpt().GetGeometryStyle()) + " order " +
                       std::to_string(handbuilt::Solution(optimizer).GetPartOrder()) + " mark " +
                       std::to_string(sheet->GetFailedPart() != nullptr);
    for (int style = StdLayout; style <= MaxBottomOffCut; ++style)
    {
        const auto value = static_cast<GeometryStyle>(style);
        held += " | " + std::to_string(style) + ": ";
        held += sheet->HasStyleEntry(value) ? handbuilt::Arrangement(sheet->StoredLayoutForStyle(value))
                                            : "no entry";
    }
    return held;
}

} // namespace

// The strip builds made first, the rest of the choice when read, leave the sheet as the whole
// choice made at once: also where a strip build matches the standard arrangement and stores no
// arrangement of its own (a single part), and where the strip arrangements decide the choice.
TEST(DeferredRestyles, AChoiceMadeInTwoStepsLeavesWhatTheWholeChoiceLeaves)
{
    using Sizes = std::vector<std::pair<double, double>>;
    const Sizes one{{20, 30}};
    const Sizes few{{20, 30}, {12, 40}, {30, 16}, {8, 8}};
    Sizes many;
    for (int i = 1; i < 16; i += 2)
        many.emplace_back(2.0 + (7 * i % 200) / 10.0, 3.0 + (13 * i % 400) / 10.0);
    struct Case
    {
        const char* what;
        int mode;
        FirstCutSpecification firstCut;
        const Sizes& sizes;
    };
    const Case cases[] = {
        {"one part, strips decide", 0, FirstCutAny, one},
        {"one part, off-cuts decide", 1, FirstCutAny, one},
        {"a few parts, strips decide", 0, FirstCutAny, few},
        {"a few parts, off-cuts decide", 1, FirstCutAny, few},
        {"a few parts, with the grain", 1, FirstCutWithGrain, few},
        {"many parts, strips decide", 0, FirstCutAny, many},
        {"many parts, off-cuts decide", 1, FirstCutAny, many},
        {"a few parts, across the grain", 1, FirstCutAgainstGrain, few},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string whole = RestyleInSteps(c.mode, c.firstCut, c.sizes, false);
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(RestyleInSteps(c.mode, c.firstCut, c.sizes, true), whole);
    }
}

// On several threads each step of a choice made in two finds the builds of that step alone made
// ahead, takes them, and leaves the sheet as the whole choice made in turn on one thread.
TEST(DeferredRestyles, BuildsMadeAheadForEachStepLeaveWhatTheWholeChoiceInTurnLeaves)
{
    using Sizes = std::vector<std::pair<double, double>>;
    // Parts enough that even the two strip builds alone are worth sharing out.
    Sizes full;
    for (int i = 1; i < 64; i += 2)
        full.emplace_back(3.0 + (7 * i % 50) / 10.0, 4.0 + (13 * i % 60) / 10.0);
    const Sizes few{{20, 30}, {12, 40}, {30, 16}, {8, 8}};
    struct Case
    {
        const char* what;
        int mode;
        FirstCutSpecification firstCut;
        const Sizes& sizes;
        bool builtAhead;
    };
    const Case cases[] = {
        {"full, strips decide", 0, FirstCutAny, full, true},
        {"full, off-cuts decide", 1, FirstCutAny, full, true},
        {"full, with the grain", 1, FirstCutWithGrain, full, true},
        {"full, across the grain", 1, FirstCutAgainstGrain, full, true},
        {"a few parts, built in turn", 1, FirstCutAny, few, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string whole = RestyleInSteps(c.mode, c.firstCut, c.sizes, false);
        ASSERT_FALSE(whole.empty());
        for (const int threads : {2, 4})
        {
            SCOPED_TRACE(threads);
            std::size_t stepsBuiltAhead = 0;
            EXPECT_EQ(RestyleInSteps(c.mode, c.firstCut, c.sizes, true, threads, &stepsBuiltAhead), whole);
            EXPECT_EQ(stepsBuiltAhead, c.builtAhead ? 2u : 0u);
        }
    }
}
