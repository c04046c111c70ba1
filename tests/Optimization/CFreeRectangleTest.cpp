#include "Optimization/CFreeRectangle.h"
#include "CandidateListOf.h"
#include "Optimization/IsoDimGroup.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// The whole-sheet candidate of an empty sheet.
CFreeRectangle& WholeSheet(OptTopLevelLayout& sheet)
{
    return *ListOf(sheet.GetSubtreeFreeRects()).at(0);
}

TEST(CFreeRectangleTest, PartFitsWithinTwoCountsAndOnlyInItsAllowedTurns)
{
    struct Case
    {
        int width, length;
        PartRotation rotation;
        bool fits;
        int rotated;
    };
    // The candidate is 1000 counts across (y) and 2000 along (x).
    const Case cases[] = {
        {1002, 2002, RotationNever, true, 0},  // 2 counts over in both directions still fits
        {1003, 2000, RotationNever, false, 0}, // 3 counts over across does not
        {1000, 2003, RotationNever, false, 0}, // nor along
        {2000, 1000, RotationNever, false, 0}, // would fit turned, but may not turn
        {2000, 1000, RotationAlways, true, 1},  {2000, 1000, RotationFree, true, 1},
        {1000, 2000, RotationAlways, false, 0}, // must turn, and turned it is too long across
        {2002, 1002, RotationAlways, true, 1},  {2003, 1002, RotationAlways, false, 0},
    };
    for (const Case& c : cases)
    {
        SheetWorkbench bench;
        const PartProxy* part = bench.PartInCounts(c.width, c.length, c.rotation);
        const StockProxy* stock = bench.StockInCounts(1000, 2000);
        auto sheet = bench.Sheet(stock);
        CFreeRectangle& rect = WholeSheet(*sheet);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.length << " rotation " << c.rotation);
        EXPECT_EQ(rect.Evaluate(part), c.fits);
        if (c.fits)
        {
            EXPECT_EQ(rect.GetChosenRotation(), c.rotated);
        }
    }
}

TEST(CFreeRectangleTest, RotationRuleOverridesTheBetterScore)
{
    // In a 10 x 10 candidate a 5 x 10 part fills the width exactly when turned, which rates
    // higher; the grid counts tie (2 and 2), so the score decides for a free part.
    const struct
    {
        PartRotation rotation;
        int rotated;
    } cases[] = {{RotationFree, 1}, {RotationNever, 0}, {RotationAlways, 1}};
    for (const auto& c : cases)
    {
        SheetWorkbench bench;
        const PartProxy* part = bench.Part(5, 10, c.rotation);
        auto sheet = bench.Sheet(bench.Stock(10, 10));
        CFreeRectangle& rect = WholeSheet(*sheet);
        ASSERT_TRUE(rect.Evaluate(part));
        EXPECT_EQ(rect.GetChosenRotation(), c.rotated) << "rotation rule " << c.rotation;
        EXPECT_EQ(rect.GetGridPreferred(), 0);
    }
}

TEST(CFreeRectangleTest, GridCountsDecideOnlyWhileTheyHoldFewerThanTheCopies)
{
    // Candidate 6 across x 8 along, part 2 x 3 (counts scaled by 1000): 6 copies fit unturned,
    // 8 turned. Without the grid the unturned part rates higher (both leftovers are large).
    const struct
    {
        unsigned copies;
        int rotated;
        int gridPreferred;
    } cases[] = {
        {10, 1, 1}, // fewer than 10 either way: the larger grid wins
        {8, 1, 1},  // the smaller grid (6) is below the copies
        {6, 0, 0},  // 6 copies fit either way: no grid decision, the scores decide
        {1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SheetWorkbench bench;
        const PartProxy* part = bench.PartInCounts(2000, 3000, RotationFree, c.copies);
        auto sheet = bench.Sheet(bench.StockInCounts(6000, 8000));
        CFreeRectangle& rect = WholeSheet(*sheet);
        SCOPED_TRACE(testing::Message() << c.copies << " copies");
        ASSERT_TRUE(rect.Evaluate(part));
        EXPECT_EQ(rect.GetChosenRotation(), c.rotated);
        EXPECT_EQ(rect.GetGridPreferred(), c.gridPreferred);
        EXPECT_EQ(rect.GridFitCount(part), 8u);
    }
}

TEST(CFreeRectangleTest, GridFitCountLeavesAKerfBetweenCopiesAndIgnoresForbiddenTurns)
{
    enginetest::RulesInput rules;
    rules.kerf = 1.0 / fillbench::CountsPerInch; // one count
    SheetWorkbench bench(rules);
    const PartProxy* free = bench.PartInCounts(2000, 3000, RotationFree);
    const PartProxy* never = bench.PartInCounts(2000, 3000, RotationNever);
    const PartProxy* tooBig = bench.PartInCounts(7000, 7000, RotationFree);
    auto sheet = bench.Sheet(bench.StockInCounts(6000, 8000));
    const CFreeRectangle& rect = WholeSheet(*sheet);
    // Turned: (8000 - 2000) / 2001 + 1 = 3 along, (6000 - 3000) / 3001 + 1 = 1 across.
    // Unturned: (8000 - 3000) / 3001 + 1 = 2 along, (6000 - 2000) / 2001 + 1 = 2 across.
    EXPECT_EQ(rect.GridFitCount(free), 4u);
    EXPECT_EQ(rect.GridFitCount(never), 4u);
    EXPECT_EQ(rect.GridFitCount(tooBig), 0u);
}

TEST(CFreeRectangleTest, EqualScoresGoToTheSmallerAreaUnlessALargeLeftoverCounts)
{
    SheetWorkbench bench;
    // 10 x 10 in a 10 x 10.1 or 10 x 10.2 room: exact across, a sliver along: no 64/32 bit.
    const PartProxy* snug = bench.Part(10, 10, RotationNever);
    // 1 x 1 in either room: large leftovers both ways set the 64 and 32 bits.
    const PartProxy* small = bench.Part(1, 1, RotationNever);
    const StockProxy* smallerStock = bench.Stock(10, 10.125);
    const StockProxy* largerStock = bench.Stock(10, 10.25);
    auto smallerSheet = bench.Sheet(smallerStock);
    auto largerSheet = bench.Sheet(largerStock);
    CFreeRectangle& smaller = WholeSheet(*smallerSheet);
    CFreeRectangle& larger = WholeSheet(*largerSheet);

    ASSERT_TRUE(smaller.Evaluate(snug));
    ASSERT_TRUE(larger.Evaluate(snug));
    ASSERT_EQ(smaller.GetRatingScore(), larger.GetRatingScore());
    ASSERT_EQ(smaller.GetRatingScore() & 96u, 0u);
    EXPECT_TRUE(smaller.IsBetterThan(larger));
    EXPECT_FALSE(larger.IsBetterThan(smaller));

    ASSERT_TRUE(smaller.Evaluate(small));
    ASSERT_TRUE(larger.Evaluate(small));
    ASSERT_EQ(smaller.GetRatingScore(), larger.GetRatingScore());
    ASSERT_EQ(smaller.GetRatingScore() & 96u, 96u);
    EXPECT_TRUE(larger.IsBetterThan(smaller));
    EXPECT_FALSE(smaller.IsBetterThan(larger));

    // The same rectangle is no better than itself: the incumbent stays.
    const CFreeRectangle twin = larger;
    EXPECT_FALSE(larger.IsBetterThan(twin));
    EXPECT_FALSE(twin.IsBetterThan(larger));
}

TEST(CFreeRectangleTest, HigherScoreWinsOverArea)
{
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(10, 10, RotationNever);
    const StockProxy* exactStock = bench.Stock(10, 10);
    const StockProxy* looseStock = bench.Stock(10, 10.25);
    auto exactSheet = bench.Sheet(exactStock);
    auto looseSheet = bench.Sheet(looseStock);
    CFreeRectangle& exact = WholeSheet(*exactSheet);
    CFreeRectangle& loose = WholeSheet(*looseSheet);
    ASSERT_TRUE(exact.Evaluate(part));
    ASSERT_TRUE(loose.Evaluate(part));
    ASSERT_GT(exact.GetRatingScore(), loose.GetRatingScore()); // the exact fit along x
    EXPECT_EQ(exact.GetExactFit(), 1);
    EXPECT_TRUE(exact.IsBetterThan(loose));
    EXPECT_FALSE(loose.IsBetterThan(exact));
}

TEST(CFreeRectangleTest, ContentOffersItsSplitsInTheFixedOrder)
{
    struct Expected
    {
        int side, existingRotation, mode;
        double width, length;
    };
    // Sheet 10 x 20, part 4 x 5 at the origin. Rows: (direction, assumed turn, kind) =
    // (1,1,1) (2,1,1) (1,0,1) (2,0,1) (1,1,2) (2,1,2) (1,0,2) (2,0,2).
    const Expected all[8] = {
        {1, 1, 1, 5, 16}, {0, 1, 1, 10, 16}, {1, 0, 1, 4, 15}, {0, 0, 1, 10, 15},
        {1, 1, 2, 5, 20}, {0, 1, 2, 5, 4},   {1, 0, 2, 6, 20}, {0, 0, 2, 6, 5},
    };
    const struct
    {
        FirstCutSpecification firstCut;
        PartRotation rotation;
        std::vector<int> rows;
    } cases[] = {
        {FirstCutAny, RotationFree, {0, 1, 2, 3, 4, 5, 6, 7}},
        {FirstCutWithGrain, RotationFree, {0, 2, 4, 6}}, // the first cut runs with the grain
        {FirstCutAgainstGrain, RotationFree, {1, 3, 5, 7}},
        {FirstCutAny, RotationNever, {2, 3, 6, 7}},  // the content may not be assumed turned
        {FirstCutAny, RotationAlways, {0, 1, 4, 5}}, // it lies turned (5 across) and must stay so
    };
    for (const auto& c : cases)
    {
        enginetest::RulesInput rules;
        rules.firstCut = c.firstCut;
        SheetWorkbench bench(rules);
        const PartProxy* part = bench.Part(4, 5, c.rotation);
        auto sheet = bench.Sheet(bench.Stock(10, 20));
        SheetWorkbench::PlaceAt(sheet.get(), part, 0, 0);
        SCOPED_TRACE(testing::Message() << "first cut " << c.firstCut << ", rotation " << c.rotation);
        const OwnCandidates& own = sheet->GetOwnFreeRects();
        ASSERT_EQ(own.size(), c.rows.size());
        for (std::size_t i = 0; i < own.size(); ++i)
        {
            const Expected& e = all[c.rows[i]];
            SCOPED_TRACE(testing::Message() << "candidate " << i);
            EXPECT_EQ(own[i]->GetSide(), e.side);
            EXPECT_EQ(own[i]->GetExistingRotation(), e.existingRotation);
            EXPECT_EQ(own[i]->GetMode(), e.mode);
            EXPECT_EQ(own[i]->GetBesidePart(), 1);
            EXPECT_EQ(own[i]->GetWidth(), enginetest::In(e.width));
            EXPECT_EQ(own[i]->GetLength(), enginetest::In(e.length));
            EXPECT_FALSE(own[i]->ChangesDirection()); // the root inherits no direction
        }
    }
}

TEST(CFreeRectangleTest, StripSheetLocksItsDirectionAndPrefersTheStrip)
{
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(4, 5, RotationNever);
    const PartProxy* fits = bench.Part(2, 2, RotationNever);
    auto sheet = bench.Sheet(bench.Stock(10, 20));
    sheet->ApplyStripStyle(true, false, false); // rip strips
    sheet->CollectFreeRects(true);
    ASSERT_EQ(sheet->GetOwnFreeRects().size(), 1u);
    EXPECT_EQ(sheet->GetOwnFreeRects()[0]->GetLevel(), 1);

    SheetWorkbench::PlaceAt(sheet.get(), part, 0, 0);
    // Only cuts along the strips: beside the part within the strip (level 0), and the rest of
    // the sheet below it (level 1).
    const OwnCandidates& own = sheet->GetOwnFreeRects();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->GetMode(), 1);
    EXPECT_EQ(own[0]->GetLevel(), 0);
    EXPECT_EQ(own[1]->GetMode(), 2);
    EXPECT_EQ(own[1]->GetLevel(), 1);
    // The lower level wins whatever the scores.
    ASSERT_TRUE(own[0]->Evaluate(fits));
    ASSERT_TRUE(own[1]->Evaluate(fits));
    EXPECT_TRUE(own[0]->IsBetterThan(*own[1]));
    EXPECT_FALSE(own[1]->IsBetterThan(*own[0]));
}

TEST(CFreeRectangleTest, NodeWithRegionsOffersOneExtensionBeyondWhatIsUsed)
{
    SheetWorkbench bench;
    const PartProxy* first = bench.Part(4, 5, RotationNever);
    const PartProxy* second = bench.Part(6, 12, RotationNever);
    auto sheet = bench.Sheet(bench.Stock(10, 20));
    SheetWorkbench::PlaceAt(sheet.get(), first, 0, 0);
    // Rip first: the lower region spans the full length; the second part uses 12 of its 20.
    SheetWorkbench::PlaceAt(sheet.get(), second, 2, 1);
    const OwnCandidates& own = sheet->GetOwnFreeRects();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]->GetMode(), 4); // a new column along x
    EXPECT_EQ(own[0]->GetSide(), 0);
    EXPECT_EQ(own[0]->GetWidth(), enginetest::In(10));
    EXPECT_EQ(own[0]->GetLength(), enginetest::In(8));
    EXPECT_TRUE(own[0]->ChangesDirection());
    EXPECT_EQ(own[0]->GetBesidePart(), 1);
}

TEST(CFreeRectangleTest, SwapWhenTheNewPartIsLargerAcrossTheCut)
{
    SheetWorkbench bench;
    const PartProxy* narrow = bench.Part(2, 5, RotationNever);
    const PartProxy* wide = bench.Part(2, 8, RotationNever);
    auto sheet = bench.Sheet(bench.Stock(10, 20));
    SheetWorkbench::PlaceAt(sheet.get(), narrow, 0, 0);
    // The lower candidate of a rip-first split (side 1, mode 2) spans the full length; the new
    // part is longer along x than the content, so it should take the content's place.
    for (CFreeRectangle* rect : sheet->GetOwnFreeRects())
    {
        if (rect->GetMode() == 2 && rect->GetSide() == 1 && rect->GetExistingRotation() == 0)
        {
            ASSERT_TRUE(rect->Evaluate(wide));
            EXPECT_EQ(rect->GetSwap(), 1);
            EXPECT_EQ(rect->GetReRotate(), 0);
            ASSERT_TRUE(rect->Evaluate(narrow));
            EXPECT_EQ(rect->GetSwap(), 0);
            return;
        }
    }
    FAIL() << "no lower candidate";
}

TEST(IsoDimGroupTest, ClipKeepsWhatFitsAlongTheGroupAndMarksTheRestTruncated)
{
    // Keys 10 and 20 counts with 3 and 1 copies, kerf 1, no padding, 40 counts of room along
    // the group: 41 / 11 = 3 copies of the first, 8 counts left, 8 / 21 = 0 of the second.
    enginetest::RulesInput rules;
    rules.kerf = 1.0 / fillbench::CountsPerInch;
    SheetWorkbench bench(rules);
    const PartProxy* shortPart = bench.PartInCounts(10, 50, RotationNever, 3);
    const PartProxy* longPart = bench.PartInCounts(20, 50, RotationNever, 1);
    auto sheet = bench.Sheet(bench.StockInCounts(40, 50));
    const CFreeRectangle& rect = WholeSheet(*sheet);

    IsoDimGroup group;
    group.Add(IsoDimMember{0, longPart, 0, 1}, enginetest::Counts(50), 1);
    group.Add(IsoDimMember{0, shortPart, 0, 3}, enginetest::Counts(50), 1);
    ASSERT_EQ(group.GetMembers().front().key, 10); // ordered by key, not by insertion
    EXPECT_EQ(group.GetLength(enginetest::Counts(1)).ToEncodedInt(), 3 * 10 + 20 + 3);
    EXPECT_EQ(group.TotalCopies(), 4u);

    IsoDimGroup clipped;
    group.ClipToRectangle(rect, 1, clipped);
    ASSERT_EQ(clipped.GetMembers().size(), 1u);
    EXPECT_EQ(clipped.GetMembers()[0].part, shortPart);
    EXPECT_EQ(clipped.GetMembers()[0].count, 3u);
    EXPECT_EQ(clipped.IsTruncated(), 1);
    EXPECT_EQ(clipped.GetAxis(), 1);
    EXPECT_EQ(clipped.GetCommonDim().ToEncodedInt(), 50);

    // Only mode 1 clips, and a common dimension that does not fit across gives nothing.
    group.ClipToRectangle(rect, 2, clipped);
    EXPECT_TRUE(clipped.IsEmpty());
    IsoDimGroup tooWide;
    tooWide.Add(IsoDimMember{0, shortPart, 0, 1}, enginetest::Counts(53), 1);
    tooWide.ClipToRectangle(rect, 1, clipped);
    EXPECT_TRUE(clipped.IsEmpty());
    tooWide.Add(IsoDimMember{0, shortPart, 0, 1}, enginetest::Counts(52), 1);
    tooWide.ClipToRectangle(rect, 1, clipped);
    EXPECT_FALSE(clipped.IsEmpty());
}

// The outline a search compares of a clip is the clip's own: for groups of turned and unturned
// members, kerfs with and without padding, and rectangles from too small for anything to larger
// than every group.
TEST(IsoDimGroupTest, AClipsOutlineIsWhatTheClipItselfAnswers)
{
    int compared = 0;
    int truncated = 0;
    int shorter = 0;
    for (const auto& [kerf, padding] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{2, 1}})
    {
        enginetest::RulesInput rules;
        rules.kerf = kerf / static_cast<double>(fillbench::CountsPerInch);
        rules.padding = padding / static_cast<double>(fillbench::CountsPerInch);
        SheetWorkbench bench(rules);
        std::vector<const PartProxy*> parts;
        for (int i = 0; i < 9; ++i)
        {
            const auto copies = static_cast<std::uint32_t>(1 + i % 4);
            const PartRotation rotation = i % 3 == 0 ? RotationNever : RotationFree;
            const PartProxy* part =
                bench.PartInCounts(20 + 10 * (i % 3), 30 + 15 * (i % 4), rotation, copies);
            parts.insert(parts.end(), copies, part);
        }
        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        BuildIsoDimGroups(parts, byLength, byWidth, false);
        // Every stock first: the bench takes none once it has made a sheet.
        std::vector<const StockProxy*> stocks;
        for (const int width : {10, 25, 40, 70, 130, 400})
        {
            for (const int length : {15, 35, 60, 95, 200, 500})
                stocks.push_back(bench.StockInCounts(width, length));
        }
        for (const StockProxy* stock : stocks)
        {
            const int width = stock->canvas.GetTrimmedWidth().ToEncodedInt();
            const int length = stock->canvas.GetTrimmedLength().ToEncodedInt();
            auto sheet = bench.Sheet(stock);
            const CFreeRectangle& rect = WholeSheet(*sheet);
            const IsoDimGroup::Allowances allowances = IsoDimGroup::Allowances::Of(rect);
            const OptDim rectKerf = rect.GetKerf();
            for (const IsoDimGroupMap* map : {&byLength, &byWidth})
            {
                for (const auto& [key, group] : *map)
                {
                    SCOPED_TRACE(testing::Message() << "kerf " << kerf << " padding " << padding << ", "
                                                    << width << " x " << length << ", group " << key);
                    IsoDimGroup clipped;
                    group.ClipToRectangle(rect, 1, clipped, allowances);
                    const IsoDimGroup::ClipOutline outline = group.OutlineClip(rect, allowances, rectKerf);
                    ASSERT_EQ(outline.empty, clipped.IsEmpty());
                    if (clipped.IsEmpty())
                        continue;
                    const IsoDimGroup::ClipOutline expected = clipped.Outline(rectKerf);
                    EXPECT_EQ(outline.axis, clipped.GetAxis());
                    EXPECT_EQ(outline.commonDim, clipped.GetCommonDim().ToEncodedInt());
                    EXPECT_EQ(outline.truncated, clipped.IsTruncated());
                    EXPECT_EQ(outline.copies, clipped.TotalCopies());
                    EXPECT_EQ(outline.length, clipped.GetLength(rectKerf).ToEncodedInt());
                    EXPECT_EQ(outline.shorterRotatable, clipped.HasShorterRotatable());
                    EXPECT_EQ(expected.copies, outline.copies);
                    EXPECT_EQ(expected.length, outline.length);
                    ++compared;
                    truncated += outline.truncated;
                    shorter += outline.shorterRotatable ? 1 : 0;
                }
            }
        }
    }
    // The cases reach whole and cut-short clips, with and without a member lying short side along.
    EXPECT_GT(compared, 100);
    EXPECT_GT(truncated, 10);
    EXPECT_GT(compared - truncated, 10);
    EXPECT_GT(shorter, 0);
    EXPECT_GT(compared - shorter, 0);
}

// A search reads the sheet's kerf and padding once and clips every group with them: the same
// clip as one that reads them itself, padding counted on both sides of every copy.
TEST(IsoDimGroupTest, ClipWithTheSheetsAllowancesReadOnceIsTheSameClip)
{
    // Keys 10 counts, kerf 2, padding 1 on each side: a step of 14 counts; 60 + 2 counts of room
    // take 4 of the 5 copies.
    enginetest::RulesInput rules;
    rules.kerf = 2.0 / fillbench::CountsPerInch;
    rules.padding = 1.0 / fillbench::CountsPerInch;
    SheetWorkbench bench(rules);
    const PartProxy* part = bench.PartInCounts(10, 50, RotationNever, 5);
    auto sheet = bench.Sheet(bench.StockInCounts(60, 50));
    const CFreeRectangle& rect = WholeSheet(*sheet);

    const IsoDimGroup::Allowances allowances = IsoDimGroup::Allowances::Of(rect);
    EXPECT_EQ(allowances.kerf, 2);
    EXPECT_EQ(allowances.padding, 1);
    const IsoDimGroup::Allowances none = IsoDimGroup::Allowances::Of(
        CFreeRectangle(sheet->GetLocalOpt(), enginetest::Counts(60), enginetest::Counts(50), nullptr, false));
    EXPECT_EQ(none.kerf, 0);
    EXPECT_EQ(none.padding, 0);

    IsoDimGroup group;
    group.Add(IsoDimMember{0, part, 0, 5}, enginetest::Counts(50), 1);
    IsoDimGroup byItself;
    IsoDimGroup withAllowances;
    group.ClipToRectangle(rect, 1, byItself);
    group.ClipToRectangle(rect, 1, withAllowances, allowances);
    ASSERT_EQ(byItself.GetMembers().size(), 1u);
    EXPECT_EQ(byItself.GetMembers()[0].count, 4u);
    EXPECT_EQ(byItself.IsTruncated(), 1);
    ASSERT_EQ(withAllowances.GetMembers().size(), 1u);
    EXPECT_EQ(withAllowances.GetMembers()[0].count, byItself.GetMembers()[0].count);
    EXPECT_EQ(withAllowances.IsTruncated(), byItself.IsTruncated());
    // Without the allowances the room is counted as bare: 60 / 10 = 6, so all 5 copies.
    group.ClipToRectangle(rect, 1, withAllowances, none);
    ASSERT_EQ(withAllowances.GetMembers().size(), 1u);
    EXPECT_EQ(withAllowances.GetMembers()[0].count, 5u);
}

// The quick test before a clip may only answer "nothing fits" where the clip keeps nothing, and
// must answer it wherever the first member is what stops it: every extent along the group from
// none to past the second copy, in both axes, with and without allowances.
TEST(IsoDimGroupTest, NoneFitsAlongExactlyWhereTheClipKeepsNothingForLackOfRoom)
{
    for (const bool allowances : {false, true})
    {
        SCOPED_TRACE(allowances ? "kerf 2, padding 1" : "no kerf or padding");
        enginetest::RulesInput rules;
        rules.kerf = allowances ? 2.0 / fillbench::CountsPerInch : 0.0;
        rules.padding = allowances ? 1.0 / fillbench::CountsPerInch : 0.0;
        SheetWorkbench bench(rules);
        const PartProxy* part = bench.PartInCounts(10, 20, RotationNever, 3);
        auto sheet = bench.Sheet(bench.StockInCounts(100, 100));
        const IsoDimGroup::Allowances given = IsoDimGroup::Allowances::Of(WholeSheet(*sheet));
        for (const int axis : {0, 1})
        {
            IsoDimGroup group;
            group.Add(IsoDimMember{0, part, 0, 3}, enginetest::Counts(axis == 1 ? 20 : 10), axis);
            int refused = 0;
            for (int along = 0; along <= 40; ++along)
            {
                SCOPED_TRACE(testing::Message() << "axis " << axis << ", " << along << " counts along");
                // The extent across the group always holds it.
                const int width = axis == 1 ? along : 100;
                const int length = axis == 1 ? 100 : along;
                const CFreeRectangle rect(sheet->GetLocalOpt(), enginetest::Counts(width),
                                          enginetest::Counts(length), sheet.get(), false);
                IsoDimGroup clipped;
                group.ClipToRectangle(rect, 1, clipped, given);
                const bool none = group.NoneFitsAlong(along, given);
                EXPECT_EQ(none, clipped.IsEmpty());
                refused += none ? 1 : 0;
            }
            EXPECT_GT(refused, 5);
        }
    }
    EXPECT_TRUE(IsoDimGroup().NoneFitsAlong(100, IsoDimGroup::Allowances{}));
}

TEST(IsoDimGroupTest, GroupsHoldEachTurnOfAPartOnceAndDropSingles)
{
    SheetWorkbench bench;
    const PartProxy* free = bench.Part(10, 20, RotationFree, 2);
    const PartProxy* never = bench.Part(10, 30, RotationNever, 1);
    const PartProxy* square = bench.Part(7, 7, RotationFree, 3);
    const std::vector<const PartProxy*> parts{square, free, never, free, square, square};

    IsoDimGroupMap byX;
    IsoDimGroupMap byY;
    BuildIsoDimGroups(parts, byX, byY, false);
    const auto key = [](double inches) { return enginetest::In(inches).ToEncodedInt(); };
    // Axis-1 groups keyed by the x extent: free unturned (20) and turned (10), never (30), square (7).
    ASSERT_EQ(byX.size(), 4u);
    EXPECT_EQ(byX.at(key(20)).TotalCopies(), 2u);
    EXPECT_EQ(byX.at(key(10)).GetMembers().at(0).rotation, 1);
    EXPECT_EQ(byX.at(key(30)).TotalCopies(), 1u);
    // A square part turned is the same rectangle: its three copies are counted once.
    ASSERT_EQ(byX.at(key(7)).GetMembers().size(), 1u);
    EXPECT_EQ(byX.at(key(7)).TotalCopies(), 3u);
    // Axis-0 groups keyed by the y extent: free and never share 10, ordered by their x extents.
    const IsoDimGroup& ten = byY.at(key(10));
    ASSERT_EQ(ten.GetMembers().size(), 2u);
    EXPECT_EQ(ten.GetMembers()[0].part, free);
    EXPECT_EQ(ten.GetMembers()[1].part, never);
    EXPECT_EQ(ten.GetAxis(), 0);
    EXPECT_EQ(byY.at(key(20)).GetMembers().at(0).rotation, 1);

    BuildIsoDimGroups(parts, byX, byY, true);
    EXPECT_EQ(byX.count(key(30)), 0u); // the lone copy of the never-turned part
    EXPECT_EQ(byX.count(key(20)), 1u);
    EXPECT_EQ(byY.count(key(10)), 1u); // two members
}

// The groups of the copies left, in every detail a search reads.
void ExpectSameMembersAndSize(const IsoDimGroup& got, const IsoDimGroup& want)
{
    EXPECT_EQ(got.GetCommonDim().ToEncodedInt(), want.GetCommonDim().ToEncodedInt());
    EXPECT_EQ(got.GetAxis(), want.GetAxis());
    EXPECT_EQ(got.IsTruncated(), want.IsTruncated());
    EXPECT_EQ(got.TotalCopies(), want.TotalCopies());
    EXPECT_EQ(got.GetLength(enginetest::Counts(3)).ToEncodedInt(),
              want.GetLength(enginetest::Counts(3)).ToEncodedInt());
    ASSERT_EQ(got.GetMembers().size(), want.GetMembers().size());
    for (std::size_t m = 0; m < got.GetMembers().size(); ++m)
    {
        EXPECT_EQ(got.GetMembers()[m].part, want.GetMembers()[m].part);
        EXPECT_EQ(got.GetMembers()[m].rotation, want.GetMembers()[m].rotation);
        EXPECT_EQ(got.GetMembers()[m].count, want.GetMembers()[m].count);
        EXPECT_EQ(got.GetMembers()[m].key, want.GetMembers()[m].key);
    }
}

void ExpectSameGroups(const IsoDimGroupMap& actual, const IsoDimGroupMap& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (auto a = actual.begin(), e = expected.begin(); a != actual.end(); ++a, ++e)
    {
        SCOPED_TRACE(testing::Message() << "group " << e->first);
        ASSERT_EQ(a->first, e->first);
        ExpectSameMembersAndSize(a->second, e->second);
    }
}

// The rebuild takes the placed copies out of its groups instead of grouping the rest again:
// after every step the groups are those grouping the rest gives, members in the same order.
TEST(IsoDimGroupTest, TakingCopiesOutLeavesTheGroupsOfTheRest)
{
    SheetWorkbench bench;
    // Shared sides (5 and 8 inches) put several parts into one group, in both turns.
    const std::vector<const PartProxy*> kinds = {
        bench.Part(5, 8, RotationFree, 3),   bench.Part(5, 12, RotationFree, 2),
        bench.Part(8, 8, RotationFree, 2),   bench.Part(3, 8, RotationNever, 2),
        bench.Part(5, 9, RotationAlways, 2), bench.Part(4, 5, RotationFree, 1),
        bench.Part(8, 12, RotationNever, 3),
    };
    std::vector<const PartProxy*> left;
    for (const PartProxy* kind : kinds)
        left.insert(left.end(), kind->descriptor.copies, kind);
    std::sort(left.begin(), left.end(), OptTopLevelLayout::PartIdentityLess);

    IsoDimGroupMap byLength;
    IsoDimGroupMap byWidth;
    BuildIsoDimGroups(left, byLength, byWidth, false);
    // Copies taken a few at a time, some the last of their part, until none is left.
    const std::vector<std::vector<std::size_t>> steps = {{0, 4}, {5}, {0, 1, 2},
                                                         {3, 7}, {0}, {0, 1, 2, 3, 4, 5}};
    for (const std::vector<std::size_t>& step : steps)
    {
        std::vector<const PartProxy*> taken;
        for (auto it = step.rbegin(); it != step.rend(); ++it)
        {
            if (*it >= left.size())
                continue;
            taken.push_back(left[*it]);
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        SCOPED_TRACE(testing::Message() << left.size() << " copies left");
        RemoveFromIsoDimGroups(taken, byLength, byWidth);
        IsoDimGroupMap rebuiltByLength;
        IsoDimGroupMap rebuiltByWidth;
        BuildIsoDimGroups(left, rebuiltByLength, rebuiltByWidth, false);
        ExpectSameGroups(byLength, rebuiltByLength);
        ExpectSameGroups(byWidth, rebuiltByWidth);
    }
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(byLength.empty());
    EXPECT_TRUE(byWidth.empty());
}

// Parts sharing sides (5 and 8 inches), so that several fall into one group, of every rotation.
struct GroupingParts
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(5, 8, RotationFree, 3);
    const PartProxy* b = bench.Part(5, 12, RotationFree, 2);
    const PartProxy* c = bench.Part(8, 8, RotationFree, 2);
    const PartProxy* d = bench.Part(3, 8, RotationNever, 1);
    const PartProxy* e = bench.Part(4, 7, RotationAlways, 2);
    const PartProxy* f = bench.Part(6, 9, RotationFree, 1);
};

// A group's members of equal extent along it come in part-number order, whatever order the copies
// are given in: the rebuilds' lists sorted by part identity and lists in any other order group alike.
TEST(IsoDimGroupTest, MembersFollowThePartNumbersWhateverTheOrderOfTheCopies)
{
    GroupingParts parts;
    auto& [bench, a, b, c, d, e, f] = parts;
    // Two more of a's size: equal keys in every group a joins.
    const PartProxy* twin = bench.Part(5, 8, RotationFree, 2);
    const PartProxy* other = bench.Part(8, 5, RotationNever, 1);
    std::vector<const PartProxy*> sorted{a, a, a, b, b, c, c, d, e, e, f, twin, twin, other};
    std::sort(sorted.begin(), sorted.end(), OptTopLevelLayout::PartIdentityLess);
    IsoDimGroupMap sortedByLength;
    IsoDimGroupMap sortedByWidth;
    BuildIsoDimGroups(sorted, sortedByLength, sortedByWidth, false);
    std::size_t equalKeys = 0;
    for (const IsoDimGroupMap* map : {&sortedByLength, &sortedByWidth})
    {
        for (const auto& [key, group] : *map)
        {
            const std::vector<IsoDimMember>& members = group.GetMembers();
            for (std::size_t m = 1; m < members.size(); ++m)
            {
                if (members[m - 1].key != members[m].key)
                    continue;
                ++equalKeys;
                EXPECT_LT(members[m - 1].part->descriptor.partNumber, members[m].part->descriptor.partNumber)
                    << "group " << key;
            }
        }
    }
    EXPECT_GT(equalKeys, 0u);

    std::vector<const PartProxy*> reversed(sorted.rbegin(), sorted.rend());
    std::vector<const PartProxy*> interleaved{twin, a, other, b, twin, f, a, e, c, d, a, c, e, b};
    for (const std::vector<const PartProxy*>* given : {&reversed, &interleaved})
    {
        SCOPED_TRACE(given == &reversed ? "reversed" : "interleaved");
        IsoDimGroupSpares spares;
        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        BuildIsoDimGroups(*given, byLength, byWidth, false, &spares);
        ExpectSameGroups(byLength, sortedByLength);
        ExpectSameGroups(byWidth, sortedByWidth);
    }
}

// Grouping into maps that still hold the groups of other parts (some of which lost copies) gives
// the maps grouping into empty ones gives: no group of before is left over, none keeps members.
TEST(IsoDimGroupTest, GroupingIntoUsedMapsGivesTheGroupsOfTheNewPartsAlone)
{
    GroupingParts parts;
    auto& [bench, a, b, c, d, e, f] = parts;
    const std::vector<const PartProxy*> first{a, a, a, b, b, c, c, d, e, e};
    const struct
    {
        std::vector<const PartProxy*> then;
        bool dropSingles;
    } cases[] = {
        {{a, b, f}, false},       // fewer groups, one part new
        {{c, c, d, e, f}, false}, // other groups
        {{a, a, b, f, f}, true},  // singles dropped
        {{}, false},              // nothing at all
    };
    for (const auto& step : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << step.then.size() << " copies, singles dropped " << step.dropSingles);
        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        BuildIsoDimGroups(first, byLength, byWidth, false);
        RemoveFromIsoDimGroups({a, e}, byLength, byWidth);
        BuildIsoDimGroups(step.then, byLength, byWidth, step.dropSingles);
        IsoDimGroupMap freshByLength;
        IsoDimGroupMap freshByWidth;
        BuildIsoDimGroups(step.then, freshByLength, freshByWidth, step.dropSingles);
        ExpectSameGroups(byLength, freshByLength);
        ExpectSameGroups(byWidth, freshByWidth);
    }
}

// Maps that keep their dropped groups as spares and make new groups of them hold, after every
// build and every taking of copies, the groups of maps that allocate each group afresh.
TEST(IsoDimGroupTest, GroupsMadeOfSparesAreTheGroupsMadeAfresh)
{
    GroupingParts parts;
    auto& [bench, a, b, c, d, e, f] = parts;
    const PartProxy* g = bench.Part(11, 13, RotationFree, 2);
    const struct
    {
        bool build;
        std::vector<const PartProxy*> parts; // built from, or taken
        bool dropSingles;
    } steps[] = {
        {true, {a, a, a, b, b, c, c, d, e, e}, false},
        {false, {a, e}, false},
        {false, {a, a, d, e}, false}, // the last copies of d and e: their groups go
        {true, {f, g, g}, false},     // every group of before goes, new ones come
        {true, {a, a, b, c, c, f, g, g}, true},
        {false, {c, c, g}, false},
        {true, {}, false},
        {true, {a, a, a, b, b, c, c, d, e, e, f, g, g}, false},
        {false, {a, a, a, b, b, c, c, d, e, e, f, g, g}, false},
    };
    IsoDimGroupSpares spares;
    IsoDimGroupMap byLength;
    IsoDimGroupMap byWidth;
    IsoDimGroupMap freshByLength;
    IsoDimGroupMap freshByWidth;
    std::size_t mostKept = 0;
    bool madeOfSpares = false;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << (step.build ? "build of " : "taking ") << step.parts.size());
        const std::size_t keptBefore = spares.Count();
        if (step.build)
        {
            BuildIsoDimGroups(step.parts, byLength, byWidth, step.dropSingles, &spares);
            BuildIsoDimGroups(step.parts, freshByLength, freshByWidth, step.dropSingles);
            madeOfSpares = madeOfSpares || spares.Count() < keptBefore;
        }
        else
        {
            std::vector<IsoDimGroupChange> touched;
            std::vector<IsoDimGroupChange> freshTouched;
            RemoveFromIsoDimGroups(step.parts, byLength, byWidth, touched, &spares);
            RemoveFromIsoDimGroups(step.parts, freshByLength, freshByWidth, freshTouched);
            ASSERT_EQ(touched.size(), freshTouched.size());
            for (std::size_t i = 0; i < touched.size(); ++i)
            {
                EXPECT_EQ(touched[i].axis, freshTouched[i].axis);
                EXPECT_EQ(touched[i].commonDim, freshTouched[i].commonDim);
            }
        }
        mostKept = std::max(mostKept, spares.Count());
        ExpectSameGroups(byLength, freshByLength);
        ExpectSameGroups(byWidth, freshByWidth);
    }
    // Both paths were taken: groups were kept, and new groups were made of them.
    EXPECT_GT(mostKept, 0u);
    EXPECT_TRUE(madeOfSpares);
    EXPECT_TRUE(byLength.empty());
    EXPECT_TRUE(byWidth.empty());
}

TEST(CFreeRectangleTest, GroupEvaluationNeedsMembersAndModeOne)
{
    SheetWorkbench bench;
    const PartProxy* part = bench.Part(2, 5, RotationFree, 4);
    auto sheet = bench.Sheet(bench.Stock(10, 20));
    CFreeRectangle& rect = WholeSheet(*sheet);
    IsoDimGroup group;
    group.Add(IsoDimMember{0, part, 1, 4}, enginetest::In(2), 1);

    EXPECT_FALSE(rect.EvaluateGroup(IsoDimGroup(), 1));
    EXPECT_EQ(rect.IsGroupCandidate(), 1);
    EXPECT_FALSE(rect.EvaluateGroup(group, 2));
    ASSERT_TRUE(rect.EvaluateGroup(group, 1));
    EXPECT_EQ(rect.GetChosenRotation(), 1);
    EXPECT_EQ(rect.GetGroup().TotalCopies(), 4u);

    // A group candidate beats one without members; ResetGroupInfo forgets the group.
    CFreeRectangle empty = rect;
    empty.EvaluateGroup(IsoDimGroup(), 1);
    EXPECT_TRUE(rect.IsBetterThan(empty));
    EXPECT_FALSE(empty.IsBetterThan(rect));
    rect.ResetGroupInfo();
    EXPECT_EQ(rect.IsGroupCandidate(), 0);
    EXPECT_TRUE(rect.GetGroup().IsEmpty());
}

// Placing a group takes it out of its candidate: the group handed over is the one the candidate
// was rated for, the candidate is left as ResetGroupInfo leaves it, and it rates the next group
// as a fresh candidate would.
TEST(CFreeRectangleTest, TakingTheGroupHandsItOverAndLeavesTheCandidateReset)
{
    SheetWorkbench bench;
    const PartProxy* a = bench.Part(2, 5, RotationFree, 4);
    const PartProxy* b = bench.Part(2, 3, RotationFree, 2);
    const StockProxy* stock = bench.Stock(10, 20);
    auto sheet = bench.Sheet(stock);
    auto otherSheet = bench.Sheet(stock);
    CFreeRectangle& rect = WholeSheet(*sheet);
    IsoDimGroup first;
    first.Add(IsoDimMember{0, a, 1, 4}, enginetest::In(2), 1);
    first.Add(IsoDimMember{0, b, 1, 2}, enginetest::In(2), 1);
    IsoDimGroup second;
    second.Add(IsoDimMember{0, b, 0, 2}, enginetest::In(3), 0);

    ASSERT_TRUE(rect.EvaluateGroup(first, 1));
    const IsoDimGroup rated = rect.GetGroup();
    ASSERT_EQ(rated.TotalCopies(), 6u);
    const IsoDimGroup taken = rect.TakeGroup();
    ExpectSameMembersAndSize(taken, rated);
    EXPECT_EQ(rect.IsGroupCandidate(), 0);
    EXPECT_TRUE(rect.GetGroup().IsEmpty());
    EXPECT_EQ(rect.GetGroup().GetAxis(), IsoDimGroup().GetAxis());
    EXPECT_EQ(rect.GetGroup().GetCommonDim().ToEncodedInt(), 0);

    // Taking again hands over nothing; the candidate then rates a group as a fresh one does.
    EXPECT_TRUE(rect.TakeGroup().IsEmpty());
    CFreeRectangle& fresh = WholeSheet(*otherSheet);
    ASSERT_TRUE(rect.EvaluateGroup(second, 1));
    ASSERT_TRUE(fresh.EvaluateGroup(second, 1));
    ExpectSameMembersAndSize(rect.GetGroup(), fresh.GetGroup());
    EXPECT_EQ(rect.GetChosenRotation(), fresh.GetChosenRotation());
    EXPECT_EQ(rect.IsGroupCandidate(), 1);
}

// The rebuild skips the groups that cannot win a rectangle on the strength of this rule, so it
// must hold for every pair of group evaluations of one rectangle, on sheets part filled in every
// style.
TEST(CFreeRectangleTest, GroupsOfOneRectangleCompareByAxisInStripStylesAndByCopiesOtherwise)
{
    const GeometryStyle styles[] = {StdLayout, PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut};
    for (const GeometryStyle style : styles)
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SheetWorkbench bench;
        std::vector<const PartProxy*> placed;
        std::vector<const PartProxy*> copies;
        for (int k = 0; k < 16; ++k)
        {
            const int i = 2 * k + 1;
            const auto count = static_cast<std::uint32_t>(1 + i % 3);
            const PartProxy* part =
                bench.Part(2.0 + (7 * i % 60) / 10.0, 3.0 + (13 * i % 90) / 10.0, RotationFree, count);
            (k < 6 ? placed : copies).insert((k < 6 ? placed : copies).end(), count, part);
        }
        auto sheet = bench.Sheet(bench.Stock(24, 48));
        sheet->GetLocalOpt().SetGeometryStyle(style);
        if (style == PreferRip || style == PreferCross)
            sheet->ApplyStripStyle(style == PreferRip, false, false);
        else if (style == MaxSideOffCut || style == MaxBottomOffCut)
            sheet->ApplyOffCutStyle(style == MaxBottomOffCut);
        sheet->CollectFreeRects(true);
        for (const PartProxy* part : placed)
            bench.Fill(part, *sheet);

        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        BuildIsoDimGroups(copies, byLength, byWidth, false);
        int pairs = 0;
        int acrossAxes = 0;
        for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
        {
            ASSERT_EQ(rect->GetLocalOpt().GetGeometryStyle(), style);
            const int preferred = rect->PreferredGroupAxis();
            EXPECT_EQ(preferred, style == PreferRip     ? 0
                                 : style == PreferCross ? 1
                                                        : CFreeRectangle::AnyGroupAxis);
            std::vector<CFreeRectangle> rated;
            IsoDimGroup clipped;
            for (const IsoDimGroupMap* groups : {&byLength, &byWidth})
            {
                for (const auto& entry : *groups)
                {
                    entry.second.ClipToRectangle(*rect, 1, clipped);
                    CFreeRectangle work(*rect);
                    if (work.EvaluateGroup(clipped, 1))
                        rated.push_back(work);
                }
            }
            for (const CFreeRectangle& a : rated)
            {
                for (const CFreeRectangle& b : rated)
                {
                    ++pairs;
                    const int axis = a.GetGroup().GetAxis();
                    if (preferred == CFreeRectangle::AnyGroupAxis)
                    {
                        EXPECT_EQ(a.IsBetterThan(b), a.GetGroup().TotalCopies() > b.GetGroup().TotalCopies());
                    }
                    else if (axis != b.GetGroup().GetAxis())
                    {
                        ++acrossAxes;
                        EXPECT_EQ(a.IsBetterThan(b), axis == preferred);
                    }
                }
            }
        }
        EXPECT_GT(pairs, 100);
        if (style == PreferRip || style == PreferCross)
        {
            EXPECT_GT(acrossAxes, 10);
        }
    }
}

} // namespace
