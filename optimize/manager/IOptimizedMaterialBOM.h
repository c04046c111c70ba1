#pragma once

#include <memory>

class OptimizationResults;

// The material bill that receives the results of its targets. Jobs of several targets of one
// material call it from their worker threads; the bill takes the results under its own lock.
class IOptimizedMaterialBOM
{
public:
    virtual ~IOptimizedMaterialBOM() = default;
    virtual void SetTargetResults(const std::shared_ptr<OptimizationResults>& results) = 0;

protected:
    IOptimizedMaterialBOM() = default;
    IOptimizedMaterialBOM(const IOptimizedMaterialBOM&) = default;
    IOptimizedMaterialBOM& operator=(const IOptimizedMaterialBOM&) = default;
};
