/*
 * Chooses how a stale lumber target is reset. If board sizes changed, the owner regroups its
 * parts; otherwise the inherited reset renews the stock and leaves it pending.
 */
#include "reports/NamedDimLumberBOM.h"

#include "commands/DomainUpdateInfo.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "reports/IOptimizedBOMOwner.h"

void NamedDimLumberBOM::ResetTargetResults(const std::shared_ptr<OptimizationTarget>& target,
                                           const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner)
{
    if (notice.AffectsSizes())
        owner.ReaddTargetParts(target);
    else
        IOptimizedMaterialBOM::ResetTargetResults(target, notice, owner);
}

void NamedDimLumberBOM::PrepareTargetUpdate(const DomainUpdateInfo& notice, PinnedItemsRegistry& registry)
{
    // Without a size change the inherited reset renews the stock itself, so doing it here would
    // repeat the work.
    if (!notice.AffectsSizes())
        return;
    for (const auto& results : GetResults())
        if (notice.AffectsTarget(results->GetTarget()))
            results->GetTarget()->RefreshStock(registry, true);
}
