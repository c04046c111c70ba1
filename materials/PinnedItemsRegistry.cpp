/*
 * Tallies use in three maps: pieces per material, pieces per stock row, and a set of diagrams per
 * banding. An Add method makes the entry on first use and the matching Remove method erases it
 * once nothing is left, so a key in a map means the item is in use. Callers must therefore pair
 * each Add with a Remove of the same key and amount, or start again from Clear. Remap rebuilds all
 * three maps under new keys and merges entries that end up on the same one.
 */
#include "materials/PinnedItemsRegistry.h"

#include "foundation/IdentityMapper.h"
#include "materials/IBandingMaterial.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"

#include <algorithm>

void PinnedItemsRegistry::AddMaterialUse(const MaterialPtr& material, int count)
{
    if (material && count > 0)
        m_materialUses[material] += count;
}

void PinnedItemsRegistry::RemoveMaterialUse(const MaterialPtr& material, int count)
{
    auto found = m_materialUses.find(material);
    if (found == m_materialUses.end() || count <= 0)
        return;
    // Taking 3 from 5 leaves 2; taking 5 or more erases the entry, so a stored count stays above
    // zero.
    if (found->second <= count)
        m_materialUses.erase(found);
    else
        found->second -= count;
}

void PinnedItemsRegistry::AddStockUse(const std::shared_ptr<IOptimizableSize>& row, unsigned count)
{
    if (!row || count == 0)
        return;
    // The raw address serves only as a key and is never dereferenced; code that needs the row
    // itself locks the weak pointer.
    StockUse& use = m_stockUses[row.get()];
    use.row = row;
    use.count += count;
}

void PinnedItemsRegistry::RemoveStockUse(const IOptimizableSize* row, unsigned count)
{
    auto found = m_stockUses.find(row);
    if (found == m_stockUses.end() || count == 0)
        return;
    // The counts are unsigned, so this test must come before the subtraction, which would
    // otherwise wrap to a huge number.
    if (found->second.count <= count)
        m_stockUses.erase(found);
    else
        found->second.count -= count;
}

void PinnedItemsRegistry::AddBandingUse(const BandingPtr& banding, const DiagramPtr& diagram)
{
    // A set holds a diagram once: adding the same diagram twice still takes only one removal.
    if (banding && diagram)
        m_bandingUses[banding].insert(diagram);
}

void PinnedItemsRegistry::AddBandingUses(const BandingSet& bandings, const DiagramPtr& diagram)
{
    for (const auto& banding : bandings)
        AddBandingUse(banding, diagram);
}

void PinnedItemsRegistry::RemoveBandingUse(const BandingPtr& banding, const DiagramPtr& diagram)
{
    auto found = m_bandingUses.find(banding);
    if (found == m_bandingUses.end())
        return;
    found->second.erase(diagram);
    // An empty set must not stay behind, since IsItemPinned looks only at the keys.
    if (found->second.empty())
        m_bandingUses.erase(found);
}

void PinnedItemsRegistry::RemoveBandingUses(const BandingSet& bandings, const DiagramPtr& diagram)
{
    for (const auto& banding : bandings)
        RemoveBandingUse(banding, diagram);
}

unsigned PinnedItemsRegistry::GetPinnedStockCount(const IOptimizableSize* row) const
{
    auto found = m_stockUses.find(row);
    return found == m_stockUses.end() ? 0 : found->second.count;
}

int PinnedItemsRegistry::GetMaterialUseCount(const IOptimizableMaterial* material) const
{
    // The map is ordered by shared pointer and the caller has a raw one, so this walks the entries
    // and compares addresses.
    for (const auto& [key, count] : m_materialUses)
        if (key.get() == material)
            return count;
    return 0;
}

bool PinnedItemsRegistry::IsMaterialPinned(const MaterialPtr& material) const
{
    return m_materialUses.count(material) == 1;
}

bool PinnedItemsRegistry::IsSizeRowPinned(const IOptimizableSize* row) const
{
    return m_stockUses.count(row) == 1;
}

bool PinnedItemsRegistry::IsNominalSizePinned(const std::shared_ptr<CNominalSize>& size) const
{
    if (!size)
        return false;
    // Sizes match by object, not by value, and a row that no longer exists is skipped.
    return std::any_of(m_stockUses.begin(), m_stockUses.end(), [&size](const auto& entry) {
        const auto row = entry.second.row.lock();
        return row && row->GetNominalSize() == size;
    });
}

bool PinnedItemsRegistry::IsItemPinned(const void* object) const
{
    // The address compared is that of the IBandingMaterial part of the object, so callers should
    // pass that one.
    return object && std::any_of(m_bandingUses.begin(), m_bandingUses.end(), [object](const auto& entry) {
               return static_cast<const void*>(entry.first.get()) == object;
           });
}

// The result points into the map: it is null for an unused banding and must not be kept past a
// removal, Clear or Remap.
const PinnedItemsRegistry::DiagramSet*
PinnedItemsRegistry::FindBandingDiagrams(const IBandingMaterial* banding) const
{
    for (const auto& [key, diagrams] : m_bandingUses)
        if (key.get() == banding)
            return &diagrams;
    return nullptr;
}

void PinnedItemsRegistry::Clear()
{
    m_materialUses.clear();
    m_stockUses.clear();
    m_bandingUses.clear();
}

void PinnedItemsRegistry::Remap(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (!mapper)
        return;
    std::map<MaterialPtr, int> materials;
    for (const auto& [material, count] : m_materialUses)
    {
        auto mapped =
            std::dynamic_pointer_cast<IOptimizableMaterial>(IdentityMapper::RemapRef(mapper, material));
        // Adding rather than assigning matters when two materials map to one: counts of 3 and 4
        // become 7. Without a mapped material the old key stays.
        materials[mapped ? mapped : material] += count;
    }
    m_materialUses.swap(materials);

    // A row the mapper does not know keeps its entry, so its pieces stay reserved.
    std::map<const IOptimizableSize*, StockUse> rows;
    for (const auto& [key, use] : m_stockUses)
    {
        const auto row = use.row.lock();
        std::shared_ptr<IOptimizableSize> mapped;
        if (row)
            mapped = std::dynamic_pointer_cast<IOptimizableSize>(mapper->Lookup(row->GetIdentity()));
        const auto& kept = mapped ? mapped : row;
        // A row that has died leaves kept null; its count then stays under the old address with an
        // empty weak pointer.
        StockUse& target = rows[kept ? kept.get() : key];
        target.row = kept;
        target.count += use.count;
    }
    m_stockUses.swap(rows);

    std::map<BandingPtr, DiagramSet> bandings;
    for (const auto& [banding, diagrams] : m_bandingUses)
    {
        auto mapped = std::dynamic_pointer_cast<IBandingMaterial>(IdentityMapper::RemapRef(mapper, banding));
        bandings[mapped ? mapped : banding].insert(diagrams.begin(), diagrams.end());
    }
    m_bandingUses.swap(bandings);
}
