#pragma once

#include "tests/common/EngineJob.h"
#include "tests/common/InstanceReader.h"

#include <memory>

namespace enginetest
{

// Turns an instance into the engine's input: WIDTH lies along the stock's length (x) and HEIGHT
// across it (y), for items and bins alike, so that an oriented item keeps its direction.
// Items that do not say whether they may turn follow mayRotate. Bins with a count are limited
// to it and may not be bought. Items go in at their rough size (final size plus twice the
// padding), as the program sends them.
std::unique_ptr<EngineJob> MakeJob(const BenchInstance& instance, bool mayRotate);

} // namespace enginetest
