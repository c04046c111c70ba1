#pragma once

#include <memory>

class IOptimizableSize;
class IOptimizedBOMLineItem;
class OptimizationResults;

// What optimization management sees of a sheet-good or dimensioned-lumber material bill (the
// bills implement it on their per-material entry, which sits above): it makes the rows that count
// stock and takes in the results of its targets. Jobs of several targets of one material call
// AddResults from their worker threads; the bill takes the results under its own lock.
class ITargetResultsReceiver
{
public:
    virtual ~ITargetResultsReceiver() = default;
    // Replaces the entry of the results' target (equal criteria); a target with neither parts nor
    // pinned stacks leaves no entry.
    virtual void AddResults(const std::shared_ptr<OptimizationResults>& results) = 0;
    // An empty row of the bill's kind that counts the stock row.
    virtual std::shared_ptr<IOptimizedBOMLineItem> CreateLineItem(std::shared_ptr<IOptimizableSize> row) = 0;

protected:
    ITargetResultsReceiver() = default;
    ITargetResultsReceiver(const ITargetResultsReceiver&) = default;
    ITargetResultsReceiver& operator=(const ITargetResultsReceiver&) = default;
};
