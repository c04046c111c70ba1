#pragma once

#include "Optimization/FillRequest.h"
#include "Optimization/SheetVisitOrder.h"

#include <cstddef>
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
// True when the fill of part, one sheet after another with trials (perSheet), would only mark the
// sheet failed for part and go on, the sheet holding mark as its failed-part mark; false says
// nothing. It writes no sheet: fills of other parts may read it at the same time.
bool FillPassesBy(const OptTopLevelLayout& sheet, const PartProxy* part, const PartProxy* mark,
                  ParallelOptimizer& optimizer);

} // namespace optimization
