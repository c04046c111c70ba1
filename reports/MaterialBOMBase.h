#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

#include <memory>

class ArchiveWrapper;
class BOMLineItemBase;
class CostPriceDTO;
class IdentityMapper;
class OptTargetBase;

// BOM: bill of materials. One entry of a per-kind bill: the goods of one material with their
// totals. Stock entries hold rows; banding, labor and other-item entries are their own row.
class MaterialBOMBase
{
public:
    static constexpr int Version = 1;

    MaterialBOMBase();
    virtual ~MaterialBOMBase() = default;
    MaterialBOMBase(const MaterialBOMBase&) = delete;
    MaterialBOMBase& operator=(const MaterialBOMBase&) = delete;

    // Version 1 and the totals; derived entries call this first.
    virtual void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper);
    virtual void Remap(std::shared_ptr<IdentityMapper> mapper);
    // The totals may be summed.
    virtual bool IsComplete() const { return true; }
    virtual bool HasResults() const { return false; }
    virtual bool HasContent() const { return GetLineItemCount() > 0; }
    virtual CString GetName() const = 0;
    // The identity of the entry's material: bills match entries to materials by it.
    virtual ULONGLONG GetMaterialIdentity() const = 0;
    // A target the owner schedules for this entry.
    virtual void UpdateForTarget(const std::shared_ptr<OptTargetBase>& target);
    virtual void RecalculateLineItems() {}
    virtual size_t GetLineItemCount() const { return 0; }
    // Callers pass 0 to the count - 1; any other index throws std::out_of_range.
    virtual std::shared_ptr<BOMLineItemBase> GetLineItemAt(size_t index) const;

    // The entry's own totals record, not a copy.
    const std::shared_ptr<CostPriceDTO>& GetCostPrice() const { return m_totals; }
    // Rows first, then the totals when the entry is complete.
    void RecalculateCosts();
    void RecalculateTotals();

protected:
    // The money of one row; entries that are their own row answer without handing themselves out.
    virtual std::shared_ptr<CostPriceDTO> GetRowCostPrice(size_t index) const;

private:
    std::shared_ptr<CostPriceDTO> m_totals;
};
