/*
 * Runs parallel_for_each over vectors and checks what the caller can count on afterwards. The
 * bodies share atomics, a set guarded by a mutex, or a combinable that gives each thread its own
 * sum, and the test reads these once the loop has returned. An exception thrown in a body comes
 * out of the loop call itself.
 */
#include "platform/concurrency/combinable.h"
#include "platform/concurrency/parallel_for_each.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

TEST(ParallelForEach, VisitsEveryElementOnceOnSeveralThreads)
{
    std::vector<std::atomic<int>> visits(2000);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> entered{0};

    concurrency::parallel_for_each(visits.begin(), visits.end(), [&](std::atomic<int>& visit) {
        ++visit;
        {
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        // The first bodies hold on until a second thread has joined in, so a loop that ran
        // everything on one thread shows as one thread rather than passing by luck.
        if (entered++ < 2)
        {
            // The limit lets the loop end on a single thread too, so that case fails the thread
            // count check instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (std::chrono::steady_clock::now() < deadline)
            {
                {
                    // The lock is released before the sleep, otherwise a second thread could
                    // hardly get in to add its id.
                    std::lock_guard<std::mutex> lock(mutex);
                    if (threads.size() > 1)
                    {
                        break;
                    }
                }
                std::this_thread::sleep_for(1ms);
            }
        }
    });

    for (const auto& visit : visits)
    {
        ASSERT_EQ(visit.load(), 1);
    }
    EXPECT_GT(threads.size(), 1u);
}

TEST(ParallelForEach, EmptyRangeCallsNothing)
{
    std::vector<int> none;
    int calls = 0;
    concurrency::parallel_for_each(none.begin(), none.end(), [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ParallelForEach, ExceptionReachesCallerAndStopsTheRest)
{
    std::vector<int> items(4000);
    std::iota(items.begin(), items.end(), 0);
    std::atomic<int> calls{0};

    try
    {
        concurrency::parallel_for_each(items.begin(), items.end(), [&](int item) {
            ++calls;
            if (item == 0)
            {
                throw std::runtime_error("bad item");
            }
            // The sleep keeps the other bodies slow, so the throw for item 0 has time to stop the
            // loop before 2000 of the 4000 items have run.
            std::this_thread::sleep_for(1ms);
        });
        FAIL() << "the exception did not reach the caller";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "bad item");
    }
    EXPECT_LT(calls.load(), static_cast<int>(items.size()) / 2);
}

TEST(ParallelForEach, NestedLoopsWithPerThreadSums)
{
    std::vector<int> outer(20);
    std::vector<int> inner(500);
    std::iota(inner.begin(), inner.end(), 1);
    concurrency::combinable<long long> sums;

    concurrency::parallel_for_each(outer.begin(), outer.end(), [&](int) {
        concurrency::parallel_for_each(inner.begin(), inner.end(), [&](int value) { sums.local() += value; });
    });

    // The values 1 to 500 add up to 125250, and 20 outer passes make 2505000.
    EXPECT_EQ(sums.combine([](long long a, long long b) { return a + b; }), 20LL * 500 * 501 / 2);
    sums.clear();
    EXPECT_EQ(sums.combine([](long long a, long long b) { return a + b; }), 0);
}

} // namespace
