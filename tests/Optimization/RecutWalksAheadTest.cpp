// The re-cut pass makes the walks of a sheet's next parts ahead of their turns, side by side, and
// takes them in order; whatever the threads, it must leave what the walk of one part after another
// leaves.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "RecutSmallPartsSheets.h"
#include "SeededPassSheets.h"
#include "ThreadLimitedRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// Named: the tests build in batches, where names in unnamed namespaces meet.
namespace recutwalkstest
{

using namespace optimization;
using enginetest::EngineJob;
using handbuilt::AddSheet;
using handbuilt::MakeOptimizer;
using handbuilt::Solution;
using Access = ParallelOptimizerTestAccess;

// A job of one seed: panel sheets of several lengths, each with some small parts in its free
// end, and sparse sheets of small parts whose parts the pass moves onto the panel sheets; some
// sheets repeat others, so that targets share their arrangements.
struct SeededSheets
{
    std::uint32_t seed = 0;
    // The pass puts off the style choices of the sheets that take parts; false makes every choice
    // in its turn.
    bool deferRestyles = true;
};

struct PassOutcome
{
    seededpass::SheetsLeft left;
    RecutWalkCounts taken;
    std::size_t restylesMadeLate = 0;
};

PassOutcome RunRecutPass(const SeededSheets& input, int threads)
{
    return enginetest::RunOnThreads(threads, [&] {
        EngineJob job(recuttest::RecutSmallPartsSheets::Rules());
        job.Args().localOptMode = 1;
        job.Args().localOptFlag = true;
        const StockProxy* stock = job.AddStock(48, 96);
        std::mt19937 random(input.seed);
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<const PartProxy*> small;
        constexpr int SmallKinds = 9;
        constexpr std::uint32_t SmallCopies = 8;
        for (int k = 0; k < SmallKinds; ++k)
            small.push_back(job.AddPart(3 + pick(0, 12), 4 + pick(0, 16), SmallCopies));
        std::vector<const PartProxy*> panels;
        for (const int length : {56, 62, 70})
            panels.push_back(job.AddPart(48, length, 3));
        ParallelOptimizer& optimizer = MakeOptimizer(job);
        if (!input.deferRestyles)
            Access::ChooseEveryStyleInTurn(optimizer);

        seededpass::SmallPartsHand smallParts(small, SmallCopies, random);
        for (const PartProxy* panel : panels)
        {
            std::vector<const PartProxy*> hand{panel};
            smallParts.Deal(hand, pick(1, 3));
            EXPECT_NE(AddSheet(optimizer, stock, hand), nullptr);
            // Two sheets alike: one repeats the other, and its parts are re-cut onto the copy.
            std::vector<const PartProxy*> alike{panel};
            smallParts.Deal(alike, 1);
            for (int copy = 0; copy < 2; ++copy)
            {
                EXPECT_NE(AddSheet(optimizer, stock, alike), nullptr);
            }
        }
        for (int sparse = 0; sparse < 3; ++sparse)
        {
            std::vector<const PartProxy*> hand;
            smallParts.Deal(hand, pick(3, 7));
            if (!hand.empty())
            {
                EXPECT_NE(AddSheet(optimizer, stock, hand), nullptr);
            }
        }
        Solution(optimizer).GroupIdenticalLayouts();

        Access::MovePartsToLaterSheets(optimizer, 1);

        PassOutcome outcome;
        std::vector<const PartProxy*> added = small;
        added.insert(added.end(), panels.begin(), panels.end());
        outcome.left = seededpass::SheetsLeftBy(job, optimizer, added);
        outcome.taken = Access::RecutWalksTaken(optimizer);
        outcome.restylesMadeLate = Access::RestylesMadeLate(optimizer);
        return outcome;
    });
}

} // namespace recutwalkstest

using namespace recutwalkstest;

// Sheets of every kind of end: parts no target takes, parts placed before the last of their
// sheet and the last one, walks that go on in their turn from a style choice put off (which the
// walk then makes) or from a copy whose mark the walks before could have changed, and walks over
// the order walks made ahead before them sorted. The sheets the pass leaves are those of one
// thread, where every walk runs in its turn and none is made ahead.
TEST(RecutWalksAhead, LeaveWhatTheWalkOfOnePartAfterAnotherLeaves)
{
    constexpr std::uint32_t Seeds = 12;
    RecutWalkCounts sum;
    std::size_t madeLate = 0;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed)
    {
        for (const bool defer : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (defer ? ", choices put off" : ""));
            const SeededSheets input{seed, defer};
            const PassOutcome one = RunRecutPass(input, 1);
            EXPECT_EQ(one.taken.failed + one.taken.placedBeforeLast + one.taken.placedLast +
                          one.taken.stoppedAtChoice + one.taken.stoppedAtMark + one.taken.orderKept,
                      0u)
                << "one thread makes no walk ahead";
            for (const int threads : {2, 8})
            {
                SCOPED_TRACE(threads);
                const PassOutcome many = RunRecutPass(input, threads);
                seededpass::ExpectSameSheetsLeft(many.left, one.left);
                EXPECT_EQ(many.restylesMadeLate, one.restylesMadeLate);
                sum.failed += many.taken.failed;
                sum.placedBeforeLast += many.taken.placedBeforeLast;
                sum.placedLast += many.taken.placedLast;
                sum.stoppedAtChoice += many.taken.stoppedAtChoice;
                sum.stoppedAtMark += many.taken.stoppedAtMark;
                sum.orderKept += many.taken.orderKept;
                madeLate += many.restylesMadeLate;
            }
        }
    }
    EXPECT_GT(sum.failed, 0u);
    EXPECT_GT(sum.placedBeforeLast, 0u);
    EXPECT_GT(sum.placedLast, 0u);
    EXPECT_GT(sum.stoppedAtChoice, 0u);
    EXPECT_GT(sum.stoppedAtMark, 0u);
    EXPECT_GT(sum.orderKept, 0u) << "some walks go on in the order walks made ahead sorted";
    EXPECT_GT(madeLate, 0u) << "some choice put off is read";
}
