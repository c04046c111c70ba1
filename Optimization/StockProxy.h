#pragma once

#include "Optimization/CanvasDescriptor.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/InitialInventory.h"
#include "Optimization/NestrelApi.h"

class IOptimizableSize;
class IOptimizableMaterial;

namespace optimization
{

// The program's stock size as the engine sees it; the two program pointers are only handed back.
class NESTREL_API StockProxy
{
public:
    StockProxy(const IOptimizableSize* size, const IOptimizableMaterial* material,
               const CanvasDescriptor& canvas, const InitialInventory& inventory, const CuttingRules& rules);
    ~StockProxy() {}

    const IOptimizableSize* size;
    const IOptimizableMaterial* material;
    CanvasDescriptor canvas;
    InitialInventory inventory;
    CuttingRules rules;
};

} // namespace optimization
