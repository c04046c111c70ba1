// The initial layout creators on small jobs whose sheets can be worked out by hand. Every result
// also goes through the layout checker, which holds the placed counts against what the sheets
// carry.
#include "tests/common/EngineJob.h"
#include "tests/common/LayoutChecker.h"
#include "tests/common/RecordingDialog.h"

#include "Optimization/CIterativeLOCreator.h"
#include "Optimization/CLargestFirstSequenceCreator.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLongestFirstSequenceCreator.h"
#include "Optimization/CSequenceLOCreator.h"
#include "Optimization/CWidestFirstSequenceCreator.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using enginetest::EngineJob;
using enginetest::JoinLines;
using enginetest::LayoutChecker;
using enginetest::StockInput;

using CreatorFactory = std::function<std::unique_ptr<CInitialLayoutsCreator>(ParallelOptimizer*)>;

template <class Creator>
CreatorFactory Make()
{
    return [](ParallelOptimizer* optimizer) { return std::make_unique<Creator>(optimizer); };
}

struct NamedCreator
{
    const char* name;
    CreatorFactory make;
};

const std::vector<NamedCreator>& AllCreators()
{
    static const std::vector<NamedCreator> creators = {
        {"sequence", Make<CSequenceLOCreator>()},
        {"largest first", Make<CLargestFirstSequenceCreator>()},
        {"widest first", Make<CWidestFirstSequenceCreator>()},
        {"longest first", Make<CLongestFirstSequenceCreator>()},
        {"iterative", Make<CIterativeLOCreator>()},
    };
    return creators;
}

// A job whose placements depend on nothing but the fill routine's own choices.
void PlainSettings(EngineJob& job)
{
    job.Args().localOptMode = 0;
    job.Args().localOptFlag = false;
}

ParallelOptimizer& Prepare(EngineJob& job, int partOrder = 0)
{
    auto& optimizer = dynamic_cast<ParallelOptimizer&>(job.Create());
    optimizer.GetJob().GetSolution().SetPartOrder(partOrder);
    return optimizer;
}

void RunCreator(EngineJob& job, const CreatorFactory& make, int partOrder = 0)
{
    ParallelOptimizer& optimizer = Prepare(job, partOrder);
    make(&optimizer)->CreateLayouts();
}

ParallelOptimizer& Optimizer(EngineJob& job)
{
    return dynamic_cast<ParallelOptimizer&>(job.Optimizer());
}

const std::vector<OptTopLevelLayout*>& Sheets(EngineJob& job)
{
    return Optimizer(job).GetJob().GetSolution().GetLayouts().GetList();
}

std::uint32_t Used(EngineJob& job, const StockProxy* stock)
{
    return Optimizer(job).GetJob().GetSolution().GetStockTracker(stock)->GetUsedCount();
}

// Each sheet as its stock letter and parts held, then "=i" for a copy of sheet i or "xn" for a
// master with n copies: "A4x1 A4=0 A2 ".
std::string Describe(EngineJob& job, const std::vector<const StockProxy*>& stockNames)
{
    const auto& sheets = Sheets(job);
    std::string text;
    for (const OptTopLevelLayout* sheet : sheets)
    {
        std::size_t stock = 0;
        while (stock < stockNames.size() && stockNames[stock] != sheet->GetStock())
            ++stock;
        text += std::string(1, static_cast<char>('A' + stock));
        text += std::to_string(sheet->GetPartList().size());
        if (sheet->IsIdenticalCopy())
        {
            std::size_t master = 0;
            while (master < sheets.size() && sheets[master] != sheet->GetIdenticalTo())
                ++master;
            text += "=" + std::to_string(master);
        }
        else if (sheet->GetIdenticalCopiesCount() > 0)
        {
            text += "x" + std::to_string(sheet->GetIdenticalCopiesCount());
        }
        text += " ";
    }
    return text;
}

// What a creator leaves must hold whatever comes after it: every sheet sound and not empty, each
// identical copy repeating an earlier master that counts it, placed counts equal to the copies
// the sheets carry, used counts equal to the pieces the sheets take, and no counted stock that may
// not be bought used beyond its count.
std::string CheckCreatorResult(EngineJob& job)
{
    std::vector<std::string> violations;
    const JobSolution& solution = Optimizer(job).GetJob().GetSolution();
    const auto& sheets = Sheets(job);
    std::map<const PartProxy*, std::uint32_t> held;
    std::map<const StockProxy*, std::uint32_t> pieces;
    std::map<const OptTopLevelLayout*, unsigned> copiesOf;
    for (std::size_t i = 0; i < sheets.size(); ++i)
    {
        const OptTopLevelLayout* sheet = sheets[i];
        const std::string name = "sheet " + std::to_string(i + 1);
        LayoutChecker::CheckSheet(LayoutChecker::Describe(*sheet, name), violations);
        if (sheet->IsEmpty())
            violations.push_back(name + " is empty");
        for (const PartProxy* part : sheet->GetPartList())
            ++held[part];
        ++pieces[sheet->GetStock()];
        if (const OptTopLevelLayout* master = sheet->GetIdenticalTo())
        {
            ++copiesOf[master];
            const auto at = std::find(sheets.begin(), sheets.end(), master);
            auto mine = sheet->GetPartList();
            auto theirs = master->GetPartList();
            std::sort(mine.begin(), mine.end());
            std::sort(theirs.begin(), theirs.end());
            if (at >= sheets.begin() + static_cast<std::ptrdiff_t>(i) ||
                master->GetStock() != sheet->GetStock() || mine != theirs)
                violations.push_back(name + " is no copy of an earlier sheet like it");
        }
    }
    for (const OptTopLevelLayout* sheet : sheets)
        if (sheet->GetIdenticalCopiesCount() != copiesOf[sheet])
            violations.push_back("a master counts " + std::to_string(sheet->GetIdenticalCopiesCount()) +
                                 " copies but has " + std::to_string(copiesOf[sheet]));
    for (const auto& tracker : solution.GetPartList())
    {
        const PartProxy* part = tracker->GetPartProxy();
        if (tracker->GetPlacedCopiesCount() != held[part])
            violations.push_back("part " + std::to_string(part->descriptor.partNumber) + " counts " +
                                 std::to_string(tracker->GetPlacedCopiesCount()) +
                                 " placed, the sheets hold " + std::to_string(held[part]));
        if (held[part] > part->descriptor.copies)
            violations.push_back("part " + std::to_string(part->descriptor.partNumber) + " placed too often");
    }
    for (const auto& tracker : solution.GetStockTrackers())
    {
        const StockProxy* stock = tracker->GetStock();
        if (tracker->GetUsedCount() != pieces[stock])
            violations.push_back("a stock counts " + std::to_string(tracker->GetUsedCount()) +
                                 " used, the sheets take " + std::to_string(pieces[stock]));
        if (!stock->inventory.unlimited && !stock->inventory.purchasable &&
            pieces[stock] > stock->inventory.count)
            violations.push_back("a counted stock is used beyond its count");
    }
    return JoinLines(violations);
}

// One stock, unlimited: 48 x 96 holds exactly four 24 x 48 parts in either orientation, so ten
// copies give a sheet of four, its identical copy, and a sheet of two; the next sheet would be
// empty and ends the run.
TEST(InitialLayoutsCreator, RepeatsIdenticalSheetsWhileCopiesAllow)
{
    for (const NamedCreator& creator : AllCreators())
    {
        SCOPED_TRACE(creator.name);
        EngineJob job;
        PlainSettings(job);
        const StockProxy* stock = job.AddStock(48, 96);
        const PartProxy* part = job.AddPart(24, 48, 10);
        RunCreator(job, creator.make);
        EXPECT_EQ(Describe(job, {stock}), "A4x1 A4=0 A2 ");
        EXPECT_EQ(job.Placed(part), 10u);
        EXPECT_EQ(Used(job, stock), 3u);
        EXPECT_EQ(CheckCreatorResult(job), "");
    }
}

// 60 x 120 holds four 30 x 60 parts, 48 x 96 only one. Two counted pieces of the large stock are
// used up, the walk re-sorts and goes on with the small size; bought pieces past the count take
// nothing from inventory.
TEST(InitialLayoutsCreator, RespectsInventoryLimits)
{
    struct Case
    {
        bool purchasable;
        const char* sheets;
        std::uint32_t usedLarge;
        std::vector<int> fromInventory;
    };
    const Case cases[] = {
        {false, "A4x1 A4=0 B1x3 B1=2 B1=2 B1=2 ", 2, {1, 1, 1, 1, 1, 1}},
        {true, "A4x2 A4=0 A4=0 ", 3, {1, 1, 0}},
    };
    for (const NamedCreator& creator : AllCreators())
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(creator.name) + (c.purchasable ? ", purchasable" : ", counted"));
            EngineJob job;
            PlainSettings(job);
            StockInput large;
            large.width = 60;
            large.length = 120;
            large.unlimited = false;
            large.count = 2;
            large.purchasable = c.purchasable;
            const StockProxy* a = job.AddStock(large);
            const StockProxy* b = job.AddStock(48, 96);
            const PartProxy* part = job.AddPart(30, 60, 12);
            RunCreator(job, creator.make);
            EXPECT_EQ(Describe(job, {a, b}), c.sheets);
            EXPECT_EQ(Used(job, a), c.usedLarge);
            std::vector<int> fromInventory;
            for (const OptTopLevelLayout* sheet : Sheets(job))
                fromInventory.push_back(sheet->IsFromInventory() ? 1 : 0);
            EXPECT_EQ(fromInventory, c.fromInventory);
            EXPECT_EQ(job.Placed(part), 12u);
            EXPECT_EQ(CheckCreatorResult(job), "");
        }
    }
}

// Inventory first: the two counted pieces of the large stock (which may be bought) are used, the
// walk re-sorts the list, the small stock with pieces left now leads, and the walk begins again
// there instead of buying more of the large one.
TEST(InitialLayoutsCreator, SequenceWalkRepositionsWhenAStockRunsOut)
{
    for (const NamedCreator& creator : AllCreators())
    {
        if (std::string(creator.name) == "iterative")
            continue;
        SCOPED_TRACE(creator.name);
        EngineJob job;
        PlainSettings(job);
        job.Args().useInventoryFirst = true;
        StockInput large;
        large.width = 60;
        large.length = 120;
        large.unlimited = false;
        large.count = 2;
        large.purchasable = true;
        StockInput small;
        small.width = 48;
        small.length = 96;
        small.unlimited = false;
        small.count = 10;
        const StockProxy* a = job.AddStock(large);
        const StockProxy* b = job.AddStock(small);
        const PartProxy* part = job.AddPart(30, 60, 12);
        RunCreator(job, creator.make);
        EXPECT_EQ(Describe(job, {a, b}), "A4x1 A4=0 B1x3 B1=2 B1=2 B1=2 ");
        EXPECT_EQ(job.Placed(part), 12u);
        EXPECT_EQ(CheckCreatorResult(job), "");
    }
}

// A stock with no piece left and no purchase, a stock of no size, and a part larger than every
// stock: the creators end without a sheet instead of trying for ever.
TEST(InitialLayoutsCreator, EndsWhenNothingCanBePlaced)
{
    for (const NamedCreator& creator : AllCreators())
    {
        SCOPED_TRACE(creator.name);
        EngineJob job;
        PlainSettings(job);
        StockInput none;
        none.width = 48;
        none.length = 96;
        none.unlimited = false;
        none.count = 0;
        job.AddStock(none);
        job.AddStock(0, 0);
        job.AddStock(24, 24);
        const PartProxy* small = job.AddPart(10, 10, 0);
        const PartProxy* large = job.AddPart(30, 30, 3);
        RunCreator(job, creator.make);
        EXPECT_TRUE(Sheets(job).empty());
        EXPECT_EQ(job.Placed(small), 0u);
        EXPECT_EQ(job.Placed(large), 0u);
    }
}

// With the size comparer the ordered walks move a sheet filled on the large size to the smaller
// later size that holds all its parts; the plain walk asks the comparer, which puts the small
// size first anyway.
TEST(InitialLayoutsCreator, OrderedWalkMovesToSmallerStock)
{
    for (const NamedCreator& creator : AllCreators())
    {
        SCOPED_TRACE(creator.name);
        EngineJob job;
        PlainSettings(job);
        const StockProxy* large = job.AddStock(48, 96);
        const StockProxy* small = job.AddStock(24, 48);
        const PartProxy* part = job.AddPart(24, 40, 1);
        const PartProxy* strip = job.AddPart(8, 20, 1);
        RunCreator(job, creator.make);
        EXPECT_EQ(Describe(job, {large, small}), "B2 ");
        EXPECT_EQ(Used(job, large), 0u);
        EXPECT_EQ(job.Placed(part), 1u);
        EXPECT_EQ(job.Placed(strip), 1u);
        EXPECT_EQ(CheckCreatorResult(job), "");
    }
}

TEST(InitialLayoutsCreator, TriesSmallerStockOnlyOrderedWithSizeComparer)
{
    for (int comparer : {0, 1})
    {
        EngineJob job;
        job.Args().stockComparer = comparer;
        job.AddStock(48, 96);
        job.AddPart(10, 10);
        ParallelOptimizer& optimizer = Prepare(job);
        EXPECT_FALSE(CSequenceLOCreator(&optimizer).TriesSmallerStock());
        EXPECT_EQ(CLargestFirstSequenceCreator(&optimizer).TriesSmallerStock(), comparer == 0);
        EXPECT_EQ(CWidestFirstSequenceCreator(&optimizer).TriesSmallerStock(), comparer == 0);
        EXPECT_EQ(CLongestFirstSequenceCreator(&optimizer).TriesSmallerStock(), comparer == 0);
    }
}

TEST(InitialLayoutsCreator, OrderedWalksSortTheirOwnWay)
{
    EngineJob job;
    const StockProxy* wide = job.AddStock(60, 70);   // area 4200
    const StockProxy* long_ = job.AddStock(30, 150); // area 4500
    const StockProxy* big = job.AddStock(50, 100);   // area 5000
    job.AddPart(10, 10);
    ParallelOptimizer& optimizer = Prepare(job);
    auto order = [](CInitialLayoutsCreator&& creator) {
        creator.OrderStocks();
        std::vector<const StockProxy*> stocks;
        for (const auto& tracker : creator.GetStocks())
            stocks.push_back(tracker->GetStock());
        return stocks;
    };
    EXPECT_EQ(order(CLargestFirstSequenceCreator(&optimizer)),
              (std::vector<const StockProxy*>{big, long_, wide}));
    EXPECT_EQ(order(CWidestFirstSequenceCreator(&optimizer)),
              (std::vector<const StockProxy*>{wide, big, long_}));
    EXPECT_EQ(order(CLongestFirstSequenceCreator(&optimizer)),
              (std::vector<const StockProxy*>{long_, big, wide}));
    // The size comparer: smallest first.
    EXPECT_EQ(order(CSequenceLOCreator(&optimizer)), (std::vector<const StockProxy*>{wide, long_, big}));
}

// Exposes the steps a walk takes, so a substitution can be set up sheet by sheet.
class StepCreator : public CSequenceLOCreator
{
public:
    using CInitialLayoutsCreator::CountSheet;
    using CInitialLayoutsCreator::MakeSheet;
    using CSequenceLOCreator::CSequenceLOCreator;
};

// Stock in unit-cost order A, (D,) B, C. A holds the two panels with 23 % waste, the strip stays
// unplaced. B takes one panel and the strip with 5 % waste; C takes both panels with 4 %;
// nothing fits on D. With allPlaced the search passes over B and takes C; without it B is kept
// and the second panel becomes unplaced again; D, which cannot take the first part, ends such a
// search at once.
TEST(InitialLayoutsCreator, SubstituteStockForAWastefulSheet)
{
    struct Case
    {
        bool allPlaced;
        bool withNarrow;
        char expected;
        std::uint32_t panels;
        std::uint32_t strips;
    };
    const Case cases[] = {
        {true, false, 'C', 2, 0},
        {false, false, 'B', 1, 1},
        {true, true, 'C', 2, 0},
        {false, true, 'A', 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.allPlaced ? "all placed" : "some unplaced") +
                     (c.withNarrow ? ", with D" : ""));
        EngineJob job;
        PlainSettings(job);
        job.Args().objective = PartDistribution; // no split onto cheaper pieces
        job.Args().stockComparer = 1;
        std::vector<std::pair<char, const StockProxy*>> stocks{{'A', job.AddStock(30, 100, 10)}};
        if (c.withNarrow)
            stocks.emplace_back('D', job.AddStock(20, 200, 20));
        stocks.emplace_back('B', job.AddStock(25, 95, 20));
        stocks.emplace_back('C', job.AddStock(24, 100, 30));
        const PartProxy* panel = job.AddPart(24, 48, 2);
        const PartProxy* strip = job.AddPart(24, 46, 1);
        ParallelOptimizer& optimizer = Prepare(job);
        StepCreator creator(&optimizer);
        creator.OrderStocks();
        ASSERT_EQ(creator.GetStocks().front()->GetStock(), stocks.front().second);
        std::unique_ptr<OptTopLevelLayout> sheet(creator.MakeSheet(*creator.GetStocks().front()));
        optimizer.FillRemainingCopies(sheet.get());
        creator.CountSheet(sheet.get());
        ASSERT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{panel, panel}));
        ASSERT_GT(sheet->WasteRatio(), 0.1);

        OptTopLevelLayout* kept = creator.SubstituteStock(sheet.get(), c.allPlaced);
        std::unique_ptr<OptTopLevelLayout> substitute(kept != sheet.get() ? kept : nullptr);
        char name = '?';
        for (const auto& [letter, stock] : stocks)
            if (stock == kept->GetStock())
                name = letter;
        EXPECT_EQ(name, c.expected);
        // The counts follow the sheet that is kept.
        EXPECT_EQ(job.Placed(panel), c.panels);
        EXPECT_EQ(job.Placed(strip), c.strips);
        const auto& held = kept->GetPartList();
        EXPECT_EQ(std::count(held.begin(), held.end(), panel), c.panels);
        EXPECT_EQ(std::count(held.begin(), held.end(), strip), c.strips);
    }
}

// Cost comparer, stock selection: a 48 x 96 piece at 100 holding two 40 x 40 parts is cut from
// two 48 x 48 pieces at 30 instead (one piece is too small for both parts' area).
TEST(InitialLayoutsCreator, SplitsSheetOntoCheaperPieces)
{
    for (const NamedCreator& creator : AllCreators())
    {
        SCOPED_TRACE(creator.name);
        EngineJob job;
        PlainSettings(job);
        job.Args().stockComparer = 1;
        const StockProxy* large = job.AddStock(48, 96, 100);
        const StockProxy* small = job.AddStock(48, 48, 30);
        const PartProxy* part = job.AddPart(40, 40, 2);
        RunCreator(job, creator.make);
        EXPECT_EQ(Used(job, large), 0u);
        EXPECT_EQ(Used(job, small), 2u);
        EXPECT_EQ(job.Placed(part), 2u);
        EXPECT_EQ(CheckCreatorResult(job), "");
    }
}

// Two stocks of the same size and price: the iterative creator's tie keeps the earlier stock.
// Between a wasteful and a snug trial sheet it keeps the snug one, and repeats it.
TEST(InitialLayoutsCreator, IterativeKeepsTheBestTrialSheet)
{
    {
        EngineJob job;
        PlainSettings(job);
        const StockProxy* first = job.AddStock(48, 96, 50);
        const StockProxy* second = job.AddStock(48, 96, 50);
        job.AddPart(24, 48, 4);
        RunCreator(job, Make<CIterativeLOCreator>());
        EXPECT_EQ(Describe(job, {first, second}), "A4 ");
    }
    {
        EngineJob job;
        PlainSettings(job);
        const StockProxy* large = job.AddStock(48, 96);
        const StockProxy* snug = job.AddStock(24, 48);
        job.AddPart(24, 48, 3);
        RunCreator(job, Make<CIterativeLOCreator>());
        EXPECT_EQ(Describe(job, {large, snug}), "B1x2 B1=0 B1=0 ");
        EXPECT_EQ(CheckCreatorResult(job), "");
        // Every sheet of the rounds carries the mark; the job's own settings lose it at the end.
        for (const OptTopLevelLayout* sheet : Sheets(job))
            EXPECT_EQ(sheet->GetLocalOpt().GetSpare(), 1);
        EXPECT_EQ(Optimizer(job).GetJob().GetLocalOpt().GetSpare(), 0);
    }
}

// Whenever the cancellation comes, every creator stops long before its forty copies are placed,
// with counts that match the sheets; a cancellation before the start leaves no sheet at all. The
// iterative creator's settings mark is undone however it ends.
TEST(InitialLayoutsCreator, StopsPromptlyWhenCancelled)
{
    for (const NamedCreator& creator : AllCreators())
    {
        for (int polls : {0, 1, 2, 4})
        {
            SCOPED_TRACE(std::string(creator.name) + ", cancelled after " + std::to_string(polls) + " polls");
            EngineJob job;
            PlainSettings(job);
            enginetest::RecordingDialog dialog(polls);
            job.Args().progressDialog = &dialog;
            job.AddStock(48, 96);
            job.AddStock(30, 60);
            const PartProxy* part = job.AddPart(24, 48, 40);
            RunCreator(job, creator.make);
            if (polls == 0)
            {
                EXPECT_TRUE(Sheets(job).empty());
            }
            EXPECT_LE(job.Placed(part), 8u);
            EXPECT_EQ(Optimizer(job).GetJob().GetLocalOpt().GetSpare(), 0);
            EXPECT_EQ(CheckCreatorResult(job), "");
        }
    }
}

// A cabinet's parts and one part that fits no stock, with the program's default settings: whatever
// route each sheet takes (moves, substitutes, splits, repeats), the counts follow the sheets.
TEST(InitialLayoutsCreator, CountsFollowTheSheetsOnAMixedJob)
{
    for (int comparer : {0, 1})
    {
        for (const NamedCreator& creator : AllCreators())
        {
            SCOPED_TRACE(std::string(creator.name) + (comparer == 0 ? ", by size" : ", by cost"));
            EngineJob job;
            job.Args().stockComparer = comparer;
            job.AddPart(23.25, 30.0, 4);
            job.AddPart(11.5, 22.5, 6);
            job.AddPart(3.0, 34.5, 8, RotationNever);
            job.AddPart(15.75, 15.75, 3);
            const PartProxy* tooLarge = job.AddPart(60.0, 120.0, 1);
            job.AddStock(48.0, 96.0, 80.0);
            job.AddStock(30.0, 60.0, 30.0);
            RunCreator(job, creator.make);
            EXPECT_EQ(job.Placed(tooLarge), 0u);
            EXPECT_EQ(Optimizer(job).GetJob().GetSolution().GetUnplacedParts().size(), 1u);
            EXPECT_EQ(CheckCreatorResult(job), "");
        }
    }
}

} // namespace
