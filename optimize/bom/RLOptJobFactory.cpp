/*
 * Makes the rough-lumber job for the factory's target and the given bill, then wraps it in its
 * manager; of the settings, only the inventory-first option is used.
 */
#include "optimize/bom/RLOptJobFactory.h"

#include "optimize/bom/RLOptJob.h"
#include "optimize/bom/RLOptMgr.h"
#include "optimize/manager/OptJobSettings.h"

std::shared_ptr<IOptimizationMgr> RLOptJobFactory::CreateJob(std::shared_ptr<NamedRoughLumberBOM> bill,
                                                             const OptJobSettings& settings) const
{
    return std::make_shared<RLOptMgr>(std::make_shared<RLOptJob>(m_target, std::move(bill)),
                                      settings.options.useInventoryFirst);
}
