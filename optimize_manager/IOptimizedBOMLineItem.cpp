/*
 * Adds up stack totals afresh on each call; a row without stacks yields default-constructed
 * statistics.
 */
#include "optimize_manager/IOptimizedBOMLineItem.h"

#include "diagrams/DiagramStats.h"
#include "diagrams/IdenticalDiagramStack.h"

DiagramStats IOptimizedBOMLineItem::GetStats() const
{
    DiagramStats stats;
    for (const auto& stack : GetStacks())
        stats.Add(stack->GetTotalStats());
    return stats;
}
