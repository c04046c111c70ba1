/*
 * Tests the bookkeeping around the sheets of a solution: stock counts, groups of identical sheets,
 * copies left per part, clones of a job, and how the factory turns arguments into a job. The
 * fixture registers stocks and parts with an engine, creates the optimizer on first use, then
 * fills sheets one part at a time and raises the placed counts to match. The tests then run one
 * solution or job operation and read the sheets and trackers back, often after planting wrong
 * values first. The last test runs a whole optimization twice and compares the results when only
 * the memory order of the proxies differs.
 */
#include "Optimization/CLayoutSet.h"
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/Fill.h"
#include "Optimization/IParallelOptFactory.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockUsageTracker.h"

#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace optimization;

namespace
{

// A job made by the factory, with sheets filled by hand through the fill routine.
class JobSheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two separate stocks made from the same arguments, so a test can show that sheets are
        // told apart by which stock they lie on, not by its measurements.
        stock = engine.AddStock(48.0, 96.0, 40.0);
        twin = engine.AddStock(48.0, 96.0, 40.0);
        enginetest::StockInput counted;
        counted.width = 48.0;
        counted.length = 96.0;
        // Two pieces in inventory, but more can be bought: a third sheet on this stock is still
        // allowed and simply does not come from inventory.
        counted.unlimited = false;
        counted.count = 2;
        counted.purchasable = true;
        limited = engine.AddStock(counted);
        x = engine.AddPart(10.0, 20.0, 12);
        y = engine.AddPart(15.0, 30.0, 12);
    }

    // Creates the optimizer on the first call and hands out the same one afterwards. A test that
    // needs extra parts adds them before its first call to this or to a helper built on it.
    ParallelOptimizer& Optimizer()
    {
        if (!optimizer)
        {
            optimizer = dynamic_cast<ParallelOptimizer*>(&engine.Create());
            // The fatal ASSERT form works only in functions returning void, so the check here is
            // an EXPECT.
            EXPECT_NE(optimizer, nullptr);
        }
        return *optimizer;
    }
    JobSolution& Solution() { return Optimizer().GetJob().GetSolution(); }
    CLayoutSet& Layouts() { return Solution().GetLayouts(); }

    // A new sheet of the solution holding the parts in the order given, each copy counted.
    OptTopLevelLayout* Sheet(const StockProxy* on, std::initializer_list<const PartProxy*> parts)
    {
        // The sheet is handed to the layout set at once and the fixture never deletes it; the
        // returned pointer is only for looking at it and changing it.
        auto* sheet = new OptTopLevelLayout(Optimizer().GetJob().GetLocalOpt(), on, 1);
        Layouts().Add(sheet);
        // The list has just this one sheet, so the fill routine cannot put the part on another.
        // The request keeps a pointer to the list, so it must stay alive through the loop.
        const std::vector<OptTopLevelLayout*> sheets = {sheet};
        for (const PartProxy* part : parts)
        {
            FillRequest request;
            request.part = part;
            request.sheets = &sheets;
            request.noTrials = true;
            request.optimizer = &Optimizer();
            EXPECT_TRUE(Fill(request));
            // Counted by hand, once per part placed. The exact counts expected in the tests, such
            // as 2 for a part on two sheets, depend on this step.
            Solution().GetPartTracker(part)->IncrementPlacedCount();
        }
        return sheet;
    }

    enginetest::EngineJob engine;
    // Null until Optimizer() is first called; a test goes through that method instead of reading
    // the field.
    ParallelOptimizer* optimizer = nullptr;
    const StockProxy* stock = nullptr;
    const StockProxy* twin = nullptr;
    const StockProxy* limited = nullptr;
    const PartProxy* x = nullptr;
    const PartProxy* y = nullptr;
};

} // namespace

// The limited stock has 2 pieces and 3 sheets. In list order the first two take a piece each and
// the third gets none, while the sheet on the unlimited stock between them uses up nothing of that
// count.
TEST_F(JobSheets, RecountTakesPiecesFromInventoryUntilItRunsOut)
{
    OptTopLevelLayout* first = Sheet(limited, {x});
    OptTopLevelLayout* other = Sheet(stock, {x});
    OptTopLevelLayout* second = Sheet(limited, {x});
    OptTopLevelLayout* third = Sheet(limited, {x});
    // Each flag starts as the opposite of what the recount should give, so a recount that left any
    // of them alone would fail.
    for (OptTopLevelLayout* sheet : {first, other, second, third})
        sheet->SetFromInventory(sheet == third ? 1 : 0);
    // A wrong starting count shows that the recount replaces the old number and does not add to
    // it.
    Solution().GetStockTracker(limited)->SetUsedCount(9);

    Solution().RecountStockUsage();
    EXPECT_EQ(first->GetFromInventory(), 1);
    EXPECT_EQ(second->GetFromInventory(), 1);
    EXPECT_EQ(third->GetFromInventory(), 0);
    EXPECT_EQ(other->GetFromInventory(), 1); // unlimited stock
    // Usage counts sheets, not inventory pieces: 3 sheets lie on this stock although only 2 were
    // taken from inventory.
    EXPECT_EQ(Solution().GetStockTracker(limited)->GetUsedCount(), 3u);
    EXPECT_EQ(Solution().GetStockTracker(stock)->GetUsedCount(), 1u);
    EXPECT_EQ(Solution().GetStockTracker(twin)->GetUsedCount(), 0u);
}

TEST_F(JobSheets, GroupsSheetsWithTheSameStockAndPartsWhateverTheArrangement)
{
    OptTopLevelLayout* master = Sheet(stock, {x, y});
    OptTopLevelLayout* rearranged = Sheet(stock, {y, x});
    OptTopLevelLayout* fewer = Sheet(stock, {x});
    OptTopLevelLayout* otherStock = Sheet(twin, {x, y});
    OptTopLevelLayout* same = Sheet(stock, {x, y});
    // Sizes count as the same within 2 counts only.
    OptTopLevelLayout* near = Sheet(stock, {x, y});
    // Exactly at the tolerance, so this sheet still joins the group; the next one, 3 counts wider,
    // falls just outside it.
    near->SetWidth(enginetest::Counts(near->GetWidth().ToEncodedInt() + 2));
    OptTopLevelLayout* wider = Sheet(stock, {x, y});
    wider->SetWidth(enginetest::Counts(wider->GetWidth().ToEncodedInt() + 3));
    // The test means something only if the arrangements really differ.
    ASSERT_FALSE(*master->GetPlacedParts()[0] == *rearranged->GetPlacedParts()[0]);

    for (int round = 0; round < 2; ++round) // grouping again starts from scratch
    {
        Solution().GroupIdenticalLayouts();
        // The three copies are rearranged, same and near. In the second round the number must
        // still be 3, not 6.
        EXPECT_EQ(master->GetIdenticalCopiesCount(), 3u);
        EXPECT_EQ(near->GetIdenticalTo(), master);
        EXPECT_FALSE(master->IsIdenticalCopy());
        EXPECT_EQ(rearranged->GetIdenticalTo(), master);
        EXPECT_EQ(same->GetIdenticalTo(), master);
        // Members of a group share their master's alternatives.
        EXPECT_EQ(rearranged->GetAlternatives(), master->GetAlternatives());
        for (OptTopLevelLayout* alone : {fewer, otherStock, wider})
        {
            EXPECT_FALSE(alone->IsIdenticalCopy());
            EXPECT_EQ(alone->GetIdenticalCopiesCount(), 0u);
        }
    }
}

// Sizes alike within the tolerance do not make a chain alike: each sheet joins the first master
// before it in list order that is alike, whatever other sheets fall between, and a stale grouping
// leaves nothing behind.
TEST_F(JobSheets, GroupingJoinsEachSheetToTheFirstAlikeMasterBeforeIt)
{
    // Describes one sheet: its stock, whether it holds the large part beside the small one, which
    // of the two is placed first, and how many counts are added to its width.
    struct SheetIn
    {
        bool onTwin;
        bool withLarge;
        bool largeFirst;
        int widerBy;
    };
    struct Case
    {
        const char* name;
        std::vector<SheetIn> sheets;
        // Per sheet, the index of its master (-1 for none) and its copies.
        std::vector<int> masters;
        std::vector<unsigned> copies;
    };
    // In the first case the widths are +0, +2 and +4. The second sheet is 2 from the first and
    // joins it. The third is 2 from the second, but that one is a copy and not a master, and it is
    // 4 from the first, so it stands alone. With the middle width first, both others are within 2
    // of it and join. In the interleaved case sheet 7 skips back over three sheets to join sheet
    // 3, and sheet 4, 3 counts wider, joins nobody.
    const Case cases[] = {
        {"widths rising by 2",
         {{false, true, false, 0}, {false, true, true, 2}, {false, true, false, 4}},
         {-1, 0, -1},
         {1, 0, 0}},
        {"widths falling by 2",
         {{false, true, false, 4}, {false, true, false, 2}, {false, true, true, 0}},
         {-1, 0, -1},
         {1, 0, 0}},
        {"the middle width first",
         {{false, true, false, 2}, {false, true, false, 0}, {false, true, false, 4}},
         {-1, 0, 0},
         {2, 0, 0}},
        {"stocks and parts interleaved",
         {{false, true, false, 0},
          {true, true, false, 0},
          {false, true, true, 0},
          {true, false, false, 0},
          {false, true, false, 3},
          {true, true, true, 0},
          {false, false, false, 0},
          {true, false, false, 0}},
         {-1, -1, 0, -1, -1, 1, -1, 3},
         {1, 1, 0, 1, 0, 0, 0, 0}},
    };
    // Copies enough for every case's sheets.
    constexpr std::uint32_t Copies = 40;
    // The loop never lowers the placed counts between cases, so they add up: 17 small and 14 large
    // parts over the four cases, more than the 12 copies of x or y.
    const PartProxy* small = engine.AddPart(10.0, 20.0, Copies);
    const PartProxy* large = engine.AddPart(15.0, 30.0, Copies);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sheets of the previous case must go first, or a new sheet could join a master left over
        // from it.
        Layouts().DeleteAll();
        std::vector<OptTopLevelLayout*> sheets;
        for (const SheetIn& in : c.sheets)
        {
            const StockProxy* on = in.onTwin ? twin : stock;
            OptTopLevelLayout* sheet = !in.withLarge   ? Sheet(on, {small})
                                       : in.largeFirst ? Sheet(on, {large, small})
                                                       : Sheet(on, {small, large});
            // Widened only after filling, so the parts are placed on a sheet of unchanged width.
            sheet->SetWidth(enginetest::Counts(sheet->GetWidth().ToEncodedInt() + in.widerBy));
            sheets.push_back(sheet);
        }
        // A stale grouping: every sheet a copy of the last.
        for (OptTopLevelLayout* sheet : sheets)
            sheet->LinkAsCopyOf(sheets.back());
        // The last sheet claims all the others as copies, yet each case expects 0 copies for it,
        // so a count that was not reset shows up.
        sheets.back()->SetIdenticalCopies(static_cast<unsigned>(sheets.size() - 1));

        Solution().GroupIdenticalLayouts();
        std::vector<int> masters;
        std::vector<unsigned> copies;
        for (const OptTopLevelLayout* sheet : sheets)
        {
            // Turns the master pointer into a position in the list. A sheet that is no copy has a
            // pointer that matches none of the sheets, which gives -1.
            const auto at = std::find(sheets.begin(), sheets.end(), sheet->GetIdenticalTo());
            masters.push_back(at == sheets.end() ? -1 : static_cast<int>(at - sheets.begin()));
            copies.push_back(sheet->GetIdenticalCopiesCount());
        }
        EXPECT_EQ(masters, c.masters);
        EXPECT_EQ(copies, c.copies);
    }
}

// Follows one group of four through a series of steps, each starting from the state the last one
// left, so the order of the blocks matters.
TEST_F(JobSheets, DetachAndJoinKeepTheGroupCountsRight)
{
    OptTopLevelLayout* sheets[4];
    for (auto& sheet : sheets)
        sheet = Sheet(stock, {x, y});
    Solution().GroupIdenticalLayouts();
    ASSERT_EQ(sheets[0]->GetIdenticalCopiesCount(), 3u);
    // Kept from before the change of master, to check that the group's alternatives move on to the
    // new master and do not stay with the sheet that leaves.
    const auto groupMap = sheets[0]->GetAlternatives();

    // The first copy takes over the group and its alternatives; the old master stands alone.
    JobSolution::DetachFromIdenticalGroup(sheets[0], Layouts(), false);
    EXPECT_FALSE(sheets[0]->IsIdenticalCopy());
    EXPECT_EQ(sheets[0]->GetIdenticalCopiesCount(), 0u);
    EXPECT_NE(sheets[0]->GetAlternatives(), groupMap);
    EXPECT_FALSE(sheets[1]->IsIdenticalCopy());
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 2u);
    EXPECT_EQ(sheets[1]->GetAlternatives(), groupMap);
    EXPECT_EQ(sheets[2]->GetIdenticalTo(), sheets[1]);
    EXPECT_EQ(sheets[3]->GetIdenticalTo(), sheets[1]);
    EXPECT_EQ(sheets[3]->GetAlternatives(), groupMap);

    // The old master comes back as an ordinary copy. It joins a master that stands after it in the
    // list, so joining, unlike grouping from scratch, does not depend on list order.
    JobSolution::JoinIdenticalGroup(sheets[0], Layouts());
    EXPECT_EQ(sheets[0]->GetIdenticalTo(), sheets[1]);
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 3u);

    // A copy leaves: its master counts one fewer; with regroup it comes straight back.
    JobSolution::DetachFromIdenticalGroup(sheets[2], Layouts(), false);
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 2u);
    EXPECT_FALSE(sheets[2]->IsIdenticalCopy());
    JobSolution::DetachFromIdenticalGroup(sheets[3], Layouts(), true);
    EXPECT_EQ(sheets[3]->GetIdenticalTo(), sheets[1]);
    // Still 2: leaving took the count from 2 to 1 and coming back raised it again. sheets[2],
    // detached without regrouping, is not drawn in.
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 2u);

    // A master with copies joins with its copies.
    JobSolution::JoinIdenticalGroup(sheets[2], Layouts());
    // sheets[2] stood alone since it was detached above, so joining takes the count from 2 to 3.
    EXPECT_EQ(sheets[2]->GetIdenticalTo(), sheets[1]);
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 3u);

    // A sheet that is already a copy is not counted on its master a second time.
    JobSolution::JoinIdenticalGroup(sheets[3], Layouts());
    EXPECT_EQ(sheets[3]->GetIdenticalTo(), sheets[1]);
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 3u);

    // Nothing to join: a sheet with other parts stays alone.
    OptTopLevelLayout* lone = Sheet(stock, {y});
    JobSolution::JoinIdenticalGroup(lone, Layouts());
    EXPECT_FALSE(lone->IsIdenticalCopy());
    EXPECT_EQ(sheets[1]->GetIdenticalCopiesCount(), 3u);
}

TEST_F(JobSheets, RepeatingASheetNeedsEnoughUnplacedCopiesOfEachPart)
{
    // Added before the first Sheet() call, since that call creates the optimizer from what the
    // engine holds.
    const PartProxy* few = engine.AddPart(5.0, 5.0, 3);
    OptTopLevelLayout* sheet = Sheet(stock, {few, few, x});
    // few: 3 copies, 2 placed, 1 left for a sheet that needs 2.
    EXPECT_FALSE(Solution().HasCopiesForLayout(sheet));
    OptTopLevelLayout* single = Sheet(stock, {x});
    // x has 12 copies with 2 placed by now, so one more sheet with a single x is possible. The
    // answer depends on the parts of the sheet asked about, not on few running short elsewhere.
    EXPECT_TRUE(Solution().HasCopiesForLayout(single));
    // Now 1 of 3 is placed and 2 are left, exactly what the sheet needs: having just enough counts
    // as enough.
    Solution().GetPartTracker(few)->DecrementPlacedCount();
    EXPECT_TRUE(Solution().HasCopiesForLayout(sheet));
}

// Covers two kinds of clone: one that keeps the sheets with their parts and groups, and one that
// keeps only the sheets and their stocks.
TEST_F(JobSheets, ClonesOwnTheirTrackersAndKeepGroups)
{
    OptTopLevelLayout* master = Sheet(stock, {x, y});
    Sheet(stock, {x, y});
    Sheet(limited, {y});
    Solution().GroupIdenticalLayouts();
    // Sheet() does not touch the stock trackers, so without this recount the used counts checked
    // on the clone would not reflect the sheets.
    Solution().RecountStockUsage();
    Solution().SetPartOrder(3);
    OptimizationJob& job = Optimizer().GetJob();

    const auto grouped = job.CloneGrouped();
    JobSolution& copy = grouped->GetSolution();
    EXPECT_EQ(copy.GetPartOrder(), 3);
    ASSERT_EQ(copy.GetLayouts().GetCount(), 3u);
    EXPECT_NE(copy.GetLayouts().GetAt(0), master);
    EXPECT_EQ(copy.GetLayouts().GetAt(0)->GetIdenticalCopiesCount(), 1u);
    // The link must lead to the clone's own first sheet; one still leading to the original would
    // tie the two solutions together.
    EXPECT_EQ(copy.GetLayouts().GetAt(1)->GetIdenticalTo(), copy.GetLayouts().GetAt(0));
    EXPECT_EQ(copy.GetPartTracker(x)->GetPlacedCopiesCount(), 2u);
    EXPECT_EQ(copy.GetStockTracker(stock)->GetUsedCount(), 2u);
    EXPECT_NE(copy.GetPartTracker(x), Solution().GetPartTracker(x));
    for (std::size_t i = 0; i < copy.GetPartList().size(); ++i)
    {
        // The tracker list keeps its order of parts, while the trackers themselves are new. Each
        // must also be the very object the look-up by part returns, or a count changed through one
        // would be missed by the other.
        EXPECT_EQ(copy.GetPartList()[i]->GetPartProxy(), Solution().GetPartList()[i]->GetPartProxy());
        EXPECT_EQ(copy.GetPartList()[i], copy.GetPartTracker(copy.GetPartList()[i]->GetPartProxy()));
    }
    // Changes the clone only; the original must stay at 2, which proves that no tracker is shared.
    copy.GetPartTracker(x)->IncrementPlacedCount();
    EXPECT_EQ(Solution().GetPartTracker(x)->GetPlacedCopiesCount(), 2u);
    EXPECT_NE(&grouped->GetStockComparer(), &job.GetStockComparer());
    EXPECT_EQ(grouped->GetStockComparer().GetKind(), job.GetStockComparer().GetKind());

    const auto empty = job.CloneWithEmptySheets();
    ASSERT_EQ(empty->GetSolution().GetLayouts().GetCount(), 3u);
    for (OptTopLevelLayout* sheet : empty->GetSolution().GetLayouts())
    {
        // With no parts on them the sheets have nothing in common worth grouping, so links and
        // copy counts are cleared as well.
        EXPECT_TRUE(sheet->IsEmpty());
        EXPECT_FALSE(sheet->IsIdenticalCopy());
        EXPECT_EQ(sheet->GetIdenticalCopiesCount(), 0u);
    }
    EXPECT_EQ(empty->GetSolution().GetLayouts().GetAt(2)->GetStock(), limited);
    // Placed counts are carried over although the sheets are now empty: y was put on all three
    // sheets and still counts 3. Code that fills such a clone has to allow for that.
    EXPECT_EQ(empty->GetSolution().GetPartTracker(y)->GetPlacedCopiesCount(), 3u);
}

TEST_F(JobSheets, ThePartMapHandsOutTheTrackersOfTheListAndTheyOutliveTheirSolution)
{
    Sheet(stock, {x, y, x});
    auto grouped = Optimizer().GetJob().CloneGrouped();
    JobSolution& copy = grouped->GetSolution();
    const JobSolution::PartTrackerMap& map = copy.GetPartUsage();
    ASSERT_EQ(map.size(), 2u);
    // A second call gives the same map object, so a reference to it stays good while the solution
    // lives.
    EXPECT_EQ(&copy.GetPartUsage(), &map);
    for (const auto& [part, tracker] : map)
    {
        EXPECT_EQ(tracker, copy.GetPartTracker(part));
        EXPECT_NE(tracker, Solution().GetPartTracker(part));
        EXPECT_EQ(tracker->GetPartProxy(), part);
    }
    // Written through the map, read through the list and the look-up: one tracker.
    map.at(y)->IncrementPlacedCount();
    const auto inList = std::find_if(copy.GetPartList().begin(), copy.GetPartList().end(),
                                     [&](const auto& tracker) { return tracker->GetPartProxy() == y; });
    ASSERT_NE(inList, copy.GetPartList().end());
    EXPECT_EQ((*inList)->GetPlacedCopiesCount(), 2u);
    EXPECT_EQ(Solution().GetPartTracker(y)->GetPlacedCopiesCount(), 1u);
    // Looking up no part is allowed and gives no tracker.
    EXPECT_EQ(copy.GetPartTracker(nullptr), nullptr);

    // Holding the shared pointer keeps this tracker alive once the clone is gone.
    const std::shared_ptr<PartUsageTracker> kept = copy.GetPartTracker(x);
    const auto fresh = grouped->CloneWithoutSheets();
    // Dropping the sheets does not reset the counts: x was placed twice and still counts 2. Both
    // parts have copies left out of 12, so both are listed as unplaced.
    EXPECT_EQ(fresh->GetSolution().GetPartTracker(x)->GetPlacedCopiesCount(), 2u);
    EXPECT_EQ(fresh->GetSolution().GetUnplacedParts().size(), 2u);
    EXPECT_TRUE(fresh->GetSolution().HasCopiesForLayout(copy.GetLayouts().GetAt(0)));
    // Destroys the cloned job, so the references copy and map must not be used from here on; only
    // kept and its tracker remain.
    grouped.reset();
    EXPECT_EQ(kept->GetPlacedCopiesCount(), 2u);
    EXPECT_EQ(kept->GetPartProxy(), x);
}

TEST(IParallelOptFactory, BuildsTheJobTheArgumentsAsk)
{
    const struct
    {
        int kind;
        int expectedKind; // of the stock comparer
        // The rows show that the argument is not the comparer's own number: 0 gives kind 1, while
        // 1 and 2 both give kind 2 and differ only in pro-rating. Values out of range, 7 and -1,
        // end up the same as 0.
        bool proRated;
    } comparers[] = {{0, 1, false}, {1, 2, false}, {2, 2, true}, {7, 1, false}, {-1, 1, false}};
    for (const auto& c : comparers)
    {
        // A new engine for each row, because the arguments have to be in place before Create()
        // builds the job from them.
        enginetest::EngineJob engine;
        engine.Args().stockComparer = c.kind;
        engine.Args().useOffCutsFirst = true;
        engine.Args().objective = PartDistribution;
        engine.Args().localOptMode = 2;
        engine.Args().localOptFlag = true;
        engine.AddStock(48.0, 96.0);
        engine.AddPart(10.0, 10.0);
        auto* optimizer = dynamic_cast<ParallelOptimizer*>(&engine.Create());
        ASSERT_NE(optimizer, nullptr);
        const OptimizationJob& job = optimizer->GetJob();
        EXPECT_EQ(job.GetStockComparer().GetKind(), c.expectedKind) << c.kind;
        EXPECT_EQ(job.GetStockComparer().IsProRated(), c.proRated) << c.kind;
        EXPECT_TRUE(job.GetStockComparer().UseOffCutsFirst());
        EXPECT_FALSE(job.GetStockComparer().UseInventoryFirst());
        EXPECT_EQ(job.GetComparer().GetPrimaryObjective(), PartDistribution);
        // This test sets no waste constraint, so 0.1 is what a job gets when none is asked for.
        EXPECT_DOUBLE_EQ(job.GetComparer().GetWasteConstraint(), 0.1);
        // The flag is kept only in mode 1.
        EXPECT_EQ(job.GetLocalOpt().GetMode(), 2);
        EXPECT_FALSE(job.GetLocalOpt().GetFlag());
        EXPECT_EQ(job.GetSolution().GetPartUsage().size(), 1u);
        EXPECT_EQ(job.GetSolution().GetStockUsage().size(), 1u);
        // Compares addresses: the optimizer passes on the solution's own map and not a copy, so
        // changes to the trackers show in both.
        EXPECT_EQ(&optimizer->GetPartUsageTrackers(), &job.GetSolution().GetPartUsage());
    }
}

TEST(IParallelOptFactory, MissingArgumentsMakeAnEmptyRun)
{
    // The factory returns a plain pointer that the caller owns. Null arguments still give a
    // working optimizer, whose run succeeds with no sheets and no trackers.
    std::unique_ptr<IParallelOptimizer> optimizer(IParallelOptFactory::CreateOptimizer(nullptr));
    ASSERT_NE(optimizer, nullptr);
    EXPECT_TRUE(optimizer->Optimize());
    EXPECT_TRUE(optimizer->GetLayouts().empty());
    EXPECT_TRUE(optimizer->GetPartUsageTrackers().empty());

    // Empty handles in the lists are left out, not dereferenced.
    OptFactoryArgs args;
    args.parts.push_back(nullptr);
    args.stocks.push_back(nullptr);
    optimizer.reset(IParallelOptFactory::CreateOptimizer(&args));
    EXPECT_TRUE(optimizer->Optimize());
    EXPECT_TRUE(optimizer->GetPartUsageTrackers().empty());
}

namespace
{

// The same job, its proxies made in the given order of memory (forward or reverse), listed in
// the same order either way.
struct RunOutcome
{
    std::string fingerprint;
    bool firstPartBelowLast; // in memory
};

// The proxies lie in one array each, in run order or reversed, so their addresses surely
// order them one way or the other.
RunOutcome RunWithProxiesMadeIn(bool reverse)
{
    // Declared before the engine, so they are destroyed after it and the proxies outlive
    // everything that borrows them. The optionals let the storage be laid out first and each proxy
    // be built in its chosen slot later.
    std::vector<std::optional<PartProxy>> partSlots;
    std::vector<std::optional<StockProxy>> stockSlots(3);
    const auto borrow = [](auto& slot) {
        using Proxy = typename std::remove_reference_t<decltype(slot)>::value_type;
        // The slot owns the proxy, so the shared pointer gets a deleter that does nothing; a
        // normal one would try to free an element inside the vector.
        return std::shared_ptr<Proxy>(&*slot, [](Proxy*) {});
    };
    enginetest::EngineJob engine;
    enginetest::RulesInput rules;
    rules.kerf = 0.125;
    const CuttingRules cutting = enginetest::MakeRules(rules);
    engine.Args().rules = cutting;
    engine.Args().stockComparer = 1;
    struct PartRow
    {
        double width, length;
        std::uint32_t copies;
    };
    // Equal keys in every part order and two stocks alike in size and price: only the run's
    // order may tell them apart.
    const PartRow parts[] = {{12.0, 30.0, 3}, {30.0, 12.0, 3}, {12.0, 30.0, 2}, {20.0, 20.0, 2},
                             {20.0, 20.0, 2}, {7.5, 48.0, 4},  {15.0, 15.0, 5}, {12.0, 30.0, 1}};
    const std::size_t partCount = sizeof parts / sizeof parts[0];
    // Sized before any proxy is built. Growing the vector later could move the slots and leave the
    // borrowed pointers dangling.
    partSlots.resize(partCount);
    std::vector<std::shared_ptr<PartProxy>> madeParts(partCount);
    std::vector<std::shared_ptr<StockProxy>> madeStocks(stockSlots.size());
    for (std::size_t n = 0; n < partCount; ++n)
    {
        // n is the slot in memory and i the place in the job. In reverse, slot 0 takes part 7 and
        // slot 7 takes part 0.
        const std::size_t i = reverse ? partCount - 1 - n : n;
        enginetest::PartInput given;
        // Parts 0, 3 and 6 all get number 4, while part 1 gets 11 and part 2 gets 12, so sorting
        // by number alone cannot settle the order.
        given.number = static_cast<std::uint32_t>(i % 3 == 0 ? 4 : i + 10); // some numbers repeat
        given.width = parts[i].width;
        given.length = parts[i].length;
        given.copies = parts[i].copies;
        std::optional<PartProxy>& slot = partSlots[n];
        slot.emplace(nullptr, enginetest::MakePartDescriptor(given, cutting));
        // Stored by place in the job, so the engine sees the same list in both runs and only the
        // addresses differ.
        madeParts[i] = borrow(slot);
    }
    for (std::size_t n = 0; n < madeStocks.size(); ++n)
    {
        const std::size_t i = reverse ? madeStocks.size() - 1 - n : n;
        enginetest::StockInput given;
        // Stocks 0 and 1 are equal in size and cost; stock 2 is smaller and cheaper.
        given.width = i == 2 ? 30.0 : 48.0;
        given.length = i == 2 ? 60.0 : 96.0;
        given.cost = i == 2 ? 20.0 : 40.0;
        InitialInventory inventory;
        inventory.unlimited = 1;
        std::optional<StockProxy>& slot = stockSlots[n];
        slot.emplace(nullptr, nullptr, CanvasDescriptor(enginetest::MakeCanvasArgs(given)), inventory,
                     cutting);
        madeStocks[i] = borrow(slot);
    }
    engine.Args().parts = madeParts;
    engine.Args().stocks = madeStocks;
    EXPECT_TRUE(engine.Run());
    // The result must also pass the engine's own check, or two equally wrong runs could still
    // match. Joining the lines shows any complaints in the failure message.
    EXPECT_EQ(enginetest::JoinLines(engine.Check()), "");
    // std::less gives a total order over pointers, which a plain < does not promise for unrelated
    // objects. The fingerprint is returned as text, so it stays usable after the engine and the
    // proxies are gone.
    return {engine.Fingerprint(),
            std::less<const PartProxy*>()(madeParts.front().get(), madeParts.back().get())};
}

} // namespace

TEST(OptimizationJob, TheResultDoesNotDependOnWhereTheProxiesLie)
{
    const RunOutcome forward = RunWithProxiesMadeIn(false);
    const RunOutcome reverse = RunWithProxiesMadeIn(true);
    // Two empty fingerprints would be equal and prove nothing.
    EXPECT_FALSE(forward.fingerprint.empty());
    EXPECT_EQ(reverse.fingerprint, forward.fingerprint);
    // Confirms that the two runs really had opposite memory orders; without that, equal results
    // would say nothing about addresses.
    EXPECT_NE(forward.firstPartBelowLast, reverse.firstPartBelowLast);
}
