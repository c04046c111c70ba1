#pragma once

#include "platform/concurrency/task_collection.h"

namespace concurrency
{

// A group of tasks that may be started from any thread and waited for later. Going out of scope
// waits for the tasks still running.
class task_group : public details::task_collection
{
public:
    task_group() = default;
    ~task_group() { finish(false); }

    // Runs a copy of the function.
    template <typename Function>
    void run(const Function& function)
    {
        schedule(Function(function));
    }

    // Runs the handle itself; it must outlive the wait.
    template <typename Function>
    void run(const task_handle<Function>& handle)
    {
        schedule([&handle] { handle(); });
    }
};

} // namespace concurrency
