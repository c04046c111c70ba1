/*
 * Files the results of a materials comparison into ordered maps and answers whether an item is
 * already there. Adding and looking up build their keys through the same helpers, so both agree on
 * what counts as the same item. Text keys use the item's name, pin keys its pin identity or else
 * its address, and length keys allow a small tolerance. The add methods read their item at once to
 * build the key, so it must not be null.
 */
#include "materials/MaterialSyncConflicts.h"

#include "materials/CLaborMaterial.h"
#include "materials/CMilledMaterial.h"
#include "materials/CNominalSize.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/NMCategory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// With a pin set, object stays null, so two objects carrying the same pin give equal keys. Without
// one the address is the key; the map's shared pointer keeps that object alive, so its address
// cannot be reused while the entry stands.
template <class Holder>
MaterialSyncConflicts::PinKey PinKeyOf(const Holder& holder)
{
    MaterialSyncConflicts::PinKey key;
    key.pin = holder->GetPinnableID();
    if (!key.pin.IsSet())
        key.object = holder.get();
    return key;
}

// Rough lumber is never pinned: it stands for itself.
MaterialSyncConflicts::PinKey PinKeyOfMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    // The milled base type is asked at run time whether it can be pinned. A kind that cannot, and
    // one whose pin is unset, both end up keyed by address below.
    if (const auto* pinnable = dynamic_cast<const PinnableID*>(material.get()))
    {
        MaterialSyncConflicts::PinKey key;
        key.pin = pinnable->GetPinnableID();
        if (key.pin.IsSet())
            return key;
    }
    MaterialSyncConflicts::PinKey key;
    key.object = material.get();
    return key;
}

// Lengths within the length tolerance share an entry. The map itself is ordered exactly, so
// the entry found is the first stored key within the tolerance of the new one.
template <class Map>
auto FindLength(Map& map, const CDimension& length)
{
    const int64_t value = length.GetFixedValue();
    // Computed in 64 bits and held at the smallest 32-bit value, so the cast below cannot wrap for
    // lengths near the lower limit.
    const int64_t low = std::max<int64_t>(value - 2, std::numeric_limits<int32_t>::min());
    for (auto it = map.lower_bound(CDimension::FromFixedValue(static_cast<int32_t>(low))); it != map.end();
         ++it)
    {
        // Keys ascend, so the scan can stop once past the window. For a value of 1000 it looks at
        // keys from 998 to 1002.
        if (it->first.GetFixedValue() > value + 2)
            break;
        // The window only narrows the search; the equality of CDimension has the last word.
        if (it->first == length)
            return it;
    }
    return map.end();
}

// On a match only the item is replaced and the old key stays. If 1000 is stored and an equal 1001
// arrives, the entry holds the new size under key 1000, and later lengths are still compared with
// 1000.
template <class Map, class T>
void AddByLength(Map& map, const CDimension& length, const std::shared_ptr<T>& item)
{
    auto found = FindLength(map, length);
    if (found != map.end())
        found->second = item;
    else
        map.emplace(length, item);
}

template <class Map, class Key, class T>
void AddOrReplace(Map& map, const Key& key, const std::shared_ptr<T>& item)
{
    // A plain insert would keep the earlier item; this lets the latest one win.
    map.insert_or_assign(key, item);
}
}

void MaterialSyncConflicts::AddMissingMilledMaterial(const std::shared_ptr<CMilledMaterial>& material)
{
    AddOrReplace(m_missingMilled, material->GetName(), material);
}

void MaterialSyncConflicts::AddMissingOtherItem(const std::shared_ptr<CNonMilledMaterial>& item)
{
    AddOrReplace(m_missingOtherItems, item->GetName(), item);
}

void MaterialSyncConflicts::AddMissingLabor(const std::shared_ptr<CLaborMaterial>& labor)
{
    AddOrReplace(m_missingLabor, labor->GetName(), labor);
}

void MaterialSyncConflicts::AddMissingBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    AddOrReplace(m_missingBanding, banding->GetName(), banding);
}

void MaterialSyncConflicts::AddMissingNominalSize(const std::shared_ptr<CNominalSize>& size)
{
    AddByLength(m_missingNominalSizes, size->GetNominalThickness(), size);
}

void MaterialSyncConflicts::AddMissingVendor(const std::shared_ptr<CVendor>& vendor)
{
    AddOrReplace(m_missingVendors, vendor->GetName(), vendor);
}

void MaterialSyncConflicts::AddMissingCategory(const std::shared_ptr<NMCategory>& category)
{
    AddOrReplace(m_missingCategories, category->GetName(), category);
}

void MaterialSyncConflicts::AddDifferingMaterial(const std::shared_ptr<IOptimizableMaterial>& material)
{
    AddOrReplace(m_differingMaterials, PinKeyOf(material), material);
}

void MaterialSyncConflicts::AddDifferingBanding(const std::shared_ptr<IBandingMaterial>& banding)
{
    AddOrReplace(m_differingBanding, PinKeyOf(banding), banding);
}

void MaterialSyncConflicts::AddPinnedStockRow(const std::shared_ptr<IOptimizableSize>& row)
{
    AddOrReplace(m_pinnedStockRows, PinKeyOf(row), row);
}

void MaterialSyncConflicts::AddDifferingNominalSize(const std::shared_ptr<CNominalSize>& size)
{
    AddByLength(m_differingNominalSizes, size->GetNominalThickness(), size);
}

void MaterialSyncConflicts::AddDifferingVendor(const std::shared_ptr<CVendor>& vendor)
{
    AddOrReplace(m_differingVendors, vendor->GetName(), vendor);
}

void MaterialSyncConflicts::AddMaterialConflict(const std::shared_ptr<CMilledMaterial>& projectMaterial,
                                                const std::shared_ptr<CMilledMaterial>& databaseMaterial)
{
    // The key comes from the project's material alone, so a second conflict for the same project
    // material replaces the whole pair.
    m_materialConflicts.insert_or_assign(PinKeyOfMaterial(projectMaterial),
                                         std::make_pair(projectMaterial, databaseMaterial));
}

void MaterialSyncConflicts::AddBandingConflict(const std::shared_ptr<IBandingMaterial>& projectBanding,
                                               const std::shared_ptr<IBandingMaterial>& databaseBanding)
{
    m_bandingConflicts.insert_or_assign(PinKeyOf(projectBanding),
                                        std::make_pair(projectBanding, databaseBanding));
}

bool MaterialSyncConflicts::HasDifferingNominalSize(const std::shared_ptr<CNominalSize>& size) const
{
    // Uses the same tolerant search as adding, so a size is found even if its thickness differs
    // slightly from the stored key.
    return FindLength(m_differingNominalSizes, size->GetNominalThickness()) != m_differingNominalSizes.end();
}

bool MaterialSyncConflicts::HasDifferingBanding(const std::shared_ptr<IBandingMaterial>& banding) const
{
    // A different object with the same pin is found too; an unpinned banding is found only if that
    // very object was added.
    return m_differingBanding.count(PinKeyOf(banding)) != 0;
}

bool MaterialSyncConflicts::HasDifferingMaterial(const std::shared_ptr<IOptimizableMaterial>& material) const
{
    return m_differingMaterials.count(PinKeyOf(material)) != 0;
}

bool MaterialSyncConflicts::HasPinnedStockRow(const std::shared_ptr<IOptimizableSize>& row) const
{
    return m_pinnedStockRows.count(PinKeyOf(row)) != 0;
}

bool MaterialSyncConflicts::HasDifferingVendor(const std::shared_ptr<CVendor>& vendor) const
{
    // Looks under the vendor's present name, so a vendor renamed after it was added is no longer
    // found by its old entry.
    return m_differingVendors.count(vendor->GetName()) != 0;
}

bool MaterialSyncConflicts::HasMissing() const
{
    return !m_missingMilled.empty() || !m_missingOtherItems.empty() || !m_missingLabor.empty() ||
           !m_missingBanding.empty() || !m_missingNominalSizes.empty() || !m_missingVendors.empty() ||
           !m_missingCategories.empty();
}

// Pinned stock rows count as differences here, but the two conflict lists do not; a caller
// interested in renames must read those lists itself.
bool MaterialSyncConflicts::HasDiffering() const
{
    return !m_differingMaterials.empty() || !m_differingBanding.empty() || !m_pinnedStockRows.empty() ||
           !m_differingNominalSizes.empty() || !m_differingVendors.empty();
}

bool MaterialSyncConflicts::IsEmpty() const
{
    return !HasMissing() && !HasDiffering();
}
