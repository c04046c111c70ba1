/*
 * Checks that pass times added from several threads are summed per pass without loss, and that
 * taking them empties the record. The record is shared by the whole process, so the fixture clears
 * it before each test and the workers are joined before it is read. Where recording is switched
 * off, the same tests expect an empty result.
 */
#include "Optimization/PassTimes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
namespace passtimes
{

using namespace optimization;

// Each thread adds, for every pass it records, its number plus one nanoseconds this many times.
constexpr std::uint64_t AddsPerThread = 1000;
// Results are compared with this list by index, so it must stand in the order in which TakeAll
// returns the passes.
const std::vector<Pass> RecordedPasses{Pass::FirstPass, Pass::RecutWalksAhead, Pass::EliminationLaterWalks};

class PassTimesTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    // Whatever an earlier test left is not this test's.
    void SetUp() override { PassTimes::TakeAll(); }
};

TEST_P(PassTimesTest, SumsTheAddsOfEveryThreadAndTakingEmptiesTheRecord)
{
    const std::size_t threads = GetParam();
    {
        // A jthread joins when destroyed, so closing this block guarantees that every add is done
        // before TakeAll runs.
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back([t] {
                for (std::uint64_t k = 0; k < AddsPerThread; ++k)
                    for (const Pass pass : RecordedPasses)
                        PassTimes::Add(pass, t + 1);
            });
    }
    const std::vector<PassTimes::Entry> taken = PassTimes::TakeAll();
    EXPECT_TRUE(PassTimes::TakeAll().empty());
    if (!PassTimes::Recorded())
    {
        EXPECT_TRUE(taken.empty());
        return;
    }

    // 1 + 2 + ... + threads nanoseconds per round.
    const std::uint64_t perRound = threads * (threads + 1) / 2;
    ASSERT_EQ(taken.size(), RecordedPasses.size());
    for (std::size_t i = 0; i < taken.size(); ++i)
    {
        EXPECT_EQ(taken[i].pass, RecordedPasses[i]);
        EXPECT_EQ(taken[i].name, PassTimes::NameOf(RecordedPasses[i]));
        EXPECT_EQ(taken[i].count, threads * AddsPerThread);
        // With 8 threads a round adds 8 * 9 / 2 = 36 nanoseconds, so 1000 rounds give 36000 for
        // each pass.
        EXPECT_EQ(taken[i].nanoseconds, perRound * AddsPerThread);
    }
}

TEST_P(PassTimesTest, TimersRecordOneRunOfTheirPassPerScope)
{
    const std::size_t threads = GetParam();
    // Each thread writes only its own element, so no lock is needed.
    std::vector<int> stepsRun(threads, 0);
    {
        std::vector<std::jthread> workers;
        for (std::size_t t = 0; t < threads; ++t)
            workers.emplace_back([t, &stepsRun] {
                NESTREL_PASS_TIMER(Pass::LayoutPass1);
                NESTREL_TIME_PASS(Pass::Grouping, ++stepsRun[t]);
            });
    }
    // Checked before asking whether times are recorded, because the timed step must run exactly
    // once either way.
    EXPECT_EQ(stepsRun, std::vector<int>(threads, 1));
    const std::vector<PassTimes::Entry> taken = PassTimes::TakeAll();
    if (!PassTimes::Recorded())
    {
        EXPECT_TRUE(taken.empty());
        return;
    }
    // Stops the test here if an entry is absent, since the lines below index both.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].pass, Pass::Grouping);
    EXPECT_EQ(taken[1].pass, Pass::LayoutPass1);
    for (const PassTimes::Entry& entry : taken)
        EXPECT_EQ(entry.count, threads);
    // Each timer's scope holds the step's.
    EXPECT_GE(taken[1].nanoseconds, taken[0].nanoseconds);
}

INSTANTIATE_TEST_SUITE_P(Threads, PassTimesTest, ::testing::Values(1u, 2u, 8u));

TEST(PassTimesNames, EveryPassHasANameOfItsOwn)
{
    std::set<std::string_view> names;
    // The cast relies on the passes being numbered from 0 to kPassCount - 1 without gaps.
    for (std::size_t i = 0; i < kPassCount; ++i)
    {
        const std::string_view name = PassTimes::NameOf(static_cast<Pass>(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

} // namespace passtimes
} // namespace
