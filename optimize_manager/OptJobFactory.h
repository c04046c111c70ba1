#pragma once

#include "optimize_manager/IOptJobFactory.h"

#include "Optimization/OptFactoryArgs.h"

#include <memory>

class OptimizationTarget;

// Turns a sheet-good or dimensioned-lumber target into an engine run.
class OptJobFactory : public IOptJobFactory
{
public:
    explicit OptJobFactory(std::shared_ptr<OptimizationTarget> target) : m_target(std::move(target)) {}

    std::shared_ptr<IOptimizationMgr> CreateJob(std::shared_ptr<ITargetResultsReceiver> materialBill,
                                                const PinnedItemsRegistry& registry,
                                                const OptJobSettings& settings) override;

    // Every field of the engine's input except the progress dialog.
    void FillFactoryArgs(optimization::OptFactoryArgs& args, const PinnedItemsRegistry& registry,
                         const OptJobSettings& settings) const;

private:
    std::shared_ptr<OptimizationTarget> m_target;
};
