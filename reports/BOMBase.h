#pragma once

#include "platform/core/CString.h"
#include "platform/core/Tchar.h"

#include <memory>
#include <mutex>

class ArchiveWrapper;
class CMaterialEx;
class CostPriceDTO;
class IdentityMapper;
class MaterialBOMBase;
class OptTargetBase;

// Entry names compared exactly, by character code.
struct MaterialBOMNameLess
{
    bool operator()(const std::shared_ptr<MaterialBOMBase>& a,
                    const std::shared_ptr<MaterialBOMBase>& b) const;
};

// BOM: bill of materials. The bill of one kind of goods: one entry per material and the totals
// of the kind.
class BOMBase
{
public:
    static constexpr int Version = 1;

    BOMBase();
    virtual ~BOMBase() = default;
    BOMBase(const BOMBase&) = delete;
    BOMBase& operator=(const BOMBase&) = delete;

    // Version 1 and the totals; derived bills call this first, then write their own part.
    virtual void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper);
    virtual void Clear() = 0;
    virtual size_t GetCount() const = 0;
    // Callers pass 0 to the count - 1.
    virtual std::shared_ptr<MaterialBOMBase> GetLineItemAt(size_t index) const = 0;
    // Removes every entry that is this object.
    virtual void RemoveLineItem(const std::shared_ptr<MaterialBOMBase>& entry) = 0;
    // Appends an entry of the bill's own entry class and answers it; none for another class.
    virtual std::shared_ptr<MaterialBOMBase> AddLineItem(const std::shared_ptr<MaterialBOMBase>& entry) = 0;
    // By name (MaterialBOMNameLess); equal names in no defined order.
    virtual void Sort() = 0;

    // Re-totals and answers the bill's own record (not a copy).
    std::shared_ptr<CostPriceDTO> GetCostPriceDTO();
    void RecalculateTotals();

    // The entry of the target's material, made by the bill when there is none. Entries belong to
    // a material by identity: two materials of one name keep two entries. Finding and adding
    // happen under the bill's lock, so workers of a run may call it at the same time; none
    // when the target names no material this bill holds.
    std::shared_ptr<MaterialBOMBase> FindOrAddLineItem(const OptTargetBase& target);
    std::shared_ptr<MaterialBOMBase> FindOrAddLineItem(const std::shared_ptr<CMaterialEx>& material);
    // The entry of the material of this identity; none when there is none.
    std::shared_ptr<MaterialBOMBase> FindLineItem(ULONGLONG materialIdentity) const;

    bool HasAnyContent() const;
    bool AreAllComplete() const;
    void RemapLineItems(const std::shared_ptr<IdentityMapper>& mapper);
    void RecalculateAll();
    void ClearAll();

protected:
    // A new entry of the bill's entry class for the material; none for a material of another kind.
    virtual std::shared_ptr<MaterialBOMBase>
    CreateEntryFor(const std::shared_ptr<CMaterialEx>& material) const;
    // The material of an engine-optimized target, as the bill's kind needs it.
    virtual std::shared_ptr<CMaterialEx> MaterialOf(const OptTargetBase& target) const;

private:
    std::shared_ptr<MaterialBOMBase> FindLocked(ULONGLONG materialIdentity) const;

    std::shared_ptr<CostPriceDTO> m_totals;
    mutable std::mutex m_entriesLock;
};
