// The order of the sheet elimination's attempts: side by side, started in walk order, taken in
// order, and made again where one started from a part order the walk did not have.
#include "Optimization/EliminationWalk.h"

#include "ThreadLimitedRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace
{

using optimization::EliminationWalk;

constexpr int PartOrders = 4;

// Attempts whose outcome depends on the sheet and on the part order they start from: a walk that
// took one made from the wrong order would empty another sheet or end in another order.
struct FakeSheets
{
    std::vector<bool> worth;
    std::uint64_t seed = 0;

    std::uint64_t Mix(std::size_t index, int startOrder) const
    {
        std::uint64_t x =
            seed ^ (index * 0x9e3779b97f4a7c15ull) ^ (static_cast<std::uint64_t>(startOrder) << 40);
        x ^= x >> 31;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 29;
        return x;
    }
    EliminationWalk::Outcome Attempt(std::size_t index, int startOrder) const
    {
        const std::uint64_t x = Mix(index, startOrder);
        const bool emptied = x % 11 == 0;
        const int endOrder = x % 3 == 0 ? static_cast<int>((x >> 8) % PartOrders) : startOrder;
        return {emptied, endOrder};
    }
};

FakeSheets MakeSheets(std::uint64_t seed, std::size_t count)
{
    FakeSheets sheets;
    sheets.seed = seed;
    std::mt19937_64 random(seed);
    for (std::size_t k = 0; k < count; ++k)
        sheets.worth.push_back(random() % 4 != 0);
    return sheets;
}

// The walk as its definition has it: in order, each attempt from the order the last one left.
std::pair<std::size_t, int> WalkInTurn(const FakeSheets& sheets, int order,
                                       std::vector<std::pair<std::size_t, int>>* calls = nullptr)
{
    for (std::size_t k = 0; k < sheets.worth.size(); ++k)
    {
        if (!sheets.worth[k])
            continue;
        if (calls != nullptr)
            calls->emplace_back(k, order);
        const EliminationWalk::Outcome outcome = sheets.Attempt(k, order);
        order = outcome.endOrder;
        if (outcome.emptied)
            return {k, order};
    }
    return {sheets.worth.size(), order};
}

struct Recorded
{
    std::size_t emptied = 0;
    int order = 0;
    std::vector<std::pair<std::size_t, int>> calls;
    std::vector<int> worthAsked;
};

Recorded Walk(const FakeSheets& sheets, int order, int threads)
{
    Recorded result;
    result.worthAsked.assign(sheets.worth.size(), 0);
    std::mutex mutex;
    const EliminationWalk::Worth worth = [&](std::size_t k) {
        const std::lock_guard<std::mutex> lock(mutex);
        ++result.worthAsked[k];
        return static_cast<bool>(sheets.worth[k]);
    };
    const EliminationWalk::Attempt attempt = [&](std::size_t k, int startOrder, bool) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            result.calls.emplace_back(k, startOrder);
        }
        return sheets.Attempt(k, startOrder);
    };
    result.order = order;
    result.emptied = enginetest::RunOnThreads(threads, [&] {
        return EliminationWalk::Run(sheets.worth.size(), static_cast<std::size_t>(threads), result.order,
                                    worth, attempt, [] { return false; });
    });
    return result;
}

// On one thread the walk makes exactly the attempts of walking in turn, none twice.
TEST(EliminationWalk, OnOneThreadMakesTheAttemptsOfWalkingInTurn)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed)
    {
        SCOPED_TRACE(seed);
        const FakeSheets sheets = MakeSheets(seed, 40);
        std::vector<std::pair<std::size_t, int>> calls;
        const auto expected = WalkInTurn(sheets, 1, &calls);
        const Recorded walked = Walk(sheets, 1, 1);
        EXPECT_EQ(std::make_pair(walked.emptied, walked.order), expected);
        EXPECT_EQ(walked.calls, calls);
    }
}

// Side by side the walk empties the sheet and ends in the part order of walking in turn, and asks
// each sheet once whether it is worth an attempt.
TEST(EliminationWalk, SideBySideTakesWhatWalkingInTurnTakes)
{
    for (const int threads : {2, 3, 8})
    {
        SCOPED_TRACE(threads);
        for (std::uint64_t seed = 1; seed <= 200; ++seed)
        {
            SCOPED_TRACE(seed);
            const FakeSheets sheets = MakeSheets(seed, 60);
            const int startOrder = static_cast<int>(seed % PartOrders);
            const auto expected = WalkInTurn(sheets, startOrder);
            const Recorded walked = Walk(sheets, startOrder, threads);
            ASSERT_EQ(std::make_pair(walked.emptied, walked.order), expected);
            for (std::size_t k = 0; k < walked.worthAsked.size(); ++k)
                EXPECT_LE(walked.worthAsked[k], 1) << k;
            // Only sheets worth it are tried, each at most twice: once beside the others, once
            // again in turn.
            std::vector<int> made(sheets.worth.size(), 0);
            for (const auto& call : walked.calls)
            {
                EXPECT_TRUE(sheets.worth[call.first]) << call.first;
                ++made[call.first];
            }
            for (std::size_t k = 0; k < made.size(); ++k)
                EXPECT_LE(made[k], 2) << k;
        }
    }
}

// A cancelled walk takes nothing.
TEST(EliminationWalk, CancelledTakesNothing)
{
    const FakeSheets sheets = MakeSheets(7, 40);
    ASSERT_LT(WalkInTurn(sheets, 0).first, sheets.worth.size()) << "the walk would empty a sheet";
    for (const int threads : {1, 4})
    {
        SCOPED_TRACE(threads);
        int order = 0;
        const std::size_t emptied = enginetest::RunOnThreads(threads, [&] {
            return EliminationWalk::Run(
                sheets.worth.size(), static_cast<std::size_t>(threads), order,
                [&](std::size_t k) { return static_cast<bool>(sheets.worth[k]); },
                [&](std::size_t k, int startOrder, bool) { return sheets.Attempt(k, startOrder); },
                [] { return true; });
        });
        EXPECT_EQ(emptied, sheets.worth.size());
    }
}

} // namespace
