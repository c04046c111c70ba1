/*
 * Copies the canvas, inventory and rules but keeps size and material as bare pointers, so both
 * must outlive any use through it.
 */
#include "Optimization/StockProxy.h"

namespace optimization
{

StockProxy::StockProxy(const IOptimizableSize* sizeIn, const IOptimizableMaterial* materialIn,
                       const CanvasDescriptor& canvasIn, const InitialInventory& inventoryIn,
                       const CuttingRules& rulesIn)
    : size(sizeIn), material(materialIn), canvas(canvasIn), inventory(inventoryIn), rules(rulesIn)
{
}

} // namespace optimization
