#pragma once

#include "Optimization/NestrelApi.h"

#include <map>
#include <memory>
#include <vector>

namespace optimization
{

class ITopLevelLayout;
class PartUsageTracker;
class PartProxy;

// One optimization run as the program drives it: Optimize once, read, destroy.
class NESTREL_API IParallelOptimizer
{
public:
    // Destroys every layout and tracker read from the optimizer.
    virtual ~IParallelOptimizer();
    // False only when the run was cancelled.
    virtual bool Optimize() = 0;
    virtual std::vector<const ITopLevelLayout*> GetLayouts() const = 0;
    virtual const std::map<const PartProxy*, std::shared_ptr<PartUsageTracker>>&
    GetPartUsageTrackers() const = 0;

protected:
    IParallelOptimizer() = default;
    IParallelOptimizer(const IParallelOptimizer&) = default;
    IParallelOptimizer& operator=(const IParallelOptimizer&) = default;
};

} // namespace optimization
