#include "Optimization/SheetVisitOrder.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/Fill.h"
#include "Optimization/FillRequest.h"
#include "Optimization/SheetVisitKey.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

struct KeyedEntry
{
    SheetVisitKey key;
};

std::vector<std::size_t> Positions(const std::vector<KeyedEntry>& entries)
{
    std::vector<std::size_t> positions;
    for (const KeyedEntry& entry : entries)
        positions.push_back(entry.key.position);
    return positions;
}

// Keys drawn from a handful of ratios (NaN, infinity, both zeros, ties) change one at a time;
// after each change the moved order must be what a full sort of the same keys gives.
TEST(SheetVisitKey, MovingTheChangedEntryGivesTheFullSortsOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> ratios{0.25, 0.5, 0.5, nan, inf, 0.0, -0.0, 1.0, 0.25, nan};
    struct Case
    {
        const char* what;
        std::size_t sheets;
        unsigned seed;
    };
    const Case cases[] = {{"one sheet", 1, 1}, {"two sheets", 2, 2}, {"a few", 5, 3}, {"many", 40, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::mt19937 random(c.seed);
        const auto draw = [&](std::size_t position) {
            const bool empty = random() % 3 == 0;
            return MakeSheetVisitKey(empty, ratios[random() % ratios.size()], position);
        };
        std::vector<KeyedEntry> kept;
        for (std::size_t i = 0; i < c.sheets; ++i)
            kept.push_back(KeyedEntry{draw(i)});
        const auto before = [](const KeyedEntry& a, const KeyedEntry& b) {
            return VisitsBefore(a.key, b.key);
        };
        std::sort(kept.begin(), kept.end(), before);
        int moved = 0;
        for (int step = 0; step < 300; ++step)
        {
            const std::size_t index = random() % kept.size();
            const SheetVisitKey old = kept[index].key;
            kept[index].key = draw(old.position);
            const std::size_t place = MoveToVisitPlace(kept, index);
            ASSERT_EQ(kept[place].key.position, old.position);
            std::vector<KeyedEntry> sorted = kept;
            std::shuffle(sorted.begin(), sorted.end(), random);
            std::sort(sorted.begin(), sorted.end(), before);
            ASSERT_EQ(Positions(kept), Positions(sorted)) << "step " << step;
            const auto now = std::find_if(kept.begin(), kept.end(), [&](const KeyedEntry& e) {
                return e.key.position == old.position;
            });
            moved += now - kept.begin() != static_cast<std::ptrdiff_t>(index) ? 1 : 0;
        }
        // The cases reach both directions of the move, not only entries that stay.
        if (c.sheets > 2)
        {
            EXPECT_GT(moved, 50);
        }
    }
}

TEST(SheetVisitKey, ANaNRatioVisitsWithTheMostWastefulAndTiesGoByPosition)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(VisitsBefore(MakeSheetVisitKey(false, 0.9, 5), MakeSheetVisitKey(false, nan, 0)));
    EXPECT_TRUE(VisitsBefore(MakeSheetVisitKey(false, nan, 0), MakeSheetVisitKey(false, inf, 1)));
    EXPECT_TRUE(VisitsBefore(MakeSheetVisitKey(false, inf, 0), MakeSheetVisitKey(false, nan, 1)));
    EXPECT_TRUE(VisitsBefore(MakeSheetVisitKey(true, nan, 9), MakeSheetVisitKey(false, 0.0, 0)));
    EXPECT_TRUE(VisitsBefore(MakeSheetVisitKey(false, -0.0, 0), MakeSheetVisitKey(false, 0.0, 1)));
    EXPECT_FALSE(VisitsBefore(MakeSheetVisitKey(false, 0.5, 1), MakeSheetVisitKey(false, 0.5, 1)));
}

// Two identical sets of sheets take the same copies, one through fills that sort the sheets each
// time, the other through a kept order: after every fill both sets must be alike, sheet by
// sheet, failed-part marks included. Equal stocks make ties in waste; a linked copy leaves its
// group when its master takes a part; some parts fit nowhere or only in some sheets; runs of
// copies of one part let a search over all sheets go on from where the last one stood.
TEST(SheetVisitOrder, FillsThroughAKeptOrderPlaceWhatSortedFillsPlace)
{
    for (const bool perSheet : {true, false})
    {
        SCOPED_TRACE(perSheet ? "per sheet" : "one search over all sheets");
        SheetWorkbench bench;
        std::vector<const PartProxy*> parts = bench.SmallParts(60, RotationFree);
        const PartProxy* tooLarge = bench.Part(30, 50);
        const PartProxy* onlyLong = bench.Part(3, 44, RotationNever);
        const PartProxy* wide = bench.Part(20, 20, RotationFree, 4);
        const StockProxy* square = bench.Stock(36, 36);
        const StockProxy* strip = bench.Stock(18, 60);
        const std::vector<const StockProxy*> stocks{square, square, strip, square, strip, square};

        std::vector<std::unique_ptr<OptTopLevelLayout>> owned;
        const auto makeSet = [&](CLayoutSet& set) {
            for (const StockProxy* stock : stocks)
            {
                owned.push_back(bench.Sheet(stock));
                set.Add(owned.back().get());
            }
            set.GetAt(1)->LinkAsCopyOf(set.GetAt(0));
            set.GetAt(0)->SetIdenticalCopies(1);
        };
        CLayoutSet sorted;
        CLayoutSet kept;
        makeSet(sorted);
        makeSet(kept);
        SheetVisitOrder order(kept.GetList());

        // Runs of copies of one part, as a refill places them; some runs broken by another part.
        std::vector<const PartProxy*> sequence;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            for (std::size_t copy = 0; copy <= i % 4; ++copy)
                sequence.push_back(parts[i]);
            if (i % 7 == 0)
                sequence.push_back(tooLarge);
            if (i % 9 == 0)
                sequence.push_back(onlyLong);
            if (i % 13 == 0)
                sequence.push_back(wide);
            if (i % 5 == 0)
                sequence.push_back(parts[i]);
        }
        int placed = 0;
        int failed = 0;
        int resumed = 0;
        int passedMarked = 0;
        for (std::size_t step = 0; step < sequence.size(); ++step)
        {
            SCOPED_TRACE("step " + std::to_string(step));
            const PartProxy* part = sequence[step];
            resumed += order.SearchGoesOnAt(part, false) > 0 ? 1 : 0;
            passedMarked += order.MarkedUpTo(part) > 0 ? 1 : 0;
            const FillOutcome expected = FillWithOutcome(
                FillRequest{part, perSheet, &sorted.GetList(), &sorted, true, true, &bench.Optimizer()});
            const FillOutcome got = FillWithOutcome(
                FillRequest{part, perSheet, nullptr, &kept, true, true, &bench.Optimizer(), nullptr, &order});
            ASSERT_EQ(got, expected);
            (got == FillOutcome::Placed ? placed : failed) += 1;
            for (std::size_t i = 0; i < stocks.size(); ++i)
            {
                const OptTopLevelLayout& a = *sorted.GetAt(i);
                const OptTopLevelLayout& b = *kept.GetAt(i);
                ASSERT_EQ(SheetWorkbench::Fingerprint(b), SheetWorkbench::Fingerprint(a)) << "sheet " << i;
                ASSERT_EQ(b.GetFailedPart() == nullptr, a.GetFailedPart() == nullptr) << "sheet " << i;
                if (a.GetFailedPart() != nullptr)
                {
                    ASSERT_EQ(b.GetFailedPart()->descriptor.partNumber,
                              a.GetFailedPart()->descriptor.partNumber);
                }
                ASSERT_EQ(b.IsIdenticalCopy(), a.IsIdenticalCopy()) << "sheet " << i;
            }
            ASSERT_TRUE(order.IsCurrent());
        }
        // The run reached placements, fills that found no room and the copy's leaving its group.
        EXPECT_GT(placed, 30);
        EXPECT_GT(failed, 5);
        // Searches went on past the sheets ahead of the one that changed: over all sheets from
        // the best found there, sheet by sheet past the sheets marked as failed.
        EXPECT_GT(perSheet ? passedMarked : resumed, 30);
        EXPECT_EQ(perSheet ? resumed : passedMarked, 0);
        EXPECT_FALSE(kept.GetAt(1)->IsIdenticalCopy());
        EXPECT_FALSE(kept.GetAt(1)->IsEmpty());
        for (const OptTopLevelLayout* sheet : kept)
            EXPECT_EQ(SheetWorkbench::Check(*sheet), "");
    }
}

// The pass-by test may only answer "cannot hold" where no candidate of the sheet fits the part.
TEST(SheetVisitOrder, PassesASheetByOnlyWhereNoCandidateFits)
{
    SheetWorkbench bench;
    std::vector<const PartProxy*> parts = bench.SmallParts(30, RotationFree);
    const std::vector<const PartProxy*> probes{bench.Part(1, 1),
                                               bench.Part(10, 20, RotationNever),
                                               bench.Part(20, 10, RotationNever),
                                               bench.Part(20, 10),
                                               bench.Part(12, 12),
                                               bench.Part(24, 24),
                                               bench.PartInCounts(1, 1)};
    const StockProxy* stock = bench.Stock(24, 36);
    auto sheet = bench.Sheet(stock);
    int passedBy = 0;
    int searched = 0;
    for (const PartProxy* part : parts)
    {
        bench.Fill(part, *sheet);
        const SheetVisitOrder order({sheet.get()});
        ASSERT_EQ(order.Entries().size(), 1u);
        for (const PartProxy* probe : probes)
        {
            const bool cannot = SheetVisitOrder::CannotHold(order.Entries().front(), probe);
            if (cannot)
            {
                EXPECT_FALSE(CandidateSearch::AnyFits(sheet->GetSubtreeFreeRects(), probe, false));
            }
            (cannot ? passedBy : searched) += 1;
        }
    }
    EXPECT_GT(passedBy, 20);
    EXPECT_GT(searched, 20);
    EXPECT_TRUE(SheetVisitOrder::CannotHold(SheetVisitOrder::Entry{}, parts.front()));
}

} // namespace
