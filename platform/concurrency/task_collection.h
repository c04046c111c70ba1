#pragma once

#include "platform/concurrency/scheduler.h"
#include "platform/concurrency/task_canceled.h"
#include "platform/concurrency/task_group_status.h"
#include "platform/concurrency/task_handle.h"

#include <oneapi/tbb/task.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <atomic>
#include <utility>

namespace concurrency::details
{

// What task_group and structured_task_group share: the tasks run in the runtime's arena, waiting
// rethrows the first failure of a task, and a failure or cancel() stops the tasks not yet started.
class task_collection
{
public:
    task_collection(const task_collection&) = delete;
    task_collection& operator=(const task_collection&) = delete;

    // Waits until every task has finished; the group can then be used again.
    task_group_status wait()
    {
        m_pending = false;
        return to_status(waiting([this] { return m_group.wait(); }));
    }

    // Runs the function on the calling thread, then waits for the whole group.
    template <typename Function>
    task_group_status run_and_wait(const Function& function)
    {
        m_pending = false;
        return to_status(
            waiting([this, &function] { return m_group.run_and_wait([&function] { invoke(function); }); }));
    }

    template <typename Function>
    task_group_status run_and_wait(const task_handle<Function>& handle)
    {
        return run_and_wait([&handle] { handle(); });
    }

    void cancel() { m_context.cancel_group_execution(); }

    bool is_canceling() { return m_context.is_group_execution_cancelled(); }

protected:
    task_collection() = default;
    ~task_collection() = default;

    template <typename Function>
    void schedule(Function&& function)
    {
        m_pending = true;
        runtime_arena().enqueue(m_group.defer([task = std::forward<Function>(function)] { invoke(task); }));
    }

    // Waits for what is still running before the group goes away. A failure at this point has no
    // caller left to take it, so it is dropped rather than thrown out of a destructor.
    void finish(bool cancel_first) noexcept
    {
        if (!m_pending)
        {
            return;
        }
        if (cancel_first)
        {
            cancel();
        }
        try
        {
            wait();
        }
        catch (...)
        {
        }
    }

private:
    // A thread from outside (a window's thread) waits without taking up tasks of other groups:
    // one of those may run for as long as the program does. A task that waits keeps helping
    // with any work, so nested groups never run out of threads.
    template <typename Function>
    static tbb::task_group_status waiting(Function&& function)
    {
        if (arena_scope::active())
        {
            return function();
        }
        return runtime_arena().execute([&function] {
            arena_scope scope;
            return tbb::this_task_arena::isolate(function);
        });
    }

    template <typename Function>
    static void invoke(const Function& function)
    {
        arena_scope scope;
        try
        {
            function();
        }
        catch (const task_canceled&)
        {
            // The task stopped because its group is being cancelled; make sure the group says so.
            if (tbb::task_group_context* context = tbb::task::current_context())
            {
                context->cancel_group_execution();
            }
        }
    }

    tbb::task_group_context m_context{tbb::task_group_context::bound};
    tbb::task_group m_group{m_context};
    std::atomic<bool> m_pending{false};
};

} // namespace concurrency::details
