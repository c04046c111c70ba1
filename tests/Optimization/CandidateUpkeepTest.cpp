// The candidates a node offers, compared with what the content and the sheet answer themselves.
#include "SheetWorkbench.h"

#include "Optimization/PlacedEdgeIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

void ForEachNode(OptLayout* node, const std::function<void(OptLayout*)>& visit)
{
    if (node == nullptr)
        return;
    visit(node);
    ForEachNode(node->GetContent(), visit);
    ForEachNode(node->GetSideRegion(), visit);
    ForEachNode(node->GetLowerRegion(), visit);
}

struct FilledSheetCase
{
    const char* name;
    PartRotation rotation;
    double stockWidth;
    double stockLength;
};

class FilledSheetTest : public testing::TestWithParam<FilledSheetCase>
{
};

// Shaped like the small-parts jobs, with their copies: copies side by side share edge lines.
std::vector<const PartProxy*> SmallPartsCopies(SheetWorkbench& bench, PartRotation rotation)
{
    constexpr int PartKinds = 40;
    std::vector<const PartProxy*> parts;
    for (int k = 0; k < PartKinds; ++k)
    {
        const int i = 2 * k + 1;
        const auto copies = static_cast<std::uint32_t>(1 + i % 3);
        const PartProxy* part =
            bench.Part(2.0 + (7 * i % 200) / 10.0, 3.0 + (13 * i % 400) / 10.0, rotation, copies);
        parts.insert(parts.end(), copies, part);
    }
    return parts;
}

// After every placement the whole sheet is rebuilt afresh; each split beside a part must carry
// the part's own answer for the turn the split assumes.
TEST_P(FilledSheetTest, EachSplitCarriesItsContentsAnswerForTheTurnItAssumes)
{
    const FilledSheetCase& c = GetParam();
    SheetWorkbench bench;
    const std::vector<const PartProxy*> parts = SmallPartsCopies(bench, c.rotation);
    auto sheet = bench.Sheet(bench.Stock(c.stockWidth, c.stockLength));
    int placed = 0;
    int checked = 0;
    int breaking = 0;
    for (const PartProxy* part : parts)
    {
        if (!bench.Fill(part, *sheet))
            continue;
        ++placed;
        sheet->CollectFreeRects(true);
        ForEachNode(sheet.get(), [&](OptLayout* node) {
            const OptLayout* content = node->GetContent();
            if (content == nullptr || content->IsContainer() != 0)
                return;
            for (const CFreeRectangle* rect : node->GetOwnFreeRects())
            {
                if (rect->GetMode() != 1 && rect->GetMode() != 2)
                    continue;
                ++checked;
                const int expected = content->RotationBreaksAlignment(rect->GetExistingRotation());
                EXPECT_EQ(rect->GetRotationBreaksAlignment(), expected)
                    << "part " << part->descriptor.partNumber << " at " << node->GetX() << ',' << node->GetY()
                    << " assuming turn " << rect->GetExistingRotation();
                if (expected != 0)
                    ++breaking;
            }
        });
    }
    EXPECT_GT(placed, 20);
    EXPECT_GT(checked, 100);
    // The case must reach splits whose turn would break an alignment.
    EXPECT_GT(breaking, 0);
}

INSTANTIATE_TEST_SUITE_P(Sheets, FilledSheetTest,
                         testing::Values(FilledSheetCase{"free_48x96", RotationFree, 48, 96},
                                         FilledSheetCase{"free_36x72", RotationFree, 36, 72},
                                         FilledSheetCase{"free_60x120", RotationFree, 60, 120}),
                         [](const testing::TestParamInfo<FilledSheetCase>& tested) {
                             return tested.param.name;
                         });

// After each placement only the nodes it touched rebuild their candidates; the others keep
// theirs. Everything a candidate reads of its own subtree must therefore match a fresh rebuild of
// a copy, in the same order; only the alignment answers, which read the whole sheet, may lag (and
// the grid-choice answers, since a copied part does not keep that a grid chose its turn).
TEST_P(FilledSheetTest, UpkeepAfterEachPlacementMatchesAFreshRebuildButForTheAlignmentAnswers)
{
    const FilledSheetCase& c = GetParam();
    SheetWorkbench bench;
    const std::vector<const PartProxy*> parts = SmallPartsCopies(bench, c.rotation);
    auto sheet = bench.Sheet(bench.Stock(c.stockWidth, c.stockLength));
    int placed = 0;
    for (const PartProxy* part : parts)
    {
        if (!bench.Fill(part, *sheet))
            continue;
        ++placed;
        SCOPED_TRACE(testing::Message() << "after placement " << placed);
        // Every node's list is its own candidates, then its side, lower region and content's.
        ForEachNode(sheet.get(), [&](OptLayout* node) {
            FreeRectList expected(node->GetOwnFreeRects().begin(), node->GetOwnFreeRects().end());
            for (const OptLayout* child : {node->GetSideRegion(), node->GetLowerRegion(), node->GetContent()})
            {
                if (child != nullptr)
                    expected.insert(expected.end(), child->GetSubtreeFreeRects().begin(),
                                    child->GetSubtreeFreeRects().end());
            }
            EXPECT_EQ(node->GetSubtreeFreeRects(), expected);
        });
        const std::unique_ptr<OptTopLevelLayout> fresh = sheet->CloneTopLevel();
        const FreeRectList& kept = sheet->GetSubtreeFreeRects();
        const FreeRectList& rebuilt = fresh->GetSubtreeFreeRects();
        ASSERT_EQ(kept.size(), rebuilt.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
        {
            const CFreeRectangle& a = *kept[i];
            const CFreeRectangle& b = *rebuilt[i];
            SCOPED_TRACE(testing::Message() << "candidate " << i);
            EXPECT_EQ(a.GetOwner()->GetX(), b.GetOwner()->GetX());
            EXPECT_EQ(a.GetOwner()->GetY(), b.GetOwner()->GetY());
            EXPECT_EQ(a.GetWidth(), b.GetWidth());
            EXPECT_EQ(a.GetLength(), b.GetLength());
            EXPECT_EQ(a.GetMode(), b.GetMode());
            EXPECT_EQ(a.GetSide(), b.GetSide());
            EXPECT_EQ(a.GetLevel(), b.GetLevel());
            EXPECT_EQ(a.GetBesidePart(), b.GetBesidePart());
            EXPECT_EQ(a.GetExistingRotation(), b.GetExistingRotation());
            EXPECT_EQ(a.ChangesDirection(), b.ChangesDirection());
        }
    }
    EXPECT_GT(placed, 20);
}

TEST(PlacedEdgeIndexTest, AResetForgetsEveryEdgeAndTheIndexFillsAgain)
{
    constexpr int Kerf = 5;
    const CRect first(0, 0, 100, 50);
    const CRect second(0, 55, 100, 90);
    // Ends one kerf right of first on its bottom line, and one kerf below second on its right line.
    const CRect besideFirst(105, 10, 130, 50);
    const CRect belowSecond(40, 95, 100, 120);

    PlacedEdgeIndex index;
    index.Reset(Kerf);
    EXPECT_EQ(index.Count(besideFirst), 0);
    index.Add(first);
    index.Add(second);
    EXPECT_EQ(index.Count(besideFirst), 1);
    EXPECT_EQ(index.Count(belowSecond), 1);

    index.Reset(Kerf);
    EXPECT_TRUE(index.IsValid());
    EXPECT_EQ(index.Count(besideFirst), 0);
    EXPECT_EQ(index.Count(belowSecond), 0);

    // Enough edges to grow the tables, then a reset and one edge again.
    for (int i = 0; i < 200; ++i)
        index.Add(CRect(0, 0, 10 * i, 7 * i));
    EXPECT_EQ(index.Count(CRect(10 * 3 + Kerf, 0, 200, 7 * 3)), 1);
    index.Reset(Kerf);
    EXPECT_EQ(index.Count(CRect(10 * 3 + Kerf, 0, 200, 7 * 3)), 0);
    index.Add(first);
    index.Add(first);
    EXPECT_EQ(index.Count(besideFirst), 2);
    EXPECT_EQ(index.Count(belowSecond), 0);
}

TEST(PlacedEdgeIndexTest, RoomMadeAheadAnswersAsAnIndexThatGrewOnTheWay)
{
    constexpr int Kerf = 3;
    for (const std::size_t expected :
         {std::size_t{1}, std::size_t{31}, std::size_t{32}, std::size_t{150}, std::size_t{1000}})
    {
        SCOPED_TRACE(testing::Message() << "room for " << expected);
        PlacedEdgeIndex grown;
        grown.Reset(Kerf);
        PlacedEdgeIndex sized;
        sized.Reset(Kerf, expected);
        // Then a second reset with room for fewer keeps what it has.
        sized.Reset(Kerf, expected / 2);
        std::vector<CRect> placed;
        for (int i = 0; i < 150; ++i)
            placed.emplace_back(i % 7 * 10, i % 5 * 9, i % 7 * 10 + 8 + i % 3, i % 5 * 9 + 7 + i % 2);
        for (const CRect& r : placed)
        {
            grown.Add(r);
            sized.Add(r);
        }
        int hits = 0;
        for (int left = 0; left < 90; ++left)
        {
            for (int bottom = 0; bottom < 60; ++bottom)
            {
                const CRect probe(left, bottom - 4, left + 9, bottom);
                ASSERT_EQ(sized.Count(probe), grown.Count(probe)) << left << ',' << bottom;
                hits += grown.Count(probe);
            }
        }
        EXPECT_GT(hits, 0);
    }
}

} // namespace
