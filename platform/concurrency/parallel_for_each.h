#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/parallel_for_each.h>
#include <oneapi/tbb/task_arena.h>

namespace concurrency
{

// Calls function(*it) for every element of [first, last), spread over the worker threads in no
// fixed order. The first exception a call throws cancels the calls not yet started and is
// rethrown here once the running ones have finished.
template <typename Iterator, typename Function>
void parallel_for_each(Iterator first, Iterator last, const Function& function)
{
    // The calling thread helps with this loop only, never with tasks of other groups.
    details::in_runtime_arena([&] {
        tbb::this_task_arena::isolate([&] {
            tbb::parallel_for_each(first, last, [&function](auto&& element) {
                details::arena_scope scope;
                function(element);
            });
        });
    });
}

} // namespace concurrency
