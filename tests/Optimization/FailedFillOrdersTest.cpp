#include "Optimization/FailedFillOrders.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "ParallelOptimizerTestAccess.h"
#include "SheetWorkbench.h"
#include "TrialCopyText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;
using fillbench::TrialCopyText;
using Access = ParallelOptimizerTestAccess;
using PartList = std::vector<const PartProxy*>;
using RootRecord = FailedFillOrders::RootRecord;

struct PartShape
{
    double width;
    double length;
    PartRotation rotation;
    std::uint32_t copies;
};

struct RebuildCase
{
    const char* what;
    double stockWidth;
    double stockLength;
    std::vector<PartShape> parts;
};

// Sheets whose rebuild fills the same order list more than once (copies of one part, squares),
// sheets none of whose orders fit, sheets that fit at once and sheets that fit only in a later order.
const std::vector<RebuildCase>& Cases()
{
    static const std::vector<RebuildCase> cases = {
        {"three squares too many", 10, 10, {{6, 6, RotationFree, 3}}},
        {"a block and squares too many", 10, 10, {{4, 4, RotationFree, 1}, {6, 6, RotationFree, 3}}},
        {"squares of falling sizes",
         30,
         30,
         {{16, 16, RotationFree, 1}, {15, 15, RotationFree, 1}, {14, 14, RotationFree, 1}}},
        {"panels that do not fit together",
         30,
         30,
         {{16, 16, RotationFree, 1}, {15, 15, RotationNever, 1}, {10, 20, RotationNever, 1}}},
        {"strips and blocks", 12, 30, {{2, 30, RotationFree, 1}, {6, 5, RotationFree, 4}}},
        {"a mixed sheet",
         24,
         48,
         {{10, 20, RotationFree, 2}, {5, 7, RotationFree, 3}, {12, 3, RotationFree, 1}}},
        {"many copies, one too many", 20, 20, {{5, 5, RotationNever, 17}}},
        {"long parts across the grain", 20, 40, {{19, 21, RotationNever, 2}, {3, 3, RotationFree, 6}}},
        // Sheets that fill only in a later order.
        {"fits in the third order",
         15,
         31,
         {{9, 13, RotationNever, 1},
          {7, 7, RotationFree, 3},
          {6, 2, RotationNever, 2},
          {3, 14, RotationNever, 1}}},
        {"fits in the second order",
         11,
         28,
         {{5, 14, RotationNever, 2}, {2, 8, RotationFree, 2}, {9, 3, RotationNever, 4}}},
    };
    return cases;
}

struct Bench
{
    SheetWorkbench workbench;
    PartList parts;
    std::unique_ptr<OptTopLevelLayout> sheet;

    explicit Bench(const RebuildCase& c)
    {
        for (const PartShape& shape : c.parts)
        {
            const PartProxy* part = workbench.Part(shape.width, shape.length, shape.rotation, shape.copies);
            for (std::uint32_t k = 0; k < shape.copies; ++k)
                parts.push_back(part);
        }
        sheet = workbench.Sheet(workbench.Stock(c.stockWidth, c.stockLength));
    }
};

// One fill of a rebuild's order: the list, the sheet's root record before and after, the outcome.
struct OrderFill
{
    PartList parts;
    RootRecord start;
    RootRecord end;
    bool filled = false;
};

// The rebuild as it was before failed orders were remembered: every order is filled.
bool RebuildFillingEveryOrder(ParallelOptimizer& optimizer, OptTopLevelLayout* sheet, PartList parts,
                              std::vector<OrderFill>& fills)
{
    const JobSolution& solution = optimizer.GetJob().GetSolution();
    const PartList given = parts;
    std::unique_ptr<OptTopLevelLayout> rebuilt = sheet->CreateEmptyLike();
    bool filled = false;
    int orderThatWorked = 0;
    bool first = true;
    for (const int order : {0, 2, 3, 1})
    {
        if (!first)
            rebuilt->Clear();
        first = false;
        solution.SortParts(parts, order);
        OrderFill fill{parts, RootRecord::Of(*rebuilt), {}, false};
        fill.filled = optimizer.FillPartsIntoSheet(rebuilt.get(), parts);
        fill.end = RootRecord::Of(*rebuilt);
        fills.push_back(fill);
        if (fill.filled)
        {
            filled = true;
            orderThatWorked = order;
            break;
        }
    }
    rebuilt->SetPartOrder(orderThatWorked);
    if (!filled)
    {
        rebuilt->Clear();
        rebuilt->SetPartList(given);
    }
    const std::unique_ptr<ParLocalOpt> localOpt = optimizer.GetJob().GetLocalOpt().Clone();
    std::unique_ptr<OptTopLevelLayout> relaid = localOpt->ReLayout(rebuilt.get(), &optimizer, filled, false);
    if (relaid)
        rebuilt->AssignFrom(relaid.get());
    else if (!filled)
        return false;
    sheet->AssignFrom(rebuilt.get());
    return true;
}

// What the shortcut assumes, checked on fills made in full: an order whose list and starting record
// repeat a failed one fails again and leaves the record that one left.
TEST(FailedFillOrders, AnOrderRepeatingAFailedOneFailsAgainAndLeavesItsRecord)
{
    std::size_t repeats = 0;
    for (const RebuildCase& c : Cases())
    {
        SCOPED_TRACE(c.what);
        Bench bench(c);
        std::vector<OrderFill> fills;
        RebuildFillingEveryOrder(bench.workbench.Optimizer(), bench.sheet.get(), bench.parts, fills);
        FailedFillOrders failed;
        for (const OrderFill& fill : fills)
        {
            if (const RootRecord* end = failed.Find(fill.parts, fill.start))
            {
                ++repeats;
                EXPECT_FALSE(fill.filled);
                EXPECT_TRUE(*end == fill.end);
            }
            if (!fill.filled)
                failed.Add(fill.parts, fill.start, fill.end);
        }
    }
    // The table reaches the repeats it is about.
    EXPECT_GT(repeats, 3u);
}

// The rebuild that tells repeated failed orders without filling them leaves the sheet, the answer
// and the solution's part order that filling every order leaves.
TEST(FailedFillOrders, RebuildLeavesWhatFillingEveryOrderLeaves)
{
    std::size_t repeats = 0;
    for (const RebuildCase& c : Cases())
    {
        SCOPED_TRACE(c.what);
        Bench full(c);
        Bench remembering(c);
        for (const int startOrder : {0, 3})
        {
            SCOPED_TRACE(startOrder);
            full.workbench.Optimizer().GetJob().GetSolution().SetPartOrder(startOrder);
            remembering.workbench.Optimizer().GetJob().GetSolution().SetPartOrder(startOrder);
            std::vector<OrderFill> fills;
            const bool expected =
                RebuildFillingEveryOrder(full.workbench.Optimizer(), full.sheet.get(), full.parts, fills);
            const bool got = Access::RebuildSheet(remembering.workbench.Optimizer(), remembering.sheet.get(),
                                                  remembering.parts);
            FailedFillOrders failed;
            for (const OrderFill& fill : fills)
            {
                repeats += failed.Find(fill.parts, fill.start) != nullptr ? 1 : 0;
                if (!fill.filled)
                    failed.Add(fill.parts, fill.start, fill.end);
            }
            EXPECT_EQ(got, expected);
            EXPECT_EQ(TrialCopyText::Of(*remembering.sheet), TrialCopyText::Of(*full.sheet));
            EXPECT_EQ(remembering.workbench.Optimizer().GetJob().GetSolution().GetPartOrder(),
                      full.workbench.Optimizer().GetJob().GetSolution().GetPartOrder());
        }
    }
    EXPECT_GT(repeats, 3u);
}

// A failure is found only for the same list from the same record, and the record it hands back
// is the one the failed fill left, set on a sheet as it was read.
TEST(FailedFillOrders, FindsAFailureOnlyForItsListAndStartAndHandsBackItsEnd)
{
    SheetWorkbench workbench;
    const PartProxy* a = workbench.Part(4, 4);
    const PartProxy* b = workbench.Part(3, 5);
    auto sheet = workbench.Sheet(workbench.Stock(10, 10));
    const RootRecord start = RootRecord::Of(*sheet);
    RootRecord end = start;
    end.cut.direction = 2;
    end.cut.stage = 1;
    end.cut.inheritedDirection = 1;
    end.stripWidth = OptDim::FromInches(3);
    end.depth = start.depth + 1;
    ASSERT_FALSE(end == start);

    FailedFillOrders failed;
    failed.Add({a, b}, start, end);
    RootRecord otherStart = start;
    otherStart.cut.direction = 1;
    EXPECT_EQ(failed.Find({b, a}, start), nullptr);
    EXPECT_EQ(failed.Find({a, b}, otherStart), nullptr);
    EXPECT_EQ(failed.Find({a}, start), nullptr);
    const RootRecord* found = failed.Find({a, b}, start);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(*found == end);

    found->ApplyTo(*sheet);
    EXPECT_TRUE(RootRecord::Of(*sheet) == end);
}

} // namespace
