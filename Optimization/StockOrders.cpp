/*
 * Orders stocks by trimmed area, cost, width or length. Both SortStocks overloads end in the
 * StockPrecedes for stock proxies, the tracker version by way of each tracker's stock. The sorts
 * are stable, so stocks that tie keep the order they came in.
 */
#include "Optimization/StockOrders.h"

#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace optimization
{

namespace
{

// A cost that is not a number sorts as the dearest, so the order stays strict weak.
double CostKey(double cost)
{
    // NaN compares false both ways, so it would tie with 1 and with 2 although 1 < 2, which breaks
    // what std::stable_sort requires.
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : cost;
}

} // namespace

long long TrimmedAreaCounts(const StockProxy& stock)
{
    // Widened before multiplying: 100000 by 50000 counts make 5000000000, more than 32 bits hold.
    return static_cast<long long>(stock.canvas.GetTrimmedWidth().ToEncodedInt()) *
           stock.canvas.GetTrimmedLength().ToEncodedInt();
}

bool StockPrecedes(StockOrder order, const StockProxy& a, const StockProxy& b)
{
    switch (order)
    {
    case StockOrder::AreaLargerFirst:
    case StockOrder::AreaSmallerFirst:
    {
        const long long areaA = TrimmedAreaCounts(a);
        const long long areaB = TrimmedAreaCounts(b);
        if (areaA != areaB)
            return order == StockOrder::AreaLargerFirst ? areaA > areaB : areaA < areaB;
        // Equal areas put the cheaper full stock first, whichever way the areas run.
        return CostKey(a.canvas.GetFullStockCost()) < CostKey(b.canvas.GetFullStockCost());
    }
    case StockOrder::UnitCost:
        return CostKey(a.canvas.GetUnitAreaCost()) < CostKey(b.canvas.GetUnitAreaCost());
    case StockOrder::Width:
        return a.canvas.GetTrimmedWidth().ToEncodedInt() > b.canvas.GetTrimmedWidth().ToEncodedInt();
    case StockOrder::Length:
        return a.canvas.GetTrimmedLength().ToEncodedInt() > b.canvas.GetTrimmedLength().ToEncodedInt();
    }
    // An order outside the listed values makes all stocks tie, so a sort leaves them as they were.
    return false;
}

bool StockPrecedes(StockOrder order, const StockUsageTracker& a, const StockUsageTracker& b)
{
    return StockPrecedes(order, *a.GetStock(), *b.GetStock());
}

void SortStocks(std::vector<std::shared_ptr<StockUsageTracker>>& stocks, StockOrder order)
{
    std::stable_sort(
        stocks.begin(), stocks.end(),
        [order](const std::shared_ptr<StockUsageTracker>& a, const std::shared_ptr<StockUsageTracker>& b) {
            return StockPrecedes(order, *a, *b);
        });
}

void SortStocks(std::vector<const StockProxy*>& stocks, StockOrder order)
{
    std::stable_sort(stocks.begin(), stocks.end(), [order](const StockProxy* a, const StockProxy* b) {
        return StockPrecedes(order, *a, *b);
    });
}

} // namespace optimization
