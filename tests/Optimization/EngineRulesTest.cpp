// End-to-end rules of the engine, one rule per case, through the interface the program uses.
// Drawings: x (the stock's length) runs right, y (its width) runs down; sizes are given as
// width x length in inches. Every result also goes through the layout checker.

#include "Optimization/ITopLevelLayout.h"
#include "Optimization/PlacedPart.h"
#include "platform/concurrency/parallel_for_each.h"
#include "tests/common/EngineJob.h"
#include "tests/common/LayoutChecker.h"
#include "tests/common/RecordingDialog.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <oneapi/tbb/global_control.h>
#include <string>
#include <vector>

using namespace enginetest;
using namespace optimization;

namespace
{

void ExpectSound(const EngineJob& job, const std::string& what = std::string())
{
    const std::vector<std::string> violations = job.Check();
    EXPECT_TRUE(violations.empty()) << what << "\n" << JoinLines(violations);
}

// The one placed copy of a run that places a single part.
const PlacedPart* OnlyPlaced(const EngineJob& job)
{
    const PlacedPart* found = nullptr;
    for (const ITopLevelLayout* layout : job.Layouts())
        for (const PlacedPart* placed : layout->GetPlacedParts())
        {
            if (found)
                return nullptr;
            found = placed;
        }
    return found;
}

const StockProxy* OnlyStock(const EngineJob& job)
{
    const auto layouts = job.Layouts();
    return layouts.size() == 1 ? layouts.front()->GetStock() : nullptr;
}

// A mixed job of the kind a shop cuts, for the cancellation and determinism cases.
void AddShopParts(EngineJob& job, int groups)
{
    for (int i = 0; i < groups; ++i)
    {
        const double width = 3.0 + (i * 7) % 19;
        const double length = 5.0 + (i * 11) % 37;
        job.AddPart(width, length, 1 + i % 4, i % 3 == 0 ? RotationNever : RotationFree);
    }
}

} // namespace

TEST(EngineRules, KerfSeparatesNeighbours)
{
    // 4 x 10 stock, two 4 x L parts side by side along the length:
    // +---------+-+---------+
    // |    L    |k|    L    |   fits when L + k + L <= 10
    // +---------+-+---------+
    struct Case
    {
        double kerf;
        double length;
        unsigned sheets;
    };
    const Case cases[] = {{0.0, 5.0, 1}, {0.125, 5.0, 2}, {0.125, 4.9375, 1}, {0.125, 4.9376, 2}};
    for (const Case& c : cases)
    {
        EngineJob job(RulesInput{c.kerf});
        job.AddStock(4, 10);
        job.AddPart(4, c.length, 2, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = "kerf " + std::to_string(c.kerf) + ", length " + std::to_string(c.length);
        EXPECT_EQ(job.SheetsUsed(), c.sheets) << what;
        EXPECT_EQ(job.UnplacedCopies(), 0u) << what;
        ExpectSound(job, what);
    }
}

TEST(EngineRules, TrimsLeaveTheUsableAreaAndPlacesCountFromTheTrimmedCorner)
{
    // rough 10 x 20 with 1/2 trim on the long edges and 1 at each end: usable 9 x 18
    // +----------------------+
    // | +------------------+ |
    // | |  usable 9 x 18   | |
    // | +------------------+ |
    // +----------------------+
    struct Case
    {
        double width;
        double length;
        bool placed;
    };
    const Case cases[] = {{9, 18, true}, {9.01, 18, false}, {9, 18.01, false}, {8, 17, true}};
    for (const Case& c : cases)
    {
        EngineJob job;
        StockInput stock{10, 20};
        stock.tbTrim = 0.5;
        stock.lrTrim = 1.0;
        job.AddStock(stock);
        const PartProxy* part = job.AddPart(c.width, c.length, 1, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.length);
        EXPECT_EQ(job.Placed(part), c.placed ? 1u : 0u) << what;
        if (c.placed)
        {
            // A single part sits at the trimmed corner.
            const PlacedPart* placed = OnlyPlaced(job);
            ASSERT_NE(placed, nullptr) << what;
            EXPECT_EQ(placed->GetRect().left, 0) << what;
            EXPECT_EQ(placed->GetRect().top, 0) << what;
            EXPECT_EQ(placed->GetRect().right, In(c.length).ToEncodedInt()) << what;
            EXPECT_EQ(placed->GetRect().bottom, In(c.width).ToEncodedInt()) << what;
            // One trim cut at each edge, one cut beside and one below the part when it leaves room.
            const int expectedCuts = 4 + (c.length < 18 ? 1 : 0) + (c.width < 9 ? 1 : 0);
            EXPECT_EQ(job.Layouts().front()->GetCutCount(false), expectedCuts) << what;
        }
        else
        {
            EXPECT_EQ(job.Reason(part), NoStockWL) << what;
        }
        ExpectSound(job, what);
    }
}

TEST(EngineRules, PaddingNeedsRoomOnBothSidesOfARemainder)
{
    // 10 x 10 stock, two 10 x 5 parts: the remainder beside the first part is 5 long, and a
    // remainder is only used when it is longer than twice the padding.
    // +-----+-----+
    // |  5  |  5  |   padding 2.4: 5 > 4.8, one sheet; padding 2.6: 5 < 5.2, two sheets
    // +-----+-----+
    struct Case
    {
        double padding;
        unsigned sheets;
    };
    for (const Case& c : {Case{0.0, 1}, Case{2.4, 1}, Case{2.6, 2}})
    {
        RulesInput rules;
        rules.padding = c.padding;
        EngineJob job(rules);
        job.AddStock(10, 10);
        job.AddPart(10, 5, 2, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = "padding " + std::to_string(c.padding);
        EXPECT_EQ(job.SheetsUsed(), c.sheets) << what;
        ExpectSound(job, what);
        // Padding adds four cuts around every part and their perimeter to the cut length.
        for (const ITopLevelLayout* layout : job.Layouts())
        {
            const std::size_t parts = layout->GetPlacedParts().size();
            EXPECT_EQ(layout->GetCutCount(true) - layout->GetCutCount(false),
                      c.padding > 0 ? static_cast<int>(4 * parts) : 0)
                << what;
            EXPECT_NEAR(layout->GetCutLength(true) - layout->GetCutLength(false),
                        c.padding > 0 ? (2 * 5.0 + 2 * 10.0) * static_cast<double>(parts) : 0.0, 1e-6)
                << what;
        }
    }
}

TEST(EngineRules, RotationRulesDecideWhetherAPartFits)
{
    // 10 x 20 stock.
    // 12 x 8 fits only lying rotated (8 across, 12 along); 6 x 15 fits only unrotated (15 > 10).
    // +------------+-------+       +---------------+----+
    // | 12x8 turned|       |       |  6 x 15       |    |
    // |  8 across  |       |       +---------------+    |
    // +------------+       |       |                    |
    // +--------------------+       +--------------------+
    struct Case
    {
        double width;
        double length;
        PartRotation rotation;
        bool placed;
        bool rotated;
    };
    const Case cases[] = {
        {12, 8, RotationFree, true, true},   {12, 8, RotationNever, false, false},
        {12, 8, RotationAlways, true, true}, {6, 15, RotationFree, true, false},
        {6, 15, RotationNever, true, false}, {6, 15, RotationAlways, false, false},
        {4, 4, RotationAlways, true, true},  {4, 4, RotationNever, true, false},
    };
    for (const Case& c : cases)
    {
        EngineJob job;
        job.AddStock(10, 20);
        const PartProxy* part = job.AddPart(c.width, c.length, 1, c.rotation);
        ASSERT_TRUE(job.Run());
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.length) + " rotation " +
                                 std::to_string(c.rotation);
        ASSERT_EQ(job.Placed(part), c.placed ? 1u : 0u) << what;
        if (c.placed)
        {
            const PlacedPart* placed = OnlyPlaced(job);
            ASSERT_NE(placed, nullptr) << what;
            EXPECT_EQ(placed->IsRotated(), c.rotated) << what;
        }
        else
        {
            EXPECT_EQ(job.Reason(part), NoStockWL) << what;
        }
        ExpectSound(job, what);
    }
}

TEST(EngineRules, FirstCutDirectionDecidesWhetherStripsOrColumnsAreCut)
{
    // 10 x 10 stock, no rotation, no kerf; the four parts tile it exactly only in two rips:
    // +------+----+
    // |  A   | D  |  A 6 x 6, D 6 x 4      first cut along the length (rip) at y = 6
    // |      |    |
    // +------+-+--+
    // |   B    |E |  B 4 x 7, E 4 x 3
    // +--------+--+
    // No cut across the whole width (along y) exists in any exact tiling of them, so with the
    // first cut across the grain they need a second sheet.
    struct Case
    {
        FirstCutSpecification firstCut;
        unsigned sheets;
    };
    for (const Case& c : {Case{FirstCutAny, 1}, Case{FirstCutWithGrain, 1}, Case{FirstCutAgainstGrain, 2}})
    {
        RulesInput rules;
        rules.firstCut = c.firstCut;
        rules.hasGrain = true;
        EngineJob job(rules);
        job.AddStock(10, 10);
        job.AddPart(6, 6, 1, RotationNever);
        job.AddPart(6, 4, 1, RotationNever);
        job.AddPart(4, 7, 1, RotationNever);
        job.AddPart(4, 3, 1, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = "first cut " + std::to_string(c.firstCut);
        EXPECT_EQ(job.SheetsUsed(), c.sheets) << what;
        EXPECT_EQ(job.UnplacedCopies(), 0u) << what;
        ExpectSound(job, what);
    }
}

TEST(EngineRules, LimitedStockIsNotExceeded)
{
    // Three 10 x 10 parts, each filling a 10 x 10 sheet; the stock's inventory decides.
    struct Case
    {
        bool unlimited;
        std::uint32_t count;
        bool purchasable;
        std::uint32_t placed;
    };
    const Case cases[] = {{true, 0, false, 3},
                          {false, 1, false, 1},
                          {false, 1, true, 3},
                          {false, 0, false, 0},
                          {false, 5, false, 3}};
    for (const Case& c : cases)
    {
        EngineJob job;
        StockInput stock{10, 10};
        stock.unlimited = c.unlimited;
        stock.count = c.count;
        stock.purchasable = c.purchasable;
        job.AddStock(stock);
        const PartProxy* part = job.AddPart(10, 10, 3, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = std::string(c.unlimited ? "unlimited" : "limited to ") +
                                 std::to_string(c.count) + (c.purchasable ? ", purchasable" : "");
        EXPECT_EQ(job.Placed(part), c.placed) << what;
        EXPECT_EQ(job.SheetsUsed(), c.placed) << what;
        EXPECT_EQ(job.Reason(part), c.placed == 3 ? NotSkipped : NoStockWL) << what;
        ExpectSound(job, what);
    }
}

TEST(EngineRules, OffCutsAndInventoryAreUsedFirstOnlyWhenAsked)
{
    // Three 10 x 20 stocks for one 10 x 8 part, judged by cost:
    //   sheet    60, none in inventory, may be bought
    //   off-cut 150, one piece, an off-cut
    //   stocked 120, one piece in inventory
    // The cheapest wins; inventory first takes the cheaper piece in inventory; off-cuts first
    // takes the off-cut, and is the stronger of the two.
    struct Case
    {
        bool offCutsFirst;
        bool inventoryFirst;
        int expected; // 0 sheet, 1 off-cut, 2 stocked
    };
    for (const Case& c :
         {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 1}})
    {
        EngineJob job;
        job.Args().stockComparer = 1;
        job.Args().useOffCutsFirst = c.offCutsFirst;
        job.Args().useInventoryFirst = c.inventoryFirst;
        StockInput sheet{10, 20, 60};
        sheet.unlimited = false;
        sheet.count = 0;
        sheet.purchasable = true;
        StockInput offCut{10, 20, 150};
        offCut.offCut = true;
        offCut.unlimited = false;
        offCut.count = 1;
        StockInput stocked{10, 20, 120};
        stocked.unlimited = false;
        stocked.count = 1;
        const StockProxy* stocks[] = {job.AddStock(sheet), job.AddStock(offCut), job.AddStock(stocked)};
        job.AddPart(10, 8, 1, RotationNever);
        ASSERT_TRUE(job.Run());
        const std::string what = std::string("off-cuts first ") + (c.offCutsFirst ? "on" : "off") +
                                 ", inventory first " + (c.inventoryFirst ? "on" : "off");
        EXPECT_EQ(OnlyStock(job), stocks[c.expected]) << what;
        ExpectSound(job, what);
    }
}

TEST(EngineRules, CostObjectiveChoosesTheCheaperStockAndWasteTheTighter)
{
    // One 10 x 8 part; a 10 x 10 piece for 100 wastes little, a 10 x 20 piece for 60 costs less
    // in all and per square inch.
    // +--------+--+      +--------+-----------+
    // |  part  |  |      |  part  |           |
    // +--------+--+      +--------+-----------+
    struct Case
    {
        int stockComparer;
        bool larger;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}})
    {
        EngineJob job;
        job.Args().stockComparer = c.stockComparer;
        const StockProxy* tight = job.AddStock(10, 10, 100);
        const StockProxy* cheap = job.AddStock(10, 20, 60);
        job.AddPart(10, 8, 1, RotationNever);
        ASSERT_TRUE(job.Run());
        EXPECT_EQ(OnlyStock(job), c.larger ? cheap : tight) << "stock comparer " << c.stockComparer;
        ExpectSound(job);
    }
}

TEST(EngineRules, IdenticalSheetsAreGroupedUnderTheFirst)
{
    // Two whole-sheet parts A and four half-sheet parts B on 10 x 10 stock:
    // +----------+  +----------+     +-----+-----+  +-----+-----+
    // |    A     |  |    A     |     |  B  |  B  |  |  B  |  B  |
    // +----------+  +----------+     +-----+-----+  +-----+-----+
    // two groups of two sheets: each group's first sheet counts one identical copy.
    EngineJob job;
    job.AddStock(10, 10);
    job.AddPart(10, 10, 2, RotationNever);
    job.AddPart(10, 5, 4, RotationNever);
    ASSERT_TRUE(job.Run());
    ExpectSound(job);
    EXPECT_EQ(job.SheetsUsed(), 4u);
    std::vector<unsigned> masterCopies;
    for (const ITopLevelLayout* layout : job.Layouts())
        if (!layout->IsIdenticalCopy())
            masterCopies.push_back(layout->GetIdenticalCopiesCount());
    EXPECT_EQ(masterCopies, (std::vector<unsigned>{1, 1}));
    ASSERT_EQ(job.Layouts().size(), 4u);
    EXPECT_FALSE(job.Layouts().front()->IsIdenticalCopy()) << "a group starts with its master";
}

TEST(EngineRules, CancellationEndsTheRunAtOnceAndQuietly)
{
    // Count the polls of a whole run, then cancel at points throughout it.
    long pollsOfAWholeRun = 0;
    {
        EngineJob job;
        RecordingDialog dialog(-1);
        job.Args().progressDialog = &dialog;
        job.Args().target = OptTargetProxy(nullptr, 0x123456789abcdef0ull, false);
        job.AddStock(24, 48);
        AddShopParts(job, 12);
        ASSERT_TRUE(job.Run());
        ExpectSound(job);
        EXPECT_EQ(dialog.Started(), (std::vector<std::uint32_t>{0x9abcdef0u}));
        EXPECT_EQ(dialog.Finished(), (std::vector<std::uint32_t>{0x9abcdef0u}));
        pollsOfAWholeRun = dialog.Polls();
    }
    ASSERT_GT(pollsOfAWholeRun, 2);
    // Only up to half way: trials on other threads may poll a little more or less from run to run.
    for (const long cancelFrom : {0L, 1L, 2L, pollsOfAWholeRun / 4, pollsOfAWholeRun / 2})
    {
        EngineJob job;
        RecordingDialog dialog(cancelFrom);
        job.Args().progressDialog = &dialog;
        job.AddStock(24, 48);
        AddShopParts(job, 12);
        EXPECT_FALSE(job.Run()) << "cancelled from poll " << cancelFrom;
        EXPECT_TRUE(dialog.Finished().empty()) << "no end message after a cancellation";
        EXPECT_EQ(dialog.Started().size(), cancelFrom == 0 ? 0u : 1u) << "cancelled from poll " << cancelFrom;
        // What is left stays readable until the optimizer goes.
        for (const ITopLevelLayout* layout : job.Layouts())
            EXPECT_NE(layout, nullptr);
        EXPECT_EQ(job.Optimizer().GetPartUsageTrackers().size(), job.Args().parts.size());
    }
}

TEST(EngineRules, PreChecksSkipPartsWithTheirReason)
{
    enum class Setup
    {
        MaterialMissing,
        NoStock,
        BandingConflict,
        TooLarge,
        ZeroSizeStock,
        TrimsEatTheStock,
        KerfWiderThanStock
    };
    struct Case
    {
        const char* what;
        Setup setup;
        SkipReason first;  // reason of the first part
        SkipReason second; // reason of the second part
        bool preOpt;       // the first part was skipped before optimizing
        bool layouts;
        bool onePerSheet = false;
    };
    const Case cases[] = {
        {"material missing", Setup::MaterialMissing, NoMaterial, NoMaterial, true, false},
        {"no stock", Setup::NoStock, NoStockThickness, NoStockThickness, true, false},
        {"banding conflict", Setup::BandingConflict, Banding, NotSkipped, true, true},
        {"larger than every stock", Setup::TooLarge, NoStockWL, NotSkipped, false, true},
        {"zero-size stock", Setup::ZeroSizeStock, NoStockWL, NoStockWL, false, false},
        {"trims larger than the stock", Setup::TrimsEatTheStock, NoStockWL, NoStockWL, false, false},
        // Every part fits a sheet of its own, where no cut lies between parts.
        {"kerf wider than the stock", Setup::KerfWiderThanStock, NotSkipped, NotSkipped, false, true, true},
    };
    for (const Case& c : cases)
    {
        RulesInput rules;
        if (c.setup == Setup::KerfWiderThanStock)
            rules.kerf = 12;
        EngineJob job(rules);
        RecordingDialog dialog(-1);
        job.Args().progressDialog = &dialog;
        if (c.setup == Setup::MaterialMissing)
            job.Args().target = OptTargetProxy(nullptr, 7, true);
        if (c.setup == Setup::ZeroSizeStock)
            job.AddStock(0, 0);
        else if (c.setup == Setup::TrimsEatTheStock)
            job.AddStock(StockInput{10, 10, -1, 6, 6});
        else if (c.setup != Setup::NoStock)
            job.AddStock(10, 10);
        PartInput first{0, 2, 4, 4};
        first.bandingConflict = c.setup == Setup::BandingConflict;
        if (c.setup == Setup::TooLarge)
            first.length = 11;
        const PartProxy* a = job.AddPart(first);
        const PartProxy* b = job.AddPart(PartInput{0, 1, 3, 3});

        EXPECT_TRUE(job.Run()) << c.what;
        EXPECT_EQ(job.Reason(a), c.first) << c.what;
        EXPECT_EQ(job.Reason(b), c.second) << c.what;
        EXPECT_EQ(job.Tracker(a).IsSkippedPreOpt(), c.preOpt) << c.what;
        EXPECT_EQ(!job.Layouts().empty(), c.layouts) << c.what;
        if (c.first != NotSkipped)
        {
            EXPECT_EQ(job.Placed(a), 0u) << c.what;
        }
        if (c.second == NotSkipped)
        {
            EXPECT_EQ(job.Placed(b), 1u) << c.what;
        }
        if (c.onePerSheet)
        {
            for (const ITopLevelLayout* layout : job.Layouts())
                EXPECT_EQ(layout->GetPlacedParts().size(), 1u) << c.what;
        }
        // The start message only goes out when the pre-checks leave work to do.
        EXPECT_EQ(dialog.Started().size(), c.preOpt && !c.layouts ? 0u : 1u) << c.what;
        ExpectSound(job, c.what);
    }
}

TEST(EngineRules, PartsWithoutCopiesNeedNoWork)
{
    {
        // Nothing to place at all: the run ends before it starts.
        EngineJob job;
        RecordingDialog dialog(-1);
        job.Args().progressDialog = &dialog;
        job.AddStock(10, 10);
        const PartProxy* part = job.AddPart(4, 4, 0);
        EXPECT_TRUE(job.Run());
        EXPECT_TRUE(job.Layouts().empty());
        EXPECT_TRUE(dialog.Started().empty());
        EXPECT_EQ(job.Reason(part), NotSkipped);
        ExpectSound(job);
    }
    {
        // A part without copies beside one with copies is simply not placed.
        EngineJob job;
        job.AddStock(10, 10);
        const PartProxy* none = job.AddPart(4, 4, 0);
        const PartProxy* some = job.AddPart(4, 4, 2);
        EXPECT_TRUE(job.Run());
        EXPECT_EQ(job.Placed(none), 0u);
        EXPECT_EQ(job.Reason(none), NotSkipped);
        EXPECT_EQ(job.Placed(some), 2u);
        ExpectSound(job);
    }
}

TEST(EngineRules, TheSameInputGivesTheSameLayoutsWhateverTheThreads)
{
    const auto run = [](std::size_t threads) {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
        EngineJob job(RulesInput{0.125});
        job.AddStock(StockInput{48, 96, 60, 0.25, 0.5});
        job.AddStock(StockInput{30, 60, 25});
        AddShopParts(job, 24);
        EXPECT_TRUE(job.Run());
        ExpectSound(job);
        return job.Fingerprint();
    };
    const std::string once = run(8);
    EXPECT_EQ(run(8), once) << "the same run twice";
    EXPECT_EQ(run(1), once) << "one thread against eight";
}

namespace
{

// splitmix64, so that the jobs are the same on every platform.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Between(int low, int high)
    {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // Lengths in sixteenths of an inch, as shop drawings give them.
    double Inches(int low, int high) { return Between(low * 16, high * 16) / 16.0; }

private:
    std::uint64_t state;
};

bool FitsAlone(const PartProxy& part, const StockProxy& stock)
{
    const int w = part.descriptor.width.ToEncodedInt();
    const int l = part.descriptor.length.ToEncodedInt();
    const int tw = stock.canvas.GetTrimmedWidth().ToEncodedInt();
    const int tl = stock.canvas.GetTrimmedLength().ToEncodedInt();
    const bool straight = part.descriptor.rotation != RotationAlways && w <= tw && l <= tl;
    const bool turned = part.descriptor.rotation != RotationNever && l <= tw && w <= tl;
    return straight || turned;
}

} // namespace

TEST(EngineRules, RandomShopJobsKeepEveryRule)
{
    // Small jobs with every kind of odd input; each must end, pass the checker, and place every
    // copy of a part that fits alone on some stock of which more may be used.
    for (std::uint64_t seed = 1; seed <= 40; ++seed)
    {
        Dice dice(seed);
        RulesInput rules;
        const double kerfs[] = {0.0, 0.0625, 0.125, 0.25};
        rules.kerf = kerfs[dice.Between(0, 3)];
        rules.firstCut = static_cast<FirstCutSpecification>(dice.Between(0, 2));
        rules.hasGrain = rules.firstCut != FirstCutAny || dice.Chance(50);
        rules.padding = dice.Chance(25) ? 0.03125 : 0.0;
        EngineJob job(rules);
        job.Args().stockComparer = dice.Between(0, 2);
        job.Args().objective = dice.Chance(25) ? PartDistribution : StockSelection;
        job.Args().localOptMode = dice.Between(0, 1);
        job.Args().localOptFlag = dice.Chance(50);
        job.Args().useOffCutsFirst = dice.Chance(30);
        job.Args().useInventoryFirst = dice.Chance(30);

        const int stocks = dice.Between(1, 3);
        for (int i = 0; i < stocks; ++i)
        {
            StockInput stock{dice.Inches(12, 48), dice.Inches(24, 96),
                             dice.Chance(30) ? -1.0 : dice.Between(5, 90)};
            stock.tbTrim = dice.Chance(40) ? 0.25 * dice.Between(1, 4) : 0.0;
            stock.lrTrim = dice.Chance(40) ? 0.25 * dice.Between(1, 4) : 0.0;
            stock.unlimited = dice.Chance(60);
            stock.count = static_cast<std::uint32_t>(dice.Between(0, 3));
            stock.purchasable = dice.Chance(30);
            stock.offCut = dice.Chance(20);
            job.AddStock(stock);
        }
        const int groups = dice.Between(1, 8);
        for (int i = 0; i < groups; ++i)
        {
            PartInput part;
            part.copies = static_cast<std::uint32_t>(dice.Between(0, 6));
            part.width = dice.Chance(10) ? dice.Inches(40, 60) : dice.Inches(1, 30);
            part.length = dice.Chance(10) ? dice.Inches(80, 110) : dice.Inches(1, 60);
            part.rotation = static_cast<PartRotation>(dice.Between(0, 2));
            part.bandingConflict = dice.Chance(5);
            job.AddPart(part);
        }

        const std::string what = "seed " + std::to_string(seed);
        ASSERT_TRUE(job.Run()) << what;
        ExpectSound(job, what);
        for (const auto& part : job.Args().parts)
        {
            if (part->descriptor.bandingConflict)
                continue;
            const bool placeable =
                std::any_of(job.Args().stocks.begin(), job.Args().stocks.end(), [&](const auto& s) {
                    return (s->inventory.unlimited != 0 || s->inventory.purchasable) && FitsAlone(*part, *s);
                });
            if (placeable)
            {
                EXPECT_EQ(job.Placed(part.get()), part->descriptor.copies)
                    << what << ": part " << part->descriptor.partNumber << " fits an unlimited stock";
            }
        }
    }
}

TEST(EngineRules, OptimizersRunningTogetherShareNothing)
{
    // The program optimizes its targets side by side, one optimizer each.
    const auto fill = [](EngineJob& job, int variant) {
        job.AddStock(StockInput{24.0 + 6 * variant, 48, 30});
        AddShopParts(job, 8 + 3 * variant);
    };
    std::vector<std::string> alone;
    for (int variant = 0; variant < 4; ++variant)
    {
        EngineJob job(RulesInput{0.125});
        fill(job, variant);
        EXPECT_TRUE(job.Run());
        alone.push_back(job.Fingerprint());
    }
    std::vector<std::string> together(alone.size());
    std::vector<int> variants{0, 1, 2, 3};
    concurrency::parallel_for_each(variants.begin(), variants.end(), [&](int variant) {
        EngineJob job(RulesInput{0.125});
        fill(job, variant);
        job.Run();
        together[static_cast<std::size_t>(variant)] = job.Fingerprint();
    });
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(together[i], alone[i]) << "job " << i;
}
