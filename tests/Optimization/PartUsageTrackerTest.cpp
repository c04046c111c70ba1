/*
 * Checks how a part's usage tracker counts placed copies and keeps the reason why copies were
 * skipped. Each test builds a part with a chosen number of copies, drives a tracker through
 * placing, taking off and skipping, and reads the counts and reason back. The two are linked:
 * placing the last copy clears the reason, while a reason already given is not replaced by a later
 * one.
 */
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PartProxy.h"

#include <gtest/gtest.h>

using namespace optimization;

namespace
{

PartProxy MakePart(std::uint32_t copies)
{
    PartDescriptor descriptor;
    descriptor.partNumber = 7;
    descriptor.copies = copies;
    descriptor.width = OptDim::FromInches(10.0);
    descriptor.length = OptDim::FromInches(20.0);
    return PartProxy(nullptr, descriptor);
}

} // namespace

TEST(PartUsageTracker, PlacingTheLastCopyClearsAnyReason)
{
    // The tracker keeps this part's address, so the part is declared first and outlives it.
    const PartProxy part = MakePart(3);
    PartUsageTracker tracker(&part);
    EXPECT_EQ(tracker.GetPartProxy(), &part);
    EXPECT_EQ(tracker.GetSkipReason(), NotSkipped);
    tracker.SetAnyUnplacedViableCopiesSkipped(NoStockWL);
    EXPECT_EQ(tracker.GetSkipReason(), NoStockWL);
    EXPECT_FALSE(tracker.IsSkippedPreOpt());

    tracker.IncrementPlacedCount();
    tracker.IncrementPlacedCount();
    EXPECT_EQ(tracker.GetUnplacedCopiesCount(), 1u);
    EXPECT_TRUE(tracker.IsAnyCopyUnplaced());
    // With 2 of 3 copies placed, one is still unplaced and the reason has to stay.
    EXPECT_EQ(tracker.GetSkipReason(), NoStockWL);
    tracker.IncrementPlacedCount();
    EXPECT_EQ(tracker.GetPlacedCopiesCount(), 3u);
    EXPECT_EQ(tracker.GetSkipReason(), NotSkipped);
    EXPECT_FALSE(tracker.IsAnyCopyUnplaced());

    // Nothing is unplaced, so there is nothing to mark.
    tracker.SetAnyUnplacedViableCopiesSkipped(NoStockWL);
    EXPECT_EQ(tracker.GetSkipReason(), NotSkipped);

    // Taking a copy off again leaves the reason alone.
    tracker.DecrementPlacedCount();
    EXPECT_EQ(tracker.GetUnplacedCopiesCount(), 1u);
    EXPECT_EQ(tracker.GetSkipReason(), NotSkipped);
}

TEST(PartUsageTracker, AReasonOnceGivenIsKeptAndPreOptimizingSkipsAreMarked)
{
    const PartProxy part = MakePart(2);
    PartUsageTracker tracker(&part);
    tracker.SetAllCopiesSkippedPreOpt(Banding);
    EXPECT_TRUE(tracker.IsSkippedPreOpt());
    tracker.SetAnyUnplacedViableCopiesSkipped(NoStockWL);
    // Both copies are still unplaced, so the second call had something to mark; the first reason
    // wins nevertheless.
    EXPECT_EQ(tracker.GetSkipReason(), Banding);
    EXPECT_EQ(tracker.GetUnplacedCopiesCount(), 2u);
}

TEST(PartUsageTracker, CountsStaySaneAtTheirEnds)
{
    const PartProxy none = MakePart(0);
    PartUsageTracker zero(&none);
    EXPECT_FALSE(zero.IsAnyCopyUnplaced());
    EXPECT_EQ(zero.GetUnplacedCopiesCount(), 0u);
    // Taking off a copy when none is placed must leave the count at 0 and not wrap around.
    zero.DecrementPlacedCount();
    EXPECT_EQ(zero.GetPlacedCopiesCount(), 0u);
    // A miscount above the copies never reads as billions of unplaced copies.
    zero.IncrementPlacedCount();
    // One placed of 0 copies: a plain unsigned 0 - 1 would give 4294967295.
    EXPECT_EQ(zero.GetUnplacedCopiesCount(), 0u);
    EXPECT_FALSE(zero.IsAnyCopyUnplaced());
}

TEST(PartUsageTracker, CloneIsIndependent)
{
    const PartProxy part = MakePart(4);
    PartUsageTracker tracker(&part);
    tracker.IncrementPlacedCount();
    tracker.SetAllCopiesSkippedPreOpt(NoMaterial);
    const auto clone = tracker.Clone();
    EXPECT_EQ(clone->GetPartProxy(), &part);
    EXPECT_EQ(clone->GetPlacedCopiesCount(), 1u);
    EXPECT_EQ(clone->GetSkipReason(), NoMaterial);
    EXPECT_TRUE(clone->IsSkippedPreOpt());
    // The clone goes to 2 placed copies while the original stays at 1.
    clone->IncrementPlacedCount();
    EXPECT_EQ(tracker.GetPlacedCopiesCount(), 1u);
}
