#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/NestrelApi.h"
#include "Optimization/OptObjective.h"
#include "Optimization/OptTargetProxy.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

#include <memory>
#include <vector>

class OptProgressDlgBase;

namespace optimization
{

// Everything the program hands the engine for one target.
class NESTREL_API OptFactoryArgs
{
public:
    OptFactoryArgs() {}
    OptFactoryArgs(const OptFactoryArgs&) = default;
    OptFactoryArgs(OptFactoryArgs&&) = default;
    OptFactoryArgs& operator=(const OptFactoryArgs&) = default;
    OptFactoryArgs& operator=(OptFactoryArgs&&) = default;
    ~OptFactoryArgs() {}

    OptObjective_t objective = StockSelection;
    int stockComparer = 0; // 0 by size, 1 by cost, 2 by pro-rated cost
    bool useOffCutsFirst = false;
    bool useInventoryFirst = false;
    int localOptMode = 0;
    bool localOptFlag = false; // kept only with localOptMode 1
    std::vector<std::shared_ptr<StockProxy>> stocks;
    std::vector<std::shared_ptr<PartProxy>> parts;
    OptTargetProxy target;
    CuttingRules rules;
    OptProgressDlgBase* progressDialog = nullptr;
};

} // namespace optimization
