#pragma once

#include "Optimization/SheetVisitOrder.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class ParallelOptimizer;
class PartProxy;

// How the fills into later sheets took the fills they made ahead of their turns.
struct FillWalkCounts
{
    // The fill placed nothing: every sheet it visits is marked failed for its part.
    std::size_t failed = 0;
    // The fill went on in its turn from the sheet where the one made ahead stopped.
    std::size_t stopped = 0;
};

// The fills of a sheet's parts, one after another, into the later sheets (each as Fill with
// perSheet gives it), where the next parts' fills are made ahead of their turns, side by side, on
// the sheets as they stand: most of them place nothing, and such a fill changes no sheet but for
// the failed-part marks, which the fill after it reads as the one before leaves them. A fill made
// ahead is taken only while every fill before it placed nothing; one that stops at a sheet where
// it may place its part goes on from there in its turn, and the fills after it are made again.
class FillsAhead
{
public:
    // Places one copy of parts[index] into targets as the fill in its turn; false when none lands.
    bool FillInTurn(const std::vector<const PartProxy*>& parts, std::size_t index,
                    const std::vector<OptTopLevelLayout*>& targets, CLayoutSet& layouts,
                    ParallelOptimizer& optimizer, FillWalkCounts& counts);

private:
    static constexpr std::size_t NotMade = std::numeric_limits<std::size_t>::max();

    void MakeAhead(const std::vector<const PartProxy*>& parts, std::size_t first,
                   const std::vector<OptTopLevelLayout*>& targets, ParallelOptimizer& optimizer);
    void Forget() { m_stops.clear(); }

    std::size_t m_first = 0;
    // The targets in the order the fills visit them, as the sheets stood when the fills were made.
    std::vector<SheetVisitOrder::Entry> m_order;
    // Per part from m_first on: the place in m_order of the first sheet its fill does not pass by
    // (m_order.size() when it passes them all), or NotMade.
    std::vector<std::size_t> m_stops;
};

} // namespace optimization
