/*
 * Ranks stock, sheets and whole solutions by cost, where lower is better and -1 favours the left
 * side. One flag picks the measure: full piece prices, or unit area and pro rata costs. The
 * sorting methods order by cost first and hand the result to the base class's preference
 * partitions, while the pairwise comparisons fall back on area or waste when the costs tie. Costs
 * read from a canvas here pass through one key function, so an undefined cost counts as infinitely
 * high.
 */
#include "Optimization/CStockCompByCost.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/StockOrders.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace optimization
{

namespace
{

constexpr double WasteAreaMargin = 1e-5;
// Unit area costs closer than this keep the order of their full costs.
constexpr double UnitCostMargin = 1e-5;
// The cost per used area of a sheet that uses none.
constexpr double NoUsedAreaCost = 2147483647.0;
constexpr double NoPartsArea = 1e-5;

// NaN compares false with everything, which would break the strict ordering the sorts rely on; as
// infinity it sorts behind each finite cost and equals another undefined one.
double CostKey(double cost)
{
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : cost;
}

double FullCostOf(const OptTopLevelLayout* layout)
{
    const StockProxy* stock = layout->GetStock();
    return stock == nullptr ? 0.0 : CostKey(stock->canvas.GetFullStockCost());
}

double UnitCostOf(const OptTopLevelLayout* layout)
{
    const StockProxy* stock = layout->GetStock();
    return stock == nullptr ? 0.0 : CostKey(stock->canvas.GetUnitAreaCost());
}

// A price of 50 over a parts area of 20 gives 2.5. A sheet with no parts, or almost no parts area,
// gets the fixed high value instead of a division by nearly zero, so it ranks as a very costly
// one.
double CostPerUsedAreaOf(const OptTopLevelLayout* layout)
{
    const double partsArea = CLayoutSet::PartsAreaOf(layout);
    if (layout->GetPartList().empty() || partsArea <= NoPartsArea)
        return NoUsedAreaCost;
    return FullCostOf(layout) / partsArea;
}

int PreferLower(double lhs, double rhs)
{
    if (lhs < rhs)
        return -1;
    if (rhs < lhs)
        return 1;
    return 0;
}

// Waste areas of 10 and 10.000005 tie, because their difference stays within the margin.
int CompareWasteArea(const CLayoutSet& lhs, const CLayoutSet& rhs)
{
    const double wl = lhs.GetWasteArea();
    const double wr = rhs.GetWasteArea();
    if (wr - wl > WasteAreaMargin)
        return -1;
    if (wl - wr > WasteAreaMargin)
        return 1;
    return 0;
}

} // namespace

CStockCompByCost::CStockCompByCost(bool useOffCutsFirst, bool useInventoryFirst, bool proRated)
    : ParStockComparer(useOffCutsFirst, useInventoryFirst), m_proRated(proRated)
{
}

CStockCompByCost::~CStockCompByCost() = default;

// The copy constructor takes the pro rata switch along, and a later SetProRated on either object
// does not reach the other.
std::unique_ptr<ParStockComparer> CStockCompByCost::Clone() const
{
    return std::make_unique<CStockCompByCost>(*this);
}

void CStockCompByCost::SortStock(TrackerList& stocks, bool byPieceCost) const
{
    struct Entry
    {
        TrackerPtr tracker;
        double cost = 0.0;
        double unitCost = 0.0;
        std::size_t index = 0;
        std::size_t unitCostClass = 0;
    };
    std::vector<Entry> entries;
    entries.reserve(stocks.size());
    // Entries without a stock have no cost to sort by; they are kept aside and appended in their
    // old order.
    TrackerList missing;
    for (const TrackerPtr& t : stocks)
    {
        if (!t || t->GetStock() == nullptr)
        {
            missing.push_back(t);
            continue;
        }
        const StockProxy& s = *t->GetStock();
        entries.push_back({t, CostKey(s.canvas.GetFullStockCost()), CostKey(s.canvas.GetUnitAreaCost()),
                           t->GetStockIndex(), 0});
    }

    // The stock index settles equal prices, so as long as the indexes differ the result does not
    // hang on the incoming order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.cost, a.index) < std::tie(b.cost, b.index);
    });

    if (!(byPieceCost && !m_proRated))
    {
        // "More expensive by more than the margin" is not transitive; unit costs are put into
        // classes instead, a new class starting wherever the next higher unit cost lies more
        // than the margin above the one before it. Inside a class the full-cost order stays.
        std::vector<double> unitCosts;
        unitCosts.reserve(entries.size());
        for (const Entry& e : entries)
            unitCosts.push_back(e.unitCost);
        std::sort(unitCosts.begin(), unitCosts.end());
        // Equal values collapse to one, which also avoids infinity minus infinity, a NaN, in the
        // differences below.
        unitCosts.erase(std::unique(unitCosts.begin(), unitCosts.end()), unitCosts.end());
        std::vector<std::size_t> classOf(unitCosts.size(), 0);
        // Unit costs 1.0, 1.000008, 1.000016 and 1.5 get classes 0, 0, 0 and 1: each small step
        // stays in the class, though the first and third lie further apart than the margin.
        for (std::size_t i = 1; i < unitCosts.size(); ++i)
            classOf[i] = classOf[i - 1] + (unitCosts[i] - unitCosts[i - 1] > UnitCostMargin ? 1 : 0);
        for (Entry& e : entries)
        {
            // The search always hits an exact match, as the list was built from these same values.
            const auto at = std::lower_bound(unitCosts.begin(), unitCosts.end(), e.unitCost);
            e.unitCostClass = classOf[static_cast<std::size_t>(at - unitCosts.begin())];
        }
        // The sort has to be stable, because its comparison sees only the class and not the cost
        // or index.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.unitCostClass < b.unitCostClass; });
    }

    stocks.clear();
    for (Entry& e : entries)
        stocks.push_back(std::move(e.tracker));
    for (TrackerPtr& t : missing)
        stocks.push_back(std::move(t));
    PartitionByPreferences(stocks);
}

void CStockCompByCost::OrderLayouts(OptTopLevelLayout** first, OptTopLevelLayout** last,
                                    bool keepCostOrder) const
{
    if (first == nullptr || last == nullptr || first >= last)
        return;
    if (m_proRated)
    {
        std::stable_sort(first, last, [](const OptTopLevelLayout* a, const OptTopLevelLayout* b) {
            return UnitCostOf(a) > UnitCostOf(b);
        });
    }
    else if (!keepCostOrder)
    {
        // Computed once per sheet: the sort asks for every key many times.
        std::vector<std::pair<double, OptTopLevelLayout*>> keyed;
        keyed.reserve(static_cast<std::size_t>(last - first));
        for (OptTopLevelLayout** it = first; it != last; ++it)
            keyed.emplace_back(CostPerUsedAreaOf(*it), *it);
        // Sheets with no used area carry the fixed high value and so come ahead of ordinarily
        // priced ones.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i)
            first[i] = keyed[i].second;
    }
    PartitionLayoutsByPreferences(first, last);
}

// The sign is -1 for keeping the two sheets: prices 40 and 40 against a combined 70 give +1,
// against 90 give -1, and against 80 give 0.
int CStockCompByCost::CompareCombine(const OptTopLevelLayout* first, const OptTopLevelLayout* second,
                                     const OptTopLevelLayout* combined) const
{
    double c1, c2, c3;
    if (m_proRated)
    {
        c1 = CLayoutSet::ProRatedCostOf(first);
        c2 = CLayoutSet::ProRatedCostOf(second);
        c3 = CLayoutSet::ProRatedCostOf(combined);
    }
    else
    {
        c1 = FullCostOf(first);
        c2 = FullCostOf(second);
        c3 = FullCostOf(combined);
    }
    if (c3 > c1 + c2)
        return -1;
    if (c3 < c1 + c2)
        return 1;
    return 0;
}

// Costs are compared exactly, without the margin SortStock uses for unit costs; at equal cost the
// smaller trimmed area wins. A missing tracker or stock yields 0, which means no preference rather
// than equal stock.
int CStockCompByCost::CompareTrackers(TrackerPtr lhs, TrackerPtr rhs) const
{
    if (!lhs || !rhs || lhs->GetStock() == nullptr || rhs->GetStock() == nullptr)
        return 0;
    const CanvasDescriptor& l = lhs->GetStock()->canvas;
    const CanvasDescriptor& r = rhs->GetStock()->canvas;
    const int byCost = m_proRated ? PreferLower(CostKey(l.GetUnitAreaCost()), CostKey(r.GetUnitAreaCost()))
                                  : PreferLower(CostKey(l.GetFullStockCost()), CostKey(r.GetFullStockCost()));
    if (byCost != 0)
        return byCost;
    const long long areaL = TrimmedAreaCounts(*lhs->GetStock());
    const long long areaR = TrimmedAreaCounts(*rhs->GetStock());
    if (areaL != areaR)
        return areaL < areaR ? -1 : 1;
    return 0;
}

// Equal costs are settled by the waste ratio; when whole pieces are judged, two sheets without
// used area tie on the fixed high value and get there too.
int CStockCompByCost::CompareLayouts(const OptTopLevelLayout* lhs, const OptTopLevelLayout* rhs) const
{
    const double al = m_proRated ? CLayoutSet::ProRatedCostOf(lhs) : CostPerUsedAreaOf(lhs);
    const double ar = m_proRated ? CLayoutSet::ProRatedCostOf(rhs) : CostPerUsedAreaOf(rhs);
    if (const int r = PreferLower(al, ar); r != 0)
        return r;
    return PreferLower(lhs->WasteRatio(), rhs->WasteRatio());
}

int CStockCompByCost::CompareLayoutSets(const CLayoutSet& lhs, const CLayoutSet& rhs) const
{
    // Two sets that place no part area both cost +infinity per used area: equal, so the waste
    // area decides.
    const double cl = m_proRated ? lhs.GetProRatedCost() : lhs.GetCostPerUsedArea();
    const double cr = m_proRated ? rhs.GetProRatedCost() : rhs.GetCostPerUsedArea();
    if (const int r = PreferLower(cl, cr); r != 0)
        return r;
    return CompareWasteArea(lhs, rhs);
}

} // namespace optimization
