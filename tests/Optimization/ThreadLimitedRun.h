#pragma once

#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/task_arena.h>

#include <utility>

namespace enginetest
{

// Runs the function on at most `threads` threads, the engine's parallel loops included: without
// the scope they would leave for the program's shared pool and its thread count.
template <typename Function>
decltype(auto) RunOnThreads(int threads, Function&& function)
{
    tbb::task_arena arena(threads);
    return arena.execute([&function]() -> decltype(auto) {
        const concurrency::details::arena_scope inArena;
        return std::forward<Function>(function)();
    });
}

} // namespace enginetest
