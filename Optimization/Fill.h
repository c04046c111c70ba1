#pragma once

#include "Optimization/FillRequest.h"

namespace optimization
{

// Places one copy of the request's part into the best free rectangle of the request's sheets;
// false when it fits nowhere or the run was cancelled.
bool Fill(const FillRequest& request);

} // namespace optimization
