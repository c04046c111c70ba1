#pragma once

#include "materials/CDimLumber.h"
#include "materials/IDLSC.h"
#include "reports/BOMLineItemBase.h"
#include "reports/DLBOMLineItem.h"
#include "reports/NamedOptimizedBOM.h"

// The dimensioned-lumber entry of one dimensioned lumber. A change of the board sizes regroups
// its targets: their parts go through the owner again instead of waiting as pending.
class NamedDimLumberBOM : public NamedOptimizedBOM<CDimLumber, MaterialType::DimLumber,
                                                   BOMLineItemKind::DimLumber, DLBOMLineItem, IDLSC>
{
public:
    using NamedOptimizedBOM::NamedOptimizedBOM;

protected:
    void ResetTargetResults(const std::shared_ptr<OptimizationTarget>& target, const DomainUpdateInfo& notice,
                            IOptimizedBOMOwner& owner) override;
    // When the sizes change, every target the change makes stale takes its stock again.
    void PrepareTargetUpdate(const DomainUpdateInfo& notice, PinnedItemsRegistry& registry) override;
};
