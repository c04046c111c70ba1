#include "Optimization/FillsAhead.h"

#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/TurnsAhead.h"

#include <atomic>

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
    // Inside a pass run serially the limit is one, and every fill runs in its turn.
    if (!made() && ParallelOptimizer::ThreadLimit() > 1 && parts.size() - index > 1)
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
    const std::size_t units = m_order.size();
    m_stops.assign(count, NotMade);
    // Per sheet u in visit order, per part k from the first, at u * count + k: whether the fill
    // passes the sheet by; other threads write the other sheets' answers.
    enum class Answer : unsigned char
    {
        Unmade,
        Passes,
        Ends
    };
    std::vector<Answer> answers(count * units, Answer::Unmade);
    // The lowest k * units + u whose answer ends a fill: past it nothing is read.
    std::atomic<std::size_t> firstEnd{count * units};
    // The fills go out sheet by sheet over a stretch of parts, each sheet taking the parts in
    // turn: its memos and kept trial copies serve one thread from one part to the next, as they
    // serve the fill of one part after another. The stretches double from one part on, so that a
    // fill ending early leaves little made past it.
    std::vector<std::size_t> stretchEnds;
    for (std::size_t end = 1; end < count; end = 2 * end + 1)
        stretchEnds.push_back(end);
    stretchEnds.push_back(count);
    TurnsAhead::Run(
        stretchEnds.size() * units, ParallelOptimizer::ThreadLimit(),
        [&](std::size_t item, bool) {
            const std::size_t stretch = item / units;
            const std::size_t unit = item % units;
            const OptTopLevelLayout& sheet = *m_order[unit].sheet;
            for (std::size_t k = stretch == 0 ? 0 : stretchEnds[stretch - 1]; k < stretchEnds[stretch]; ++k)
            {
                const std::size_t key = k * units + unit;
                if (key > firstEnd.load(std::memory_order_relaxed) || optimizer.IsCancelled())
                    return false;
                // The first fill reads the mark as it is; each after it, the one the failed fill
                // before it leaves.
                const PartProxy* mark = k == 0 ? sheet.GetFailedPart() : parts[first + k - 1];
                const bool passes = FillPassesBy(sheet, parts[first + k], mark, optimizer);
                // A cancelled walk may have stopped short: it is left unmade.
                if (optimizer.IsCancelled())
                    return false;
                answers[unit * count + k] = passes ? Answer::Passes : Answer::Ends;
                if (!passes)
                {
                    std::size_t known = firstEnd.load(std::memory_order_relaxed);
                    while (key < known &&
                           !firstEnd.compare_exchange_weak(known, key, std::memory_order_relaxed))
                    {
                    }
                    return false;
                }
            }
            return false;
        },
        [&optimizer] { return optimizer.IsCancelled(); });

    // The fills in turn, each over the sheets' answers in visit order, up to the first that stops:
    // what a fill after it reads is not foreseen.
    for (std::size_t k = 0; k < count; ++k)
    {
        std::size_t stop = units;
        for (std::size_t unit = 0; unit < units && stop == units; ++unit)
        {
            const Answer answer = answers[unit * count + k];
            if (answer == Answer::Unmade)
                return;
            if (answer == Answer::Ends)
                stop = unit;
        }
        m_stops[k] = stop;
        if (stop < units)
            return;
    }
}

} // namespace optimization
