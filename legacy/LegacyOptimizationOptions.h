#pragma once

#include "optimize/OptimizationOptions.h"

class ArchiveWrapper;

namespace legacy
{
// The optimization settings of project settings versions 2 to 6 (a layout creator, a stock
// comparer, the engine's comparer values and a local-optimization setting), mapped onto today's
// options. A version above 2 is the bad-schema error naming the file.
OptimizationOptions ReadLegacyOptimizationOptions(ArchiveWrapper& ar);
}
