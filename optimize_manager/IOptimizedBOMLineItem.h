#pragma once

#include <memory>
#include <vector>

class DiagramStats;
class IdenticalDiagramStack;
class IOptimizableSize;

// BOM: bill of materials. What the results and the run see of a bill row that counts one stock row
// of sheet goods or dimensioned lumber and holds the diagram stacks cut from it. The bills' rows
// implement it beside their row base, which sits above optimization management.
class IOptimizedBOMLineItem
{
public:
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;
    using Stacks = std::vector<StackPtr>;

    virtual ~IOptimizedBOMLineItem() = default;

    virtual std::shared_ptr<IOptimizableSize> GetSizeRow() const = 0;
    // In the order they were added.
    virtual const Stacks& GetStacks() const = 0;
    // Counts the stack's copies and their cost into the row's quantities and appends it.
    virtual void AddStack(const StackPtr& stack) = 0;
    // Appends without touching the quantities; the row's recalculation brings them up to date.
    virtual void AttachStack(const StackPtr& stack) = 0;
    virtual void DetachStack(const StackPtr& stack) = 0;
    virtual void RemoveStack(const StackPtr& stack) = 0;

    bool HasStacks() const { return !GetStacks().empty(); }
    // The sum of every stack's total statistics, in list order.
    DiagramStats GetStats() const;

protected:
    IOptimizedBOMLineItem() = default;
    IOptimizedBOMLineItem(const IOptimizedBOMLineItem&) = default;
    IOptimizedBOMLineItem& operator=(const IOptimizedBOMLineItem&) = default;
};
