/*
 * Checks the figures kept for a layout: areas and lengths that follow from the drawn parts, cut
 * counts and lengths that may be unknown, and rough lumber amounts. The fixed and the cut
 * statistics are joined in DiagramStats, which adds and scales both together for stacks and
 * totals. An unknown cut value is absent rather than zero, and it makes every sum it enters
 * absent. The archive tests go through byte buffers, either written by Serialize or put together
 * by hand, to hold the stored form and the errors in place.
 */
#include "tests/common/DiagramFixtures.h"

#include "tests/common/MaterialsArchiveBytes.h"

#include "diagrams/DiagramStats.h"
#include "diagrams/RoughLumberStats.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FixedStats, OnePartOnASheet)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 24, 48);
    // The 24 by 48 part lies with its long side across. Its area is 1152 of the sheet's 4608, its
    // perimeter 2 * (48 + 24) = 144, and the waste 1 - 1152 / 4608 = 0.75.
    const auto diagram = MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 48, 24}}}});
    const FixedStats& stats = diagram->GetFixedStats();
    EXPECT_DOUBLE_EQ(stats.PartsRoughAreaSqIn, 1152.0);
    EXPECT_DOUBLE_EQ(stats.StockAreaSqIn, 4608.0);
    EXPECT_DOUBLE_EQ(stats.PartsPerimInches, 144.0);
    EXPECT_DOUBLE_EQ(stats.LinealStockInches, 96.0);
    EXPECT_DOUBLE_EQ(stats.GetWasteRatio(), 0.75);
}

TEST(FixedStats, WasteRatioIsNeverNegativeAndOneWithoutStock)
{
    FixedStats covered;
    covered.PartsRoughAreaSqIn = 5000.0;
    covered.StockAreaSqIn = 4608.0;
    // Parts larger than the stock would give 1 - 5000 / 4608, below zero, so the ratio stops at 0.
    EXPECT_DOUBLE_EQ(covered.GetWasteRatio(), 0.0);
    FixedStats noStock;
    noStock.PartsRoughAreaSqIn = 10.0;
    // The stock area is still zero here; answering 1 avoids the division.
    EXPECT_DOUBLE_EQ(noStock.GetWasteRatio(), 1.0);
}

TEST(FixedStats, DrawnPartsWhosePartIsGoneAreLeftOut)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 24, 48);
    const auto diagram = MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 48, 24}, {nullptr, 50, 0, 60, 10}}}});
    // The second drawn part has a rectangle of 10 by 10 but no part, so it adds neither its 100
    // square inches nor an entry to the parts.
    EXPECT_DOUBLE_EQ(diagram->GetFixedStats().PartsRoughAreaSqIn, 1152.0);
    EXPECT_EQ(diagram->GetParts().size(), 1u);
}

TEST(FixedStats, AddsEachFieldToItsOwnTotalAndScalesByCopies)
{
    // The values differ in each field, so an amount added to the wrong total would show.
    FixedStats a{1, 2, 3, 4};
    a.Add(FixedStats{10, 20, 30, 40});
    EXPECT_DOUBLE_EQ(a.PartsRoughAreaSqIn, 11);
    EXPECT_DOUBLE_EQ(a.StockAreaSqIn, 22);
    EXPECT_DOUBLE_EQ(a.PartsPerimInches, 33);
    EXPECT_DOUBLE_EQ(a.LinealStockInches, 44);
    a.Scale(3);
    EXPECT_DOUBLE_EQ(a.LinealStockInches, 132);
}

TEST(Scale, ANegativeCountIsNotTakenAsAHugeUnsignedOne)
{
    FixedStats fixed{1, 2, 3, 4};
    // Converted to unsigned, -1 would become a factor of over four thousand million. A negative
    // number of copies counts as none.
    fixed.Scale(-1);
    EXPECT_DOUBLE_EQ(fixed.StockAreaSqIn, 0.0);
    GeometryBasedStats geometry(2, 5.0, 3, 6.0);
    geometry.Scale(-2);
    EXPECT_EQ(geometry.GetNumCuts(true), 0);
    EXPECT_DOUBLE_EQ(geometry.GetCutLength(false), 0.0);
}

TEST(GeometryBasedStats, AnAbsentValueMakesItsSumAbsentAndLeavesTheOthers)
{
    // The arguments are two pairs of count and length; true asks for the first pair, false for the
    // second.
    GeometryBasedStats present(2, 5.0, 3, 6.0);
    GeometryBasedStats partly(1, 1.0, 1, 1.0);
    // A count made unknown, as a layout whose cuts are not all known.
    GeometryBasedStats absent = GeometryBasedStats::Absent();
    present.Add(partly);
    EXPECT_EQ(present.GetNumCuts(true), 3);
    EXPECT_DOUBLE_EQ(present.GetCutLength(true), 6.0);
    EXPECT_EQ(present.GetNumCuts(false), 4);
    EXPECT_DOUBLE_EQ(present.GetCutLength(false), 7.0);
    EXPECT_FALSE(present.IsIncomplete());
    // Taking the absent values as zero would leave 3 cuts standing as if they were the whole
    // count. The sum becomes unknown instead.
    present.Add(absent);
    EXPECT_TRUE(present.IsIncomplete());
    EXPECT_FALSE(present.GetNumCutsWithPadding().IsPresent());
}

TEST(GeometryBasedStats, OnlyTheAbsentCountOfASumIsAbsent)
{
    OptionalCount count(4);
    // A default OptionalCount is absent, so 4 plus unknown is unknown, while two present lengths
    // add up as usual.
    count.Add(OptionalCount());
    EXPECT_FALSE(count.IsPresent());
    OptionalLength length(2.5);
    length.Add(OptionalLength(1.5));
    EXPECT_TRUE(length.IsPresent());
    EXPECT_DOUBLE_EQ(length.GetValue(), 4.0);
}

TEST(DiagramStats, ManualStatisticsScaledStayAbsent)
{
    DiagramStats stats(FixedStats{1, 2, 3, 4}, GeometryBasedStats::Absent());
    // Scaling reaches both halves: the parts area goes from 1 to 3, the cut values stay absent.
    stats.Scale(3);
    EXPECT_TRUE(stats.IsIncomplete());
    EXPECT_DOUBLE_EQ(stats.GetPartsArea(), 3.0);
    // A default DiagramStats is complete, not absent, so it can start a running total; one
    // incomplete summand then marks the whole.
    DiagramStats sum;
    EXPECT_FALSE(sum.IsIncomplete());
    sum.Add(stats);
    EXPECT_TRUE(sum.IsIncomplete());
}

TEST(GeometryBasedStats, RoundTripsAllFourValuesPresentOrNot)
{
    GeometryBasedStats written(7, 12.5, 9, 20.25);
    GeometryBasedStats absent = GeometryBasedStats::Absent();
    // The two records stand back to back, so reading too much or too little of the first would
    // spoil the second.
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) {
        written.Serialize(ar);
        absent.Serialize(ar);
    });
    GeometryBasedStats read;
    GeometryBasedStats readAbsent;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) {
        read.Serialize(ar);
        readAbsent.Serialize(ar);
    });
    EXPECT_EQ(read.GetNumCuts(true), 7);
    EXPECT_DOUBLE_EQ(read.GetCutLength(true), 12.5);
    EXPECT_EQ(read.GetNumCuts(false), 9);
    EXPECT_DOUBLE_EQ(read.GetCutLength(false), 20.25);
    EXPECT_FALSE(read.IsIncomplete());
    EXPECT_TRUE(readAbsent.IsIncomplete());
}

TEST(GeometryBasedStats, StoredFormAsGiven)
{
    GeometryBasedStats stats(7, 12.5, 9, 20.25);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { stats.Serialize(ar); });
    // Version 2 of the record, then four values, each with a version of its own, a presence flag
    // and the value. Comparing bytes catches a change of layout that a round trip would miss,
    // since writer and reader would change together.
    const Bytes expected = Bytes()
                               .Int(2)
                               .Int(1)
                               .Bool(true)
                               .Int(7)
                               .Int(1)
                               .Bool(true)
                               .Double(12.5)
                               .Int(1)
                               .Bool(true)
                               .Int(9)
                               .Int(1)
                               .Bool(true)
                               .Double(20.25);
    EXPECT_EQ(bytes, expected.data);
}

TEST(GeometryBasedStats, AVersionOneRecordLoadsAsAllAbsent)
{
    // A version 1 record holds one count and one length where version 2 holds two pairs. Both must
    // be read to get past them, though their values are dropped.
    const Bytes old = Bytes().Int(1).Int(1).Bool(true).Int(4).Int(1).Bool(true).Double(3.0).Int(99);
    // Starting from present values shows that loading clears what was there before.
    GeometryBasedStats read(1, 1.0, 1, 1.0);
    int after = 0;
    LoadBytes(old.data, [&](ArchiveWrapper& ar) {
        read.Serialize(ar);
        ar.ReadInt(after);
    });
    EXPECT_TRUE(read.IsIncomplete());
    EXPECT_FALSE(read.GetNumCutsWithoutPadding().IsPresent());
    // The 99 written after the record is met only if exactly the old record's bytes were consumed.
    EXPECT_EQ(after, 99);
}

TEST(GeometryBasedStats, BadVersionsAndShortRecordsFail)
{
    for (int version : {0, 3, -1})
    {
        GeometryBasedStats read;
        EXPECT_BAD_SCHEMA(
            LoadBytes(Bytes().Int(version).data, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
    }
    GeometryBasedStats read;
    // The outer version is good here, but the first value's own version is 2, which is refused
    // too.
    EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(2).Int(2).Bool(true).Int(1).data,
                                [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
    // The data ends where the count should follow its flag; this surfaces as an archive exception.
    EXPECT_THROW(
        LoadBytes(Bytes().Int(2).Int(1).Bool(true).data, [&](ArchiveWrapper& ar) { read.Serialize(ar); }),
        CArchiveException);
}

// Honest counts of a stack of many copies go beyond an int: the totals are held in 64 bits.
TEST(DiagramStats, TotalsOfManyCopiesDoNotOverflow)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 24, 48);
    auto diagram = MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 48, 24}}}});
    // The cut figures are set directly, since the drawn parts alone do not give these amounts.
    diagram->SetGeometry(0, diagram->GetDrawnParts(0), GeometryBasedStats(3000, 1.5e6, 2500, 1.25e6));
    const auto stack = MakeStack(diagram, IdenticalDiagramStack::MaxCopies);
    DiagramStats total = stack->GetTotalStats();
    // 3000 cuts a copy pass the range of an int beyond 715,827 copies. The LL makes the expected
    // product 64 bits wide as well; in plain int it could overflow itself.
    EXPECT_EQ(total.GetNumCuts(true), 3000LL * IdenticalDiagramStack::MaxCopies);
    EXPECT_EQ(total.GetNumCuts(false), 2500LL * IdenticalDiagramStack::MaxCopies);
    total.Add(stack->GetTotalStats());
    EXPECT_EQ(total.GetNumCuts(true), 2 * 3000LL * IdenticalDiagramStack::MaxCopies);
}

// Stored statistics a layout cannot have fail the read: a negative count, a negative or unending
// length.
TEST(GeometryBasedStats, ImpossibleStoredValuesFail)
{
    // Every record stops right after its bad value, so the value must be refused as soon as it is
    // read; a later check would meet the end of the data first. NaN needs a test of its own,
    // because it compares false with everything and slips past a plain "less than zero".
    const Bytes damaged[] = {
        Bytes().Int(2).Int(1).Bool(true).Int(-1),
        Bytes().Int(2).Int(1).Bool(true).Int(1).Int(1).Bool(true).Double(-0.5),
        Bytes().Int(2).Int(1).Bool(true).Int(1).Int(1).Bool(true).Double(
            std::numeric_limits<double>::infinity()),
        Bytes().Int(2).Int(1).Bool(true).Int(1).Int(1).Bool(true).Double(
            std::numeric_limits<double>::quiet_NaN()),
    };
    for (size_t i = 0; i < std::size(damaged); ++i)
    {
        SCOPED_TRACE(i);
        GeometryBasedStats read;
        EXPECT_BAD_SCHEMA(LoadBytes(damaged[i].data, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
    }
}

TEST(RoughLumberStats, TotalsAddEachAmountToItsOwn)
{
    RoughLumberStats totals;
    // The arguments are net, second, waste and gross. The fraction is taken from the sums, 4 / 21,
    // and is not the mean of 3 / 15 and 1 / 6.
    totals.AddToTotals(RoughLumberStats(10, 2, 3, 15));
    totals.AddToTotals(RoughLumberStats(5, 1, 1, 6));
    EXPECT_DOUBLE_EQ(totals.GetNetAmount(), 15);
    EXPECT_DOUBLE_EQ(totals.GetSecondAmount(), 3);
    EXPECT_DOUBLE_EQ(totals.GetWasteAmount(), 4);
    EXPECT_DOUBLE_EQ(totals.GetGrossAmount(), 21);
    EXPECT_DOUBLE_EQ(totals.GetWasteFraction(), 4.0 / 21.0);
}

TEST(RoughLumberStats, NoGrossMeansAllWaste)
{
    EXPECT_DOUBLE_EQ(RoughLumberStats().GetWasteFraction(), 1.0);
    // Waste of 5 against a gross of 2 would be 2.5, so the fraction is held at 1.
    EXPECT_DOUBLE_EQ(RoughLumberStats(1, 0, 5, 2).GetWasteFraction(), 1.0);
    // The last argument is a yield in percent: 80 net at 80 percent needs 100 gross and leaves 20
    // as waste. A yield of 0 gives a gross of 0 instead of a division by zero.
    const RoughLumberStats fromYield = RoughLumberStats::FromYield(80, 0, 80);
    EXPECT_DOUBLE_EQ(fromYield.GetGrossAmount(), 100.0);
    EXPECT_NEAR(fromYield.GetWasteAmount(), 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(RoughLumberStats::FromYield(80, 0, 0).GetGrossAmount(), 0.0);
}
