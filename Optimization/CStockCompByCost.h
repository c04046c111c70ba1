#pragma once

#include "Optimization/ParStockComparer.h"

namespace optimization
{

// Judges stock by cost: by whole pieces, or pro rata of the area used (proRated).
class CStockCompByCost : public ParStockComparer
{
public:
    CStockCompByCost(bool useOffCutsFirst, bool useInventoryFirst, bool proRated);
    ~CStockCompByCost() override;

    std::unique_ptr<ParStockComparer> Clone() const override;
    // Cheapest piece first, then (unless byPieceCost and not pro-rated) lowest unit area cost
    // first; then the preference partitions.
    void SortStock(TrackerList& stocks, bool byPieceCost) const override;
    // The most expensive sheets per area used first (unless keepCostOrder and not pro-rated),
    // then the preference partitions.
    void OrderLayouts(OptTopLevelLayout** first, OptTopLevelLayout** last, bool keepCostOrder) const override;
    int GetKind() const override { return 2; }
    bool IsCostBased() const override { return true; }
    bool IsProRated() const override { return m_proRated; }
    void SetProRated(bool proRated) override { m_proRated = proRated; }
    int CompareCombine(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                       const OptTopLevelLayout* combined) const override;
    int CompareTrackers(TrackerPtr lhs, TrackerPtr rhs) const override;
    int CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const override;
    int CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const override;

private:
    bool m_proRated;
};

} // namespace optimization
