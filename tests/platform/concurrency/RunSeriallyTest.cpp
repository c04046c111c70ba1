#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/run_serially.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/task_arena.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Every call of loops inside, nested ones too, runs on the calling thread, and the loops see a
// concurrency of one; the function's value comes back.
TEST(RunSerially, LoopsInsideRunOnTheCallingThreadAlone)
{
    std::vector<int> outer(8);
    std::vector<int> inner(500);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> calls{0};
    const int limit = concurrency::run_serially([&] {
        concurrency::parallel_for_each(outer.begin(), outer.end(), [&](int) {
            concurrency::parallel_for_each(inner.begin(), inner.end(), [&](int) {
                ++calls;
                const std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            });
        });
        return tbb::this_task_arena::max_concurrency();
    });
    EXPECT_EQ(1, limit);
    EXPECT_EQ(static_cast<int>(outer.size() * inner.size()), calls.load());
    EXPECT_EQ(std::set<std::thread::id>{std::this_thread::get_id()}, threads);
}

// Called from a loop's body, the function runs alone there, and the loop around it goes on with
// its other threads.
TEST(RunSerially, InsideALoopTheLoopAroundKeepsItsThreads)
{
    std::vector<int> items(16);
    std::atomic<int> alone{0};
    concurrency::parallel_for_each(items.begin(), items.end(), [&](int) {
        const std::thread::id caller = std::this_thread::get_id();
        concurrency::run_serially([&] {
            std::vector<int> inner(50);
            std::atomic<bool> elsewhere{false};
            concurrency::parallel_for_each(inner.begin(), inner.end(), [&](int) {
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
            });
            if (!elsewhere)
                ++alone;
        });
    });
    EXPECT_EQ(static_cast<int>(items.size()), alone.load());
}

// An exception leaves the function as it would a plain call.
TEST(RunSerially, AnExceptionReachesTheCaller)
{
    std::vector<int> items(10);
    EXPECT_THROW(concurrency::run_serially([&] {
                     concurrency::parallel_for_each(items.begin(), items.end(),
                                                    [](int) { throw std::runtime_error("bad item"); });
                 }),
                 std::runtime_error);
}

} // namespace
