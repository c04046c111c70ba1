#include "platform/concurrency/scheduler.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>

#include <cstddef>

namespace concurrency::details
{

namespace
{

// How many tasks may sit blocked at once without taking a core away from the computing ones.
constexpr int blocking_allowance = 2;

struct runtime
{
    // One worker per core and per allowed blocked task, and one more slot for a thread that
    // comes in from outside to wait or to start a loop.
    int workers = tbb::info::default_concurrency() + blocking_allowance;
    // The scheduler's limit counts the outside thread too.
    tbb::global_control limit{tbb::global_control::max_allowed_parallelism,
                              static_cast<std::size_t>(workers + 1)};
    tbb::task_arena arena{workers + 1, 1};
};

thread_local int arena_depth = 0;

} // namespace

tbb::task_arena& runtime_arena()
{
    static runtime instance;
    return instance.arena;
}

arena_scope::arena_scope()
{
    ++arena_depth;
}

arena_scope::~arena_scope()
{
    --arena_depth;
}

bool arena_scope::active()
{
    return arena_depth > 0;
}

} // namespace concurrency::details
