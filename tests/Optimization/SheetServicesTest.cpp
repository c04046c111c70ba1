// The optimizer's services for the creators: filling the remaining copies into one sheet, and
// cutting a sheet's parts from a set of cheaper stock pieces instead.
#include "tests/common/EngineJob.h"

#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockUsageTracker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;
using enginetest::PartInput;
using enginetest::StockInput;

ParallelOptimizer& Prepare(EngineJob& job)
{
    job.Args().localOptMode = 0;
    job.Args().localOptFlag = false;
    return dynamic_cast<ParallelOptimizer&>(job.Create());
}

std::unique_ptr<OptTopLevelLayout> FilledSheet(ParallelOptimizer& optimizer, const StockProxy* stock)
{
    auto sheet = std::make_unique<OptTopLevelLayout>(optimizer.GetJob().GetLocalOpt(), stock, 1);
    optimizer.FillRemainingCopies(sheet.get());
    return sheet;
}

// 48 x 96: the 40 x 90 panel leaves strips 8 and 6 wide, so the 30 x 30 squares find no room while
// the 8 x 8 blocks that come after them do; three of the five blocks count as placed already,
// and the part skipped before optimizing is never placed. Nothing is counted.
TEST(FillRemainingCopies, PlacesEachUnplacedCopyThatFits)
{
    EngineJob job;
    const StockProxy* stock = job.AddStock(48, 96);
    const PartProxy* panel = job.AddPart(40, 90, 1);
    const PartProxy* square = job.AddPart(30, 30, 3);
    const PartProxy* block = job.AddPart(8, 8, 5);
    PartInput conflicted;
    conflicted.width = 4;
    conflicted.length = 4;
    conflicted.bandingConflict = true;
    const PartProxy* banded = job.AddPart(conflicted);
    ParallelOptimizer& optimizer = Prepare(job);
    JobSolution& solution = optimizer.GetJob().GetSolution();
    solution.SetPartOrder(0);
    solution.GetPartTracker(banded)->SetAllCopiesSkippedPreOpt(Banding);
    for (int i = 0; i < 3; ++i)
        solution.GetPartTracker(block)->IncrementPlacedCount();

    const auto sheet = FilledSheet(optimizer, stock);
    EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{panel, block, block}));
    EXPECT_EQ(job.Placed(panel), 0u);
    EXPECT_EQ(job.Placed(square), 0u);
    EXPECT_EQ(job.Placed(block), 3u);
    EXPECT_EQ(job.Placed(banded), 0u);
}

struct SplitStock
{
    char name;
    double width;
    double length;
    double cost;
    bool unlimited = true;
    std::uint32_t count = 0;
    bool purchasable = false;
};

struct SplitCase
{
    const char* what;
    std::vector<SplitStock> stocks; // the first holds the sheet to split
    double partWidth;
    double partLength;
    std::uint32_t copies;
    std::string pieces; // the stock of each piece of the result; empty when the split fails
};

// The stocks of the result, in order, by name.
std::string Split(const SplitCase& c, std::vector<int>* fromInventory = nullptr)
{
    EngineJob job;
    std::map<const StockProxy*, char> names;
    std::vector<const StockProxy*> proxies;
    for (const SplitStock& s : c.stocks)
    {
        StockInput row;
        row.width = s.width;
        row.length = s.length;
        row.cost = s.cost;
        row.unlimited = s.unlimited;
        row.count = s.count;
        row.purchasable = s.purchasable;
        proxies.push_back(job.AddStock(row));
        names[proxies.back()] = s.name;
    }
    job.AddPart(c.partWidth, c.partLength, c.copies);
    ParallelOptimizer& optimizer = Prepare(job);
    const auto sheet = FilledSheet(optimizer, proxies.front());
    EXPECT_EQ(sheet->GetPartList().size(), c.copies) << "the sheet to split must hold every copy";

    std::vector<OptTopLevelLayout*> result;
    const bool split = optimizer.SplitSheetOntoCheaperStock(
        sheet.get(), result, optimizer.GetJob().GetSolution().GetStockTrackers());
    std::string text;
    std::size_t partsHeld = 0;
    for (OptTopLevelLayout* piece : result)
    {
        text += names[piece->GetStock()];
        partsHeld += piece->GetPartList().size();
        if (fromInventory)
            fromInventory->push_back(piece->IsFromInventory() ? 1 : 0);
        delete piece;
    }
    EXPECT_EQ(split, !text.empty());
    if (split)
    {
        EXPECT_EQ(partsHeld, c.copies);
    }
    return text;
}

TEST(SplitSheetOntoCheaperStock, ChoosesTheCheapestCombinationThatHoldsTheParts)
{
    const SplitCase cases[] = {
        {"the sheet is on the cheapest stock", {{'B', 48, 48, 30}, {'A', 48, 96, 100}}, 40, 40, 1, ""},
        {"two halves at exactly the sheet's price", {{'A', 48, 96, 100}, {'B', 48, 48, 50}}, 40, 40, 2, "BB"},
        {"two halves dearer than the sheet", {{'A', 48, 96, 100}, {'B', 48, 48, 50.01}}, 40, 40, 2, ""},
        {"a stock that costs nothing stops the search",
         {{'A', 48, 96, 100}, {'Z', 4, 4, 0}, {'B', 48, 48, 30}},
         40,
         40,
         2,
         ""},
        // By cost: one B (30) is too small for two squares; two C (40) hold them, before B + C (50).
        {"the cheapest that works",
         {{'A', 48, 96, 60}, {'B', 48, 48, 30}, {'C', 32, 48, 20}},
         30,
         30,
         2,
         "CC"},
        // The odometer stops after 20 steps: 20 pieces at most, though 21 would still be cheaper.
        {"twenty small pieces", {{'A', 48, 96, 30}, {'P', 4, 4, 1}}, 4, 4, 20, std::string(20, 'P')},
        {"twenty-one small pieces", {{'A', 48, 96, 30}, {'P', 4, 4, 1}}, 4, 4, 21, ""},
        {"one counted piece left", {{'A', 48, 96, 100}, {'B', 48, 48, 30, false, 1}}, 40, 40, 2, ""},
        // Equal costs keep the order the combinations were counted in: two of the first candidate
        // come before one of each and two of the second.
        {"a tie goes to the first candidate",
         {{'A', 48, 96, 60}, {'B', 48, 48, 30}, {'C', 32, 48, 30}},
         30,
         30,
         2,
         "BB"},
        {"a tie goes to the first candidate, swapped",
         {{'A', 48, 96, 60}, {'C', 32, 48, 30}, {'B', 48, 48, 30}},
         30,
         30,
         2,
         "CC"},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Split(c), c.pieces);
    }
}

// Two pieces of a stock with one counted piece that may be bought: only the first takes it.
TEST(SplitSheetOntoCheaperStock, PiecesTakeWhatInventoryIsLeft)
{
    const SplitCase c{"", {{'A', 48, 96, 100}, {'B', 48, 48, 30, false, 1, true}}, 40, 40, 2, "BB"};
    std::vector<int> fromInventory;
    EXPECT_EQ(Split(c, &fromInventory), "BB");
    EXPECT_EQ(fromInventory, (std::vector<int>{1, 0}));
}

} // namespace
