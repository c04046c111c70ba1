#pragma once

#include "Optimization/FillRequest.h"
#include "Optimization/SheetVisitOrder.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace optimization
{

// How a Fill ended. NoRoom leaves every sheet as it was but for its failed-part mark; a refused
// placement may have changed the sheet it was meant for.
enum class FillOutcome
{
    Placed,
    NoRoom,
    Refused,
};

// Places one copy of the request's part into the best free rectangle of the request's sheets;
// false when it fits nowhere or the run was cancelled.
bool Fill(const FillRequest& request);
FillOutcome FillWithOutcome(const FillRequest& request);

// The sheets in the order a fill over the list visits them; identical copies are left out.
void OrderForFill(const std::vector<OptTopLevelLayout*>& sheets, std::vector<SheetVisitOrder::Entry>& order);
// Where the fill of part over the sheets in order, one after another with trials (perSheet),
// would do more than mark a sheet failed for part: the index of the first such sheet, order.size()
// when it would place nothing. It writes no sheet, and reads every sheet's failed-part mark as mark
// when one is given (the mark a failed fill before leaves), else as the sheet holds it.
std::size_t FillStopsAt(std::span<const SheetVisitOrder::Entry> order, const PartProxy* part,
                        std::optional<const PartProxy*> mark, ParallelOptimizer& optimizer);

} // namespace optimization
