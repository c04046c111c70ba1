/*
 * Runs whole optimization jobs through the engine and checks what they leave behind: placed copies
 * and skip reasons on the parts, the optimized mark on the target, and the results handed to the
 * bill. A test adds stock and parts, puts the parts into a target, builds a job and calls Run.
 * Jobs built by the Job helper also expose the optimizer, so the sheets can be compared with those
 * results; the others come from the target's own factory and show only the outcome.
 */
#include "ManagerFixtures.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "optimize_manager/OptJobFactory.h"
#include "optimize_manager/OptJobSettings.h"
#include "optimize_manager/OptimizationManager.h"
#include "project/CSkippedPartInfo.h"

#include "Optimization/IParallelOptFactory.h"
#include "Optimization/IParallelOptimizer.h"
#include "Optimization/OptFactoryArgs.h"
#include "Optimization/OptProgressDlgBase.h"
#include "Optimization/PartUsageTracker.h"
#include "tests/common/LayoutChecker.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

namespace
{
// An empty text means the checker reported nothing; otherwise the failure message shows all its
// lines at once.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

// One target's job built as the factory builds it, with the optimizer left visible so the
// layouts can be checked before the manager releases them.
struct Job
{
    optimization::OptFactoryArgs args;
    // Not owned: the manager holds the optimizer, so this pointer is good only while the manager
    // keeps it.
    optimization::IParallelOptimizer* optimizer = nullptr;
    std::shared_ptr<OptimizationManager> manager;

    Job(const std::shared_ptr<OptimizationTarget>& target,
        const std::shared_ptr<ITargetResultsReceiver>& bill, const PinnedItemsRegistry& registry,
        const OptJobSettings& settings = {})
    {
        OptJobFactory(target).FillFactoryArgs(args, registry, settings);
        std::unique_ptr<optimization::IParallelOptimizer> made(
            optimization::IParallelOptFactory::CreateOptimizer(&args));
        // The address has to be taken before std::move below empties the unique_ptr.
        optimizer = made.get();
        manager =
            std::make_shared<OptimizationManager>(bill, target, args.stocks, args.parts, std::move(made));
    }
};

// Targets are given plain pointers to the parts in store, whose deque keeps earlier parts in place
// as more are added. Each test gets a new fixture, so the bill's call count starts at 0.
class OptimizationManagerTest : public ::testing::Test
{
protected:
    PinnedItemsRegistry registry;
    std::shared_ptr<CSheetGoodEx> material = MakeSheetGood();
    PartStore store;
    std::shared_ptr<RecordingBill> bill = std::make_shared<RecordingBill>();
};

TEST_F(OptimizationManagerTest, RunPlacesEveryCopyThatFitsAndBuildsStacks)
{
    auto row = AddSheetRow(*material, 48, 96);
    CMilledPart& side = store.Add(material, 1, 20, 30, 4);
    CMilledPart& shelf = store.Add(material, 2, 10, 44, 3);
    // Cannot fit in either direction: its shorter side of 60 inches is already over the sheet's
    // 48. The run must still succeed and place the other parts.
    CMilledPart& tooBig = store.Add(material, 3, 60, 100, 2);
    auto target = MakeTarget(material, registry);
    for (CMilledPart* part : {&side, &shelf, &tooBig})
        target->AddPart(part);

    Job job(target, bill, registry);
    ASSERT_TRUE(job.manager->Run());
    EXPECT_EQ(Joined(enginetest::LayoutChecker::Check(*job.optimizer, &job.args)), "");

    EXPECT_EQ(side.GetPlacedCopies(), 4);
    EXPECT_EQ(shelf.GetPlacedCopies(), 3);
    EXPECT_EQ(tooBig.GetPlacedCopies(), 0);
    EXPECT_FALSE(side.GetSkippedPartInfo().IsSkipped());
    EXPECT_EQ(tooBig.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoStockWL);
    EXPECT_TRUE(target->IsOptimized());

    ASSERT_EQ(bill->calls, 1);
    ASSERT_TRUE(bill->last);
    EXPECT_EQ(bill->last->GetTarget(), target);
    ASSERT_FALSE(bill->last->GetDiagramStacks().empty());
    // A stack stands for several identical sheets, so the sum of the counts, not the number of
    // stacks, has to equal the number of layouts.
    int sheets = 0;
    for (const auto& stack : bill->last->GetDiagramStacks())
        sheets += stack->GetCount();
    EXPECT_EQ(static_cast<std::size_t>(sheets), job.optimizer->GetLayouts().size());
    ASSERT_EQ(bill->last->GetBOMLineItems().size(), 1u);
    const auto& item = *bill->last->GetBOMLineItems()[0];
    EXPECT_EQ(item.GetSizeRow(), row);
    EXPECT_EQ(item.GetStacks().size(), bill->last->GetDiagramStacks().size());
    // The cast is valid because RecordingBill creates only FakeLineItem rows. counted grows in
    // AddStack but not in AttachStack, so this also shows that the stacks were added as new
    // copies.
    EXPECT_EQ(static_cast<const FakeLineItem&>(item).counted, sheets);
}

TEST_F(OptimizationManagerTest, LimitedInventoryLeavesTheRestSkipped)
{
    AddSheetRow(*material, 24, 48, 1);
    // Two across take 2 x 11 + 0.125 = 22.125 of 24 inches and two along take 2 x 23 + 0.125 =
    // 46.125 of 48. That makes four on the only sheet, and the other four of the eight copies must
    // be skipped.
    CMilledPart& part = store.Add(material, 5, 11, 23, 8);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);

    Job job(target, bill, registry);
    ASSERT_TRUE(job.manager->Run());
    EXPECT_EQ(Joined(enginetest::LayoutChecker::Check(*job.optimizer, &job.args)), "");
    // One 24 x 48 sheet holds four 11 x 23 parts with a 1/8 inch kerf.
    EXPECT_EQ(part.GetPlacedCopies(), 4);
    // The part carries the engine's own reason for the copies left over.
    const auto& trackers = job.optimizer->GetPartUsageTrackers();
    ASSERT_EQ(trackers.size(), 1u);
    // Without this check, the comparison below would also pass if both sides said that nothing was
    // skipped.
    EXPECT_NE(trackers.begin()->second->GetSkipReason(), optimization::NotSkipped);
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(),
              static_cast<int>(trackers.begin()->second->GetSkipReason()));
}

TEST_F(OptimizationManagerTest, NoStockStillStoresResultsAndMarksTheTarget)
{
    CMilledPart& part = store.Add(material, 9, 10, 10, 2);
    // A count left from an earlier run. A run without stock still counts as completed, so it must
    // bring this back to 0 and hand over empty results rather than none.
    part.SetPlacedCopies(2);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);

    Job job(target, bill, registry);
    ASSERT_TRUE(job.manager->Run());
    EXPECT_TRUE(target->IsOptimized());
    ASSERT_EQ(bill->calls, 1);
    EXPECT_TRUE(bill->last->GetDiagramStacks().empty());
    EXPECT_TRUE(bill->last->GetBOMLineItems().empty());
    EXPECT_EQ(part.GetPlacedCopies(), 0);
    EXPECT_TRUE(part.GetSkippedPartInfo().IsSkipped());
}

TEST_F(OptimizationManagerTest, CopiesAllPinnedOrDraggedOffAreNotPlacedAgain)
{
    AddSheetRow(*material, 48, 96);
    CMilledPart& part = store.Add(material, 4, 10, 10, 3);
    // 2 pinned and 5 dragged off exceed the 3 copies, so 3 - 2 - 5 is held at 0. The part stays in
    // the engine's input with zero copies instead of being left out, and its pinned copies don't
    // count as placed.
    part.AddPinnedCopies(2);
    part.SetDraggedOffCopies(5);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);

    Job job(target, bill, registry);
    ASSERT_EQ(job.args.parts.size(), 1u);
    EXPECT_EQ(job.args.parts[0]->descriptor.copies, 0u);
    ASSERT_TRUE(job.manager->Run());
    EXPECT_EQ(Joined(enginetest::LayoutChecker::Check(*job.optimizer, &job.args)), "");
    EXPECT_EQ(part.GetPlacedCopies(), 0);
}

TEST_F(OptimizationManagerTest, FactoryJobRunsThroughTheEngine)
{
    AddSheetRow(*material, 48, 96);
    CMilledPart& part = store.Add(material, 6, 15, 15, 6);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);

    // Takes the route through the target's own factory, which keeps the optimizer hidden, so only
    // the part and the bill can be checked.
    const auto job = target->CreateJobFactory()->CreateJob(bill, registry, OptJobSettings{});
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->Run());
    EXPECT_EQ(part.GetPlacedCopies(), 6);
    EXPECT_EQ(bill->calls, 1);
}
} // namespace

namespace
{
// Asks for cancellation at every poll, including the first, so a run that consults it can't
// complete normally.
class CancellingDialog : public OptProgressDlgBase
{
public:
    CancellingDialog() : OptProgressDlgBase(TemplateId) {}
    bool IsCancelRequested() override { return true; }
    void OnTargetStarted(std::uint32_t) override {}
    void OnTargetFinished(std::uint32_t) override {}

private:
    static constexpr unsigned TemplateId = 61;
};

TEST_F(OptimizationManagerTest, CancelledRunChangesNothing)
{
    AddSheetRow(*material, 48, 96);
    CMilledPart& part = store.Add(material, 8, 10, 10, 4);
    // Values that a completed run would overwrite: with four small parts and a free sheet, it
    // would not leave 3 placed and a skip reason. Finding both unchanged shows that a cancelled
    // run writes nothing back.
    part.SetPlacedCopies(3);
    part.SetSkipReason(CSkippedPartInfo::NoInventory);
    auto target = MakeTarget(material, registry);
    target->AddPart(&part);

    // The settings hold only a pointer to the dialog, so it is declared before the job and
    // outlives it.
    CancellingDialog dialog;
    OptJobSettings settings;
    settings.progressDialog = &dialog;
    const auto job = target->CreateJobFactory()->CreateJob(bill, registry, settings);
    EXPECT_FALSE(job->Run());
    EXPECT_FALSE(target->IsOptimized());
    EXPECT_EQ(bill->calls, 0);
    EXPECT_EQ(part.GetPlacedCopies(), 3);
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoInventory);
}

TEST_F(OptimizationManagerTest, StacksShowTheSawSetupsPreferredStyle)
{
    CSawSetupEx saw = material->GetSawSetup();
    saw.SetGeometryStyle(optimization::PreferRip);
    // The saw setup was read as a copy, so the new style counts only once it is stored back, and
    // that must happen before the job is built and run.
    material->SetSawSetup(saw);
    AddSheetRow(*material, 48, 96);
    CMilledPart& wide = store.Add(material, 1, 22, 40, 3);
    CMilledPart& narrow = store.Add(material, 2, 7, 31, 9);
    auto target = MakeTarget(material, registry);
    target->AddPart(&wide);
    target->AddPart(&narrow);

    Job job(target, bill, registry);
    ASSERT_TRUE(job.manager->Run());
    ASSERT_TRUE(bill->last);
    ASSERT_FALSE(bill->last->GetDiagramStacks().empty());
    int shown = 0;
    for (const auto& stack : bill->last->GetDiagramStacks())
    {
        // A diagram may have no geometry in the preferred style, so the style is demanded only
        // where it exists. Whatever style a stack shows, its diagram must have it.
        if (stack->GetDiagram()->HasGeometry(optimization::PreferRip))
        {
            EXPECT_EQ(stack->GetCurrentGeoStyle(), optimization::PreferRip);
            ++shown;
        }
        EXPECT_TRUE(stack->GetDiagram()->HasGeometry(stack->GetCurrentGeoStyle()));
    }
    // Keeps the loop from passing without having checked the preferred style even once.
    EXPECT_GT(shown, 0);
}

// Every sheet of a run as the checker describes it, in the engine's order.
std::vector<std::string> DescribeRun(const optimization::IParallelOptimizer& optimizer)
{
    // One line per sheet: the trimmed size, then each part as name@left,top with an r at the end
    // if it is rotated. Comparing the lines therefore also compares positions, rotation and the
    // order of sheets and parts.
    std::vector<std::string> sheets;
    for (const auto* layout : optimizer.GetLayouts())
    {
        const auto sheet = enginetest::LayoutChecker::Describe(*layout, "sheet");
        std::string text =
            std::to_string(sheet.trimmedWidth) + "x" + std::to_string(sheet.trimmedLength) + ":";
        for (const auto& part : sheet.parts)
            text += " " + part.name + "@" + std::to_string(part.left) + "," + std::to_string(part.top) +
                    (part.rotated ? "r" : "");
        sheets.push_back(text);
    }
    return sheets;
}

TEST_F(OptimizationManagerTest, OneAndEightThreadsGiveTheSameLayouts)
{
    AddSheetRow(*material, 48, 96, 3);
    AddSheetRow(*material, 30, 60);
    std::vector<CMilledPart*> parts;
    const double sizes[][2] = {{11.5, 23.25}, {7, 31}, {15.75, 15.75}, {3.5, 44}, {20, 27.5}, {9.25, 12}};
    int number = 1;
    for (const auto& size : sizes)
    {
        // Copies follow the part number: 2 + number % 3 gives 3, 4, 2, 3, 4, 2, or 18 in all. The
        // stored pointers stay valid because the deque doesn't move its elements when it grows at
        // the end.
        parts.push_back(&store.Add(material, number, size[0], size[1], 2 + number % 3));
        ++number;
    }
    auto target = MakeTarget(material, registry);
    for (CMilledPart* part : parts)
        target->AddPart(part);

    std::vector<std::vector<std::string>> runs;
    std::vector<std::vector<int>> placed;
    for (const int threads : {1, 8})
    {
        // The limit lasts as long as this object, so it is declared before the job and ends with
        // each pass. It is an upper bound: 8 allows up to eight threads but doesn't force them.
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        Job job(target, bill, registry);
        ASSERT_TRUE(job.manager->Run());
        EXPECT_EQ(Joined(enginetest::LayoutChecker::Check(*job.optimizer, &job.args)), "");
        runs.push_back(DescribeRun(*job.optimizer));
        placed.emplace_back();
        // Copied now because the next pass runs on the same parts and overwrites their counts.
        for (CMilledPart* part : parts)
            placed.back().push_back(part->GetPlacedCopies());
    }
    // Two empty runs would compare equal, so at least one sheet is required first.
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(placed[0], placed[1]);
}
} // namespace
