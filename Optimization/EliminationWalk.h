#pragma once

#include <cstddef>
#include <functional>

namespace optimization
{

// The order in which the sheet elimination tries its sheets and takes the attempts' outcomes.
// The walk tries the sheets in order, each attempt from the part order the one before it left,
// and stops at the first that empties its sheet. Until then the attempts only read the solution,
// so they run side by side, started in walk order as threads free up, each from the part order
// the walk is guessed to have then; the outcomes are taken in order, and one that started from
// another order than the walk's is made again. Once an attempt has emptied its sheet none beyond
// it is started, and on one thread the attempts run in order: the outcome never depends on timing.
class EliminationWalk
{
public:
    struct Outcome
    {
        bool emptied = false;
        int endOrder = 0;
    };
    // The sheet at the index is worth an attempt; called at most once per index and walk.
    using Worth = std::function<bool(std::size_t index)>;
    // The attempt on the sheet at the index from the part order given. besideOthers: other
    // attempts run at the same time and can keep the threads busy. May run beside other calls,
    // and again for an index whose outcome is not taken.
    using Attempt = std::function<Outcome(std::size_t index, int startOrder, bool besideOthers)>;
    using Cancelled = std::function<bool()>;

    // Walks the sheets 0 .. count - 1 on at most threads threads; order holds the walk's part
    // order before and after. Returns the index of the sheet emptied, or count when none was
    // (or the walk was cancelled).
    static std::size_t Run(std::size_t count, std::size_t threads, int& order, const Worth& worth,
                           const Attempt& attempt, const Cancelled& cancelled);
};

} // namespace optimization
