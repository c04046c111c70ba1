/*
 * Checks how parts and stocks are ordered and tracked when a job is optimized. Each test builds
 * its own proxies in a local fixture, hands pointers to them to the sort functions or to a job
 * solution, and compares the result with a hand-written list or with one rebuilt by standard
 * stable sorts. Pointer identity matters throughout, because parts may share a number and size and
 * are then told apart by their place in the run. The comparison functions are also tried on
 * triples of near-equal values. The later tests set orders repeatedly on one solution and its
 * clones, so they depend on the state left by the step before.
 */
#include "Optimization/JobSolution.h"
#include "Optimization/PartOrders.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockOrders.h"
#include "Optimization/StockProxy.h"
#include "Optimization/StockUsageTracker.h"

#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using namespace optimization;
using enginetest::Counts;
using enginetest::In;

namespace
{

// Proxies that live as long as the fixture, at stable addresses.
class Proxies
{
public:
    // Every call makes a new proxy, even for a number and size used before, which lets tests build
    // distinct parts that look the same. The returned pointer belongs to the fixture and is valid
    // as long as the fixture is.
    const PartProxy* Part(std::uint32_t number, OptDim width, OptDim length,
                          PartRotation rotation = RotationFree, std::uint32_t copies = 1)
    {
        PartDescriptor descriptor;
        descriptor.partNumber = number;
        descriptor.copies = copies;
        descriptor.width = width;
        descriptor.length = length;
        descriptor.rotation = rotation;
        // The cast comes before the multiplication so that the product is formed in 64 bits:
        // 163840 x 163842 counts is 26,843,873,280, far beyond a 32-bit integer.
        descriptor.areaCounts = static_cast<std::int64_t>(width.ToEncodedInt()) * length.ToEncodedInt();
        parts.emplace_back(nullptr, descriptor);
        return &parts.back();
    }
    // Takes sizes in inches; the other overload takes exact encoded sizes, for tests that need
    // sides one or two counts apart.
    const PartProxy* Part(std::uint32_t number, double width, double length,
                          PartRotation rotation = RotationFree, std::uint32_t copies = 1)
    {
        return Part(number, In(width), In(length), rotation, copies);
    }

    // The rough size is set equal to the trimmed size, so the usable area follows directly from
    // the two arguments. The inventory is unlimited unless a test says otherwise.
    const StockProxy* Stock(OptDim width, OptDim length, double cost,
                            InitialInventory inventory = Unlimited())
    {
        CanvasDescriptorArgs args;
        args.trimmedWidth = width;
        args.trimmedLength = length;
        args.roughWidth = width;
        args.roughLength = length;
        args.fullStockCost = cost;
        stocks.emplace_back(nullptr, nullptr, CanvasDescriptor(args), inventory, CuttingRules());
        return &stocks.back();
    }
    const StockProxy* Stock(double width, double length, double cost,
                            InitialInventory inventory = Unlimited())
    {
        return Stock(In(width), In(length), cost, inventory);
    }

    // Static, so that it can serve as a default argument above and fill case tables without a
    // fixture object.
    static InitialInventory Unlimited()
    {
        InitialInventory inventory;
        inventory.unlimited = 1;
        return inventory;
    }
    static InitialInventory Limited(std::uint32_t count, bool purchasable = false, bool offCut = false)
    {
        InitialInventory inventory;
        inventory.count = count;
        inventory.purchasable = purchasable;
        inventory.offCut = offCut;
        return inventory;
    }

private:
    // A deque keeps references to its elements valid when it grows at the end. With a vector, a
    // later call could move the proxies and leave earlier returned pointers dangling.
    std::deque<PartProxy> parts;
    std::deque<StockProxy> stocks;
};

// Turns pointers into part numbers, so a failed comparison prints readable values instead of
// addresses. The list must hold no null pointers.
std::vector<std::uint32_t> Numbers(const std::vector<const PartProxy*>& parts)
{
    std::vector<std::uint32_t> numbers;
    for (const PartProxy* part : parts)
        numbers.push_back(part->descriptor.partNumber);
    return numbers;
}

// A sort is defined only for a strict weak order: irreflexive, transitive, and with
// incomparability transitive too. Tolerant comparisons fail the last on values 2 counts apart.
template <class T>
void ExpectStrictWeakOrder(const std::vector<T>& items, const std::function<bool(const T&, const T&)>& less,
                           const char* name)
{
    // Two items are equivalent when neither precedes the other, which is how a sort sees a tie.
    const auto equivalent = [&](const T& a, const T& b) { return !less(a, b) && !less(b, a); };
    for (const T& a : items)
    {
        EXPECT_FALSE(less(a, a)) << name;
        for (const T& b : items)
            for (const T& c : items)
            {
                // Transitivity says something only when both steps hold; other triples are passed
                // over.
                if (less(a, b) && less(b, c))
                {
                    EXPECT_TRUE(less(a, c)) << name;
                }
                // If values one count apart were taken as equal, 0 would tie with 1 and 1 with 2,
                // yet 0 would still precede 2. Such a triple fails here.
                if (equivalent(a, b) && equivalent(b, c))
                {
                    EXPECT_TRUE(equivalent(a, c)) << name;
                }
            }
    }
}

} // namespace

TEST(PartOrders, KeysLargerFirstWithPartNumberOrderOnTies)
{
    Proxies p;
    const PartProxy* freeLong = p.Part(5, 10.0, 40.0, RotationFree);   // area 400, sides 40/10
    const PartProxy* square = p.Part(2, 20.0, 20.0, RotationNever);    // area 400, sides 20/20
    const PartProxy* fixedLong = p.Part(3, 10.0, 40.0, RotationNever); // area 400, sides 40/10
    // A part that must turn is keyed by its sides as given, not by the shorter one: 30 under order
    // 2, ahead of the square's 20, and 12 under order 3, behind it.
    const PartProxy* wide = p.Part(9, 30.0, 12.0, RotationAlways);     // area 360, sides 30/12
    // The numbers arrive as 5, 2, 3, 9, so the ascending ties expected below cannot come from the
    // input order.
    const std::vector<const PartProxy*> input = {freeLong, square, fixedLong, wide};

    const struct
    {
        int order;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        // Equal areas keep ascending part numbers.
        {0, {2, 3, 5, 9}},
        // Longer side first; the two 40-inch parts tie on both sides.
        {1, {3, 5, 9, 2}},
        // Width for parts that may not turn, the shorter side for one that may.
        {2, {9, 2, 3, 5}},
        // Length: the turnable 10 x 40 part by 10, the fixed one by 40.
        {3, {3, 2, 9, 5}},
    };
    for (const auto& c : cases)
    {
        // The sort works in place, so each order starts from a fresh copy of the unsorted input.
        std::vector<const PartProxy*> parts = input;
        SortByPartOrder(parts, c.order);
        EXPECT_EQ(Numbers(parts), c.expected) << "order " << c.order;
    }
}

TEST(PartOrders, AreStrictWeakOrdersEvenWithinTheTolerance)
{
    Proxies p;
    // The loops below give 3 x 4 x 2 = 24 parts with unique numbers. Some have the same area with
    // sides swapped, such as 163840 x 163842 and 163842 x 163840, so ties and near ties both
    // occur.
    std::vector<const PartProxy*> parts;
    std::uint32_t number = 1;
    // Sides a count or two apart, where the tolerant comparisons would chain equalities.
    for (int dw = 0; dw <= 4; dw += 2)
        for (int dl = 0; dl <= 3; ++dl)
            for (const PartRotation rotation : {RotationFree, RotationNever})
                parts.push_back(p.Part(number++, Counts(163840 + dw), Counts(163842 + dl - dw), rotation));
    for (int order = 0; order < PartOrderCount; ++order)
        ExpectStrictWeakOrder<const PartProxy*>(
            parts,
            [order](const PartProxy* const& a, const PartProxy* const& b) {
                return PartOrderPrecedes(order, a, b);
            },
            "part order");
    // The area key is recomputed, so a descriptor's stale areaCounts cannot misplace a part.
    PartDescriptor stale = parts[0]->descriptor;
    // A key read from this field would be 1 instead of the real area, and the comparison below
    // would fail.
    stale.areaCounts = 1;
    EXPECT_EQ(PartOrderKey(0, stale), PartOrderKey(0, parts[0]->descriptor));
}

TEST(StockOrders, OrderAsTheCreatorsAndComparersExpect)
{
    Proxies p;
    const StockProxy* dear = p.Stock(48.0, 96.0, 50.0);
    const StockProxy* cheap = p.Stock(48.0, 96.0, 40.0);
    const StockProxy* square = p.Stock(60.0, 60.0, 30.0);
    const StockProxy* narrow = p.Stock(24.0, 192.0, 45.0);
    // Its cost of 1 is the lowest here, but with zero width there is no area to divide it by, so
    // the unit cost order must still put it last.
    const StockProxy* empty = p.Stock(0.0, 96.0, 1.0);
    // The dearer of the two 48 x 96 sheets comes first on purpose. Under the width and length
    // orders it must stay ahead of the cheaper one, which shows that cost does not break those
    // ties.
    const std::vector<const StockProxy*> input = {dear, cheap, square, narrow, empty};

    const struct
    {
        StockOrder order;
        std::vector<const StockProxy*> expected;
    } cases[] = {
        // Equal areas: the cheaper first.
        {StockOrder::AreaLargerFirst, {cheap, narrow, dear, square, empty}},
        {StockOrder::AreaSmallerFirst, {empty, square, cheap, narrow, dear}},
        // 30/3600 < 40/4608 < 45/4608 < 50/4608; a stock without usable area is dearest.
        {StockOrder::UnitCost, {square, cheap, narrow, dear, empty}},
        // Ties keep the order they came in.
        {StockOrder::Width, {square, dear, cheap, narrow, empty}},
        {StockOrder::Length, {narrow, dear, cheap, empty, square}},
    };
    for (const auto& c : cases)
    {
        std::vector<const StockProxy*> stocks = input;
        SortStocks(stocks, c.order);
        // Compares pointers, so two sheets of equal size still count as different. The order is
        // cast because a scoped enum does not convert to a number by itself.
        EXPECT_EQ(stocks, c.expected) << static_cast<int>(c.order);
    }
}

TEST(StockOrders, AreStrictWeakOrdersWithNearSizesAndBadCosts)
{
    Proxies p;
    std::vector<const StockProxy*> stocks;
    // Every plain less-than test against NaN is false, so a naive comparison would tie it with
    // both 0 and 10 although 0 precedes 10, breaking the transitivity of ties.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Five sizes a count or two apart, each with four costs, two of them differing by a millionth,
    // where a tolerant comparison would be tempted to see a tie.
    for (int d = 0; d <= 4; ++d)
        for (const double cost : {10.0, 10.0 + 1e-6, nan, 0.0})
            stocks.push_back(p.Stock(Counts(786432 + d), Counts(1572864 + 2 * d - 4), cost));
    // With zero width the area is zero, so the unit cost order has to rank this stock without
    // dividing by it.
    stocks.push_back(p.Stock(Counts(0), Counts(1572864), 5.0));
    for (const StockOrder order : {StockOrder::AreaLargerFirst, StockOrder::AreaSmallerFirst,
                                   StockOrder::UnitCost, StockOrder::Width, StockOrder::Length})
        ExpectStrictWeakOrder<const StockProxy*>(
            stocks,
            [order](const StockProxy* const& a, const StockProxy* const& b) {
                return StockPrecedes(order, *a, *b);
            },
            "stock order");
}

TEST(JobSolution, TrackersFollowTheRunsOrderWhateverTheAddresses)
{
    Proxies p;
    const PartProxy* a = p.Part(1, 10.0, 10.0, RotationFree, 2);
    const PartProxy* b = p.Part(2, 10.0, 10.0, RotationFree, 3);
    // Zero copies: the part still gets a tracker and a place in the list, but has nothing to
    // place.
    const PartProxy* c = p.Part(3, 10.0, 10.0, RotationFree, 0);
    const StockProxy* s1 = p.Stock(48.0, 96.0, 10.0);
    const StockProxy* s2 = p.Stock(48.0, 96.0, 10.0);

    // Empty handles and repeats are left out.
    JobSolution solution({s2, nullptr, s1, s2}, {b, c, nullptr, a, b});
    const auto stocks = solution.GetStockTrackers();
    // An assertion rather than an expectation, because the lines below index the list and must not
    // run if it is shorter.
    ASSERT_EQ(stocks.size(), 2u);
    EXPECT_EQ(stocks[0]->GetStock(), s2);
    EXPECT_EQ(stocks[0]->GetStockIndex(), 0u);
    EXPECT_EQ(stocks[1]->GetStock(), s1);
    // The index counts distinct stocks, not input positions: s1 stands third in the input but gets
    // index 1, since the null handle before it takes no number.
    EXPECT_EQ(stocks[1]->GetStockIndex(), 1u);
    EXPECT_EQ(solution.GetStockUsage().size(), 2u);
    ASSERT_EQ(solution.GetPartUsage().size(), 3u);
    ASSERT_EQ(solution.GetPartList().size(), 3u);
    // A new solution reports order 0 but lists its parts in run order: b, c, a. Sorting by order 0
    // would put a first, since the areas are equal and its number is lowest.
    EXPECT_EQ(solution.GetPartList()[0]->GetPartProxy(), b);
    EXPECT_EQ(solution.GetPartList()[2]->GetPartProxy(), a);
    EXPECT_EQ(solution.GetPartOrder(), 0);

    // A part with no copies is never unplaced; one skipped before optimizing is left out.
    EXPECT_TRUE(solution.IsAnyPartUnplaced());
    // The tracker fetched by part is the one the solution consults, so marking it changes the
    // answers of the later calls.
    solution.GetPartTracker(b)->SetAllCopiesSkippedPreOpt(Banding);
    const auto unplaced = solution.GetUnplacedParts();
    ASSERT_EQ(unplaced.size(), 1u);
    EXPECT_EQ(unplaced[0]->GetPartProxy(), a);
    // The expansion gives one entry per copy still to place: a has two copies and appears twice,
    // the three skipped copies of b and the zero copies of c add nothing.
    EXPECT_EQ(JobSolution::ExpandUnplacedCopies(solution.GetPartList()),
              (std::vector<const PartProxy*>{a, a}));
    // Two placements use up both copies of a, the last part with anything left.
    solution.GetPartTracker(a)->IncrementPlacedCount();
    solution.GetPartTracker(a)->IncrementPlacedCount();
    EXPECT_FALSE(solution.IsAnyPartUnplaced());
    EXPECT_TRUE(JobSolution::ExpandUnplacedCopies(solution.GetPartList()).empty());
}

TEST(JobSolution, SortPartsBreaksFullTiesByRunOrder)
{
    Proxies p;
    // Same number and size: only the run's order can tell them apart.
    const PartProxy* first = p.Part(4, 10.0, 20.0);
    const PartProxy* second = p.Part(4, 10.0, 20.0);
    const PartProxy* big = p.Part(7, 30.0, 30.0);
    const PartProxy* small = p.Part(1, 5.0, 5.0);
    JobSolution solution({}, {first, second, big, small});
    for (int order = 0; order < PartOrderCount; ++order)
    {
        // The second part is given twice and ahead of the first, so the sort must both restore the
        // run order and keep the repeat. The big part has the highest number and the small one the
        // lowest, which shows that the key outranks the number.
        std::vector<const PartProxy*> parts = {small, second, big, first, second};
        solution.SortParts(parts, order);
        EXPECT_EQ(parts, (std::vector<const PartProxy*>{big, first, second, second, small})) << order;
    }
    solution.SetPartOrder(2);
    EXPECT_EQ(solution.GetPartOrder(), 2);
    // Unlike the sorted vector above, the solution's own list holds each part once, so the second
    // part appears a single time.
    std::vector<const PartProxy*> listed;
    for (const auto& tracker : solution.GetPartList())
        listed.push_back(tracker->GetPartProxy());
    EXPECT_EQ(listed, (std::vector<const PartProxy*>{big, first, second, small}));
}

// Lists of every length around the size sorted on the stack, with repeated copies, parts of one
// number and size, and parts that tie on one key and not the other: the order the sort promises,
// worked out by three stable sorts.
TEST(JobSolution, SortPartsMatchesStableSortsByRunOrderNumberAndKey)
{
    Proxies p;
    std::vector<const PartProxy*> run;
    // Numbers repeat after 13 parts, widths after 9 and lengths after 11, so ties on the number
    // and on one side fall on different parts. Every third part may not turn, which gives it
    // another key under orders 2 and 3.
    for (std::uint32_t i = 0; i < 40; ++i)
        run.push_back(p.Part(1 + i % 13, 2.0 + (7 * i) % 9, 3.0 + (5 * i) % 11,
                             i % 3 == 0 ? RotationNever : RotationFree));
    JobSolution solution({}, run);
    // The position in the run, found by a linear search; it is the last tie-breaker.
    const auto rank = [&run](const PartProxy* part) {
        return std::find(run.begin(), run.end(), part) - run.begin();
    };
    for (const std::size_t length : {2u, 3u, 63u, 64u, 65u, 130u})
    {
        std::vector<const PartProxy*> given;
        // Steps through the run out of order, starting 0, 17, 34, 11, 28, 6. The run has 40 parts,
        // so the lengths of 63 and more are bound to contain repeats.
        for (std::size_t i = 0; i < length; ++i)
            given.push_back(run[(i * 17 + i / 5) % run.size()]);
        for (int order = 0; order < PartOrderCount; ++order)
        {
            // The sorts go from the weakest criterion to the strongest. Each stable sort keeps the
            // previous order among its ties, so the result is ordered by key, then number, then
            // run position; swapping the steps would change which criterion wins.
            std::vector<const PartProxy*> expected = given;
            std::stable_sort(expected.begin(), expected.end(),
                             [&](const PartProxy* a, const PartProxy* b) { return rank(a) < rank(b); });
            std::stable_sort(expected.begin(), expected.end(), [](const PartProxy* a, const PartProxy* b) {
                return a->descriptor.partNumber < b->descriptor.partNumber;
            });
            // Greater-than, because larger keys come first.
            std::stable_sort(
                expected.begin(), expected.end(), [order](const PartProxy* a, const PartProxy* b) {
                    return PartOrderKey(order, a->descriptor) > PartOrderKey(order, b->descriptor);
                });
            std::vector<const PartProxy*> parts = given;
            solution.SortParts(parts, order);
            EXPECT_EQ(parts, expected) << "length " << length << ", order " << order;
        }
    }
}

TEST(JobSolution, PartListFollowsTheLastOrderSetWhateverCameBefore)
{
    Proxies p;
    // Each order puts a different part first: the widest, the longest, the largest.
    const PartProxy* wide = p.Part(1, 30.0, 32.0);
    const PartProxy* longest = p.Part(2, 4.0, 90.0);
    const PartProxy* large = p.Part(3, 28.0, 40.0);
    const PartProxy* small = p.Part(4, 2.0, 3.0);
    // The small part leads the run but is last by every order, so a list left in run order cannot
    // pass.
    const std::vector<const PartProxy*> run = {small, wide, longest, large};
    JobSolution solution({}, run);
    const auto listed = [](const JobSolution& s) {
        std::vector<const PartProxy*> parts;
        for (const auto& tracker : s.GetPartList())
            parts.push_back(tracker->GetPartProxy());
        return parts;
    };
    // The solution is not reset between sequences, so each starts from the order the last one
    // left. They cover setting the same order twice in a row and returning to an earlier one.
    const std::vector<std::vector<int>> sequences = {{0, 0}, {1, 2, 1}, {3, 0, 3, 3}, {2, 2, 0}};
    for (const std::vector<int>& orders : sequences)
    {
        for (const int order : orders)
        {
            solution.SetPartOrder(order);
            std::vector<const PartProxy*> expected = run;
            solution.SortParts(expected, order);
            EXPECT_EQ(listed(solution), expected) << order;
            // A clone must take over the list as currently sorted, not the run order. The
            // temporary clone lives until the end of the statement, and the helper returns
            // pointers to parts the fixture owns.
            EXPECT_EQ(listed(*solution.CloneTrackers()), expected) << order;
        }
    }
}

// The part list re-sorted in place as an order is set: what sorting the run's parts afresh by the
// order gives (run order, then part number, then stable by the key), whatever order came before,
// for lists sorted on the stack and beyond it, for orders out of range (they sort as order 0), and
// in clones that set their orders on other threads at once.
TEST(JobSolution, PartListSortedInPlaceMatchesSortingTheRunAfresh)
{
    Proxies p;
    const auto listed = [](const JobSolution& s) {
        std::vector<const PartProxy*> parts;
        for (const auto& tracker : s.GetPartList())
            parts.push_back(tracker->GetPartProxy());
        return parts;
    };
    // Takes the run by value, so sorting leaves the caller's copy alone. The run holds each part
    // once and is already in run order, so two stable sorts are enough here.
    const auto expectedFor = [](std::vector<const PartProxy*> parts, int order) {
        std::stable_sort(parts.begin(), parts.end(), [](const PartProxy* a, const PartProxy* b) {
            return a->descriptor.partNumber < b->descriptor.partNumber;
        });
        std::stable_sort(parts.begin(), parts.end(), [order](const PartProxy* a, const PartProxy* b) {
            return PartOrderKey(order, a->descriptor) > PartOrderKey(order, b->descriptor);
        });
        return parts;
    };
    // Includes a repeated order and the out-of-range values -1, 4 and 7, each set after a valid
    // order so that a list left unsorted would show.
    const std::vector<int> orders = {1, 3, 3, 0, 2, -1, 1, 7, 4, 0, 2, 3};
    for (const std::uint32_t partCount : {2u, 5u, 64u, 65u, 150u})
    {
        SCOPED_TRACE(partCount);
        std::vector<const PartProxy*> run;
        // Few distinct sizes and numbers make many ties. In the run of 150, parts 0 and 140 are
        // both number 1 and 2 x 3 inches, so under order 0 their run position alone decides.
        for (std::uint32_t i = 0; i < partCount; ++i)
            run.push_back(p.Part(1 + i % 7, 2.0 + (7 * i) % 5, 3.0 + (5 * i) % 4,
                                 i % 3 == 0 ? RotationNever : RotationFree));
        JobSolution solution({}, run);
        for (const int order : orders)
        {
            solution.SetPartOrder(order);
            // The order is reported as it was set, even when it is out of range and the list is
            // sorted as for order 0.
            EXPECT_EQ(solution.GetPartOrder(), order);
            EXPECT_EQ(listed(solution), expectedFor(run, order)) << order;
        }
        // The clones are made before any thread starts, and each thread then changes its own
        // clone; the run, the orders and the parts are shared but just read.
        std::vector<std::unique_ptr<JobSolution>> clones;
        for (int t = 0; t < 4; ++t)
            clones.push_back(solution.CloneTrackers());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            // The thread number is captured by value because the loop variable changes while the
            // threads run. The rest is captured by reference, which holds because the threads are
            // joined before those variables go out of scope.
            threads.emplace_back([&, t] {
                for (std::size_t i = 0; i < orders.size(); ++i)
                {
                    // Each thread starts one place further along and wraps round, so the clones
                    // are usually sorting by different orders: thread 0 begins with 1, thread 1
                    // with 3.
                    const int order = orders[(i + static_cast<std::size_t>(t)) % orders.size()];
                    clones[static_cast<std::size_t>(t)]->SetPartOrder(order);
                    EXPECT_EQ(listed(*clones[static_cast<std::size_t>(t)]), expectedFor(run, order)) << order;
                }
            });
        }
        // Destroying a thread that is still joinable ends the program, and the threads use the
        // clones and the run, so all are joined before the next part count.
        for (std::thread& thread : threads)
            thread.join();
    }
}

TEST(JobSolution, CanUseAnotherPieceHonoursInventoryAndPurchases)
{
    Proxies p;
    // Unlimited stock can always give another piece. Otherwise pieces may be used up to the count,
    // and beyond it if the stock can be bought. Preferring inventory holds a purchasable stock
    // back just when its use equals a count above zero: 2 of 2 waits, while 3 of 2 and 0 of 0 go
    // ahead.
    const struct
    {
        InitialInventory inventory;
        std::uint32_t used;
        bool inventoryOnly;
        bool expected;
    } cases[] = {
        {Proxies::Unlimited(), 1000, false, true},
        {Proxies::Unlimited(), 1000, true, true},
        {Proxies::Limited(2), 1, false, true},
        {Proxies::Limited(2), 2, false, false},
        {Proxies::Limited(0), 0, false, false},
        {Proxies::Limited(2, true), 2, false, true},
        // Preferring inventory: a stock whose counted pieces are just used up waits.
        {Proxies::Limited(2, true), 2, true, false},
        {Proxies::Limited(2, true), 3, true, true},
        {Proxies::Limited(0, true), 0, true, true},
    };
    for (const auto& c : cases)
    {
        const StockProxy* stock = p.Stock(48.0, 96.0, 10.0, c.inventory);
        // The tracker starts with the given number of used pieces, so no case has to count up to
        // it.
        StockUsageTracker tracker(stock, 0, c.used);
        EXPECT_EQ(JobSolution::CanUseAnotherPiece(tracker, c.inventoryOnly), c.expected)
            << "count " << c.inventory.count << " used " << c.used << " purchasable "
            << c.inventory.purchasable << " inventoryOnly " << c.inventoryOnly;
    }
}

TEST(StockUsageTracker, InventoryLeftOffCutAndClone)
{
    Proxies p;
    // Two pieces that cannot be bought again, marked as an off-cut and given index 3, a value the
    // clone must carry over.
    StockUsageTracker limited(p.Stock(48.0, 96.0, 10.0, Proxies::Limited(2, false, true)), 3);
    EXPECT_TRUE(limited.HasInventoryLeft());
    EXPECT_TRUE(limited.IsOffCut());
    limited.IncrementUsedCount();
    limited.IncrementUsedCount();
    EXPECT_FALSE(limited.HasInventoryLeft());
    const auto clone = limited.Clone();
    EXPECT_EQ(clone->GetUsedCount(), 2u);
    EXPECT_EQ(clone->GetStockIndex(), 3u);
    // Lowers the clone's count to 1; the original must still show 2, so the two share no counter.
    clone->DecrementUsedCount();
    EXPECT_EQ(limited.GetUsedCount(), 2u);
    StockUsageTracker none(p.Stock(48.0, 96.0, 10.0), 0);
    // Taking back a piece when none is used leaves the count at 0; an unsigned count that went
    // below zero would wrap to a huge number.
    none.DecrementUsedCount();
    EXPECT_EQ(none.GetUsedCount(), 0u);
    EXPECT_TRUE(none.HasInventoryLeft());
    EXPECT_FALSE(none.IsOffCut());
}
