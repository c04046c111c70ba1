/*
 * Builds the update info for rough-lumber row commands. Kind 2 marks an edit, the one kind for
 * which the cost flag decides whether the rough-lumber bill is rebuilt; kind 0, for added rows,
 * rebuilds it regardless. An edit is judged by comparing two row states, so the caller must keep a
 * copy from before it.
 */
#include "materials/RoughLumberSizeCostUpdateInfo.h"

#include "foundation/CMarkup.h"
#include "foundation/CMoney.h"
#include "materials/CNominalSize.h"
#include "materials/CRoughLumberPS.h"
#include "materials/IRLSC.h"

bool RoughLumberSizeCostUpdateInfo::CostChanged(const IRLSC& before, const IRLSC& after)
{
    // Nominal sizes are compared by pointer, so an equal size in another object counts as a
    // change. Both rows must have a pricing scheme.
    return before.GetThickness() != after.GetThickness() || before.IsUnlimited() != after.IsUnlimited() ||
           before.GetNominalSize() != after.GetNominalSize() ||
           !(before.GetUnitCost() == after.GetUnitCost()) || before.CanBuyMore() != after.CanBuyMore() ||
           before.GetPricingScheme()->GetUnitCode() != after.GetPricingScheme()->GetUnitCode() ||
           before.GetInventory() != after.GetInventory() || before.GetYield() != after.GetYield();
}

std::shared_ptr<RoughLumberSizeCostUpdateInfo>
RoughLumberSizeCostUpdateInfo::ForEdit(const std::shared_ptr<CRoughLumber>&, const IRLSC& before,
                                       const IRLSC& after)
{
    return std::make_shared<RoughLumberSizeCostUpdateInfo>(2, CostChanged(before, after),
                                                           HasRLSCPriceTermsChanged(before, after));
}

std::shared_ptr<RoughLumberSizeCostUpdateInfo>
RoughLumberSizeCostUpdateInfo::ForNewRow(const std::shared_ptr<CRoughLumber>&, const std::shared_ptr<IRLSC>&)
{
    return std::make_shared<RoughLumberSizeCostUpdateInfo>(0, true, false);
}

std::shared_ptr<RoughLumberSizeCostUpdateInfo>
RoughLumberSizeCostUpdateInfo::ForRows(const std::shared_ptr<CRoughLumber>&,
                                       const std::vector<std::shared_ptr<IRLSC>>&)
{
    // The list is not looked at: even an empty one asks for the rebuild.
    return std::make_shared<RoughLumberSizeCostUpdateInfo>(0, true, false);
}
