#pragma once

#include <cstddef>
#include <functional>

namespace optimization
{

// Makes the turns of a walk ahead of it, side by side: the turns start in walk order as threads
// free up, and none starts beyond the first that ends the walk's run (a success, a change the
// turns after it cannot foresee). The walk takes the outcomes in order afterwards and makes
// again any it cannot use, so that its result never depends on timing. On one thread the turns
// run in order and none beyond the first that ends the run is made.
class TurnsAhead
{
public:
    // Makes the turn at the index; true when it ends the run. besideOthers: other turns run at
    // the same time and can keep the threads busy. Called at most once per index and run.
    using Turn = std::function<bool(std::size_t index, bool besideOthers)>;
    using Cancelled = std::function<bool()>;

    static void Run(std::size_t count, std::size_t threads, const Turn& turn, const Cancelled& cancelled);
};

} // namespace optimization
