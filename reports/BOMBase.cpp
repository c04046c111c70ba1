/*
 * Implements what the bills have in common on top of the virtual GetCount, GetLineItemAt and
 * AddLineItem, while the entries themselves live in the derived class. Lookups go by material
 * identity and share one lock; the loops that total, remap or recalculate take no lock, so they
 * must not overlap with workers that are still adding entries. Totals are a cached record, rebuilt
 * from the entries on request.
 */
#include "reports/BOMBase.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "materials/CMaterialEx.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize/OptTargetBase.h"
#include "reports/CostPriceDTO.h"
#include "reports/MaterialBOMBase.h"

bool MaterialBOMNameLess::operator()(const std::shared_ptr<MaterialBOMBase>& a,
                                     const std::shared_ptr<MaterialBOMBase>& b) const
{
    const CString nameA = a->GetName();
    const CString nameB = b->GetName();
    return nameA.Compare(nameB) < 0;
}

BOMBase::BOMBase() : m_totals(std::make_shared<CostPriceDTO>()) {}

void BOMBase::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper>)
{
    if (ar.IsStoring())
        ar.WriteInt(Version);
    else
        ReadSchemaVersion(ar, Version);
    m_totals->Serialize(ar);
}

std::shared_ptr<CostPriceDTO> BOMBase::GetCostPriceDTO()
{
    RecalculateTotals();
    return m_totals;
}

void BOMBase::RecalculateTotals()
{
    // The record is reused, so it must be zeroed first; otherwise each call would add the entries
    // on top of the previous totals.
    m_totals->Reset();
    for (size_t i = 0; i < GetCount(); ++i)
        *m_totals += *GetLineItemAt(i)->GetCostPrice();
}

std::shared_ptr<MaterialBOMBase> BOMBase::FindOrAddLineItem(const OptTargetBase& target)
{
    return FindOrAddLineItem(MaterialOf(target));
}

std::shared_ptr<MaterialBOMBase> BOMBase::FindOrAddLineItem(const std::shared_ptr<CMaterialEx>& material)
{
    if (!material)
        return nullptr;
    // One hold of the lock covers both the search and the add. If it were released in between, two
    // workers could both miss and add two entries for one material.
    std::lock_guard lock(m_entriesLock);
    if (auto found = FindLocked(material->GetIdentity()))
        return found;
    auto entry = CreateEntryFor(material);
    if (!entry)
        return nullptr;
    // AddLineItem runs with the lock held, and the mutex is not recursive: an override that called
    // FindLineItem or FindOrAddLineItem would lock twice.
    return AddLineItem(entry);
}

std::shared_ptr<MaterialBOMBase> BOMBase::FindLineItem(ULONGLONG materialIdentity) const
{
    std::lock_guard lock(m_entriesLock);
    return FindLocked(materialIdentity);
}

// Callers must already hold m_entriesLock. The first match in list order wins.
std::shared_ptr<MaterialBOMBase> BOMBase::FindLocked(ULONGLONG materialIdentity) const
{
    for (size_t i = 0; i < GetCount(); ++i)
    {
        auto entry = GetLineItemAt(i);
        if (entry->GetMaterialIdentity() == materialIdentity)
            return entry;
    }
    return nullptr;
}

bool BOMBase::HasAnyContent() const
{
    for (size_t i = 0; i < GetCount(); ++i)
        if (GetLineItemAt(i)->HasContent())
            return true;
    return false;
}

// True for an empty bill, so RecalculateAll then sets the totals to zero.
bool BOMBase::AreAllComplete() const
{
    for (size_t i = 0; i < GetCount(); ++i)
        if (!GetLineItemAt(i)->IsComplete())
            return false;
    return true;
}

void BOMBase::RemapLineItems(const std::shared_ptr<IdentityMapper>& mapper)
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetLineItemAt(i)->Remap(mapper);
}

void BOMBase::RecalculateAll()
{
    for (size_t i = 0; i < GetCount(); ++i)
        GetLineItemAt(i)->RecalculateCosts();
    // With any entry incomplete, the totals keep their last values instead of taking a partial
    // sum.
    if (AreAllComplete())
        RecalculateTotals();
}

void BOMBase::ClearAll()
{
    Clear();
    m_totals->Reset();
}

std::shared_ptr<MaterialBOMBase> BOMBase::CreateEntryFor(const std::shared_ptr<CMaterialEx>&) const
{
    // A bill that doesn't override this can find entries through FindOrAddLineItem but adds none.
    return nullptr;
}

std::shared_ptr<CMaterialEx> BOMBase::MaterialOf(const OptTargetBase& target) const
{
    // Gives null for a target without a material or with one that is no CMaterialEx, and
    // FindOrAddLineItem then answers null too.
    return std::dynamic_pointer_cast<CMaterialEx>(target.GetOptimizableMaterial());
}
