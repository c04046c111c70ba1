/*
 * Groups the stacks of one optimization by stock row in the constructor, so the getters only hand
 * out finished lists.
 */
#include "optimize/manager/OptimizationResults.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "optimize/manager/OptimizationTarget.h"

#include <algorithm>

OptimizationResults::OptimizationResults(std::shared_ptr<OptimizationTarget> target, Stacks stacks)
    : m_target(std::move(target)), m_stacks(std::move(stacks))
{
    for (const auto& stack : m_stacks)
    {
        const auto& spec = stack->GetStockSpec();
        // Searching in insertion order keeps rows by first appearance: stacks on rows A, B, A give
        // A with two stacks, then B with one.
        auto line = std::find_if(m_lines.begin(), m_lines.end(),
                                 [&](const StockLine& existing) { return spec.HasId(existing.row); });
        if (line == m_lines.end())
            line = m_lines.insert(m_lines.end(), StockLine{spec.GetStockSize(), {}});
        line->stacks.push_back(stack);
    }
}
