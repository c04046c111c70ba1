#pragma once

#include "legacy/CLayout.h"

#include <map>
#include <memory>
#include <vector>

class IOptimizableMaterial;
class IOptimizableSize;
class StockSpec;

namespace legacy
{
class ILocalOptimizer;

// The old optimizer's layout of one stock piece: the root of its tree, how many further pieces
// were cut the same way, the layout it repeats, its local-optimization setting (whose geometry
// style is the layout's) and its alternatives in the other geometry styles.
class CTopLevelLayout : public CLayout
{
    DECLARE_SERIAL(CTopLevelLayout)

public:
    using Alternatives = std::map<int, std::unique_ptr<CTopLevelLayout>>;
    static constexpr int NewestVersion = 4;

    CTopLevelLayout();
    ~CTopLevelLayout() override;

    void Serialize(CArchive& ar) override;

    bool HasLayoutForStyle(int style) const;
    // The alternative of that style; for a layout that repeats another, style 0 is the other's.
    // Null when there is none.
    const CTopLevelLayout* GetLayoutForStyle(int style) const;
    const Alternatives& GetAlternatives() const { return m_alternatives; }

    const std::vector<const LegacyPlacedPart*>& GetPlacedParts() const { return m_placedParts; }
    const std::vector<CMilledPart*>& GetParts() const { return m_parts; }
    // The geometry style of its local-optimization setting; 0 without one.
    int GetStyle() const;
    const std::shared_ptr<ILocalOptimizer>& GetLocalOptimizer() const { return m_localOptimizer; }
    int GetExtraCopies() const { return m_extraCopies; }
    int GetId() const { return m_id; }
    int GetDuplicateId() const { return m_duplicateId; }
    int GetFlag() const { return m_flag; }
    int GetSelectedStyle() const { return m_selectedStyle; }
    const CTopLevelLayout* GetDuplicateOf() const { return m_duplicateOf; }
    void SetDuplicateOf(const CTopLevelLayout* layout) { m_duplicateOf = layout; }

    // Stock row and material, not stored, attached by the conversion to the layout and every
    // alternative.
    const std::shared_ptr<IOptimizableSize>& GetStock() const { return m_stock; }
    void SetStock(const std::shared_ptr<IOptimizableSize>& stock);
    void SetMaterial(const std::shared_ptr<IOptimizableMaterial>& material);

    // The cuts of the layout with the trim cuts of its stock and, when counted, the padding cuts.
    int GetCutCount(bool countPadding) const;
    // Their length in inches.
    double GetCutLength(bool countPadding) const;

private:
    void LoadBody(CArchive& ar);
    void LoadAlternatives(CArchive& ar);
    void RebuildLists();
    StockSpec GetStockSpec() const;
    bool CountsPadding(bool countPadding, const StockSpec& stock) const;

    std::vector<CMilledPart*> m_parts;
    std::vector<const LegacyPlacedPart*> m_placedParts;
    std::shared_ptr<IOptimizableSize> m_stock;
    std::shared_ptr<IOptimizableMaterial> m_material;
    int m_flag = 1;
    int m_extraCopies = 0;
    const CTopLevelLayout* m_duplicateOf = nullptr;
    int m_duplicateId = 0;
    int m_id = 0;
    std::shared_ptr<ILocalOptimizer> m_localOptimizer;
    int m_selectedStyle = 0;
    Alternatives m_alternatives;
};
}
