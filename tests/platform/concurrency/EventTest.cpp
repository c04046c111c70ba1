/*
 * Checks that a concurrency::event, once set, satisfies waits of any length until it is reset,
 * that an unset one gives COOPERATIVE_WAIT_TIMEOUT, and that one set releases four threads.
 */
#include "tests/common/GenerousWait.h"

#include "platform/concurrency/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

TEST(Event, TimesOutUntilSetAndStaysSetUntilReset)
{
    concurrency::event ready;
    EXPECT_EQ(ready.wait(10), concurrency::COOPERATIVE_WAIT_TIMEOUT);
    EXPECT_EQ(ready.wait(0), concurrency::COOPERATIVE_WAIT_TIMEOUT);

    ready.set();
    EXPECT_EQ(ready.wait(0), 0u);
    EXPECT_EQ(ready.wait(), 0u);
    EXPECT_EQ(ready.wait(concurrency::event::timeout_infinite), 0u);

    ready.reset();
    EXPECT_EQ(ready.wait(10), concurrency::COOPERATIVE_WAIT_TIMEOUT);
    EXPECT_EQ(concurrency::event::timeout_infinite, concurrency::COOPERATIVE_TIMEOUT_INFINITE);
}

TEST(Event, SetFromAnotherThreadWakesEveryWaiter)
{
    concurrency::event go;
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
    {
        waiters.emplace_back([&] {
            // A waiter counts itself only when its wait returned 0, so a timeout shows up as a
            // count below 4.
            if (go.wait(generous_ms) == 0)
            {
                ++woken;
            }
        });
    }
    // The waiters need not be waiting yet, since a thread arriving after the set passes at once.
    std::thread setter([&] { go.set(); });
    setter.join();
    for (auto& waiter : waiters)
    {
        waiter.join();
    }
    EXPECT_EQ(woken.load(), 4);
}

} // namespace
