/*
 * Derives the waste fraction from part and stock areas, and sums or multiplies the totals.
 */
#include "diagrams/FixedStats.h"

namespace
{
constexpr double NoArea = 0.00001;
}

double FixedStats::GetWasteRatio() const
{
    // Checked first to avoid dividing by almost nothing.
    if (StockAreaSqIn < NoArea)
        return 1.0;
    if (PartsRoughAreaSqIn >= StockAreaSqIn)
        return 0.0;
    // With 24 of 32 square inches used, the waste is 1 - 24 / 32 = 0.25.
    return 1.0 - PartsRoughAreaSqIn / StockAreaSqIn;
}

void FixedStats::Add(const FixedStats& other)
{
    PartsRoughAreaSqIn += other.PartsRoughAreaSqIn;
    StockAreaSqIn += other.StockAreaSqIn;
    PartsPerimInches += other.PartsPerimInches;
    LinealStockInches += other.LinealStockInches;
}

void FixedStats::Scale(int n)
{
    const double factor = n < 0 ? 0.0 : static_cast<double>(n);
    PartsRoughAreaSqIn *= factor;
    StockAreaSqIn *= factor;
    PartsPerimInches *= factor;
    LinealStockInches *= factor;
}
