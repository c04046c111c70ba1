/*
 * Exercises task_group and structured_task_group from start to wait: completion, cancellation,
 * failure, destruction and which threads run the tasks. Tasks report through atomics and events
 * that outlive them in the test body. Tests that cancel first wait for a started event, because a
 * task cancelled before it begins may not run at all. The result of wait, or the exception it
 * rethrows, tells how the group ended, and after it the atomics hold their final values.
 */
#include "tests/common/GenerousWait.h"

#include "platform/concurrency/event.h"
#include "platform/concurrency/parallel_for_each.h"
#include "platform/concurrency/structured_task_group.h"
#include "platform/concurrency/task_canceled.h"
#include "platform/concurrency/task_group.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// Spins until the current task's group is cancelled, or gives up after a long while.
bool wait_for_cancel()
{
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!concurrency::is_current_task_group_canceling())
    {
        // Giving up returns false, so a cancel that does not arrive fails the caller's check
        // instead of hanging the run.
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(TaskGroup, RunsEveryTaskAndWaitReportsCompleted)
{
    concurrency::task_group group;
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i)
    {
        group.run([&done] { ++done; });
    }
    // The handle is a local that lives past the wait below, so it is still there whenever the
    // group runs it.
    auto handle = concurrency::make_task([&done] { done += 100; });
    group.run(handle);

    EXPECT_EQ(group.wait(), concurrency::completed);
    // Fifty tasks add 1 each and the handle adds 100.
    EXPECT_EQ(done.load(), 150);
    EXPECT_FALSE(concurrency::is_current_task_group_canceling());
}

TEST(TaskGroup, CancelIsSeenInsideRunningTasks)
{
    concurrency::task_group group;
    concurrency::event started;
    std::atomic<bool> saw_cancel{false};
    group.run([&] {
        started.set();
        saw_cancel = wait_for_cancel();
    });

    ASSERT_EQ(started.wait(generous_ms), 0u);
    EXPECT_FALSE(group.is_canceling());
    group.cancel();
    EXPECT_TRUE(group.is_canceling());
    EXPECT_EQ(group.wait(), concurrency::canceled);
    EXPECT_TRUE(saw_cancel);

    // A group that was waited for starts afresh.
    std::atomic<bool> ran{false};
    group.run([&] { ran = true; });
    EXPECT_EQ(group.wait(), concurrency::completed);
    EXPECT_TRUE(ran);
}

TEST(TaskGroup, CancelReachesLoopsInsideTheTasks)
{
    concurrency::structured_task_group group;
    concurrency::event started;
    std::vector<int> items(8);
    std::atomic<int> saw_cancel{0};
    auto task = concurrency::make_task([&] {
        concurrency::parallel_for_each(items.begin(), items.end(), [&](int) {
            started.set();
            if (wait_for_cancel())
            {
                ++saw_cancel;
            }
        });
    });
    group.run(task);

    ASSERT_EQ(started.wait(generous_ms), 0u);
    group.cancel();
    EXPECT_EQ(group.wait(), concurrency::canceled);
    // Only one body is sure to have started when the cancel comes; those of the 8 that have not
    // begun may be skipped.
    EXPECT_GE(saw_cancel.load(), 1);
}

TEST(TaskGroup, InterruptionPointEndsTaskAsCancelledNotAsFailure)
{
    concurrency::task_group group;
    concurrency::event started;
    std::atomic<bool> ran_past{false};
    group.run([&] {
        started.set();
        wait_for_cancel();
        // Control leaves the task here once the group is cancelled, and wait then reports canceled
        // instead of throwing.
        concurrency::interruption_point();
        ran_past = true;
    });
    ASSERT_EQ(started.wait(generous_ms), 0u);
    group.cancel();
    EXPECT_EQ(group.wait(), concurrency::canceled);
    EXPECT_FALSE(ran_past);
}

TEST(TaskGroup, FailureOfATaskIsRethrownByWait)
{
    concurrency::task_group group;
    group.run([] { throw std::runtime_error("task failed"); });
    EXPECT_THROW(group.wait(), std::runtime_error);

    concurrency::structured_task_group structured;
    // Here the throwing function is handed to run_and_wait itself, and its exception keeps its
    // type on the way out.
    EXPECT_THROW(structured.run_and_wait([] { throw std::logic_error("inline failed"); }), std::logic_error);
}

TEST(TaskGroup, RunAndWaitRunsTheFunctionAndWaitsForTheOthers)
{
    concurrency::structured_task_group group;
    std::atomic<int> done{0};
    auto slow = concurrency::make_task([&] {
        std::this_thread::sleep_for(20ms);
        ++done;
    });
    group.run(slow);
    EXPECT_EQ(group.run_and_wait([&] { ++done; }), concurrency::completed);
    EXPECT_EQ(done.load(), 2);
}

TEST(TaskGroup, DestructorWaitsForRunningTasks)
{
    std::atomic<bool> finished{false};
    {
        // The block ends without a wait, so only the destructor can hold the test back until the
        // 50 ms task has set finished.
        concurrency::task_group group;
        group.run([&] {
            std::this_thread::sleep_for(50ms);
            finished = true;
        });
    }
    EXPECT_TRUE(finished);

    // A structured group left without its wait (its owner threw) cancels and still waits.
    std::atomic<bool> saw_cancel{false};
    concurrency::event started;
    // The handle, like the event and the flag, is declared outside the try block so that it
    // outlives the group, whose task is still running while the stack unwinds.
    auto task = concurrency::make_task([&] {
        started.set();
        saw_cancel = wait_for_cancel();
    });
    try
    {
        concurrency::structured_task_group group;
        group.run(task);
        ASSERT_EQ(started.wait(generous_ms), 0u);
        // Unwinding destroys the group. Its cancel lets wait_for_cancel return true, and its wait
        // makes sure saw_cancel is stored before the check below.
        throw std::runtime_error("owner failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_TRUE(saw_cancel);
}

TEST(TaskGroup, BlockedTasksDoNotKeepOthersFromStarting)
{
    // Two long waits, as a watcher and a task waiting for its dialog do, and a third task that
    // must still start while nobody helps by waiting on the groups.
    concurrency::event release;
    concurrency::event third_ran;
    concurrency::task_group watchers;
    concurrency::task_group worker;
    watchers.run([&] { release.wait(); });
    watchers.run([&] { release.wait(); });
    worker.run([&] { third_ran.set(); });

    EXPECT_EQ(third_ran.wait(generous_ms), 0u);
    // The watchers wait with no time limit, so they must be released before their group is waited
    // for.
    release.set();
    EXPECT_EQ(watchers.wait(), concurrency::completed);
    EXPECT_EQ(worker.wait(), concurrency::completed);
}

} // namespace

namespace
{

TEST(TaskGroup, AThreadWaitingFromOutsideRunsNoTaskOfAnotherGroup)
{
    // A window thread waiting for one job must never be lent to an unrelated long task (a
    // folder watcher, say), or it would stay away from its own window for as long as that runs.
    const std::thread::id waiter = std::this_thread::get_id();
    concurrency::task_group others;
    std::atomic<int> run_by_waiter{0};
    // The 400 short tasks are there to keep a backlog queued while this thread waits on its own
    // group and runs its own loop.
    for (int i = 0; i < 400; ++i)
    {
        others.run([&] {
            if (std::this_thread::get_id() == waiter)
            {
                ++run_by_waiter;
            }
            std::this_thread::sleep_for(1ms);
        });
    }
    concurrency::task_group mine;
    mine.run([] { std::this_thread::sleep_for(100ms); });
    EXPECT_EQ(mine.wait(), concurrency::completed);
    EXPECT_EQ(mine.run_and_wait([] { std::this_thread::sleep_for(50ms); }), concurrency::completed);
    std::vector<int> items(64, 1);
    std::atomic<int> sum{0};
    concurrency::parallel_for_each(items.begin(), items.end(), [&sum](int item) {
        sum += item;
        std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(sum.load(), 64);
    // Each of the three ways of waiting above, wait, run_and_wait and the loop, would raise this
    // count if it picked up a task of the other group.
    EXPECT_EQ(run_by_waiter.load(), 0);
    // Cancelling drops tasks that have not started, so the wait need not sit through the rest of
    // the backlog.
    others.cancel();
    // The tasks write to run_by_waiter, which is declared after the group and so destroyed before
    // it. Waiting here ends them while it still exists.
    others.wait();
}

} // namespace
