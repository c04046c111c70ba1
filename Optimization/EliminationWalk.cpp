#include "Optimization/EliminationWalk.h"

#include "platform/concurrency/parallel_for_each.h"

#include <atomic>
#include <numeric>
#include <vector>

namespace optimization
{

namespace
{

struct Turn
{
    EliminationWalk::Outcome outcome;
    int startOrder = 0;
    bool examined = false;
    bool worth = false;
    bool made = false;
};

} // namespace

std::size_t EliminationWalk::Run(std::size_t count, std::size_t threads, int& order, const Worth& worth,
                                 const Attempt& attempt, const Cancelled& cancelled)
{
    std::vector<Turn> turns(count);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstEmptied{count};
    // A wrong guess costs the attempt made again, never its outcome.
    std::atomic<int> guessedOrder{order};
    const auto work = [&](std::size_t) {
        for (;;)
        {
            const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
            if (k >= count || k > firstEmptied.load(std::memory_order_relaxed) || cancelled())
                return;
            Turn& turn = turns[k];
            turn.worth = worth(k);
            turn.examined = true;
            if (!turn.worth)
                continue;
            turn.startOrder = guessedOrder.load(std::memory_order_relaxed);
            turn.outcome = attempt(k, turn.startOrder, threads > 1 && count - k >= threads);
            turn.made = true;
            if (turn.outcome.endOrder != turn.startOrder)
                guessedOrder.store(turn.outcome.endOrder, std::memory_order_relaxed);
            if (!turn.outcome.emptied)
                continue;
            std::size_t first = firstEmptied.load(std::memory_order_relaxed);
            while (k < first && !firstEmptied.compare_exchange_weak(first, k, std::memory_order_relaxed))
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

    for (std::size_t k = 0; k < count; ++k)
    {
        if (cancelled())
            return count;
        Turn& turn = turns[k];
        if (!turn.examined)
        {
            turn.worth = worth(k);
            turn.examined = true;
        }
        if (!turn.worth)
            continue;
        if (!turn.made || turn.startOrder != order)
        {
            turn.startOrder = order;
            turn.outcome = attempt(k, order, false);
            turn.made = true;
        }
        order = turn.outcome.endOrder;
        if (turn.outcome.emptied)
            return k;
    }
    return count;
}

} // namespace optimization
