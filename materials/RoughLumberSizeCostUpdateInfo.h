#pragma once

#include "commands/DomainUpdateInfo.h"

#include <memory>
#include <vector>

class CRoughLumber;
class IRLSC;

// What a rough-lumber row command changed: the estimate is redone unless an edit left every
// cost-relevant value alone; the bills are re-priced when the price terms changed.
class RoughLumberSizeCostUpdateInfo : public DomainUpdateInfo
{
public:
    RoughLumberSizeCostUpdateInfo(int kind, bool costChanged, bool priceChanged)
        : m_kind(kind), m_costChanged(costChanged), m_priceChanged(priceChanged)
    {
    }

    static std::shared_ptr<RoughLumberSizeCostUpdateInfo>
    ForEdit(const std::shared_ptr<CRoughLumber>& material, const IRLSC& before, const IRLSC& after);
    static std::shared_ptr<RoughLumberSizeCostUpdateInfo>
    ForNewRow(const std::shared_ptr<CRoughLumber>& material, const std::shared_ptr<IRLSC>& row);
    static std::shared_ptr<RoughLumberSizeCostUpdateInfo>
    ForRows(const std::shared_ptr<CRoughLumber>& material, const std::vector<std::shared_ptr<IRLSC>>& rows);

    bool UpdatesOptimizedBOMs() const override { return false; }
    bool UpdatesSheetGoodsBOM() const override { return false; }
    bool AffectsTarget(const std::shared_ptr<OptimizationTarget>&) const override { return false; }
    bool AffectsSizes() const override { return false; }
    bool RebuildsNonMilledBOM() const override { return false; }
    bool RebuildsBandingBOM() const override { return false; }
    bool RebuildsLaborBOM() const override { return false; }
    bool RebuildsRoughLumberBOM() const override { return m_kind != 2 || m_costChanged; }
    bool RecomputesOptimizedBOMs() const override { return m_priceChanged; }

    // Whether an edit changed a value that the estimate's cost depends on.
    static bool CostChanged(const IRLSC& before, const IRLSC& after);

private:
    int m_kind;
    bool m_costChanged;
    bool m_priceChanged;
};
