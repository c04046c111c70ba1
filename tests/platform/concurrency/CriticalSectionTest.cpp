/*
 * Tests the lock for mutual exclusion, for attempts that fail while it is held, for refusal of a
 * second lock by its owner, and for release when a scope is left by an exception.
 */
#include "platform/concurrency/critical_section.h"
#include "platform/concurrency/event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{

TEST(CriticalSection, ProtectsACounterUnderContention)
{
    concurrency::critical_section section;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                concurrency::critical_section::scoped_lock lock(section);
                // The read and the write are separate steps, so without the lock updates could be
                // lost and the total could fall below 160000.
                counter = counter + 1;
            }
        });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(counter, 8L * 20000);
}

TEST(CriticalSection, TryLockFailsWhileAnotherThreadHoldsIt)
{
    concurrency::critical_section section;
    concurrency::event held;
    concurrency::event release;
    std::thread holder([&] {
        concurrency::critical_section::scoped_lock lock(section);
        held.set();
        release.wait();
    });
    // Waits until the holder surely has the lock; otherwise try_lock could succeed by being early.
    ASSERT_EQ(held.wait(20000), 0u);
    EXPECT_FALSE(section.try_lock());
    EXPECT_FALSE(section.try_lock_for(10));
    // Must come before the join, because the holder keeps waiting for it. After the join the lock
    // is free again.
    release.set();
    holder.join();

    ASSERT_TRUE(section.try_lock());
    section.unlock();
}

TEST(CriticalSection, TakingItTwiceOnOneThreadThrowsInsteadOfHanging)
{
    concurrency::critical_section section;
    concurrency::critical_section::scoped_lock lock(section);
    EXPECT_THROW(section.lock(), concurrency::improper_lock);
    // Unlike lock, try_lock reports the owner's second attempt by returning false.
    EXPECT_FALSE(section.try_lock());
}

TEST(CriticalSection, ScopedLockReleasesOnException)
{
    concurrency::critical_section section;
    try
    {
        concurrency::critical_section::scoped_lock lock(section);
        throw 1;
    }
    catch (int)
    {
    }
    ASSERT_TRUE(section.try_lock());
    section.unlock();
}

} // namespace
