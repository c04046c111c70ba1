#pragma once

#include <functional>
#include <memory>

class CPKRDoc;
class IOptimizationProgress;

// Gives a project document its optimization manager and the optimization runs it asks for (the
// lock of a project optimizes everything first), each behind a progress the factory makes.
using ProgressFactory = std::function<std::unique_ptr<IOptimizationProgress>()>;
void InstallProjectBlocks(CPKRDoc& document, ProgressFactory makeProgress);
