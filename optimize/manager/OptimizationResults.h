#pragma once

#include <memory>
#include <vector>

class IdenticalDiagramStack;
class IOptimizableSize;
class OptimizationTarget;

// What one optimization of one target produced: its diagram stacks (new ones first, then the
// pinned ones) and those stacks grouped per stock row in the order of each row's first stack.
class OptimizationResults
{
public:
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;

    struct StockLine
    {
        std::shared_ptr<IOptimizableSize> row;
        Stacks stacks;
    };
    using StockLines = std::vector<StockLine>;

    OptimizationResults(std::shared_ptr<OptimizationTarget> target, Stacks stacks);

    const std::shared_ptr<OptimizationTarget>& GetTarget() const { return m_target; }
    const Stacks& GetStacks() const { return m_stacks; }
    const StockLines& GetStockLines() const { return m_lines; }

private:
    std::shared_ptr<OptimizationTarget> m_target;
    Stacks m_stacks;
    StockLines m_lines;
};
