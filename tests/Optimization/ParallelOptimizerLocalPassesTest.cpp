#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PlacedPart.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace optimization;
using enginetest::EngineJob;
using handbuilt::Arrangement;
using handbuilt::CheckBeforeTheStylePass;
using Access = optimization::ParallelOptimizerTestAccess;

namespace
{

std::string StyledArrangement(ParallelOptimizer& optimizer)
{
    std::string all;
    for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
        all += Arrangement(sheet) + "| style " + std::to_string(sheet->GetGeometryStyle()) + '\n';
    return all;
}

// Three pieces of one stock holding the same parts, grouped: a master with two copies.
struct GroupedSolution
{
    explicit GroupedSolution(const enginetest::RulesInput& rules = {}, int localOptMode = 1) : job(rules)
    {
        job.Args().localOptMode = localOptMode;
        job.Args().localOptFlag = localOptMode == 1;
        const PartProxy* wide = job.AddPart(20.0, 30.0, 9);
        const PartProxy* small = job.AddPart(5.0, 5.0, 18);
        const StockProxy* stock = job.AddStock(48.0, 96.0);
        optimizer = &handbuilt::MakeOptimizer(job);
        // The small parts go in first, so the sheet is not laid out the way the engine would and
        // the local optimizer finds a better arrangement.
        const std::vector<const PartProxy*> parts = {small, small, small, small, small,
                                                     small, wide,  wide,  wide};
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(nullptr, handbuilt::AddSheet(*optimizer, stock, parts));
        handbuilt::Solution(*optimizer).GroupIdenticalLayouts();
    }

    OptTopLevelLayout* Master() const { return handbuilt::Sheets(*optimizer).GetAt(0); }

    EngineJob job;
    ParallelOptimizer* optimizer = nullptr;
};

void ExpectCopiesFollowTheirMasters(ParallelOptimizer& optimizer)
{
    for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
    {
        if (const OptTopLevelLayout* master = sheet->GetIdenticalTo())
        {
            EXPECT_EQ(Arrangement(master), Arrangement(sheet));
            EXPECT_EQ(master->GetAlternatives(), sheet->GetAlternatives());
        }
    }
}

} // namespace

TEST(ParallelOptimizerLocalPassesTest, LocalPassMarksEverySheetAndKeepsCopiesWithTheirMaster)
{
    GroupedSolution grouped;
    ParallelOptimizer& optimizer = *grouped.optimizer;
    Access::LocalOptimizationPass(optimizer);

    EXPECT_EQ("", handbuilt::Mismatches(optimizer));
    EXPECT_EQ(2u, grouped.Master()->GetIdenticalCopiesCount());
    // Every master is marked; copies take the mark with the master's new arrangement.
    for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
        EXPECT_NE(0, sheet->GetRestyled());
    ExpectCopiesFollowTheirMasters(optimizer);
    EXPECT_EQ("", CheckBeforeTheStylePass(grouped.job));

    // Handled sheets are not offered again: a second pass changes nothing.
    const std::string before = StyledArrangement(optimizer);
    Access::LocalOptimizationPass(optimizer);
    EXPECT_EQ(before, StyledArrangement(optimizer));
}

// Many masters, each laid out badly on purpose (the small parts first): their rebuilds run side
// by side, and the solution is the one a single thread makes.
TEST(ParallelOptimizerLocalPassesTest, LocalPassRebuildsTheSameWhateverTheThreads)
{
    const auto run = [](std::size_t threads) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        EngineJob job(enginetest::RulesInput{0.125});
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        const StockProxy* stock = job.AddStock(48.0, 96.0);
        std::vector<std::vector<const PartProxy*>> sheets;
        for (int i = 0; i < 20; ++i)
        {
            const PartProxy* wide = job.AddPart(12.0 + i % 7, 20.0 + i % 5, 3);
            const PartProxy* small = job.AddPart(4.0 + i % 3, 5.0 + i % 4, 6);
            sheets.push_back({small, small, small, small, small, small, wide, wide, wide});
        }
        ParallelOptimizer& optimizer = handbuilt::MakeOptimizer(job);
        for (const auto& parts : sheets)
            EXPECT_NE(nullptr, handbuilt::AddSheet(optimizer, stock, parts));
        handbuilt::Solution(optimizer).GroupIdenticalLayouts();

        Access::LocalOptimizationPass(optimizer);

        EXPECT_EQ("", handbuilt::Mismatches(optimizer));
        ExpectCopiesFollowTheirMasters(optimizer);
        return StyledArrangement(optimizer);
    };
    const std::string once = run(1);
    for (const std::size_t threads : {std::size_t{2}, std::size_t{8}})
    {
        SCOPED_TRACE(threads);
        EXPECT_EQ(run(threads), once);
    }
}

// Masters from a few parts to many, the smallest first, so that the rebuilds are handed out in
// another order than the masters': each master ends as its rebuild on its own leaves it.
TEST(ParallelOptimizerLocalPassesTest, LocalPassLeavesEveryMasterAsItsOwnRebuildWhateverTheThreads)
{
    constexpr int Masters = 12;
    struct Built
    {
        std::unique_ptr<EngineJob> job;
        ParallelOptimizer* optimizer = nullptr;
    };
    const auto build = [] {
        Built built{std::make_unique<EngineJob>(enginetest::RulesInput{0.125})};
        EngineJob& job = *built.job;
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        const StockProxy* stock = job.AddStock(48.0, 96.0);
        std::vector<std::vector<const PartProxy*>> sheets;
        for (int i = 0; i < Masters; ++i)
        {
            const PartProxy* wide = job.AddPart(10.0 + i % 5, 14.0 + i % 3, 2 + i / 4);
            const PartProxy* small = job.AddPart(3.0 + i % 4, 4.0 + i % 3, 2 + i);
            std::vector<const PartProxy*> parts(static_cast<std::size_t>(2 + i), small);
            parts.insert(parts.end(), static_cast<std::size_t>(2 + i / 4), wide);
            sheets.push_back(parts);
        }
        built.optimizer = &handbuilt::MakeOptimizer(job);
        for (const auto& parts : sheets)
            EXPECT_NE(nullptr, handbuilt::AddSheet(*built.optimizer, stock, parts));
        handbuilt::Solution(*built.optimizer).GroupIdenticalLayouts();
        return built;
    };

    // Each master rebuilt by itself, in the masters' order, on one thread.
    std::vector<std::string> expected;
    std::size_t changed = 0;
    {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, 1);
        const Built reference = build();
        for (OptTopLevelLayout* master : handbuilt::Sheets(*reference.optimizer))
        {
            const std::unique_ptr<OptTopLevelLayout> rebuilt =
                reference.optimizer->GetJob().GetLocalOpt().Clone()->ReLayout(master, reference.optimizer,
                                                                              true, true);
            expected.push_back(Arrangement(rebuilt ? rebuilt.get() : master));
            changed += expected.back() != Arrangement(master) ? 1 : 0;
        }
    }
    ASSERT_EQ(static_cast<std::size_t>(Masters), expected.size());
    // The fixture is laid out badly on purpose: some rebuilds must win.
    EXPECT_GT(changed, 0u);

    for (const std::size_t threads : {std::size_t{1}, std::size_t{2}, std::size_t{8}})
    {
        SCOPED_TRACE(threads);
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        const Built run = build();
        Access::LocalOptimizationPass(*run.optimizer);
        EXPECT_EQ("", handbuilt::Mismatches(*run.optimizer));
        std::vector<std::string> arrangements;
        for (const OptTopLevelLayout* master : handbuilt::Sheets(*run.optimizer))
            arrangements.push_back(Arrangement(master));
        EXPECT_EQ(expected, arrangements);
    }
}

// Every rebuild sets the solution's part order to the one of the job's settings, and the passes
// after this one sort their parts by it.
TEST(ParallelOptimizerLocalPassesTest, LocalPassLeavesThePartOrderOfItsRebuilds)
{
    GroupedSolution grouped;
    ParallelOptimizer& optimizer = *grouped.optimizer;
    constexpr int rebuildOrder = 2;
    ASSERT_NE(rebuildOrder, handbuilt::Solution(optimizer).GetPartOrder());
    optimizer.GetJob().GetLocalOpt().SetPartOrder(rebuildOrder);

    Access::LocalOptimizationPass(optimizer);

    EXPECT_EQ(rebuildOrder, handbuilt::Solution(optimizer).GetPartOrder());
}

// The style pass keeps to the first-cut rule, builds the off-cut styles even in mode 0 without
// applying them, and leaves every copy with its master's arrangement.
TEST(ParallelOptimizerLocalPassesTest, SpecialLocalPassChoosesOnlyStylesTheRulesAllow)
{
    struct Case
    {
        const char* name;
        FirstCutSpecification firstCut;
        int mode;
        std::set<GeometryStyle> allowed;
    };
    const Case cases[] = {
        {"any, mode 1", FirstCutAny, 1, {StdLayout, PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut}},
        {"with grain, mode 1", FirstCutWithGrain, 1, {StdLayout, PreferRip, MaxBottomOffCut}},
        {"against grain, mode 1", FirstCutAgainstGrain, 1, {StdLayout, PreferCross, MaxSideOffCut}},
        {"any, mode 0", FirstCutAny, 0, {StdLayout, PreferRip, PreferCross}},
        {"with grain, mode 0", FirstCutWithGrain, 0, {StdLayout, PreferRip}},
        {"against grain, mode 0", FirstCutAgainstGrain, 0, {StdLayout, PreferCross}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        enginetest::RulesInput rules;
        rules.firstCut = c.firstCut;
        rules.kerf = 0.125;
        GroupedSolution grouped(rules, c.mode);
        ParallelOptimizer& optimizer = *grouped.optimizer;
        Access::SpecialLocalPass(optimizer);

        EXPECT_EQ("", handbuilt::Mismatches(optimizer));
        for (const OptTopLevelLayout* sheet : handbuilt::Sheets(optimizer))
            EXPECT_EQ(1u, c.allowed.count(sheet->GetGeometryStyle()))
                << "style " << sheet->GetGeometryStyle();
        if (c.mode == 0)
        {
            EXPECT_TRUE(grouped.Master()->HasStyleEntry(MaxSideOffCut));
            EXPECT_TRUE(grouped.Master()->HasStyleEntry(MaxBottomOffCut));
        }
        ExpectCopiesFollowTheirMasters(optimizer);
        EXPECT_EQ("", enginetest::JoinLines(grouped.job.Check()));
    }
}

TEST(ParallelOptimizerLocalPassesTest, ApplyingAnAlternativeMovesTheWholeGroup)
{
    GroupedSolution grouped;
    ParallelOptimizer& optimizer = *grouped.optimizer;
    OptTopLevelLayout* master = grouped.Master();
    CLayoutSet& sheets = handbuilt::Sheets(optimizer);
    const auto alternativesBefore = master->GetAlternatives();

    // The same parts, one of the small ones moved to the far end of the sheet.
    std::unique_ptr<OptTopLevelLayout> alternative = master->CreateEmptyLike();
    std::vector<const PartProxy*> parts = master->GetPartList();
    std::reverse(parts.begin(), parts.end());
    ASSERT_TRUE(optimizer.FillPartsIntoSheet(alternative.get(), parts));
    const std::string wanted = Arrangement(alternative.get());

    Access::ApplyAlternative(optimizer, master, alternative.get(), sheets);

    EXPECT_EQ(wanted, Arrangement(master));
    EXPECT_EQ(2u, master->GetIdenticalCopiesCount());
    EXPECT_EQ(alternativesBefore, master->GetAlternatives());
    ExpectCopiesFollowTheirMasters(optimizer);
    EXPECT_EQ("", handbuilt::Mismatches(optimizer));
}
