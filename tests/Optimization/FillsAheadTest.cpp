// The fills into later sheets make the next parts' fills ahead of their turns, side by side, and
// take them in order; whatever the threads, the pass must leave what the fill of one part after
// another leaves.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "SeededPassSheets.h"
#include "ThreadLimitedRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Named: the tests build in batches, where names in unnamed namespaces meet.
namespace fillsaheadtest
{

using namespace optimization;
using enginetest::EngineJob;
using handbuilt::AddSheet;
using handbuilt::MakeOptimizer;
using handbuilt::Solution;
using Access = ParallelOptimizerTestAccess;

struct PassOutcome
{
    seededpass::SheetsLeft left;
    FillWalkCounts taken;
};

// A job of one seed: panel sheets with some small parts in their free ends, some repeated, and
// sparse sheets of small parts, which the pass moves onto the others where they fit; copies of a
// part lie side by side in a sheet's list, so that fills read the marks the one before leaves.
PassOutcome RunFillPass(std::uint32_t seed, int threads)
{
    return enginetest::RunOnThreads(threads, [&] {
        enginetest::RulesInput rules;
        rules.kerf = 0.125;
        EngineJob job(rules);
        const StockProxy* stock = job.AddStock(48, 96);
        std::mt19937 random(seed);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<const PartProxy*> small;
        constexpr int SmallKinds = 9;
        constexpr std::uint32_t SmallCopies = 8;
        for (int k = 0; k < SmallKinds; ++k)
            small.push_back(job.AddPart(3 + pick(0, 14), 4 + pick(0, 20), SmallCopies));
        std::vector<const PartProxy*> panels;
        for (const int length : {56, 62, 70, 80})
            panels.push_back(job.AddPart(48, length, 3));
        ParallelOptimizer& optimizer = MakeOptimizer(job);

        seededpass::SmallPartsHand smallParts(small, SmallCopies, random);
        for (const PartProxy* panel : panels)
        {
            std::vector<const PartProxy*> hand{panel};
            smallParts.Deal(hand, pick(0, 3));
            EXPECT_NE(AddSheet(optimizer, stock, hand), nullptr);
            if (pick(0, 1) == 1)
            {
                EXPECT_NE(AddSheet(optimizer, stock, hand), nullptr);
            }
        }
        for (int sparse = 0; sparse < 4; ++sparse)
        {
            std::vector<const PartProxy*> hand;
            smallParts.Deal(hand, pick(2, 8));
            if (!hand.empty())
            {
                EXPECT_NE(AddSheet(optimizer, stock, hand), nullptr);
            }
        }
        Solution(optimizer).GroupIdenticalLayouts();

        Access::MovePartsToLaterSheets(optimizer, 0);

        PassOutcome outcome;
        std::vector<const PartProxy*> added = small;
        added.insert(added.end(), panels.begin(), panels.end());
        outcome.left = seededpass::SheetsLeftBy(job, optimizer, added);
        outcome.taken = Access::FillWalksTaken(optimizer);
        return outcome;
    });
}

} // namespace fillsaheadtest

using namespace fillsaheadtest;

// Fills that place nothing, taken whole, and fills that stop at a sheet that may take the part
// and go on in their turn. The sheets and marks the pass leaves are those of one thread, where
// every fill runs in its turn and none is made ahead.
TEST(FillsAhead, LeaveWhatTheFillOfOnePartAfterAnotherLeaves)
{
    constexpr std::uint32_t Seeds = 12;
    FillWalkCounts sum;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const PassOutcome one = RunFillPass(seed, 1);
        EXPECT_EQ(one.taken.failed + one.taken.stopped, 0u) << "one thread makes no fill ahead";
        for (const int threads : {2, 8})
        {
            SCOPED_TRACE(threads);
            const PassOutcome many = RunFillPass(seed, threads);
            seededpass::ExpectSameSheetsLeft(many.left, one.left);
            sum.failed += many.taken.failed;
            sum.stopped += many.taken.stopped;
        }
    }
    EXPECT_GT(sum.failed, 0u);
    EXPECT_GT(sum.stopped, 0u);
}
