/*
 * Runs attempts ahead through TurnsAhead, each recorded in the Turn of its own index, then settles
 * the outcomes in index order. An outcome is taken only if its attempt started from the part order
 * the walk really has at that point; otherwise the attempt is made again.
 */
#include "Optimization/EliminationWalk.h"

#include "Optimization/TurnsAhead.h"

#include <atomic>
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
    // A wrong guess costs the attempt made again, never its outcome.
    std::atomic<int> guessedOrder{order};
    TurnsAhead::Run(
        count, threads,
        [&](std::size_t k, bool besideOthers) {
            Turn& turn = turns[k];
            turn.worth = worth(k);
            turn.examined = true;
            if (!turn.worth)
                return false;
            // Relaxed order is enough, since a stale guess is caught when startOrder is compared
            // below.
            turn.startOrder = guessedOrder.load(std::memory_order_relaxed);
            turn.outcome = attempt(k, turn.startOrder, besideOthers);
            turn.made = true;
            if (turn.outcome.endOrder != turn.startOrder)
                guessedOrder.store(turn.outcome.endOrder, std::memory_order_relaxed);
            return turn.outcome.emptied;
        },
        cancelled);

    for (std::size_t k = 0; k < count; ++k)
    {
        if (cancelled())
            return count;
        Turn& turn = turns[k];
        // A turn that was not reached ahead is examined now; the flag keeps worth to one call per
        // index.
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
        // Taken before the emptied test, so the caller's order includes the successful attempt's
        // effect.
        order = turn.outcome.endOrder;
        if (turn.outcome.emptied)
            return k;
    }
    return count;
}

} // namespace optimization
