/*
 * Worker loops draw turn indices from one shared counter and so start them in walk order. A second
 * shared value holds the lowest index whose turn ended the run; a worker stops once its index lies
 * beyond it.
 */
#include "Optimization/TurnsAhead.h"

#include "platform/concurrency/parallel_for_each.h"

#include <atomic>
#include <numeric>
#include <vector>

namespace optimization
{

void TurnsAhead::Run(std::size_t count, std::size_t threads, const Turn& turn, const Cancelled& cancelled)
{
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstEnd{count};
    const auto work = [&](std::size_t) {
        for (;;)
        {
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= count || k > firstEnd.load(std::memory_order_relaxed) || cancelled())
                return;
            // With 10 turns and 4 threads, turns 0 to 6 get true: at 6 there are still 4 left, at
            // 7 only 3.
            if (!turn(k, threads > 1 && count - k >= threads))
                continue;
            std::size_t first = firstEnd.load(std::memory_order_relaxed);
            // The bound only falls: with 5 stored, an end at 3 replaces it and one at 7 does not.
            while (k < first && !firstEnd.compare_exchange_weak(first, k, std::memory_order_relaxed))
            {
            }
        }
    };
    if (threads > 1)
    {
        std::vector<std::size_t> workers(threads);
        std::iota(workers.begin(), workers.end(), std::size_t{0});
        concurrency::parallel_for_each(workers.begin(), workers.end(), work);
    }
    else
    {
        work(0);
    }
}

} // namespace optimization
