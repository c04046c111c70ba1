/*
 * Records which rows a command touched and decides from them whether an optimization target is
 * affected. The test goes from cheap to specific: the target's material first, then the scope,
 * then the rows one by one. Where an inspection callback is not set, the answer is true, so a
 * missing callback leads to extra updates rather than missed ones.
 */
#include "materials/OptimizableSizeCostUpdateInfo.h"

#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/TargetInspection.h"

OptimizableSizeCostUpdateInfo::OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material,
                                                             std::shared_ptr<IOptimizableSize> row, int scope)
    : m_scope(scope), m_material(std::move(material)), m_rows{std::move(row)}
{
}

OptimizableSizeCostUpdateInfo::OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material,
                                                             Rows rows, int scope)
    : m_scope(scope), m_material(std::move(material)), m_rows(std::move(rows))
{
}

OptimizableSizeCostUpdateInfo::OptimizableSizeCostUpdateInfo(std::shared_ptr<IOptimizableMaterial> material,
                                                             const IOptimizableSize& before,
                                                             const std::shared_ptr<IOptimizableSize>& after,
                                                             int scope, bool changed, bool pricesChanged,
                                                             bool sizeChanged)
    : m_scope(scope), m_material(std::move(material)), m_changed(changed), m_pricesChanged(pricesChanged),
      m_sizeChanged(sizeChanged)
{
    // A clone, because the row itself may take its new values later. If the thickness goes from 18
    // to 19, both rows are kept, and a target that accepts either one is affected; with equal
    // thickness the snapshot stands for both.
    m_rows.push_back(before.CloneRow());
    if (after && before.GetThickness() != after->GetThickness())
        m_rows.push_back(after);
}

bool OptimizableSizeCostUpdateInfo::AffectsTarget(const std::shared_ptr<OptimizationTarget>& target) const
{
    const auto& inspection = TargetInspection::Get();
    // Until the optimization manager can say which target is whose, every target counts.
    if (!target || !inspection.materialOf)
        return true;
    if (inspection.materialOf(*target) != m_material.get())
        return false;
    // For lumber the matching material is enough; the rows are not looked at.
    if (m_scope == DimLumberRows || m_scope == DimLumberEdit)
        return true;
    if (!inspection.acceptsRow)
        return true;
    for (const auto& row : m_rows)
        if (row && inspection.acceptsRow(*target, *row))
            return true;
    // Also reached with an empty row list or one of null entries.
    return false;
}
