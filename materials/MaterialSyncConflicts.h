#pragma once

#include "foundation/CDimension.h"
#include "foundation/PinId.h"
#include "platform/core/CString.h"

#include <map>
#include <memory>

class CLaborMaterial;
class CMilledMaterial;
class CNominalSize;
class CNonMilledMaterial;
class CVendor;
class IBandingMaterial;
class IOptimizableMaterial;
class IOptimizableSize;
class NMCategory;

// What the comparison of a project's materials with the database collects, in fourteen ordered
// lists: the items the database lacks (by name, nominal sizes by nominal thickness), the
// pinned items the database has edited (by pin identity), and the pinned materials the
// database has renamed (by pin identity, with the database's material). Each item is entered
// once, however many parts use it; an item entered again under its key replaces the entry.
// Keys are taken when an item is added; a later rename does not move its entry.
class MaterialSyncConflicts
{
public:
    // Texts in exact, case-sensitive order.
    struct TextLess
    {
        bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
    };
    // A pin identity; items without one are told apart by their object, so that they never
    // collapse into one entry.
    struct PinKey
    {
        PinId pin;
        const void* object = nullptr;
        bool operator<(const PinKey& other) const
        {
            if (pin != other.pin)
                return pin < other.pin;
            return std::less<const void*>()(object, other.object);
        }
    };

    template <class T>
    using ByText = std::map<CString, std::shared_ptr<T>, TextLess>;
    template <class T>
    using ByLength = std::map<CDimension, std::shared_ptr<T>, CDimension::ExactLess>;
    template <class T>
    using ByPin = std::map<PinKey, std::shared_ptr<T>>;
    // The project's item and the database's item of the same pin identity.
    template <class T>
    using Renamed = std::map<PinKey, std::pair<std::shared_ptr<T>, std::shared_ptr<T>>>;

    MaterialSyncConflicts() = default;

    void AddMissingMilledMaterial(const std::shared_ptr<CMilledMaterial>& material);
    void AddMissingOtherItem(const std::shared_ptr<CNonMilledMaterial>& item);
    void AddMissingLabor(const std::shared_ptr<CLaborMaterial>& labor);
    void AddMissingBanding(const std::shared_ptr<IBandingMaterial>& banding);
    void AddMissingNominalSize(const std::shared_ptr<CNominalSize>& size);
    void AddMissingVendor(const std::shared_ptr<CVendor>& vendor);
    void AddMissingCategory(const std::shared_ptr<NMCategory>& category);
    void AddDifferingMaterial(const std::shared_ptr<IOptimizableMaterial>& material);
    void AddDifferingBanding(const std::shared_ptr<IBandingMaterial>& banding);
    void AddPinnedStockRow(const std::shared_ptr<IOptimizableSize>& row);
    void AddDifferingNominalSize(const std::shared_ptr<CNominalSize>& size);
    void AddDifferingVendor(const std::shared_ptr<CVendor>& vendor);
    void AddMaterialConflict(const std::shared_ptr<CMilledMaterial>& projectMaterial,
                             const std::shared_ptr<CMilledMaterial>& databaseMaterial);
    void AddBandingConflict(const std::shared_ptr<IBandingMaterial>& projectBanding,
                            const std::shared_ptr<IBandingMaterial>& databaseBanding);

    bool HasDifferingNominalSize(const std::shared_ptr<CNominalSize>& size) const;
    bool HasDifferingBanding(const std::shared_ptr<IBandingMaterial>& banding) const;
    bool HasDifferingMaterial(const std::shared_ptr<IOptimizableMaterial>& material) const;
    bool HasPinnedStockRow(const std::shared_ptr<IOptimizableSize>& row) const;
    bool HasDifferingVendor(const std::shared_ptr<CVendor>& vendor) const;

    bool HasMissing() const;
    bool HasDiffering() const;
    // Nothing missing and nothing differing; conflicts alone do not count.
    bool IsEmpty() const;

    const ByText<CMilledMaterial>& GetMissingMilledMaterials() const { return m_missingMilled; }
    const ByText<CNonMilledMaterial>& GetMissingOtherItems() const { return m_missingOtherItems; }
    const ByText<CLaborMaterial>& GetMissingLabor() const { return m_missingLabor; }
    const ByText<IBandingMaterial>& GetMissingBanding() const { return m_missingBanding; }
    const ByLength<CNominalSize>& GetMissingNominalSizes() const { return m_missingNominalSizes; }
    const ByText<CVendor>& GetMissingVendors() const { return m_missingVendors; }
    const ByText<NMCategory>& GetMissingCategories() const { return m_missingCategories; }
    const ByPin<IOptimizableMaterial>& GetDifferingMaterials() const { return m_differingMaterials; }
    const ByPin<IBandingMaterial>& GetDifferingBanding() const { return m_differingBanding; }
    const ByPin<IOptimizableSize>& GetPinnedStockRows() const { return m_pinnedStockRows; }
    const ByLength<CNominalSize>& GetDifferingNominalSizes() const { return m_differingNominalSizes; }
    const ByText<CVendor>& GetDifferingVendors() const { return m_differingVendors; }
    const Renamed<CMilledMaterial>& GetMaterialConflicts() const { return m_materialConflicts; }
    const Renamed<IBandingMaterial>& GetBandingConflicts() const { return m_bandingConflicts; }

private:
    ByText<CMilledMaterial> m_missingMilled;
    ByText<CNonMilledMaterial> m_missingOtherItems;
    ByText<CLaborMaterial> m_missingLabor;
    ByText<IBandingMaterial> m_missingBanding;
    ByLength<CNominalSize> m_missingNominalSizes;
    ByText<CVendor> m_missingVendors;
    ByText<NMCategory> m_missingCategories;
    ByPin<IOptimizableMaterial> m_differingMaterials;
    ByPin<IBandingMaterial> m_differingBanding;
    ByPin<IOptimizableSize> m_pinnedStockRows;
    ByLength<CNominalSize> m_differingNominalSizes;
    ByText<CVendor> m_differingVendors;
    Renamed<CMilledMaterial> m_materialConflicts;
    Renamed<IBandingMaterial> m_bandingConflicts;
};
