#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/task_group.h>

namespace concurrency
{

// What a wait on a group of tasks found.
enum task_group_status
{
    not_complete,
    completed,
    canceled
};

namespace details
{

inline task_group_status to_status(tbb::task_group_status status)
{
    switch (status)
    {
    case tbb::complete:
        return completed;
    case tbb::canceled:
        return canceled;
    case tbb::not_complete:
        break;
    }
    return not_complete;
}

} // namespace details

} // namespace concurrency
