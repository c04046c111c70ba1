#pragma once

#include "legacy/CLayout.h"

#include <map>
#include <memory>
#include <optional>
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
    // A copy of the alternative of that style, owned by the caller; for a layout that repeats
    // another, style 0 is the other's, without extra copies. Null when there is none; the style
    // then keeps an empty entry.
    std::unique_ptr<CTopLevelLayout> GetLayoutForStyle(int style);
    const Alternatives& GetAlternatives() const { return m_alternatives; }

    // A new layout of the same stock and material over its net size, with a copy of the setting
    // and of the tree; no alternatives.
    std::unique_ptr<CTopLevelLayout> CloneTree() const;
    std::unique_ptr<CTopLevelLayout> CloneWithAlternatives(bool withAlternatives) const;
    // Keeps a copy of the layout under the key unless an alternative holds its parts already;
    // such an alternative moves to the key when it is the saw setup's preferred style.
    void AddAlternative(int key, const CTopLevelLayout* layout);
    // The key of the first alternative holding the same parts; none when there is none.
    std::optional<int> FindAlternativeWithSameParts(const CTopLevelLayout& layout) const;
    bool HasNoAlternativeWithSameParts(const CTopLevelLayout& layout) const;
    // A rip-cut or cross-cut preference; a layout with a part first keeps itself as the
    // alternative of its style when asked. The direction is the saw setup's first cut, else
    // along the length when flag is set.
    void ApplyRipStyle(bool flag, bool crossCut, bool addAlternative);
    // A side or bottom off-cut; a layout with a part first keeps itself as the alternative of
    // its style.
    void SetOffcutStyle(bool bottom) override;
    void SetParent(CLayout* /*parent*/) override {}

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
    void SetDuplicateOf(CTopLevelLayout* layout) { m_duplicateOf = layout; }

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
    // No alternative layout is stored: the layout stands for its own style.
    bool HoldsNoAlternative() const;
    // GetLayoutForStyle without the layout this one repeats.
    std::unique_ptr<CTopLevelLayout> CopyOwnLayoutForStyle(int style);
    // Before a style changes: a layout with a part keeps itself as the alternative of its style.
    void KeepOwnStyle(bool addAlternative);
    bool CountsPadding(bool countPadding, const StockSpec& stock) const;

    std::vector<CMilledPart*> m_parts;
    std::vector<const LegacyPlacedPart*> m_placedParts;
    std::shared_ptr<IOptimizableSize> m_stock;
    std::shared_ptr<IOptimizableMaterial> m_material;
    int m_flag = 1;
    int m_extraCopies = 0;
    CTopLevelLayout* m_duplicateOf = nullptr;
    int m_duplicateId = 0;
    int m_id = 0;
    std::shared_ptr<ILocalOptimizer> m_localOptimizer;
    int m_selectedStyle = 0;
    Alternatives m_alternatives;
};
}
