#pragma once

#include <memory>

class OptimizationResults;

// What a material bill offers the run: it receives the results of its targets. Jobs of several targets of one
// material call it from their worker threads; the bill takes the results under its own lock.
class ITargetResultsReceiver
{
public:
    virtual ~ITargetResultsReceiver() = default;
    virtual void SetTargetResults(const std::shared_ptr<OptimizationResults>& results) = 0;

protected:
    ITargetResultsReceiver() = default;
    ITargetResultsReceiver(const ITargetResultsReceiver&) = default;
    ITargetResultsReceiver& operator=(const ITargetResultsReceiver&) = default;
};
