#pragma once

#include "Optimization/NestrelApi.h"

namespace optimization
{

class IParallelOptimizer;
class OptFactoryArgs;

class NESTREL_API IParallelOptFactory
{
public:
    // A new optimizer the caller owns. The proxies stay the caller's and must outlive it.
    static IParallelOptimizer* CreateOptimizer(const OptFactoryArgs* args);
};

} // namespace optimization
