#pragma once

#include <map>
#include <memory>
#include <set>

class CNominalSize;
class Diagram;
class IBandingMaterial;
class IdentityMapper;
class IOptimizableMaterial;
class IOptimizableSize;

// What the pinned layout diagrams of one project hold: pieces of each material and stock row, and
// the diagrams that carry each banding material. Optimization keeps those pieces for them and the
// material editors refuse edits that would change them. It is rebuilt from the pinned stacks and
// never stored.
//
// It sits with the materials because their editors ask it; the diagrams it names are only
// pointed to.
class PinnedItemsRegistry
{
public:
    using MaterialPtr = std::shared_ptr<IOptimizableMaterial>;
    using BandingPtr = std::shared_ptr<IBandingMaterial>;
    using DiagramPtr = std::shared_ptr<Diagram>;
    using BandingSet = std::set<BandingPtr>;
    using DiagramSet = std::set<DiagramPtr>;

    void AddMaterialUse(const MaterialPtr& material, int count);
    // An entry that is not there, or a count larger than the entry's, leaves nothing behind.
    void RemoveMaterialUse(const MaterialPtr& material, int count);
    void AddStockUse(const std::shared_ptr<IOptimizableSize>& row, unsigned count);
    void RemoveStockUse(const IOptimizableSize* row, unsigned count);
    void AddBandingUse(const BandingPtr& banding, const DiagramPtr& diagram);
    void AddBandingUses(const BandingSet& bandings, const DiagramPtr& diagram);
    void RemoveBandingUse(const BandingPtr& banding, const DiagramPtr& diagram);
    void RemoveBandingUses(const BandingSet& bandings, const DiagramPtr& diagram);

    // Pieces of the row used by pinned diagrams; 0 when none.
    unsigned GetPinnedStockCount(const IOptimizableSize* row) const;
    int GetMaterialUseCount(const IOptimizableMaterial* material) const;
    bool HasPinnedItems() const { return !m_materialUses.empty(); }
    bool IsMaterialPinned(const MaterialPtr& material) const;
    bool IsSizeRowPinned(const IOptimizableSize* row) const;
    bool IsNominalSizePinned(const std::shared_ptr<CNominalSize>& size) const;
    // Whether the object is a banding material used by a pinned diagram.
    bool IsItemPinned(const void* object) const;
    const DiagramSet* FindBandingDiagrams(const IBandingMaterial* banding) const;

    void Clear();
    // The project's own copies of its materials take the place of the database's on locking.
    void Remap(const std::shared_ptr<IdentityMapper>& mapper);

private:
    // The row is held weakly: the registry reserves stock but does not keep a row alive.
    struct StockUse
    {
        std::weak_ptr<IOptimizableSize> row;
        unsigned count = 0;
    };

    std::map<MaterialPtr, int> m_materialUses;
    std::map<const IOptimizableSize*, StockUse> m_stockUses;
    std::map<BandingPtr, DiagramSet> m_bandingUses;
};
