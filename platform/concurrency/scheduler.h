#pragma once

#include <oneapi/tbb/task_arena.h>

namespace concurrency::details
{

// The one arena every task of this layer runs in. It has a few more slots than the machine has
// cores, so that tasks blocked on an event (a file watcher, a task waiting for a dialog) never
// keep the other tasks from starting, even on a machine with one or two cores.
tbb::task_arena& runtime_arena();

// Marks the calling thread as running code of this layer inside the arena for its lifetime.
class arena_scope
{
public:
    arena_scope();
    ~arena_scope();
    arena_scope(const arena_scope&) = delete;
    arena_scope& operator=(const arena_scope&) = delete;

    static bool active();
};

// Runs the function inside the arena. Code already there runs it directly: entering the arena
// again would cut nested work off from the cancellation of the group around it.
template <typename Function>
decltype(auto) in_runtime_arena(Function&& function)
{
    if (arena_scope::active())
    {
        return function();
    }
    return runtime_arena().execute([&function]() -> decltype(auto) {
        arena_scope scope;
        return function();
    });
}

} // namespace concurrency::details

namespace Concurrency = concurrency;
