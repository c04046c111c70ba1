#include "Optimization/CStockCompByCost.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/StockUsageTracker.h"
#include "SheetWorkbench.h"
#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::StockInput;
using TrackerPtr = std::shared_ptr<StockUsageTracker>;

// Stock rows for the sorts: each row gets a tracker whose index is its adding order.
struct Row
{
    double width;
    double length;
    double cost;
    bool unlimited = true;
    unsigned count = 0;
    unsigned used = 0;
    bool offCut = false;
};

class StockTable
{
public:
    explicit StockTable(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            StockInput given;
            given.width = row.width;
            given.length = row.length;
            given.cost = row.cost;
            given.unlimited = row.unlimited;
            given.count = row.count;
            given.offCut = row.offCut;
            const StockProxy* stock = m_job.AddStock(given);
            m_trackers.push_back(std::make_shared<StockUsageTracker>(stock, m_trackers.size(), row.used));
        }
    }

    std::vector<TrackerPtr> Trackers() const { return m_trackers; }
    const TrackerPtr& operator[](std::size_t i) const { return m_trackers[i]; }

private:
    enginetest::EngineJob m_job;
    std::vector<TrackerPtr> m_trackers;
};

// The stock indexes in list order, e.g. "2 1 4 0 3".
std::string Order(const std::vector<TrackerPtr>& stocks)
{
    std::string text;
    for (const TrackerPtr& t : stocks)
        text += (text.empty() ? "" : " ") + std::to_string(t->GetStockIndex());
    return text;
}

std::string Sorted(const ParStockComparer& comparer, std::vector<TrackerPtr> stocks, bool byPieceCost = false)
{
    comparer.SortStock(stocks, byPieceCost);
    return Order(stocks);
}

TEST(ParStockComparerTest, SizeSortPutsSmallestFirstAndEqualSizesByCost)
{
    // 96.0001 inches lies within 2 counts of 96, so rows 0, 1 and 4 are one size, sorted by cost.
    const StockTable table({{48, 96, 40}, {48, 96.0001, 30}, {24, 96, 50}, {60, 120, 10}, {48, 96, 30}});
    const CStockCompBySize bySize(false, false);
    EXPECT_EQ(Sorted(bySize, table.Trackers()), "2 1 4 0 3");
}

TEST(ParStockComparerTest, PreferencePartitionsLeadTheSortInBothComparers)
{
    // By size (and, at one unit price, by cost): 3 (30x30), 0 (24x48), 2 (48x48), 1 (48x96).
    const std::vector<Row> rows = {
        {24, 48, -1, false, 0, 0, false}, // no piece left
        {48, 96, -1, true, 0, 5, false},  // unlimited: always has a piece
        {48, 48, -1, false, 1, 0, true},  // an off-cut with its one piece left
        {30, 30, -1, false, 2, 2, true},  // an off-cut, all used
    };
    const StockTable table(rows);
    struct Case
    {
        bool offCutsFirst;
        bool inventoryFirst;
        const char* bySize;
        const char* byCost;
    };
    const Case cases[] = {
        {false, false, "3 0 2 1", "3 0 2 1"},
        {false, true, "2 1 3 0", "2 1 3 0"},
        {true, false, "3 2 0 1", "3 2 0 1"},
        // Off-cuts lead; inside each group the inventory order holds.
        {true, true, "2 3 1 0", "2 3 1 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "off-cuts first " << c.offCutsFirst << ", inventory first " << c.inventoryFirst);
        EXPECT_EQ(Sorted(CStockCompBySize(c.offCutsFirst, c.inventoryFirst), table.Trackers()), c.bySize);
        EXPECT_EQ(Sorted(CStockCompByCost(c.offCutsFirst, c.inventoryFirst, false), table.Trackers(), true),
                  c.byCost);
    }
}

TEST(ParStockComparerTest, CostSortByPieceOrByUnitCostKeepingNearEqualUnitCostsInPieceOrder)
{
    // Unit costs: 0 and 2 exactly 60/4608 = 30/2304; 4 is 8.7e-6 dearer per square inch, within
    // the margin; 3 is the cheapest per area, 1 the dearest.
    const StockTable table({{48, 96, 60}, {24, 48, 20}, {48, 48, 30}, {60, 120, 90}, {48, 96, 60.04}});
    struct Case
    {
        bool proRated;
        bool byPieceCost;
        const char* order;
    };
    const Case cases[] = {
        {false, true, "1 2 0 4 3"},
        {false, false, "3 2 0 4 1"},
        {true, true, "3 2 0 4 1"},
        {true, false, "3 2 0 4 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pro-rated " << c.proRated << ", by piece " << c.byPieceCost);
        EXPECT_EQ(Sorted(CStockCompByCost(false, false, c.proRated), table.Trackers(), c.byPieceCost),
                  c.order);
    }
}

TEST(ParStockComparerTest, SortsGiveOneOrderWhateverTheInputOrder)
{
    // Sizes and costs within the tolerances of one another, a stock without usable area and one
    // without a price: the sorts must still be total orders, so every shuffle sorts the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i)
    {
        const double nudge = (i % 4) * 0.00006; // 0 to 3 counts
        rows.push_back({48 + nudge, 96 - nudge, 40.0 + (i % 3) * 0.00001, i % 5 != 0,
                        static_cast<unsigned>(i % 2), 0, i % 6 == 0});
    }
    rows.push_back({0, 0, 10});
    rows.push_back({48, 96, nan});
    rows.push_back({0, 0, nan});
    const StockTable table(rows);

    const CStockCompBySize bySize(true, true);
    const CStockCompByCost byCost(true, true, false);
    const CStockCompByCost proRated(false, false, true);
    const ParStockComparer* comparers[] = {&bySize, &byCost, &proRated};
    for (const ParStockComparer* comparer : comparers)
    {
        for (const bool byPiece : {false, true})
        {
            const std::string expected = Sorted(*comparer, table.Trackers(), byPiece);
            std::mt19937 random(7);
            for (int round = 0; round < 20; ++round)
            {
                std::vector<TrackerPtr> shuffled = table.Trackers();
                std::shuffle(shuffled.begin(), shuffled.end(), random);
                EXPECT_EQ(Sorted(*comparer, shuffled, byPiece), expected) << "kind " << comparer->GetKind();
            }
        }
    }
}

TEST(ParStockComparerTest, TrackerComparisonsBySizeAndByCost)
{
    // 0: 24x48 for 30 (unit 0.026); 1: 48x96 for 60 (unit 0.013); 2: 48x96 for 50; 3: 24x48 for 30.
    const StockTable table({{24, 48, 30}, {48, 96, 60}, {48, 96, 50}, {24, 48, 30}});
    struct Case
    {
        int lhs;
        int rhs;
        int bySize;
        int byPiece;
        int proRated;
    };
    const Case cases[] = {
        {0, 1, -1, -1, 1}, // smaller and cheaper per piece, but dearer per area
        {1, 2, 1, 1, 1},   // same size: the cheaper piece
        {2, 0, 1, 1, -1},
        {0, 3, 0, 0, 0}, // alike in every respect
    };
    const CStockCompBySize bySize(false, false);
    const CStockCompByCost byPiece(false, false, false);
    const CStockCompByCost proRated(false, false, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lhs << " against " << c.rhs);
        EXPECT_EQ(bySize.CompareTrackers(table[c.lhs], table[c.rhs]), c.bySize);
        EXPECT_EQ(byPiece.CompareTrackers(table[c.lhs], table[c.rhs]), c.byPiece);
        EXPECT_EQ(proRated.CompareTrackers(table[c.lhs], table[c.rhs]), c.proRated);
        // CompareStock is the same when no preference applies.
        EXPECT_EQ(byPiece.CompareStock(table[c.lhs], table[c.rhs]), c.byPiece);
    }
}

TEST(ParStockComparerTest, InventoryPreferencesAndCombinations)
{
    const StockTable table({
        {48, 96, 10, false, 3, 1, true},  // 0: off-cut with pieces left
        {48, 96, 10, false, 3, 3, false}, // 1: all used
        {48, 96, 10, true, 0, 99, false}, // 2: unlimited, whatever its counts say
        {48, 96, 10, false, 0, 0, false}, // 3: none in inventory
    });
    // Without preferences nothing is preferred and every combination is allowed.
    const CStockCompBySize none(false, false);
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = 0; b < 4; ++b)
        {
            EXPECT_EQ(none.CompareInventoryPreferences(table[a], table[b]), 0);
            for (std::size_t c = 0; c < 4; ++c)
                EXPECT_TRUE(none.IsCombinationAllowed(table[a], table[b], table[c]));
        }

    const CStockCompBySize offCuts(true, false);
    EXPECT_EQ(offCuts.CompareInventoryPreferences(table[0], table[2]), -1);
    EXPECT_EQ(offCuts.CompareInventoryPreferences(table[2], table[0]), 1);
    EXPECT_EQ(offCuts.CompareInventoryPreferences(table[1], table[2]), 0);
    EXPECT_FALSE(
        offCuts.IsCombinationAllowed(table[0], table[1], table[2])); // an off-cut's parts stay on off-cuts
    EXPECT_TRUE(offCuts.IsCombinationAllowed(table[1], table[2], table[3]));

    const CStockCompBySize inventory(false, true);
    EXPECT_EQ(inventory.CompareInventoryPreferences(table[2], table[1]), -1);
    EXPECT_EQ(inventory.CompareInventoryPreferences(table[3], table[0]), 1);
    EXPECT_EQ(inventory.CompareInventoryPreferences(table[0], table[2]), 0);
    EXPECT_FALSE(inventory.IsCombinationAllowed(table[0], table[1], table[3]));
    EXPECT_TRUE(inventory.IsCombinationAllowed(table[0], table[1], table[2]));
    EXPECT_TRUE(inventory.IsCombinationAllowed(table[1], table[3], table[3])); // neither had pieces left

    // The preference comes before the comparer's own judgement.
    EXPECT_EQ(inventory.CompareStock(table[2], table[1]), -1);
}

TEST(ParStockComparerTest, KindsAndClones)
{
    const ParStockComparer base(true, false);
    const CStockCompBySize bySize(true, false);
    CStockCompByCost byCost(false, true, false);
    EXPECT_EQ(base.Clone(), nullptr);
    EXPECT_EQ(base.GetKind(), 0);
    EXPECT_EQ(bySize.GetKind(), 1);
    EXPECT_EQ(byCost.GetKind(), 2);
    EXPECT_TRUE(bySize.IsSizeBased());
    EXPECT_FALSE(bySize.IsCostBased());
    EXPECT_TRUE(byCost.IsCostBased());
    EXPECT_FALSE(byCost.IsSizeBased());

    byCost.SetProRated(true);
    const auto copy = byCost.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKind(), 2);
    EXPECT_TRUE(copy->IsProRated());
    EXPECT_FALSE(copy->UseOffCutsFirst());
    EXPECT_TRUE(copy->UseInventoryFirst());
    const auto sizeCopy = bySize.Clone();
    ASSERT_NE(sizeCopy, nullptr);
    EXPECT_TRUE(sizeCopy->IsSizeBased());
    EXPECT_TRUE(sizeCopy->UseOffCutsFirst());
    sizeCopy->SetProRated(true); // the size comparer has no pro-rated mode
    EXPECT_FALSE(sizeCopy->IsProRated());
}

// Sheets with parts on stock of a chosen price, for the layout orders and comparisons.
class ParStockComparerSheets : public testing::Test
{
protected:
    const StockProxy* AddStock(double width, double length, double cost, bool offCut = false)
    {
        StockInput given;
        given.width = width;
        given.length = length;
        given.cost = cost;
        given.offCut = offCut;
        return bench.Job().AddStock(given);
    }

    OptTopLevelLayout* Sheet(const StockProxy* stock, const std::vector<const PartProxy*>& parts,
                             int fromInventory = 1)
    {
        sheets.push_back(std::make_unique<OptTopLevelLayout>(bench.Optimizer().GetJob().GetLocalOpt(), stock,
                                                             fromInventory));
        for (const PartProxy* part : parts)
            EXPECT_TRUE(bench.Fill(part, *sheets.back()));
        return sheets.back().get();
    }

    static std::string Names(const std::vector<OptTopLevelLayout*>& order,
                             const std::vector<OptTopLevelLayout*>& named)
    {
        std::string text;
        for (const OptTopLevelLayout* sheet : order)
            text += static_cast<char>('A' + (std::find(named.begin(), named.end(), sheet) - named.begin()));
        return text;
    }

    fillbench::SheetWorkbench bench;
    std::vector<std::unique_ptr<OptTopLevelLayout>> sheets;
};

TEST_F(ParStockComparerSheets, CostOrderPutsTheDearestSheetsPerUsedAreaFirst)
{
    const PartProxy* half = bench.Part(5, 10);
    const PartProxy* whole = bench.Part(10, 10);
    const StockProxy* cheapPerArea = AddStock(10, 10, 100);
    const StockProxy* dearPerArea = AddStock(10, 10, 300);
    const StockProxy* offCut = AddStock(10, 10, 100, true);

    // Cost per used area: A 2, B none (counts as 2147483647), C 1, D 3, E (off-cut) 1.
    OptTopLevelLayout* a = Sheet(cheapPerArea, {half});
    OptTopLevelLayout* b = Sheet(cheapPerArea, {});
    OptTopLevelLayout* c = Sheet(cheapPerArea, {whole});
    OptTopLevelLayout* d = Sheet(dearPerArea, {whole}, 0);
    OptTopLevelLayout* e = Sheet(offCut, {whole}, 0);
    const std::vector<OptTopLevelLayout*> named = {a, b, c, d, e};

    struct Case
    {
        bool proRated;
        bool keepCostOrder;
        bool offCutsFirst;
        bool inventoryFirst;
        const char* order;
    };
    const Case cases[] = {
        {false, false, false, false, "BDACE"},
        {false, true, false, false, "ABCDE"},
        // Pro-rated: by the stock's unit cost alone, whatever keepCostOrder says.
        {true, true, false, false, "DABCE"},
        {false, false, true, false, "EBDAC"},
        {false, false, false, true, "BACDE"},
        {false, false, true, true, "EBACD"},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.order);
        std::vector<OptTopLevelLayout*> order = named;
        CStockCompByCost(cs.offCutsFirst, cs.inventoryFirst, cs.proRated)
            .OrderLayouts(order.data(), order.data() + order.size(), cs.keepCostOrder);
        EXPECT_EQ(Names(order, named), cs.order);
    }

    // The size comparer only applies the preferences.
    std::vector<OptTopLevelLayout*> order = named;
    CStockCompBySize(true, true).OrderLayouts(order.data(), order.data() + order.size(), false);
    EXPECT_EQ(Names(order, named), "EABCD");
}

TEST_F(ParStockComparerSheets, CostComparisonsOfSheets)
{
    const PartProxy* half = bench.Part(5, 10);
    const PartProxy* whole = bench.Part(10, 10);
    const StockProxy* small = AddStock(10, 10, 100);
    const StockProxy* large = AddStock(10, 20, 150);
    const StockProxy* sameUnitCost = AddStock(10, 20, 200);
    const StockProxy* fifty = AddStock(10, 10, 50);

    OptTopLevelLayout* empty = Sheet(small, {});
    OptTopLevelLayout* halfSmall = Sheet(small, {half});
    OptTopLevelLayout* wholeSmall = Sheet(small, {whole});
    OptTopLevelLayout* wholeLarge = Sheet(large, {whole});
    OptTopLevelLayout* bothLarge = Sheet(large, {whole, half});
    OptTopLevelLayout* wholeSameUnitCost = Sheet(sameUnitCost, {whole});
    OptTopLevelLayout* halfFifty = Sheet(fifty, {half});

    const CStockCompByCost byPiece(false, false, false);
    const CStockCompByCost proRated(false, false, true);
    // An empty sheet loses to any sheet holding parts.
    EXPECT_EQ(byPiece.CompareLayouts(empty, halfSmall), 1);
    EXPECT_EQ(byPiece.CompareLayouts(wholeLarge, empty), -1);
    // 100 per 100 square inches used against 150 per 100.
    EXPECT_EQ(byPiece.CompareLayouts(wholeSmall, wholeLarge), -1);
    // Pro rata the larger stock's lower unit cost wins (75 against 100); at one unit cost both
    // cost 100 and the lower waste ratio decides.
    EXPECT_EQ(proRated.CompareLayouts(wholeLarge, wholeSmall), -1);
    EXPECT_EQ(proRated.CompareLayouts(wholeSameUnitCost, wholeSmall), 1);

    // One sheet of 150 instead of two of 100 each; pro rata 50 + 100 against 112.5.
    EXPECT_EQ(byPiece.CompareCombine(halfSmall, wholeSmall, bothLarge), 1);
    EXPECT_EQ(proRated.CompareCombine(halfSmall, wholeSmall, bothLarge), 1);
    // 150 against 100 + 50 exactly: no preference, the local optimizer decides.
    EXPECT_EQ(byPiece.CompareCombine(wholeSmall, halfFifty, bothLarge), 0);
    EXPECT_EQ(CStockCompBySize(false, false).CompareCombine(wholeSmall, halfFifty, bothLarge), 0);
}

} // namespace
