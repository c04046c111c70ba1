/*
 * Builds the job that estimates one rough-lumber target, pairing the factory's own target with the
 * caller's bill and passing on the inventory-first option.
 */
#include "optimize_bom/RLOptJobFactory.h"

#include "optimize_bom/RLOptJob.h"
#include "optimize_bom/RLOptMgr.h"
#include "optimize_manager/OptJobSettings.h"

std::shared_ptr<IOptimizationMgr> RLOptJobFactory::CreateJob(std::shared_ptr<NamedRoughLumberBOM> bill,
                                                             const OptJobSettings& settings) const
{
    return std::make_shared<RLOptMgr>(std::make_shared<RLOptJob>(m_target, std::move(bill)),
                                      settings.options.useInventoryFirst);
}
