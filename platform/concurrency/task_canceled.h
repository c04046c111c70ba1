#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/task_group.h>

#include <exception>

namespace concurrency
{

// Thrown by interruption_point() to unwind a task of a group that is being cancelled. The groups
// of this layer treat it as the cancellation it stands for, not as a failure.
class task_canceled : public std::exception
{
public:
    const char* what() const noexcept override { return "task canceled"; }
};

// True inside a task whose group (or an enclosing group) is being cancelled.
inline bool is_current_task_group_canceling()
{
    return tbb::is_current_task_group_canceling();
}

// Ends the current task early when its group is being cancelled.
inline void interruption_point()
{
    if (is_current_task_group_canceling())
    {
        throw task_canceled();
    }
}

} // namespace concurrency
