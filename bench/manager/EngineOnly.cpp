// The engine alone on the manager's targets: the same inputs, the same parallel for-each over
// targets in the same start order, no results, diagrams or bills.

#include "materials/PinnedItemsRegistry.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationTask.h"
#include "optimize_manager/OptJobFactory.h"
#include "optimize_manager/OptJobSettings.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/concurrency/parallel_for_each.h"

#include "Optimization/IParallelOptFactory.h"
#include "Optimization/IParallelOptimizer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

// Returns wall time in seconds. Working out the start order and creating and destroying the
// optimizers are included.
double EngineOnlySeconds(BOMOptMgr& manager)
{
    const auto& targets = manager.GetOptTargets()->GetSheetGoodTargets();
    const OptJobSettings settings;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<size_t> order =
        TargetStartOrder(std::vector<std::shared_ptr<OptTargetBase>>(targets.begin(), targets.end()));
    std::atomic<size_t> next{0};
    concurrency::parallel_for_each(order.begin(), order.end(), [&](size_t) {
        // The loop may hand out its elements in any order, so the body ignores its element and
        // draws the next position from the counter. With order {2, 0, 1}, the first body to draw
        // takes target 2. One draw per element keeps the index in range.
        const auto& t = targets[order[next.fetch_add(1)]];
        optimization::OptFactoryArgs args;
        OptJobFactory(t).FillFactoryArgs(args, manager.GetPinnedItemsRegistry(), settings);
        // Declared after args, so the optimizer is destroyed before the arguments it was created
        // from.
        std::unique_ptr<optimization::IParallelOptimizer> optimizer(
            optimization::IParallelOptFactory::CreateOptimizer(&args));
        optimizer->Optimize();
    });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
