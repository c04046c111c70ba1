#pragma once

#include <memory>
#include <vector>

class OptimizationTarget;
class RLOptTarget;

// The project's optimization targets, one set per kind of milled material, each in creation
// (or stored) order.
struct OptTargets
{
    using EngineTargets = std::vector<std::shared_ptr<OptimizationTarget>>;
    using RoughTargets = std::vector<std::shared_ptr<RLOptTarget>>;

    EngineTargets sheetGoodTargets;
    EngineTargets dimLumberTargets;
    RoughTargets roughLumberTargets;
};
