#pragma once

#include "Optimization/ParStockComparer.h"

namespace optimization
{

// Judges stock by size: the smaller usable area first, less waste is better.
class CStockCompBySize : public ParStockComparer
{
public:
    CStockCompBySize(bool useOffCutsFirst, bool useInventoryFirst);
    ~CStockCompBySize() override;

    std::unique_ptr<ParStockComparer> Clone() const override;
    // Smallest stock first, among equal sizes the cheapest first; then the preference partitions.
    void SortStock(TrackerList& stocks, bool byPieceCost) const override;
    // The preference partitions only.
    void OrderLayouts(OptTopLevelLayout** first, OptTopLevelLayout** last, bool keepCostOrder) const override;
    bool IsSizeBased() const override { return true; }
    int GetKind() const override { return 1; }
    int CompareTrackers(TrackerPtr lhs, TrackerPtr rhs) const override;
    int CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const override;
    int CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const override;
};

} // namespace optimization
