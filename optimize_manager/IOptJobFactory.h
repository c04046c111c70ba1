#pragma once

#include <memory>

class IOptimizationMgr;
class ITargetResultsReceiver;
class PinnedItemsRegistry;
struct OptJobSettings;

// Makes the job of one target for one run; every target carries one.
class IOptJobFactory
{
public:
    virtual ~IOptJobFactory() = default;
    virtual std::shared_ptr<IOptimizationMgr> CreateJob(std::shared_ptr<ITargetResultsReceiver> materialBill,
                                                        const PinnedItemsRegistry& registry,
                                                        const OptJobSettings& settings) = 0;

protected:
    IOptJobFactory() = default;
    IOptJobFactory(const IOptJobFactory&) = default;
    IOptJobFactory& operator=(const IOptJobFactory&) = default;
};
