/*
 * Builds small optimizer value types (cutting rules, stock canvases, cut states, placed parts) and
 * checks the answers they derive from their inputs. Lengths go in as inches and come back as
 * encoded counts, 16384 to the inch. The tests share no state, so they can run in any order. The
 * last one goes through the optimizer factory instead and pins down what a run with nothing to
 * place returns.
 */
#include "Optimization/CanvasDescriptor.h"
#include "Optimization/CutState.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/IParallelOptFactory.h"
#include "Optimization/IParallelOptimizer.h"
#include "Optimization/OptFactoryArgs.h"
#include "Optimization/PlacedPart.h"
#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace optimization;

namespace
{

using enginetest::Counts;

// The rough size is one inch larger than the trimmed size both ways, so a result taken from the
// wrong pair shows up: 48 by 96 trimmed gives 49 by 97 rough.
CanvasDescriptorArgs Stock(double width, double length, double cost)
{
    CanvasDescriptorArgs args;
    args.trimmedWidth = OptDim::FromInches(width);
    args.trimmedLength = OptDim::FromInches(length);
    args.roughWidth = OptDim::FromInches(width + 1.0);
    args.roughLength = OptDim::FromInches(length + 1.0);
    args.fullStockCost = cost;
    return args;
}

} // namespace

TEST(CuttingRules, FirstCutDecidesWhichSlicesMayComeFirst)
{
    const struct
    {
        FirstCutSpecification firstCut;
        // A first cut with the grain leaves only horizontal slices, one against it only vertical
        // slices, and an unspecified one leaves both.
        bool specified, withGrain, horizontal, vertical;
    } cases[] = {
        {FirstCutAny, false, false, true, true},
        {FirstCutWithGrain, true, true, true, false},
        {FirstCutAgainstGrain, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        const CuttingRules rules(OptDim::FromInches(0.125), c.firstCut, true, OptDim::FromInches(0.0625),
                                 PreferRip);
        EXPECT_EQ(rules.IsFirstCutSpecified(), c.specified) << c.firstCut;
        EXPECT_EQ(rules.IsFirstCutSpecifiedWithGrain(), c.withGrain) << c.firstCut;
        EXPECT_EQ(rules.IsHorizontalSlicesAllowed(), c.horizontal) << c.firstCut;
        EXPECT_EQ(rules.IsVerticalSlicesAllowed(), c.vertical) << c.firstCut;
        // 0.125 inch times 16384 is 2048 counts, and the 0.0625 inch padding is 1024.
        EXPECT_EQ(rules.GetKerf().ToEncodedInt(), 2048);
        EXPECT_EQ(rules.GetPartPadding().ToEncodedInt(), 1024);
        EXPECT_TRUE(rules.HasGrain());
        EXPECT_EQ(rules.GetPreferredGeometryStyle(), PreferRip);
    }
    const CuttingRules defaults;
    EXPECT_EQ(defaults.GetKerf().ToEncodedInt(), 0);
    EXPECT_EQ(defaults.GetPartPadding().ToEncodedInt(), 0);
}

TEST(CanvasDescriptor, AreasCostAndTrims)
{
    CanvasDescriptorArgs args = Stock(48.0, 96.0, 46.08);
    // The two trims lie one count apart on either side of the limit, so moving the tolerance by
    // one count either way fails a check below.
    args.tbTrim = Counts(2);
    args.lrTrim = Counts(3);
    const CanvasDescriptor canvas(args);
    EXPECT_DOUBLE_EQ(canvas.GetTrimmedArea(), 48.0 * 96.0);
    EXPECT_DOUBLE_EQ(canvas.GetRoughArea(), 49.0 * 97.0);
    // Cost is spread over the trimmed area, not the rough one: 46.08 over 4608 square inches is
    // 0.01.
    EXPECT_DOUBLE_EQ(canvas.GetUnitAreaCost(), 46.08 / (48.0 * 96.0));
    EXPECT_EQ(canvas.GetRoughWidth().ToEncodedInt(), 49 * 16384);
    // Within the two-count tolerance a trim counts as none.
    EXPECT_FALSE(canvas.HasTBTrim());
    EXPECT_TRUE(canvas.HasLRTrim());
}

TEST(CanvasDescriptor, NoUsableAreaCostsInfinitelyMuchPerSquareInch)
{
    // The free stock matters here: 0.0 divided by 0.0 would be NaN rather than infinity.
    for (const double cost : {0.0, 10.0})
    {
        const CanvasDescriptor canvas(Stock(0.0, 96.0, cost));
        EXPECT_EQ(canvas.GetTrimmedArea(), 0.0);
        EXPECT_TRUE(std::isinf(canvas.GetUnitAreaCost()) && canvas.GetUnitAreaCost() > 0) << cost;
    }
    // A negative width must give infinity too, where a plain division by -192 would give a small
    // finite cost.
    const CanvasDescriptor negative(Stock(-2.0, 96.0, 10.0));
    EXPECT_TRUE(std::isinf(negative.GetUnitAreaCost()));
}

TEST(CutState, ChildRecordFollowsItsKind)
{
    const struct
    {
        int kind;
        int parentDirection;
        int inherited;
        // Kind 0 passes the parent's direction on, kinds 1 and 4 give 2, and kinds 2 and 3 give 1.
        // The stage rises to 5 only when kind 1 or 2 turns away from the parent's direction; kinds
        // 3 and 4 keep 4 even when they turn.
        int stage; // parent's stage is 4
    } cases[] = {
        {0, 1, 1, 4}, {0, 2, 2, 4}, {1, 1, 2, 5}, {1, 2, 2, 4}, {2, 2, 1, 5},
        {2, 1, 1, 4}, {3, 2, 1, 4}, {3, 1, 1, 4}, {4, 1, 2, 4}, {4, 2, 2, 4},
    };
    for (const auto& c : cases)
    {
        CutState parent;
        parent.direction = c.parentDirection;
        parent.stage = 4;
        // These fields are set to non-default values so that one copied into the child would fail
        // the checks below.
        parent.topLevel = true;
        parent.stripDirection = 1;
        parent.forcedDirection = 2;
        parent.styleMarker = 3;
        parent.flipped = true;
        const CutState child = parent.DeriveChild(c.kind);
        EXPECT_EQ(child.inheritedDirection, c.inherited) << c.kind << "/" << c.parentDirection;
        EXPECT_EQ(child.stage, c.stage) << c.kind << "/" << c.parentDirection;
        // Nothing else is inherited.
        EXPECT_EQ(child.direction, 0);
        EXPECT_FALSE(child.topLevel);
        EXPECT_EQ(child.stripDirection, 0);
        EXPECT_EQ(child.forcedDirection, 0);
        EXPECT_EQ(child.styleMarker, 0);
        EXPECT_FALSE(child.flipped);
    }
}

TEST(PlacedPart, EqualityLooksAtPartRotationAndCornerOnly)
{
    // Both parts are built from the same arguments, so the inequality further down shows that
    // which part is held counts, not what it describes.
    const PartProxy first(nullptr, PartDescriptor());
    const PartProxy second(nullptr, PartDescriptor());
    const PartProxy* a = &first;
    const PartProxy* b = &second;
    const PlacedPart base(a, CRect(10, 20, 110, 220), false);
    EXPECT_TRUE(base == PlacedPart(a, CRect(10, 20, 999, 999), false));
    EXPECT_FALSE(base == PlacedPart(b, CRect(10, 20, 110, 220), false));
    EXPECT_FALSE(base == PlacedPart(a, CRect(10, 20, 110, 220), true));
    EXPECT_FALSE(base == PlacedPart(a, CRect(11, 20, 110, 220), false));
    EXPECT_FALSE(base == PlacedPart(a, CRect(10, 21, 110, 220), false));

    // Left 5 beats left 10 although the top, 90, is the larger one.
    EXPECT_TRUE(PlacedPart(a, CRect(5, 90, 6, 91), false) < base);  // by left first
    EXPECT_TRUE(PlacedPart(b, CRect(10, 19, 6, 91), false) < base); // then by top
    // With the same corner, neither another part, a rotation nor a smaller right and bottom makes
    // a placement come first.
    EXPECT_FALSE(PlacedPart(b, CRect(10, 20, 0, 0), true) < base);

    const PlacedPart empty;
    EXPECT_EQ(empty.GetPart(), nullptr);
    EXPECT_FALSE(empty.IsRotated());
    EXPECT_EQ(empty.GetRect().right, 0);
}

// Arguments left as they are ask for nothing: the run succeeds and gives no sheet; a stock with no
// parts to place gives none either.
TEST(OptFactoryArgs, AnEmptyRunSucceedsWithoutSheets)
{
    OptFactoryArgs args;
    const std::unique_ptr<IParallelOptimizer> empty(IParallelOptFactory::CreateOptimizer(&args));
    // A null optimizer has to stop the test here, because the following lines dereference it.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Optimize());
    EXPECT_TRUE(empty->GetLayouts().empty());
    EXPECT_TRUE(empty->GetPartUsageTrackers().empty());

    enginetest::EngineJob stockOnly;
    stockOnly.AddStock(48.0, 96.0);
    EXPECT_TRUE(stockOnly.Run());
    EXPECT_TRUE(stockOnly.Layouts().empty());
    EXPECT_EQ(stockOnly.SheetsUsed(), 0u);
}
