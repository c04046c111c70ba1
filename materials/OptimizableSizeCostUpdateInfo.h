/*
 * Carries the result of a row command to the code that refreshes bills and targets. The
 * constructors fix the scope, material, rows and flags, and the overrides answer from these or
 * with a constant, so an object does not change its answers about bills after construction.
 */
#pragma once

#include "commands/DomainUpdateInfo.h"

#include <memory>
#include <vector>

class IOptimizableMaterial;
class IOptimizableSize;

// What a command on sheet-good or dimensioned-lumber rows changed.
class OptimizableSizeCostUpdateInfo : public DomainUpdateInfo
{
public:
    // AffectsTarget tests the rows for the two sheet-good values, while the two lumber values make
    // it stop at the material. The scope is passed as a plain int and is not range-checked, so a
    // value outside this list is treated like sheet goods.
    enum Scope
    {
        SheetGoodRows = 0,
        DimLumberRows = 1,
        SheetGoodEdit = 2,
        DimLumberEdit = 3
    };
    using Rows = std::vector<std::shared_ptr<IOptimizableSize>>;

    // New rows, pasted rows or deleted rows.
    OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material,
                                  std::shared_ptr<IOptimizableSize> row, int scope);
    OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material, Rows rows, int scope);
    // The edit of one row: a snapshot of the row before, and the edited row when its thickness changed.
    OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material,
                                  const IOptimizableSize& before,
                                  const std::shared_ptr<IOptimizableSize>& after, int scope, bool changed,
                                  bool pricesChanged, bool sizeChanged);

    bool UpdatesOptimizedBOMs() const override { return m_changed; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const override;
    bool AffectsSizes() const override { return m_sizeChanged; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return false; }
    bool RecomputesOptimizedBOMs() const override { return m_pricesChanged; }

    int GetScope() const { return m_scope; }
    // After an edit the first entry is the snapshot from before, and a second one exists just when
    // the thickness changed.
    const Rows& GetRows() const { return m_rows; }

private:
    int m_scope;
    std::shared_ptr<IOptimizableMaterial> m_material;
    Rows m_rows;
    // The constructors for new, pasted or deleted rows keep these three defaults: bills are
    // updated and sizes affected, but no recompute is asked for. The edit constructor overwrites
    // all three.
    bool m_changed = true;
    bool m_pricesChanged = false;
    bool m_sizeChanged = true;
};
