#pragma once

#include <memory>

class OptimizationTarget;
class PinnedItemsRegistry;

// What the sheet-good and dimensioned-lumber bills ask of the project's owner of optimization and
// bills (which sits above them) when a change makes a target's results stale.
class IOptimizedBOMOwner
{
public:
    virtual ~IOptimizedBOMOwner() = default;

    virtual PinnedItemsRegistry& GetPinnedItemsRegistry() = 0;
    // Takes every part of the target out of the bills and puts it back, which regroups the
    // dimensioned-lumber targets by size.
    virtual void ReaddTargetParts(const std::shared_ptr<OptimizationTarget>& target) = 0;

protected:
    IOptimizedBOMOwner() = default;
    IOptimizedBOMOwner(const IOptimizedBOMOwner&) = default;
    IOptimizedBOMOwner& operator=(const IOptimizedBOMOwner&) = default;
};
