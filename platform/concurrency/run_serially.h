#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/task_arena.h>

namespace concurrency
{

// Runs the function on the calling thread with every parallel loop inside it run there too, one
// call after another: for work too small to pay for handing it out. Inside, the loops see a
// concurrency of one.
template <typename Function>
decltype(auto) run_serially(Function&& function)
{
    // One slot, kept for the calling thread: no worker ever joins.
    tbb::task_arena alone(1, 1);
    return alone.execute([&function]() -> decltype(auto) {
        details::arena_scope scope;
        return function();
    });
}

} // namespace concurrency
