#pragma once

#include <functional>
#include <memory>

class IOptimizableMaterial;
class IOptimizableSize;
class OptimizationTarget;

// How update information asks an optimization target about itself. The optimization manager
// installs these when the first one is made; until then every target counts as touched.
struct TargetInspection
{
    std::function<const IOptimizableMaterial*(const OptimizationTarget&)> materialOf;
    std::function<bool(const OptimizationTarget&, const IOptimizableSize&)> acceptsRow;

    static const TargetInspection& Get();
    static void Install(TargetInspection inspection);
};
