#pragma once

#include "Optimization/FillRequest.h"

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

} // namespace optimization
