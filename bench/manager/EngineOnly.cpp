// The engine alone on the manager's targets: the same inputs, the same parallel for-each over
// targets, no results, diagrams or bills.

#include "materials/PinnedItemsRegistry.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_manager/OptJobFactory.h"
#include "optimize_manager/OptJobSettings.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/concurrency/parallel_for_each.h"

#include "Optimization/IParallelOptFactory.h"
#include "Optimization/IParallelOptimizer.h"

#include <chrono>
#include <memory>

double EngineOnlySeconds(BOMOptMgr& manager)
{
    const auto& targets = manager.GetOptTargets()->GetSheetGoodTargets();
    const OptJobSettings settings;
    const auto start = std::chrono::steady_clock::now();
    concurrency::parallel_for_each(
        targets.begin(), targets.end(), [&](const std::shared_ptr<OptimizationTarget>& t) {
            optimization::OptFactoryArgs args;
            OptJobFactory(t).FillFactoryArgs(args, manager.GetPinnedItemsRegistry(), settings);
            std::unique_ptr<optimization::IParallelOptimizer> optimizer(
                optimization::IParallelOptFactory::CreateOptimizer(&args));
            optimizer->Optimize();
        });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
