#include "Optimization/CStockCompBySize.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/StockOrders.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace optimization
{

namespace
{

// Differences of waste area below this many square inches are noise.
constexpr double WasteAreaMargin = 1e-5;

double CostKey(double cost)
{
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : cost;
}

bool WithinTolerance(int a, int b)
{
    return std::abs(static_cast<long long>(a) - b) <= OptDim::INTERNAL_EPSILON;
}

} // namespace

CStockCompBySize::CStockCompBySize(bool useOffCutsFirst, bool useInventoryFirst)
    : ParStockComparer(useOffCutsFirst, useInventoryFirst)
{
}

CStockCompBySize::~CStockCompBySize() = default;

std::unique_ptr<ParStockComparer> CStockCompBySize::Clone() const
{
    return std::make_unique<CStockCompBySize>(*this);
}

void CStockCompBySize::SortStock(TrackerList& stocks, bool) const
{
    // "The same size" (both trimmed dimensions within 2 counts) is not transitive, so a sort
    // cannot use it directly. Stocks are first put into size classes, each the stocks of the
    // same size as the class's first member (taken in width, length, run order); classes are
    // then ordered by their first member's exact area, and the members of a class by cost. The
    // stock's index in the run settles every remaining tie, so the order is total.
    struct Entry
    {
        TrackerPtr tracker;
        int width = 0;
        int length = 0;
        long long area = 0;
        double cost = 0.0;
        std::size_t index = 0;
        // The size class, as the exact size and run index of its first member.
        long long classArea = 0;
        int classWidth = 0;
        int classLength = 0;
        std::size_t classIndex = 0;
    };
    std::vector<Entry> entries;
    entries.reserve(stocks.size());
    TrackerList missing;
    for (const TrackerPtr& t : stocks)
    {
        if (!t || t->GetStock() == nullptr)
        {
            missing.push_back(t);
            continue;
        }
        const StockProxy& s = *t->GetStock();
        Entry e;
        e.tracker = t;
        e.width = s.canvas.GetTrimmedWidth().ToEncodedInt();
        e.length = s.canvas.GetTrimmedLength().ToEncodedInt();
        e.area = TrimmedAreaCounts(s);
        e.cost = CostKey(s.canvas.GetFullStockCost());
        e.index = t->GetStockIndex();
        entries.push_back(std::move(e));
    }

    const auto shapeLess = [](const Entry& a, const Entry& b) {
        return std::tie(a.width, a.length, a.index) < std::tie(b.width, b.length, b.index);
    };
    std::sort(entries.begin(), entries.end(), shapeLess);
    std::vector<const Entry*> firstMembers;
    for (Entry& e : entries)
    {
        const auto sameSize = std::find_if(firstMembers.begin(), firstMembers.end(), [&e](const Entry* f) {
            return WithinTolerance(e.width, f->width) && WithinTolerance(e.length, f->length);
        });
        const Entry& first = sameSize == firstMembers.end() ? e : **sameSize;
        if (sameSize == firstMembers.end())
            firstMembers.push_back(&e);
        e.classArea = first.area;
        e.classWidth = first.width;
        e.classLength = first.length;
        e.classIndex = first.index;
    }

    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.classArea, a.classWidth, a.classLength, a.classIndex, a.cost, a.index) <
               std::tie(b.classArea, b.classWidth, b.classLength, b.classIndex, b.cost, b.index);
    });
    stocks.clear();
    for (Entry& e : entries)
        stocks.push_back(std::move(e.tracker));
    for (TrackerPtr& t : missing)
        stocks.push_back(std::move(t));
    PartitionByPreferences(stocks);
}

void CStockCompBySize::OrderLayouts(OptTopLevelLayout** first, OptTopLevelLayout** last, bool) const
{
    PartitionLayoutsByPreferences(first, last);
}

int CStockCompBySize::CompareTrackers(TrackerPtr lhs, TrackerPtr rhs) const
{
    if (!lhs || !rhs || lhs->GetStock() == nullptr || rhs->GetStock() == nullptr)
        return 0;
    const long long areaL = TrimmedAreaCounts(*lhs->GetStock());
    const long long areaR = TrimmedAreaCounts(*rhs->GetStock());
    if (areaL != areaR)
        return areaL < areaR ? -1 : 1;
    const double costL = lhs->GetStock()->canvas.GetFullStockCost();
    const double costR = rhs->GetStock()->canvas.GetFullStockCost();
    if (costL < costR)
        return -1;
    if (costR < costL)
        return 1;
    return 0;
}

int CStockCompBySize::CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const
{
    const double wl = lhs->WasteRatio();
    const double wr = rhs->WasteRatio();
    if (wl < wr)
        return -1;
    if (wr < wl)
        return 1;
    return 0;
}

int CStockCompBySize::CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const
{
    const double wl = lhs.GetWasteArea();
    const double wr = rhs.GetWasteArea();
    if (wr - wl > WasteAreaMargin)
        return -1;
    if (wl - wr > WasteAreaMargin)
        return 1;
    return 0;
}

} // namespace optimization
