#include "Optimization/FillsAhead.h"

#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/TurnsAhead.h"

#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <optional>

namespace optimization
{

bool FillsAhead::FillInTurn(const std::vector<const PartProxy*>& parts, std::size_t index,
                            const std::vector<OptTopLevelLayout*>& targets, CLayoutSet& layouts,
                            ParallelOptimizer& optimizer, FillWalkCounts& counts)
{
    const PartProxy* part = parts[index];
    const auto made = [&] {
        return index >= m_first && index - m_first < m_stops.size() && m_stops[index - m_first] != NotMade;
    };
    // The arena's limit: inside a pass run serially it is one, and every fill runs in its turn.
    const auto threads = static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
    if (!made() && threads > 1 && parts.size() - index > 1)
        MakeAhead(parts, index, targets, optimizer);
    if (made() && !optimizer.IsCancelled())
    {
        // The fill in its turn marks every sheet it passes.
        const std::size_t stop = m_stops[index - m_first];
        for (std::size_t i = 0; i < stop && i < m_order.size(); ++i)
            m_order[i].sheet->MarkFailed(part);
        if (stop >= m_order.size())
        {
            ++counts.failed;
            return false;
        }
        ++counts.stopped;
    }
    // What the fill does from here on is not foreseen, nor what the fills after it read.
    Forget();
    const FillRequest request{part, true, &targets, &layouts, true, false, &optimizer};
    return Fill(request);
}

void FillsAhead::MakeAhead(const std::vector<const PartProxy*>& parts, std::size_t first,
                           const std::vector<OptTopLevelLayout*>& targets, ParallelOptimizer& optimizer)
{
    m_first = first;
    OrderForFill(targets, m_order);
    const std::size_t count = parts.size() - first;
    m_stops.assign(count, NotMade);
    const auto threads = static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
    TurnsAhead::Run(
        count, threads,
        [&](std::size_t k, bool) {
            // The first fill reads the marks as they are; each after it, those the failed fill
            // before it leaves.
            const std::optional<const PartProxy*> mark =
                k == 0 ? std::nullopt : std::optional<const PartProxy*>(parts[first + k - 1]);
            const std::size_t stop = FillStopsAt(m_order, parts[first + k], mark, optimizer);
            // A cancelled walk may have stopped short: it is left unmade.
            if (optimizer.IsCancelled())
                return true;
            m_stops[k] = stop;
            return stop < m_order.size();
        },
        [&optimizer] { return optimizer.IsCancelled(); });
}

} // namespace optimization
