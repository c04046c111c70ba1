// The iterative creator's runs in part orders that sort every part alike: the second run takes
// the first one's sheets, and must end exactly where a run of its own would.
#include "tests/common/EngineJob.h"
#include "tests/common/RecordingDialog.h"

#include "Optimization/CIterativeLOCreator.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/IterativeRunMemo.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;

// Orders 2 and 3 sort a part that may turn by its shorter side, and so does a square part that
// may not; an oriented oblong part sorts by its width in one and its length in the other.
void AddTwinParts(EngineJob& job, bool orientedOblong)
{
    job.AddStock(48, 96, 50);
    enginetest::StockInput counted;
    counted.width = 60;
    counted.length = 120;
    counted.cost = 80;
    counted.unlimited = false;
    counted.count = 2;
    job.AddStock(counted);
    job.AddPart(24, 48, 10);
    job.AddPart(11.5, 30, 7);
    job.AddPart(7.25, 19, 9);
    job.AddPart(16, 16, 3, RotationNever);
    job.AddPart(30, 9, 4, orientedOblong ? RotationNever : RotationFree);
    job.AddPart(3, 40.5, 6);
}

ParallelOptimizer& TwinRoot(EngineJob& job)
{
    return dynamic_cast<ParallelOptimizer&>(job.Create());
}

std::unique_ptr<ParallelOptimizer> TwinCandidate(const ParallelOptimizer& root, int order)
{
    auto candidate = std::make_unique<ParallelOptimizer>(root.GetJob().CloneGrouped(), nullptr);
    candidate->GetJob().GetSolution().SetPartOrder(order);
    return candidate;
}

void RunIterative(ParallelOptimizer& candidate, TwinRunRole role)
{
    CIterativeLOCreator(&candidate, role).CreateLayouts();
}

// Sheets in list order (stock, link, copies, style, the measures the comparers read, every
// placement), the trackers in run order, the stocks used and the part order the run left. A copy
// of a sheet lists its placements in the order of its cuts, so they are sorted here.
std::string DescribeRun(const ParallelOptimizer& optimizer, const EngineJob& job)
{
    const JobSolution& solution = optimizer.GetJob().GetSolution();
    const auto& sheets = solution.GetLayouts().GetList();
    std::string text;
    for (const OptTopLevelLayout* sheet : sheets)
    {
        std::size_t stock = 0;
        while (stock < job.Args().stocks.size() && job.Args().stocks[stock].get() != sheet->GetStock())
            ++stock;
        std::size_t master = 0;
        while (master < sheets.size() && sheets[master] != sheet->GetIdenticalTo())
            ++master;
        text += "stock " + std::to_string(stock) +
                (sheet->IsIdenticalCopy() ? " copy of " + std::to_string(master) : std::string()) + " x" +
                std::to_string(sheet->GetIdenticalCopiesCount()) + " style " +
                std::to_string(static_cast<int>(sheet->GetGeometryStyle())) + " inventory " +
                std::to_string(sheet->GetFromInventory()) + " off-cut " +
                std::to_string(CLayoutSet::LargestOffCutAreaOf(sheet)) + " alignment " +
                std::to_string(sheet->TotalAlignment()) + "/" + std::to_string(sheet->EdgeAlignmentCount()) +
                ":";
        std::vector<std::string> placements;
        for (const PlacedPart* placed : sheet->GetPlacedParts())
        {
            const CRect& r = placed->GetRect();
            placements.push_back(" " + std::to_string(placed->GetPartProxy()->descriptor.partNumber) + "@" +
                                 std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                 std::to_string(r.right) + "," + std::to_string(r.bottom) +
                                 (placed->IsRotated() ? "r" : ""));
        }
        std::sort(placements.begin(), placements.end());
        for (const std::string& placement : placements)
            text += placement;
        text += "\n";
    }
    for (const auto& tracker : solution.GetPartList())
        text += "part " + std::to_string(tracker->GetPartProxy()->descriptor.partNumber) + " placed " +
                std::to_string(tracker->GetPlacedCopiesCount()) + "\n";
    for (const auto& tracker : solution.GetStockTrackers())
        text += "stock used " + std::to_string(tracker->GetUsedCount()) + "\n";
    return text + "order " + std::to_string(solution.GetPartOrder()) + "\n";
}

// What the memo holds for a run of this order from the root, taken out.
bool MemoHoldsRunOf(const ParallelOptimizer& root, int order)
{
    const auto probe = TwinCandidate(root, order);
    const auto input = IterativeRunInput::Of(probe->GetJob());
    return input && probe->GetJob().GetIterativeRuns().Take(*input).solution != nullptr;
}

TEST(IterativeRunMemo, ARunInATwinOrderEndsWhereItsOwnRunWould)
{
    for (const int first : {3, 2})
    {
        const int second = 5 - first;
        SCOPED_TRACE("first order " + std::to_string(first));
        // Its own run, in a job whose memo has seen nothing.
        EngineJob alone;
        AddTwinParts(alone, false);
        const auto own = TwinCandidate(TwinRoot(alone), second);
        RunIterative(*own, TwinRunRole::Alone);
        const std::string expected = DescribeRun(*own, alone);
        ASSERT_NE(expected.find("copy of"), std::string::npos) << expected;
        EXPECT_NE(own->GetJob().GetSolution().GetLayouts().GetAt(0)->GetAlternatives(), nullptr);

        EngineJob shared;
        AddTwinParts(shared, false);
        ParallelOptimizer& root = TwinRoot(shared);
        auto before = TwinCandidate(root, first);
        RunIterative(*before, TwinRunRole::Keeps);
        auto twin = TwinCandidate(root, second);
        RunIterative(*twin, TwinRunRole::Takes);
        // The twin took the outcome (its sheets share the first run's stored styles), and none is
        // left for a third run.
        const CLayoutSet& twinSheets = twin->GetJob().GetSolution().GetLayouts();
        ASSERT_EQ(twinSheets.GetCount(), before->GetJob().GetSolution().GetLayouts().GetCount());
        EXPECT_EQ(twinSheets.GetAt(0)->GetAlternatives(),
                  before->GetJob().GetSolution().GetLayouts().GetAt(0)->GetAlternatives());
        EXPECT_FALSE(MemoHoldsRunOf(root, second));
        std::string beforeText = DescribeRun(*before, shared);
        beforeText.replace(beforeText.rfind("order "), std::string::npos,
                           "order " + std::to_string(second) + "\n");
        EXPECT_EQ(beforeText, expected);
        // Its sheets are its own: they outlive the run they came from.
        before.reset();
        EXPECT_EQ(DescribeRun(*twin, shared), expected);
    }
}

TEST(IterativeRunMemo, OrdersThatSortAPartApartKeepNothing)
{
    EngineJob job;
    AddTwinParts(job, true);
    ParallelOptimizer& root = TwinRoot(job);
    const auto solution = TwinCandidate(root, 3);
    const auto input = IterativeRunInput::Of(solution->GetJob());
    ASSERT_NE(input, nullptr);
    EXPECT_NE(solution->GetJob().GetSolution().SortKeys(2), input->sortKeys);
    RunIterative(*solution, TwinRunRole::Keeps);
    EXPECT_FALSE(MemoHoldsRunOf(root, 3));
    EXPECT_FALSE(MemoHoldsRunOf(root, 2));

    EngineJob alone;
    AddTwinParts(alone, true);
    const auto own = TwinCandidate(TwinRoot(alone), 2);
    RunIterative(*own, TwinRunRole::Alone);
    const auto twin = TwinCandidate(root, 2);
    RunIterative(*twin, TwinRunRole::Takes);
    EXPECT_EQ(DescribeRun(*twin, job), DescribeRun(*own, alone));
}

// A cancelled run leaves nothing to take; a job holding sheets is never an input.
TEST(IterativeRunMemo, NothingIsKeptFromACancelledRunOrForAJobWithSheets)
{
    EngineJob job;
    AddTwinParts(job, false);
    enginetest::RecordingDialog dialog(3);
    job.Args().progressDialog = &dialog;
    ParallelOptimizer& root = TwinRoot(job);
    ParallelOptimizer cancelled(root.GetJob().CloneGrouped(), &dialog);
    cancelled.GetJob().GetSolution().SetPartOrder(3);
    RunIterative(cancelled, TwinRunRole::Keeps);
    EXPECT_FALSE(MemoHoldsRunOf(root, 2));

    EXPECT_NE(IterativeRunInput::Of(root.GetJob()), nullptr);
    EXPECT_EQ(IterativeRunInput::Of(cancelled.GetJob()), nullptr);
}

// Only a solution of the same run is taken over; one of another run leaves the solution as it was.
TEST(IterativeRunMemo, OnlyASolutionOfTheSameRunIsTakenOver)
{
    EngineJob one;
    AddTwinParts(one, false);
    ParallelOptimizer& root = TwinRoot(one);
    const auto finished = TwinCandidate(root, 3);
    RunIterative(*finished, TwinRunRole::Alone);
    const JobSolution& done = finished->GetJob().GetSolution();

    EngineJob two;
    AddTwinParts(two, false);
    const auto stranger = TwinCandidate(TwinRoot(two), 3);
    JobSolution& other = stranger->GetJob().GetSolution();
    EXPECT_FALSE(other.TakeOverCopyOf(done));
    EXPECT_TRUE(other.GetLayouts().IsEmpty());
    EXPECT_EQ(other.GetPartList().front()->GetPlacedCopiesCount(), 0u);

    const auto sibling = TwinCandidate(root, 3);
    JobSolution& same = sibling->GetJob().GetSolution();
    EXPECT_TRUE(same.TakeOverCopyOf(done));
    EXPECT_EQ(DescribeRun(*sibling, one), DescribeRun(*finished, one));
}

// Runs of one input side by side: a taker that starts while the keeper is still going does its own
// work and the keeper's outcome is dropped, so nothing is left that no run will take; a keeper
// never takes, so the run a tie leaves in place did its own work even when its twin got there
// first.
TEST(IterativeRunMemo, ARunOvertakenByAnotherOfTheSameInputKeepsNothing)
{
    EngineJob job;
    AddTwinParts(job, false);
    ParallelOptimizer& root = TwinRoot(job);
    const auto finished = TwinCandidate(root, 3);
    RunIterative(*finished, TwinRunRole::Alone);
    const auto input = IterativeRunInput::Of(root.GetJob());
    IterativeRunMemo memo;
    EXPECT_TRUE(memo.Register(*input));
    EXPECT_TRUE(memo.IsWanted(*input));
    EXPECT_FALSE(memo.Register(*input));
    EXPECT_EQ(memo.Take(*input).solution, nullptr);
    EXPECT_FALSE(memo.IsWanted(*input));
    memo.Finish(*input, {finished->GetJob().GetSolution().CloneExactly(), false});
    EXPECT_EQ(memo.Take(*input).solution, nullptr);

    // Not overtaken: handed out once, with the order flag it was given.
    ASSERT_TRUE(memo.Register(*input));
    memo.Finish(*input, {finished->GetJob().GetSolution().CloneExactly(), true});
    IterativeRunMemo::Outcome taken = memo.Take(*input);
    ASSERT_NE(taken.solution, nullptr);
    EXPECT_TRUE(taken.orderChanged);
    EXPECT_EQ(taken.solution->GetLayouts().GetCount(),
              finished->GetJob().GetSolution().GetLayouts().GetCount());
    EXPECT_EQ(memo.Take(*input).solution, nullptr);
}

TEST(IterativeRunMemo, AKeepingRunDoesItsOwnWorkWhenItsTwinFinishedFirst)
{
    EngineJob job;
    AddTwinParts(job, false);
    ParallelOptimizer& root = TwinRoot(job);
    const auto early = TwinCandidate(root, 2);
    RunIterative(*early, TwinRunRole::Keeps);
    const auto late = TwinCandidate(root, 3);
    RunIterative(*late, TwinRunRole::Keeps);
    const CLayoutSet& earlySheets = early->GetJob().GetSolution().GetLayouts();
    const CLayoutSet& lateSheets = late->GetJob().GetSolution().GetLayouts();
    ASSERT_FALSE(lateSheets.IsEmpty());
    EXPECT_NE(lateSheets.GetAt(0)->GetAlternatives(), earlySheets.GetAt(0)->GetAlternatives());
    // The first one's outcome is still there for the run that takes.
    EXPECT_TRUE(MemoHoldsRunOf(root, 2));
}

// The whole run, where the twin run may take the first one's sheets or, beside it on another
// thread, do its own work: the same layouts either way.
TEST(IterativeRunMemo, AWholeRunEndsTheSameWhateverTheThreads)
{
    const auto run = [](std::size_t threads) {
        const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        EngineJob job;
        AddTwinParts(job, false);
        EXPECT_TRUE(job.Run());
        EXPECT_NE(dynamic_cast<const ParallelOptimizer&>(job.Optimizer()).GetCandidatesRun().find("GH"),
                  std::string::npos);
        EXPECT_EQ(job.UnplacedCopies(), 0u);
        return job.Fingerprint();
    };
    const std::string once = run(1);
    for (const std::size_t threads : {std::size_t{2}, std::size_t{8}})
        EXPECT_EQ(run(threads), once) << threads << " threads";
}

} // namespace
