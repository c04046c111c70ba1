/*
 * Checks how a fill chooses a sheet and a free rectangle for a part, and what it leaves behind
 * when it places nothing. Each test builds parts and sheets on a workbench and runs fills whose
 * order matters, since a later fill meets the parts and the failed-part mark left by earlier ones.
 * The results are read back from the drawing, the part lists, the marks and the links between
 * identical copies. Where several sheets are offered, their order in the list is chosen so that
 * taking the wrong one shows in the part counts.
 */
#include "Optimization/Fill.h"
#include "Optimization/CLayoutSet.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// The sizes use up the sheet exactly. Along the length, 4 + 1 + 5 = 10 for a and b; across the
// width, 2 + 1 + 2 = 5 for their row and c. A kerf wider than 1 would leave no room for b or c.
TEST(FillTest, KeepsAKerfBetweenPartsBothWays)
{
    enginetest::RulesInput rules;
    rules.kerf = 1;
    SheetWorkbench bench(rules);
    const PartProxy* a = bench.Part(2, 4, RotationNever);
    const PartProxy* b = bench.Part(2, 5, RotationNever);
    const PartProxy* c = bench.Part(2, 10, RotationNever);
    const PartProxy* d = bench.Part(1, 1, RotationNever);
    auto sheet = bench.Sheet(bench.Stock(5, 10));

    EXPECT_TRUE(bench.Fill(a, *sheet));
    EXPECT_TRUE(bench.Fill(b, *sheet));
    EXPECT_TRUE(bench.Fill(c, *sheet));
    // A row of the drawing is one inch of width and a column one inch of length, so the dots show
    // the kerf between a and b as well as the one above c.
    EXPECT_EQ(SheetWorkbench::Draw(*sheet), "AAAA.BBBBB\n"
                                            "AAAA.BBBBB\n"
                                            "..........\n"
                                            "CCCCCCCCCC\n"
                                            "CCCCCCCCCC\n");
    // Every inch left is a kerf.
    EXPECT_FALSE(bench.Fill(d, *sheet));
    EXPECT_EQ(SheetWorkbench::Check(*sheet), "");
}

// The trials keep a copy whose fill found no room as it stood: such a fill changes nothing but the
// mark.
TEST(FillTest, TellsAPlacementFromNoRoomWhichLeavesTheSheetButForItsMark)
{
    // The two placed parts cover 6 + 81 of 120 square inches. The 33 left cannot hold another 9 x
    // 9, so every later fill of the large part must fail.
    SheetWorkbench bench;
    const PartProxy* small = bench.Part(2, 3);
    const PartProxy* large = bench.Part(9, 9);
    auto sheet = bench.Sheet(bench.Stock(10, 12));
    const std::vector<OptTopLevelLayout*> sheets{sheet.get()};
    const auto fill = [&](const PartProxy* part) {
        return FillWithOutcome(FillRequest{part, true, &sheets, nullptr, false, true, &bench.Optimizer()});
    };
    EXPECT_EQ(fill(small), FillOutcome::Placed);
    EXPECT_EQ(fill(large), FillOutcome::Placed);
    const std::string drawn = SheetWorkbench::Draw(*sheet);
    // Counted besides the drawing because a change to the free rectangles alone would not show in
    // the drawn parts.
    const std::size_t candidates = sheet->GetSubtreeFreeRects().size();
    // Both attempts must run on the same sheet: the first leaves the mark that the second meets,
    // and the outcome has to be the same either way.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        SCOPED_TRACE(attempt == 0 ? "searched" : "stopped by the mark");
        EXPECT_EQ(fill(large), FillOutcome::NoRoom);
        EXPECT_EQ(SheetWorkbench::Draw(*sheet), drawn);
        EXPECT_EQ(sheet->GetSubtreeFreeRects().size(), candidates);
        EXPECT_EQ(sheet->GetFailedPart(), large);
    }
    // A placement clears the mark even though it is another part that was placed.
    EXPECT_EQ(fill(small), FillOutcome::Placed);
    EXPECT_EQ(sheet->GetFailedPart(), nullptr);
    EXPECT_EQ(SheetWorkbench::Check(*sheet), "");
}

TEST(FillTest, PassesOverIdenticalCopiesWithoutTouchingThem)
{
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(2, 2);
    const StockProxy* stock = bench.Stock(10, 10);
    auto master = bench.Sheet(stock);
    auto copy = bench.Sheet(stock);
    copy->LinkAsCopyOf(master.get());

    EXPECT_FALSE(bench.Fill(part, *copy));
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_EQ(master->GetFailedPart(), nullptr); // the copy's chain was not marked either

    // The copy stands first in the list, yet the part goes to its master.
    EXPECT_TRUE(bench.Fill(part, {copy.get(), master.get()}));
    EXPECT_TRUE(copy->IsEmpty());
    EXPECT_EQ(master->GetPartList().size(), 1u);

    // A lone copy or a missing sheet takes nothing in one search over all sheets either, nor
    // given as the one sheet alone.
    for (OptTopLevelLayout* lone : {copy.get(), static_cast<OptTopLevelLayout*>(nullptr)})
    {
        EXPECT_FALSE(bench.Fill(part, {lone}, false));
        EXPECT_FALSE(bench.Fill(part, {lone}, true));
        EXPECT_FALSE(Fill(FillRequest{part, true, nullptr, nullptr, false, true, &bench.Optimizer(), lone}));
    }
    EXPECT_TRUE(copy->IsEmpty());
    // Here the sheet is named by the request's last member and the list is null. The master
    // already holds one part, so this fill brings it to two.
    EXPECT_TRUE(
        Fill(FillRequest{part, true, nullptr, nullptr, false, true, &bench.Optimizer(), master.get()}));
    EXPECT_EQ(master->GetPartList().size(), 2u);
}

TEST(FillTest, FailedPartMarkSkipsTheSheetUntilAnotherPartFits)
{
    SheetWorkbench bench;
    const PartProxy* big = bench.Part(5, 5, RotationNever);
    const PartProxy* small = bench.Part(2, 2, RotationNever);
    auto tight = bench.Sheet(bench.Stock(4, 4));

    EXPECT_FALSE(bench.Fill(big, *tight));
    EXPECT_TRUE(tight->HasFailed(big));
    EXPECT_TRUE(bench.Fill(small, *tight));
    EXPECT_FALSE(tight->HasFailed(big));
    EXPECT_EQ(tight->GetFailedPart(), nullptr);

    // A marked sheet is not searched for that part, even where the part would fit.
    SheetWorkbench second;
    const PartProxy* part = second.Part(3, 3, RotationNever);
    const StockProxy* stock = second.Stock(10, 10);
    auto first = second.Sheet(stock);
    auto other = second.Sheet(stock);
    // Marked by hand on an empty 10 x 10 sheet, where a 3 x 3 part has room. Only the mark can
    // send the part on to the second sheet.
    first->MarkFailed(part);
    EXPECT_TRUE(second.Fill(part, {first.get(), other.get()}));
    EXPECT_TRUE(first->IsEmpty());
    EXPECT_EQ(other->GetPartList().size(), 1u);
}

TEST(FillTest, VisitsEmptySheetsFirstThenTheLeastWaste)
{
    SheetWorkbench bench;
    const PartProxy* tiny = bench.Part(2, 2, RotationNever);
    const PartProxy* half = bench.Part(5, 5, RotationNever);
    // Two copies, as this part is placed twice below.
    const PartProxy* unit = bench.Part(1, 1, RotationNever, 2);
    const StockProxy* stock = bench.Stock(10, 10);
    auto wasteful = bench.Sheet(stock);
    auto thrifty = bench.Sheet(stock);
    auto empty = bench.Sheet(stock);
    ASSERT_TRUE(bench.Fill(tiny, *wasteful)); // waste 0.96
    ASSERT_TRUE(bench.Fill(half, *thrifty));  // waste 0.75
    // The most wasteful of the filled sheets comes first and the empty one last, so a walk in list
    // order would fail both expectations.
    const std::vector<OptTopLevelLayout*> sheets{wasteful.get(), thrifty.get(), empty.get()};

    ASSERT_TRUE(bench.Fill(unit, sheets));
    EXPECT_EQ(empty->GetPartList().size(), 1u);
    // Now the former empty sheet wastes 0.99: the least wasteful is next.
    ASSERT_TRUE(bench.Fill(unit, sheets));
    // The wastes are now 0.96, 0.75 and 0.99, and the sheet at 0.75 takes the part.
    EXPECT_EQ(thrifty->GetPartList().size(), 2u);
    EXPECT_EQ(wasteful->GetPartList().size(), 1u);
    for (const OptTopLevelLayout* sheet : sheets)
        EXPECT_EQ(SheetWorkbench::Check(*sheet), "");
}

TEST(FillTest, OneSearchOverAllSheetsTakesTheBestRectangleAnywhere)
{
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(5, 5, RotationNever);
    const StockProxy* largeStock = bench.Stock(10, 10);
    const StockProxy* exactStock = bench.Stock(5, 5);
    // Both sheets are empty and both have room, with the larger listed first, so the two kinds of
    // search give different answers.
    auto large = bench.Sheet(largeStock);
    auto exact = bench.Sheet(exactStock);
    const std::vector<OptTopLevelLayout*> sheets{large.get(), exact.get()};

    // Sheet by sheet, the first of the two empty sheets takes it.
    ASSERT_TRUE(bench.Fill(part, sheets, true));
    EXPECT_EQ(large->GetPartList().size(), 1u);
    // Emptied so that the second search starts from the same two empty sheets as the first.
    large->Clear();
    // In one search the exact fit wins.
    ASSERT_TRUE(bench.Fill(part, sheets, false));
    EXPECT_TRUE(large->IsEmpty());
    EXPECT_EQ(SheetWorkbench::Draw(*exact), "AAAAA\nAAAAA\nAAAAA\nAAAAA\nAAAAA\n");
}

TEST(FillTest, ChangingAMasterReleasesItsIdenticalCopies)
{
    for (const bool updateCopies : {false, true})
    {
        SheetWorkbench bench;
        const PartProxy* first = bench.Part(2, 2);
        const PartProxy* extra = bench.Part(1, 1);
        const StockProxy* stock = bench.Stock(10, 10);
        auto master = bench.Sheet(stock);
        auto copy = bench.Sheet(stock);
        ASSERT_TRUE(bench.Fill(first, *master));
        ASSERT_TRUE(bench.Fill(first, *copy));
        copy->LinkAsCopyOf(master.get());
        // The link on the copy and the count on the master are two separate records, and both are
        // checked after the fill.
        master->SetIdenticalCopies(1);
        CLayoutSet all;
        all.Add(master.get());
        all.Add(copy.get());

        // The list offers both sheets, but the linked copy is passed over, so the extra part lands
        // on the master.
        ASSERT_TRUE(bench.Fill(extra, all.GetList(), true, false, &all, updateCopies));
        SCOPED_TRACE(updateCopies ? "with the copies updated" : "without");
        EXPECT_EQ(master->GetPartList().size(), 2u);
        EXPECT_EQ(copy->GetPartList().size(), 1u);
        // With the update, the copy keeps its one part but loses its link, and the master's count
        // falls to 0. Without it, link and count stay as they were, although the master now holds
        // two parts and the copy one.
        EXPECT_EQ(copy->IsIdenticalCopy(), !updateCopies);
        EXPECT_EQ(master->GetIdenticalCopiesCount(), updateCopies ? 0u : 1u);
    }
}

} // namespace
