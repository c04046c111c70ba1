#pragma once

#include <memory>
#include <vector>

namespace optimization
{

class StockProxy;
class StockUsageTracker;

// The orders stock sizes are sorted by. Each compares exact values (areas in square counts,
// lengths in counts, costs as doubles with NaN taken as +infinity), so each is a strict weak
// order; stocks that tie are equivalent and a stable sort keeps them as they came.
enum class StockOrder
{
    AreaLargerFirst,  // larger trimmed area first; equal areas: lower full stock cost first
    AreaSmallerFirst, // smaller trimmed area first; equal areas: lower full stock cost first
    UnitCost,         // lower unit area cost first (zero trimmed area counts as +infinity)
    Width,            // larger trimmed width first
    Length,           // larger trimmed length first
};

bool StockPrecedes(StockOrder order, const StockProxy& a, const StockProxy& b);
bool StockPrecedes(StockOrder order, const StockUsageTracker& a, const StockUsageTracker& b);

// A stable sort by the order.
void SortStocks(std::vector<std::shared_ptr<StockUsageTracker>>& stocks, StockOrder order);
void SortStocks(std::vector<const StockProxy*>& stocks, StockOrder order);

// Trimmed area in square counts, exact.
long long TrimmedAreaCounts(const StockProxy& stock);

} // namespace optimization
