#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/PartDescriptor.h"

#include <memory>
#include <vector>

class CMilledPart;
class IOptimizableMaterial;
class IOptimizableSize;
class OptimizationTarget;
class PinnedItemsRegistry;
namespace optimization
{
class PartProxy;
class StockProxy;
} // namespace optimization

// The engine's picture of the program's materials, stock rows and parts. Lengths pass by their
// raw count of 1/16384 inch, which both sides share, so nothing is rounded.

optimization::CuttingRules MakeCuttingRules(const IOptimizableMaterial& material);
// Whether the engine can honour the material's saw setup: neither kerf nor padding is negative.
bool HonoursCuttingRules(const IOptimizableMaterial& material);
// Whether the row leaves a sheet to cut: no negative trim, and width and length within the trims.
bool IsUsableStockRow(const IOptimizableSize& row);

// Builds the stock of one job, keeping back the pieces that pinned diagrams hold.
class StockProxyBuilder
{
public:
    using Proxies = std::vector<std::shared_ptr<optimization::StockProxy>>;

    explicit StockProxyBuilder(const PinnedItemsRegistry& registry) : m_registry(registry) {}

    Proxies MakeStockProxies(const OptimizationTarget& target) const;
    std::shared_ptr<optimization::StockProxy> MakeStockProxy(const IOptimizableSize& row,
                                                             const IOptimizableMaterial& material) const;

private:
    const PinnedItemsRegistry& m_registry;
};

std::vector<std::shared_ptr<optimization::PartProxy>> MakePartProxies(const OptimizationTarget& target,
                                                                      const optimization::CuttingRules& rules,
                                                                      int rotationPolicy);
// Also refreshes the part's rough size, which the descriptor is made from.
optimization::PartDescriptor MakePartDescriptor(CMilledPart& part, const optimization::CuttingRules& rules,
                                                int rotationPolicy);
