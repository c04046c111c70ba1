/*
 * Holds a bill entry's totals and fixes how they are renewed: rows first, then the sum if the
 * entry is complete. The totals record is made once and refilled in place, so holders of its
 * pointer see new sums.
 */
#include "reports/MaterialBOMBase.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "reports/BOMLineItemBase.h"
#include "reports/CostPriceDTO.h"

#include <stdexcept>

MaterialBOMBase::MaterialBOMBase() : m_totals(std::make_shared<CostPriceDTO>()) {}

void MaterialBOMBase::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);
    m_totals->Serialize(ar);
}

void MaterialBOMBase::Remap(std::shared_ptr<IdentityMapper>) {}

void MaterialBOMBase::UpdateForTarget(const std::shared_ptr<OptTargetBase>&) {}

// The base has no rows, so each index is out of range.
std::shared_ptr<BOMLineItemBase> MaterialBOMBase::GetLineItemAt(size_t) const
{
    throw std::out_of_range("bill entry row index");
}

void MaterialBOMBase::RecalculateCosts()
{
    RecalculateLineItems();
    if (IsComplete())
        RecalculateTotals();
}

// Starting from zero makes repeated calls harmless: rows costing 10 and 5 give 15 each time.
void MaterialBOMBase::RecalculateTotals()
{
    m_totals->Reset();
    for (size_t i = 0; i < GetLineItemCount(); ++i)
        *m_totals += *GetRowCostPrice(i);
}

std::shared_ptr<CostPriceDTO> MaterialBOMBase::GetRowCostPrice(size_t index) const
{
    return GetLineItemAt(index)->GetCostPriceDTO();
}
