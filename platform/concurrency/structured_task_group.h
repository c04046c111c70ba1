#pragma once

#include "platform/concurrency/task_collection.h"

namespace concurrency
{

// A group of task handles owned by one thread, which must wait for it before it goes out of scope.
// When that wait was left out (an exception in the owner), the remaining tasks are cancelled and
// waited for, so no task outlives the handles and data it refers to.
class structured_task_group : public details::task_collection
{
public:
    structured_task_group() = default;
    ~structured_task_group() { finish(true); }

    template <typename Function>
    void run(const task_handle<Function>& handle)
    {
        schedule([&handle] { handle(); });
    }
};

} // namespace concurrency
