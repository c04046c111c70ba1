#pragma once

#include "platform/concurrency/parallel_for_each.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace optimization
{

// Something made on one thread and held for dropping, with that thread.
template <class T>
struct RanOn
{
    std::thread::id thread;
    std::unique_ptr<T>* held;
};

// Drops each item on the thread it ran on, as far as that thread joins in, so that the blocks of
// its trees go back to that thread's pool: dropped on the calling thread, they filled the caller's
// pool with blocks another core wrote last, and the thread that built them took new ones from the
// heap for its next work. The caller drops its own items meanwhile, which gives the others time
// to join; what no thread took stays held, for the caller to drop.
template <class T>
void DropWhereRan(const std::vector<RanOn<T>>& items, std::size_t threads)
{
    std::vector<std::atomic<bool>> taken(items.size());
    std::vector<std::size_t> turns(threads);
    concurrency::parallel_for_each(turns.begin(), turns.end(), [&](std::size_t) {
        const std::thread::id here = std::this_thread::get_id();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].thread == here && !taken[k].exchange(true, std::memory_order_relaxed))
                items[k].held->reset();
    });
}

} // namespace optimization
