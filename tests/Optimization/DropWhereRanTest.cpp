// Dropping what ran on several threads on the thread each item ran on.
#include "Optimization/DropWhereRan.h"

#include "ThreadLimitedRun.h"
#include "platform/concurrency/parallel_for_each.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using optimization::DropWhereRan;
using optimization::RanOn;

// Notes the thread that drops it.
struct DropNote
{
    DropNote(std::thread::id* on, int* count) : droppedOn(on), drops(count) {}
    DropNote(const DropNote&) = delete;
    DropNote& operator=(const DropNote&) = delete;
    std::thread::id* droppedOn;
    int* drops;
    ~DropNote()
    {
        *droppedOn = std::this_thread::get_id();
        ++*drops;
    }
};

// How long an item waits for another thread to join the loop that makes them.
constexpr std::chrono::seconds JoinWait{2};

class DropWhereRanTest : public testing::TestWithParam<int>
{
};

// Every item is dropped once, on the thread it ran on when that thread joined in, else left held
// for the caller; under one thread the caller drops everything.
TEST_P(DropWhereRanTest, EachItemGoesOnceOnItsOwnThreadOrStaysHeld)
{
    const int threads = GetParam();
    constexpr std::size_t Items = 64;
    std::vector<std::unique_ptr<DropNote>> held(Items);
    std::vector<std::thread::id> madeOn(Items);
    std::vector<std::thread::id> droppedOn(Items);
    std::vector<int> drops(Items, 0);
    std::vector<std::size_t> indices(Items);
    for (std::size_t k = 0; k < Items; ++k)
        indices[k] = k;
    std::thread::id caller;
    std::atomic<bool> otherJoined{threads == 1};
    const auto madeElsewhere = [&](std::thread::id made) {
        if (made != caller)
            otherJoined = true;
        return made != caller;
    };
    enginetest::RunOnThreads(threads, [&] {
        caller = std::this_thread::get_id();
        concurrency::parallel_for_each(indices.begin(), indices.end(), [&](std::size_t k) {
            held[k] = std::make_unique<DropNote>(&droppedOn[k], &drops[k]);
            madeOn[k] = std::this_thread::get_id();
            // Each item waits a while for another thread to make one, so that the items are
            // spread over the threads and not all made by the caller before the others wake.
            if (madeElsewhere(madeOn[k]))
                return;
            const auto until = std::chrono::steady_clock::now() + JoinWait;
            while (!otherJoined && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
        });
        std::vector<RanOn<DropNote>> items;
        for (std::size_t k = 0; k < Items; ++k)
            items.push_back({madeOn[k], &held[k]});
        DropWhereRan(items, static_cast<std::size_t>(threads));
    });
    if (!otherJoined)
        GTEST_SKIP() << "no other thread joined";
    for (std::size_t k = 0; k < Items; ++k)
    {
        if (held[k])
        {
            EXPECT_NE(madeOn[k], caller) << "the caller drops its own items";
            EXPECT_EQ(drops[k], 0);
            held[k].reset();
            EXPECT_EQ(drops[k], 1);
            continue;
        }
        EXPECT_EQ(drops[k], 1) << "item " << k;
        EXPECT_EQ(droppedOn[k], madeOn[k]) << "item " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, DropWhereRanTest, testing::Values(1, 2, 8));

} // namespace
