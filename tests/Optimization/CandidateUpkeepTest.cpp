// The candidates a node offers, compared with what the content and the sheet answer themselves.
#include "SheetWorkbench.h"

#include "CandidateListOf.h"
#include "Optimization/BestGroupRating.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/PlacedEdgeIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <utility>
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
// What a candidate's own build decides: where it is, its size and how it was split off.
void ExpectSameShape(const CFreeRectangle& a, const CFreeRectangle& b)
{
    EXPECT_EQ(a.GetOwner()->GetX(), b.GetOwner()->GetX());
    EXPECT_EQ(a.GetOwner()->GetY(), b.GetOwner()->GetY());
    EXPECT_EQ(a.GetWidth().ToEncodedInt(), b.GetWidth().ToEncodedInt());
    EXPECT_EQ(a.GetLength().ToEncodedInt(), b.GetLength().ToEncodedInt());
    EXPECT_EQ(a.GetMode(), b.GetMode());
    EXPECT_EQ(a.GetSide(), b.GetSide());
    EXPECT_EQ(a.GetLevel(), b.GetLevel());
    EXPECT_EQ(a.GetBesidePart(), b.GetBesidePart());
    EXPECT_EQ(a.GetExistingRotation(), b.GetExistingRotation());
    EXPECT_EQ(a.ChangesDirection(), b.ChangesDirection());
}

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

// A sheet set up in style as the style choice sets it up, its candidates collected.
void SetUpInStyle(OptTopLevelLayout& sheet, GeometryStyle style)
{
    sheet.GetLocalOpt().SetGeometryStyle(style);
    if (style == PreferRip || style == PreferCross)
        sheet.ApplyStripStyle(style == PreferRip, false, false);
    else if (style == MaxSideOffCut || style == MaxBottomOffCut)
        sheet.ApplyOffCutStyle(style == MaxBottomOffCut);
    sheet.CollectFreeRects(true);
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
            EXPECT_EQ(ListOf(node->GetSubtreeFreeRects()), expected);
        });
        const std::unique_ptr<OptTopLevelLayout> fresh = sheet->CloneTopLevel();
        const FreeRectList kept = ListOf(sheet->GetSubtreeFreeRects());
        const FreeRectList rebuilt = ListOf(fresh->GetSubtreeFreeRects());
        ASSERT_EQ(kept.size(), rebuilt.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
        {
            const CFreeRectangle& a = *kept[i];
            const CFreeRectangle& b = *rebuilt[i];
            SCOPED_TRACE(testing::Message() << "candidate " << i);
            ExpectSameShape(a, b);
        }
    }
    EXPECT_GT(placed, 20);
}

// The group placement as it was made before: every copy rebuilds the candidates and lists of its
// node and of every node above, and resets the sheet's group information.
void PlaceGroupCopyByCopy(OptLayout* node, CFreeRectangle& r)
{
    OptTopLevelLayout* root = node->GetTopLevel();
    const auto resetGroups = [root] {
        for (CFreeRectangle* rect : root->GetSubtreeFreeRects())
            rect->ResetGroupInfo();
    };
    const IsoDimGroup group = r.GetGroup();
    r.ResetGroupInfo();
    std::vector<const IsoDimMember*> copies;
    for (const IsoDimMember& member : group.GetMembers())
        copies.insert(copies.end(), member.count, &member);
    const int axis = group.GetAxis();
    const int groupMode = axis != 0 ? 2 : 1;
    bool constrained = false;
    int fixedDirection = 0;
    if (r.GetMode() == 0 && node == root)
    {
        const CutState& state = node->GetCutState();
        fixedDirection = state.forcedDirection != 0 ? state.forcedDirection
                         : state.flipped            ? state.direction
                                                    : state.stripDirection;
        constrained = fixedDirection != 0 && ((fixedDirection == 1) != (axis == 0));
    }
    if (!copies.empty())
    {
        r.SetChosenRotation(copies.front()->rotation);
        r.SetExactFit(1);
        OptLayout* receiver = OptLayout::Place(node, copies.front()->part, r);
        int previousRotation = copies.front()->rotation;
        for (std::size_t i = 1; receiver != nullptr && i < copies.size(); ++i)
        {
            const int copyNumber = static_cast<int>(i) + 1;
            int side = 0;
            if (constrained)
                side = copyNumber == 2   ? (fixedDirection == 1 ? 1 : 0)
                       : copyNumber == 3 ? (axis == 0 ? 1 : 0)
                                         : axis;
            else
                side = copyNumber == 2 ? (axis == 0 ? 1 : 0) : axis;
            CFreeRectangle* target = nullptr;
            for (CFreeRectangle* rect : receiver->GetOwnFreeRects())
            {
                if (rect->GetMode() == groupMode && rect->GetExistingRotation() == previousRotation &&
                    rect->GetSide() == side)
                {
                    target = rect;
                    break;
                }
            }
            if (target == nullptr)
                break;
            target->SetChosenRotation(copies[i]->rotation);
            target->SetExactFit(1);
            target->SetFollowsGroup(1);
            receiver = OptLayout::Place(receiver, copies[i]->part, *target);
            previousRotation = copies[i]->rotation;
        }
    }
    resetGroups();
}

std::vector<OptLayout*> NodesOf(OptLayout* sheet)
{
    std::vector<OptLayout*> nodes;
    ForEachNode(sheet, [&nodes](OptLayout* node) { nodes.push_back(node); });
    return nodes;
}

// Every field of a candidate, whoever wrote it last.
void ExpectSameCandidate(const CFreeRectangle& a, const CFreeRectangle& b)
{
    ExpectSameShape(a, b);
    EXPECT_EQ(a.GetRotationBreaksAlignment(), b.GetRotationBreaksAlignment());
    EXPECT_EQ(a.GetRotationBreaksGridChoice(), b.GetRotationBreaksGridChoice());
    EXPECT_EQ(a.GetFollowsGroup(), b.GetFollowsGroup());
    EXPECT_EQ(a.GetRatingValue(), b.GetRatingValue());
    EXPECT_EQ(a.GetRatingScore(), b.GetRatingScore());
    EXPECT_EQ(a.GetSwap(), b.GetSwap());
    EXPECT_EQ(a.GetReRotate(), b.GetReRotate());
    EXPECT_EQ(a.GetChosenRotation(), b.GetChosenRotation());
    EXPECT_EQ(a.GetExactFit(), b.GetExactFit());
    EXPECT_EQ(a.GetGridPreferred(), b.GetGridPreferred());
    EXPECT_EQ(a.IsGroupCandidate(), b.IsGroupCandidate());
    EXPECT_EQ(a.GetGroup().IsEmpty(), b.GetGroup().IsEmpty());
    EXPECT_EQ(a.GetGroupMode(), b.GetGroupMode());
    EXPECT_EQ(a.GetLocalOpt().GetGeometryStyle(), b.GetLocalOpt().GetGeometryStyle());
    EXPECT_EQ(a.GetLocalOpt().GetMode(), b.GetLocalOpt().GetMode());
}

// Two sheets alike node by node: geometry, cut states, each node's own candidates field by field,
// and each node's list naming the same candidates of the same nodes in the same order.
void ExpectSameSheets(OptTopLevelLayout& a, OptTopLevelLayout& b)
{
    EXPECT_EQ(SheetWorkbench::Fingerprint(a), SheetWorkbench::Fingerprint(b));
    const std::vector<OptLayout*> nodesA = NodesOf(&a);
    const std::vector<OptLayout*> nodesB = NodesOf(&b);
    ASSERT_EQ(nodesA.size(), nodesB.size());
    using Position = std::pair<std::size_t, std::size_t>; // node, own candidate
    std::map<const CFreeRectangle*, Position> whereA;
    std::map<const CFreeRectangle*, Position> whereB;
    for (std::size_t n = 0; n < nodesA.size(); ++n)
    {
        for (std::size_t i = 0; i < nodesA[n]->GetOwnFreeRects().size(); ++i)
            whereA[nodesA[n]->GetOwnFreeRects()[i]] = {n, i};
        for (std::size_t i = 0; i < nodesB[n]->GetOwnFreeRects().size(); ++i)
            whereB[nodesB[n]->GetOwnFreeRects()[i]] = {n, i};
    }
    const auto places = [](FreeRectRange list, const std::map<const CFreeRectangle*, Position>& where) {
        std::vector<Position> out;
        for (const CFreeRectangle* rect : list)
        {
            const auto found = where.find(rect);
            // A list entry that no node owns points at a deleted candidate.
            out.push_back(found != where.end() ? found->second : Position{SIZE_MAX, SIZE_MAX});
        }
        return out;
    };
    for (std::size_t n = 0; n < nodesA.size(); ++n)
    {
        const OptLayout& x = *nodesA[n];
        const OptLayout& y = *nodesB[n];
        SCOPED_TRACE(testing::Message() << "node " << n << " at " << x.GetX() << ',' << x.GetY());
        EXPECT_EQ(x.GetY(), y.GetY());
        EXPECT_EQ(x.GetWidth().ToEncodedInt(), y.GetWidth().ToEncodedInt());
        EXPECT_EQ(x.GetLength().ToEncodedInt(), y.GetLength().ToEncodedInt());
        EXPECT_EQ(x.GetStripWidth().ToEncodedInt(), y.GetStripWidth().ToEncodedInt());
        EXPECT_EQ(x.GetCutState().direction, y.GetCutState().direction);
        EXPECT_EQ(x.GetCutState().stage, y.GetCutState().stage);
        EXPECT_EQ(x.GetCutState().styleMarker, y.GetCutState().styleMarker);
        EXPECT_EQ(x.GetCutState().inheritedDirection, y.GetCutState().inheritedDirection);
        ASSERT_EQ(x.GetOwnFreeRects().size(), y.GetOwnFreeRects().size());
        for (std::size_t i = 0; i < x.GetOwnFreeRects().size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "own candidate " << i);
            ExpectSameCandidate(*x.GetOwnFreeRects()[i], *y.GetOwnFreeRects()[i]);
        }
        const std::vector<Position> listA = places(x.GetSubtreeFreeRects(), whereA);
        EXPECT_EQ(listA, places(y.GetSubtreeFreeRects(), whereB));
        EXPECT_EQ(std::count(listA.begin(), listA.end(), Position{SIZE_MAX, SIZE_MAX}), 0);
    }
}

// A group placed copy after copy with the nodes above rebuilt once at the end leaves the sheet as
// rebuilding them after every copy did: two copies of one sheet, filled group by group in every
// style, one by the placement, one by the copy-by-copy way.
TEST(CandidateUpkeepTest, AGroupLeavesTheSheetAsRebuildingAfterEveryCopyDid)
{
    const GeometryStyle styles[] = {StdLayout, PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut};
    for (const GeometryStyle style : styles)
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SheetWorkbench bench;
        std::vector<const PartProxy*> parts = SmallPartsCopies(bench, RotationFree);
        auto made = bench.Sheet(bench.Stock(48, 96));
        SetUpInStyle(*made, style);
        // A few parts placed one by one first, so that the groups meet a sheet with content.
        constexpr std::size_t FilledFirst = 6;
        for (std::size_t i = 0; i < FilledFirst; ++i)
            bench.Fill(parts[i], *made);
        parts.erase(parts.begin(), parts.begin() + FilledFirst);
        std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
        const std::unique_ptr<OptTopLevelLayout> grouped = made->CloneTopLevel();
        const std::unique_ptr<OptTopLevelLayout> byCopies = made->CloneTopLevel();
        ExpectSameSheets(*grouped, *byCopies);
        BestGroupRating ratingGrouped;
        BestGroupRating ratingByCopies;
        ratingGrouped.Build(parts);
        ratingByCopies.Build(parts);
        int groups = 0;
        int severalCopies = 0;
        while (true)
        {
            std::optional<CFreeRectangle> pickedGrouped = ratingGrouped.Best(*grouped, false);
            std::optional<CFreeRectangle> pickedByCopies = ratingByCopies.Best(*byCopies, false);
            ASSERT_EQ(pickedGrouped.has_value(), pickedByCopies.has_value());
            if (!pickedGrouped)
                break;
            const std::size_t before = grouped->GetPartList().size();
            OptLayout::PlaceGroup(pickedGrouped->GetOwner(), *pickedGrouped);
            PlaceGroupCopyByCopy(pickedByCopies->GetOwner(), *pickedByCopies);
            const std::vector<const PartProxy*>& now = grouped->GetPartList();
            ASSERT_GT(now.size(), before) << "the group placed nothing";
            ++groups;
            if (now.size() - before > 2)
                ++severalCopies;
            SCOPED_TRACE(testing::Message() << "after group " << groups);
            ExpectSameSheets(*grouped, *byCopies);
            if (testing::Test::HasFailure())
                return;
            const std::vector<const PartProxy*> taken(now.begin() + static_cast<std::ptrdiff_t>(before),
                                                      now.end());
            ratingGrouped.Take(taken);
            ratingByCopies.Take(taken);
        }
        EXPECT_GT(groups, 5);
        // Groups of three copies and more are those whose later copies wait for the rebuild.
        EXPECT_GT(severalCopies, 1);
    }
}

// A group evaluated on a sheet's own candidate, as the iso-dimension pass does, is forgotten at
// the sheet's next placement even by the candidates the placement did not rebuild.
TEST(CandidateUpkeepTest, APlacementForgetsTheGroupsEvaluatedOnTheSheetsCandidates)
{
    SheetWorkbench bench;
    std::vector<const PartProxy*> parts = SmallPartsCopies(bench, RotationFree);
    auto sheet = bench.Sheet(bench.Stock(48, 96));
    constexpr std::size_t FilledFirst = 12;
    for (std::size_t i = 0; i < FilledFirst; ++i)
        bench.Fill(parts[i], *sheet);
    parts.erase(parts.begin(), parts.begin() + FilledFirst);
    BestGroupRating rating;
    rating.Build(parts);
    std::vector<const CFreeRectangle*> evaluated;
    for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
    {
        const IsoDimGroup* group = rating.Choose(*rect, IsoDimGroup::Allowances::Of(*rect));
        if (group != nullptr && rect->EvaluateGroup(*group, 1))
            evaluated.push_back(rect);
    }
    ASSERT_GT(evaluated.size(), 3u);
    ASSERT_TRUE(bench.Fill(parts.back(), *sheet));
    int kept = 0;
    for (const CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
    {
        if (std::find(evaluated.begin(), evaluated.end(), rect) == evaluated.end())
            continue;
        ++kept;
        EXPECT_EQ(rect->IsGroupCandidate(), 0);
        EXPECT_TRUE(rect->GetGroup().IsEmpty());
    }
    // Candidates of nodes the placement did not touch must be among them.
    EXPECT_GT(kept, 0);
}

// A sheet notes that its candidates may hold groups when one is evaluated on them or when nodes
// come from elsewhere with their candidates; a fresh sheet notes nothing.
TEST(CandidateUpkeepTest, ASheetNotesGroupsEvaluatedOnItAndNodesThatCameFromElsewhere)
{
    SheetWorkbench bench;
    const std::vector<const PartProxy*> parts = SmallPartsCopies(bench, RotationFree);
    const StockProxy* stock = bench.Stock(48, 96);
    auto from = bench.Sheet(stock);
    auto to = bench.Sheet(stock);
    for (std::size_t i = 0; i < 8; ++i)
        bench.Fill(parts[i], *from);
    bench.Fill(parts[8], *to);
    EXPECT_FALSE(from->TakeGroupInformation());
    EXPECT_FALSE(to->TakeGroupInformation());

    BestGroupRating rating;
    rating.Build(std::vector<const PartProxy*>(parts.begin() + 9, parts.end()));
    bool noted = false;
    for (CFreeRectangle* rect : from->GetSubtreeFreeRects())
    {
        const IsoDimGroup* group = rating.Choose(*rect, IsoDimGroup::Allowances::Of(*rect));
        if (group != nullptr)
        {
            rect->EvaluateGroup(*group, 1);
            noted = true;
            break;
        }
    }
    ASSERT_TRUE(noted);
    EXPECT_TRUE(from->TakeGroupInformation());
    EXPECT_FALSE(from->TakeGroupInformation());

    ASSERT_NE(from->GetContent(), nullptr);
    OptLayout* moved = from->ReleaseContent();
    OptLayout* displaced = to->ReleaseContent();
    to->SetContent(moved);
    EXPECT_TRUE(to->TakeGroupInformation());
    // Back where it came from, for the sheets' own clean-up.
    from->SetContent(to->ReleaseContent());
    to->SetContent(displaced);
}

// A node's candidates as the list's order defines them, built from the own candidates alone.
void AppendSubtreeInListOrder(const OptLayout* node, FreeRectList& out)
{
    if (node == nullptr)
        return;
    out.insert(out.end(), node->GetOwnFreeRects().begin(), node->GetOwnFreeRects().end());
    AppendSubtreeInListOrder(node->GetSideRegion(), out);
    AppendSubtreeInListOrder(node->GetLowerRegion(), out);
    AppendSubtreeInListOrder(node->GetContent(), out);
}

// The sheet's list, kept up in place as the sheet changes, against the definition (every node's
// range is its own candidates, then its side region's, lower region's and content's) and against
// a copy whose list was written afresh: the same candidates of the same nodes in the same order.
void ExpectListsAsWrittenAfresh(OptTopLevelLayout& sheet)
{
    ForEachNode(&sheet, [&](OptLayout* node) {
        FreeRectList expected;
        AppendSubtreeInListOrder(node, expected);
        EXPECT_EQ(ListOf(node->GetSubtreeFreeRects()), expected)
            << "the range of the node at " << node->GetX() << ',' << node->GetY();
    });
    const std::unique_ptr<OptTopLevelLayout> fresh = sheet.CloneTopLevel();
    const std::vector<OptLayout*> kept = NodesOf(&sheet);
    const std::vector<OptLayout*> copied = NodesOf(fresh.get());
    ASSERT_EQ(kept.size(), copied.size());
    std::map<const CFreeRectangle*, std::size_t> keptNode;
    std::map<const CFreeRectangle*, std::size_t> copiedNode;
    for (std::size_t n = 0; n < kept.size(); ++n)
    {
        for (const CFreeRectangle* rect : kept[n]->GetOwnFreeRects())
            keptNode[rect] = n;
        for (const CFreeRectangle* rect : copied[n]->GetOwnFreeRects())
            copiedNode[rect] = n;
    }
    for (std::size_t n = 0; n < kept.size(); ++n)
    {
        const FreeRectRange a = kept[n]->GetSubtreeFreeRects();
        const FreeRectRange b = copied[n]->GetSubtreeFreeRects();
        ASSERT_EQ(a.size(), b.size()) << "node " << n;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "node " << n << ", candidate " << i);
            ASSERT_EQ(keptNode.count(a[i]), 1u) << "an entry no node owns";
            EXPECT_EQ(keptNode[a[i]], copiedNode[b[i]]);
            // What the build decides; what the last evaluation wrote stays with the kept sheet.
            ExpectSameShape(*a[i], *b[i]);
            EXPECT_EQ(a[i]->GetLocalOpt().GetGeometryStyle(), b[i]->GetLocalOpt().GetGeometryStyle());
        }
    }
}

// Placements one by one (with and without the cut-reversal trials), group placements, removals
// and an emptied node, in every style, each followed by the comparison.
TEST(CandidateUpkeepTest, TheSheetsListKeptInPlaceIsTheListWrittenAfresh)
{
    const GeometryStyle styles[] = {StdLayout, PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut};
    for (const GeometryStyle style : styles)
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SheetWorkbench bench;
        std::vector<const PartProxy*> parts = SmallPartsCopies(bench, RotationFree);
        auto sheet = bench.Sheet(bench.Stock(48, 96));
        SetUpInStyle(*sheet, style);
        ExpectListsAsWrittenAfresh(*sheet);

        constexpr std::size_t OneByOne = 10;
        for (std::size_t i = 0; i < OneByOne; ++i)
        {
            SCOPED_TRACE(testing::Message() << "placement " << i);
            bench.Fill(parts[i], *sheet, i % 2 == 1);
            ExpectListsAsWrittenAfresh(*sheet);
        }
        const std::vector<const PartProxy*> removed = {parts[1], parts[4], parts[7]};
        sheet->RemoveParts(removed);
        ExpectListsAsWrittenAfresh(*sheet);
        parts.erase(parts.begin(), parts.begin() + OneByOne);

        BestGroupRating rating;
        std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
        rating.Build(parts);
        constexpr int Groups = 6;
        int groups = 0;
        for (; groups < Groups; ++groups)
        {
            std::optional<CFreeRectangle> picked = rating.Best(*sheet, false);
            if (!picked)
                break;
            const std::size_t before = sheet->GetPartList().size();
            OptLayout::PlaceGroup(picked->GetOwner(), *picked);
            SCOPED_TRACE(testing::Message() << "group " << groups);
            ExpectListsAsWrittenAfresh(*sheet);
            const std::vector<const PartProxy*>& now = sheet->GetPartList();
            rating.Take(
                std::vector<const PartProxy*>(now.begin() + static_cast<std::ptrdiff_t>(before), now.end()));
        }
        EXPECT_GT(groups, 2);

        for (const PartProxy* part : removed)
        {
            bench.Fill(part, *sheet, true);
            ExpectListsAsWrittenAfresh(*sheet);
        }
        // A node emptied of its parts, as a trial does to the node it lays again.
        OptLayout* emptied =
            sheet->GetLowerRegion() != nullptr ? sheet->GetLowerRegion() : sheet->GetSideRegion();
        ASSERT_NE(emptied, nullptr);
        std::vector<const PartProxy*> taken;
        emptied->TakeParts(taken);
        EXPECT_FALSE(taken.empty());
        ExpectListsAsWrittenAfresh(*sheet);
        for (const PartProxy* part : taken)
        {
            bench.Fill(part, *sheet);
            ExpectListsAsWrittenAfresh(*sheet);
        }
        constexpr std::size_t ManyNodes = 30;
        EXPECT_GT(NodesOf(sheet.get()).size(), ManyNodes);
        if (testing::Test::HasFailure())
            return;
    }
}

// The candidates of a node beside its content, split by split as the regions are defined: every
// split the content's turn and the node's required direction allow, whose region can be made,
// in the order of the splits; in several styles and with parts that may, may not and must turn.
TEST(CandidateUpkeepTest, ANodeBesideItsContentOffersEverySplitWhoseRegionCanBeMade)
{
    struct Case
    {
        GeometryStyle style;
        PartRotation rotation;
    };
    const Case cases[] = {{StdLayout, RotationFree},    {StdLayout, RotationNever},
                          {StdLayout, RotationAlways},  {PreferRip, RotationFree},
                          {PreferCross, RotationFree},  {PreferRip, RotationNever},
                          {PreferCross, RotationAlways}};
    int nodes = 0;
    int directed = 0;
    int turnsLeftOut = 0;
    int secondDirection = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", rotation " << c.rotation);
        SheetWorkbench bench;
        const std::vector<const PartProxy*> parts = SmallPartsCopies(bench, c.rotation);
        auto sheet = bench.Sheet(bench.Stock(48, 96));
        SetUpInStyle(*sheet, c.style);
        for (const PartProxy* part : parts)
        {
            if (!bench.Fill(part, *sheet))
                continue;
            ForEachNode(sheet.get(), [&](OptLayout* node) {
                const OptLayout* content = node->GetContent();
                if (content == nullptr || node->GetSideRegion() != nullptr ||
                    node->GetLowerRegion() != nullptr)
                    return;
                ++nodes;
                const int required = node->GetCutState().RequiredDirection();
                directed += required != 0 ? 1 : 0;
                struct Split
                {
                    int side;
                    int mode;
                    int width;
                    int length;
                };
                std::vector<Split> expected;
                for (const auto& split : CFreeRectangle::RemainderSplits)
                {
                    const int dir = split[0];
                    const int rot = split[1];
                    const int kind = split[2];
                    if (required != 0 && dir != required)
                        continue;
                    if ((rot == 1 && content->ForbidsRotation()) || (rot == 0 && content->RequiresRotation()))
                    {
                        ++turnsLeftOut;
                        continue;
                    }
                    OptDim width;
                    OptDim length;
                    int x = 0;
                    int y = 0;
                    if (node->ComputeRegion(dir, rot, kind, true, width, length, x, y))
                        expected.push_back(
                            {dir == 1 ? 1 : 0, kind, width.ToEncodedInt(), length.ToEncodedInt()});
                }
                const OwnCandidates& own = node->GetOwnFreeRects();
                ASSERT_EQ(own.size(), expected.size()) << "node at " << node->GetX() << ',' << node->GetY();
                for (std::size_t i = 0; i < own.size(); ++i)
                {
                    EXPECT_EQ(own[i]->GetSide(), expected[i].side);
                    EXPECT_EQ(own[i]->GetMode(), expected[i].mode);
                    EXPECT_EQ(own[i]->GetWidth().ToEncodedInt(), expected[i].width);
                    EXPECT_EQ(own[i]->GetLength().ToEncodedInt(), expected[i].length);
                    secondDirection += expected[i].side == 0 ? 1 : 0;
                }
            });
        }
    }
    // The cases must reach each rule the splits follow.
    EXPECT_GT(nodes, 100);
    EXPECT_GT(directed, 0);
    EXPECT_GT(turnsLeftOut, 0);
    EXPECT_GT(secondDirection, 0);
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

// Taking rectangles out again leaves the index one built of the rest would be: every count the
// same, through runs of keys that share slots and wrap around the table's end, down to empty.
TEST(PlacedEdgeIndexTest, TakingRectanglesOutLeavesTheIndexOfTheRest)
{
    constexpr int Kerf = 2;
    // Few distinct edges, so that several rectangles share keys and the tables fill up.
    std::vector<CRect> placed;
    for (int i = 0; i < 90; ++i)
        placed.emplace_back(i % 6 * 10, i % 5 * 8, i % 6 * 10 + 5 + i % 4, i % 5 * 8 + 6 + i % 3);
    PlacedEdgeIndex index;
    index.Reset(Kerf);
    for (const CRect& r : placed)
        index.Add(r);
    const auto probes = [](const PlacedEdgeIndex& i) {
        std::vector<int> counts;
        for (int left = 0; left < 70; ++left)
            for (int bottom = 0; bottom < 50; ++bottom)
                counts.push_back(i.Count(CRect(left, bottom - 3, left + 9, bottom)));
        return counts;
    };
    // A rectangle never added is refused and changes nothing.
    EXPECT_FALSE(index.Remove(CRect(1000, 1000, 1010, 1010)));
    std::size_t step = 0;
    while (!placed.empty())
    {
        // Out of order: every seventh rectangle from where the last one was.
        step = (step + 7) % placed.size();
        ASSERT_TRUE(index.Remove(placed[step]));
        placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(step));
        PlacedEdgeIndex rest;
        rest.Reset(Kerf);
        for (const CRect& r : placed)
            rest.Add(r);
        ASSERT_TRUE(index.HoldsTheSameAs(rest)) << placed.size() << " left";
        if (placed.size() % 15 == 0)
        {
            ASSERT_EQ(probes(index), probes(rest)) << placed.size() << " left";
        }
    }
    EXPECT_FALSE(index.Remove(CRect(0, 0, 5, 6)));
    EXPECT_EQ(index.Count(CRect(5 + Kerf, 0, 20, 6)), 0);
}

// A part turned or replaced in place moves its rectangle: the sheet's index then answers as one
// rebuilt from every placed part.
TEST(PlacedEdgeIndexTest, APartTurnedOrReplacedLeavesTheIndexARebuildGives)
{
    SheetWorkbench bench;
    const StockProxy* stock = bench.Stock(48, 96);
    std::vector<const PartProxy*> parts;
    for (int i = 0; i < 12; ++i)
        parts.push_back(bench.Part(4.0 + i % 3, 6.0 + i % 4, RotationFree));
    auto sheet = bench.Sheet(stock);
    for (const PartProxy* part : parts)
        ASSERT_TRUE(bench.Fill(part, *sheet));
    const auto rebuiltCounts = [&sheet]() {
        std::vector<int> counts;
        for (const PlacedPart* placed : sheet->GetPlacedParts())
            counts.push_back(sheet->AlignmentCount(placed->GetRect()));
        return counts;
    };
    std::vector<OptPartLayout*> nodes;
    for (const PlacedPart* placed : sheet->GetPlacedParts())
    {
        OptLayout* node = sheet->FindNodeOfPlacedPart(placed);
        ASSERT_NE(node, nullptr);
        nodes.push_back(static_cast<OptPartLayout*>(node->GetContent()));
    }
    int changes = 0;
    for (std::size_t i = 0; i < nodes.size(); i += 3)
    {
        nodes[i]->SetRotation(1 - nodes[i]->GetRotation());
        nodes[(i + 1) % nodes.size()]->ReplacePart(parts[(i + 5) % parts.size()], 0);
        changes += 2;
        const std::vector<int> counts = rebuiltCounts();
        sheet->RebuildLists();
        EXPECT_EQ(counts, rebuiltCounts()) << "after " << changes << " changes";
    }
    EXPECT_GT(changes, 0);
}

// Copies answer as the index they were made from, into an empty index, a smaller and a larger
// one, and go their own way after: what one adds the other does not count.
TEST(PlacedEdgeIndexTest, ACopyAnswersAsItsOriginalAndThenGoesItsOwnWay)
{
    constexpr int Kerf = 4;
    std::vector<CRect> placed;
    for (int i = 0; i < 120; ++i)
        placed.emplace_back(i % 9 * 11, i % 4 * 13, i % 9 * 11 + 7 + i % 4, i % 4 * 13 + 9 + i % 3);
    PlacedEdgeIndex original;
    original.Reset(Kerf);
    for (const CRect& r : placed)
        original.Add(r);
    const auto probes = [](const PlacedEdgeIndex& index) {
        std::vector<int> counts;
        for (int left = 0; left < 110; ++left)
            for (int bottom = 0; bottom < 60; ++bottom)
                counts.push_back(index.Count(CRect(left, bottom - 5, left + 9, bottom)));
        return counts;
    };
    const std::vector<int> expected = probes(original);
    ASSERT_GT(std::count_if(expected.begin(), expected.end(), [](int c) { return c > 0; }), 20);

    PlacedEdgeIndex small;
    small.Reset(Kerf);
    small.Add(placed.front());
    PlacedEdgeIndex large;
    large.Reset(Kerf, 2000);
    PlacedEdgeIndex constructed(original);
    small = original;
    large = original;
    for (const PlacedEdgeIndex* copy : {&constructed, &small, &large})
    {
        EXPECT_TRUE(copy->IsValid());
        EXPECT_EQ(probes(*copy), expected);
    }

    // One more edge in a copy: the probe it answers counts one more there only.
    const CRect extra(500, 500, 520, 530);
    const CRect beside(520 + Kerf, 510, 540, 530);
    small.Add(extra);
    EXPECT_EQ(small.Count(beside), 1);
    EXPECT_EQ(original.Count(beside), 0);
    EXPECT_EQ(large.Count(beside), 0);
    EXPECT_EQ(probes(original), expected);
}

} // namespace
