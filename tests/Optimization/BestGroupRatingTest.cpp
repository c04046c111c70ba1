#include "Optimization/BestGroupRating.h"
#include "Optimization/CandidatePreference.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;

// Every group evaluation of the rectangle, one per group of which something fits, in the maps'
// order.
std::vector<CFreeRectangle> AllEvaluations(const CFreeRectangle& rect, const IsoDimGroupMap& byLength,
                                           const IsoDimGroupMap& byWidth)
{
    std::vector<CFreeRectangle> rated;
    IsoDimGroup clipped;
    for (const IsoDimGroupMap* groups : {&byLength, &byWidth})
    {
        for (const auto& entry : *groups)
        {
            entry.second.ClipToRectangle(rect, 1, clipped);
            CFreeRectangle work(rect);
            if (work.EvaluateGroup(clipped, 1))
                rated.push_back(work);
        }
    }
    return rated;
}

// The group a rectangle takes by the definition: of every group evaluation of it, in the maps'
// order, the one kept when IsBetterThan prefers it to the one kept so far.
std::optional<CFreeRectangle> EvaluatedChoice(const CFreeRectangle& rect, const IsoDimGroupMap& byLength,
                                              const IsoDimGroupMap& byWidth)
{
    std::optional<CFreeRectangle> kept;
    for (const CFreeRectangle& work : AllEvaluations(rect, byLength, byWidth))
    {
        if (!kept || work.IsBetterThan(*kept))
            kept = work;
    }
    return kept;
}

void ExpectSameGroup(const IsoDimGroup& actual, const IsoDimGroup& expected)
{
    EXPECT_EQ(actual.GetAxis(), expected.GetAxis());
    EXPECT_EQ(actual.GetCommonDim().ToEncodedInt(), expected.GetCommonDim().ToEncodedInt());
    EXPECT_EQ(actual.IsTruncated(), expected.IsTruncated());
    ASSERT_EQ(actual.GetMembers().size(), expected.GetMembers().size());
    for (std::size_t i = 0; i < actual.GetMembers().size(); ++i)
    {
        const IsoDimMember& a = actual.GetMembers()[i];
        const IsoDimMember& e = expected.GetMembers()[i];
        EXPECT_EQ(a.part, e.part);
        EXPECT_EQ(a.rotation, e.rotation);
        EXPECT_EQ(a.count, e.count);
    }
}

// A sheet in the style with a few parts filled in, and the copies left for the groups: parts
// shaped like the small-parts jobs', so that many share a side and groups hold several parts.
struct StyledSheet
{
    std::unique_ptr<OptTopLevelLayout> sheet;
    std::vector<const PartProxy*> left;
};

// With twins, each part left has a twin one count wider and of another length and number, so
// that groups of nearly the same common dimension meet, one cut short where the other is whole.
StyledSheet MakeStyledSheet(SheetWorkbench& bench, GeometryStyle style, int kinds, int filledKinds,
                            bool twins = false)
{
    StyledSheet made;
    std::vector<const PartProxy*> filled;
    for (int k = 0; k < kinds; ++k)
    {
        const int i = 2 * k + 1;
        const auto count = static_cast<std::uint32_t>(1 + i % 3);
        const PartProxy* part =
            bench.Part(2.0 + (7 * i % 80) / 10.0, 3.0 + (13 * i % 120) / 10.0, RotationFree, count);
        std::vector<const PartProxy*>& into = k < filledKinds ? filled : made.left;
        into.insert(into.end(), count, part);
        if (twins && k >= filledKinds)
        {
            const int width = part->descriptor.width.ToEncodedInt() + 1;
            const int length = part->descriptor.length.ToEncodedInt() / 2;
            const std::uint32_t twinCount = 2 * count + 1;
            const PartProxy* twin =
                bench.PartInCounts(width, std::max(length, width), RotationNever, twinCount);
            made.left.insert(made.left.end(), twinCount, twin);
        }
    }
    made.sheet = bench.Sheet(bench.Stock(24, 48));
    made.sheet->GetLocalOpt().SetGeometryStyle(style);
    if (style == PreferRip || style == PreferCross)
        made.sheet->ApplyStripStyle(style == PreferRip, false, false);
    else if (style == MaxSideOffCut || style == MaxBottomOffCut)
        made.sheet->ApplyOffCutStyle(style == MaxBottomOffCut);
    made.sheet->CollectFreeRects(true);
    for (const PartProxy* part : filled)
        bench.Fill(part, *made.sheet);
    std::sort(made.left.begin(), made.left.end(), OptTopLevelLayout::PartIdentityLess);
    return made;
}

const GeometryStyle AllStyles[] = {StdLayout, PreferRip, PreferCross, MaxSideOffCut, MaxBottomOffCut};

// A rectangle's evaluation as the sheet's best, compared field by field with the definition's.
void ExpectSameEvaluation(const CFreeRectangle& actual, const CFreeRectangle& expected)
{
    EXPECT_EQ(actual.GetOwner(), expected.GetOwner());
    EXPECT_EQ(actual.GetMode(), expected.GetMode());
    EXPECT_EQ(actual.GetSide(), expected.GetSide());
    EXPECT_EQ(actual.GetWidth().ToEncodedInt(), expected.GetWidth().ToEncodedInt());
    EXPECT_EQ(actual.GetLength().ToEncodedInt(), expected.GetLength().ToEncodedInt());
    EXPECT_EQ(actual.GetExistingRotation(), expected.GetExistingRotation());
    EXPECT_EQ(actual.GetReRotate(), expected.GetReRotate());
    EXPECT_EQ(actual.GetChosenRotation(), expected.GetChosenRotation());
    ExpectSameGroup(actual.GetGroup(), expected.GetGroup());
}

// Fills the sheet group by group as the rebuild does, checking every rectangle's choice and the
// best rectangle against the definition before each placement; the number of placements.
// toldNone counts the rectangles the quick test told apart (each checked against the choice).
int FillByGroupsChecked(StyledSheet& made, int& chosenAmongSeveral, int& toldNone)
{
    OptTopLevelLayout& sheet = *made.sheet;
    BestGroupRating rating;
    rating.Build(made.left);
    int placements = 0;
    while (!made.left.empty())
    {
        const std::optional<CFreeRectangle> picked = rating.Best(sheet, false);
        std::optional<CFreeRectangle> best;
        for (const CFreeRectangle* rect : sheet.GetSubtreeFreeRects())
        {
            const std::optional<CFreeRectangle> expected =
                EvaluatedChoice(*rect, rating.ByLength(), rating.ByWidth());
            const IsoDimGroup* chosen = rating.Choose(*rect, IsoDimGroup::Allowances::Of(*rect));
            EXPECT_EQ(chosen != nullptr, expected.has_value());
            if (rating.NoneCanFit(*rect, IsoDimGroup::Allowances::Of(*rect)))
            {
                ++toldNone;
                EXPECT_FALSE(expected.has_value());
            }
            if (!chosen || !expected)
                continue;
            ExpectSameGroup(*chosen, expected->GetGroup());
            if (AllEvaluations(*rect, rating.ByLength(), rating.ByWidth()).size() > 1)
                ++chosenAmongSeveral;
            if (!best || expected->IsBetterThan(*best))
                best = expected;
        }
        EXPECT_EQ(picked.has_value(), best.has_value());
        if (!best || !picked)
            break;
        ExpectSameEvaluation(*picked, *best);
        const std::vector<const PartProxy*> before = sheet.GetPartList();
        OptLayout::PlaceGroup(best->GetOwner(), *best);
        const std::vector<const PartProxy*>& now = sheet.GetPartList();
        if (now.size() <= before.size())
        {
            ADD_FAILURE() << "the group placed nothing";
            break;
        }
        const std::vector<const PartProxy*> taken(now.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                                  now.end());
        for (const PartProxy* part : taken)
        {
            const auto copy = std::find(made.left.begin(), made.left.end(), part);
            if (copy == made.left.end())
            {
                ADD_FAILURE() << "a copy was placed twice";
                return placements;
            }
            made.left.erase(copy);
        }
        rating.Take(taken);
        ++placements;
    }
    return placements;
}

// The rebuild's choice per rectangle, and its best rectangle, must be the definition's on every
// placement, as the sheet fills and the groups lose copies.
TEST(BestGroupRatingTest, EveryRectangleTakesTheGroupItsEvaluationsPreferAsTheSheetFills)
{
    for (const bool twins : {false, true})
    {
        for (const GeometryStyle style : AllStyles)
        {
            SCOPED_TRACE(testing::Message() << "style " << style << (twins ? " with twins" : ""));
            SheetWorkbench bench;
            StyledSheet made = MakeStyledSheet(bench, style, 40, 4, twins);
            int chosenAmongSeveral = 0;
            int toldNone = 0;
            EXPECT_GE(FillByGroupsChecked(made, chosenAmongSeveral, toldNone), 5);
            EXPECT_GT(chosenAmongSeveral, 20);
            EXPECT_GT(toldNone, 5);
        }
    }
}

// The quick test before Choose tells no group apart exactly where Choose takes none, at the edges
// of the fit tolerance across and along the groups, before and after the part with the shortest
// members is taken out.
TEST(BestGroupRatingTest, TheQuickTestFindsNoGroupExactlyWhereChooseTakesNone)
{
    SheetWorkbench bench;
    const PartProxy* panel = bench.PartInCounts(3000, 5000, RotationNever);
    const PartProxy* small = bench.PartInCounts(2000, 4000, RotationNever);
    // Sheets up to three counts either side of each part's extents (the stock comes first).
    const auto around = [&](int width, int length) {
        std::vector<const StockProxy*> stocks;
        for (int dy = -3; dy <= 3; ++dy)
        {
            for (int dx = -3; dx <= 3; ++dx)
                stocks.push_back(bench.StockInCounts(width + dy, length + dx));
        }
        return stocks;
    };
    const std::vector<const StockProxy*> aroundSmall = around(2000, 4000);
    const std::vector<const StockProxy*> aroundPanel = around(3000, 5000);
    BestGroupRating rating;
    rating.Build({panel, small});
    int none = 0;
    int some = 0;
    const auto check = [&](const std::vector<const StockProxy*>& stocks) {
        for (const StockProxy* stock : stocks)
        {
            auto sheet = bench.Sheet(stock);
            const FreeRectRange rects = sheet->GetSubtreeFreeRects();
            ASSERT_FALSE(rects.empty());
            const CFreeRectangle& rect = *rects.front();
            const IsoDimGroup::Allowances allowances = IsoDimGroup::Allowances::Of(rect);
            const bool toldNone = rating.NoneCanFit(rect, allowances);
            const bool chose = rating.Choose(rect, allowances) != nullptr;
            EXPECT_NE(toldNone, chose)
                << rect.GetWidth().ToEncodedInt() << " x " << rect.GetLength().ToEncodedInt();
            (toldNone ? none : some) += 1;
        }
    };
    check(aroundSmall);
    rating.Take({small});
    check(aroundPanel);
    EXPECT_GT(none, 20);
    EXPECT_GT(some, 20);
}

// A rating lent again after a rebuild of other parts chooses as a new one does, and rebuilds that
// nest borrow ratings of their own.
TEST(BestGroupRatingTest, ABorrowedRatingChoosesAsANewOneAndNestedRebuildsBorrowTheirOwn)
{
    SheetWorkbench earlierBench;
    SheetWorkbench laterBench;
    StyledSheet earlier = MakeStyledSheet(earlierBench, PreferRip, 30, 6, true);
    StyledSheet later = MakeStyledSheet(laterBench, PreferRip, 20, 2);
    const BestGroupRating* lent = nullptr;
    {
        BorrowedGroupRating first;
        lent = &first.Get();
        first.Get().Build(earlier.left);
        first.Get().Take({earlier.left.front(), earlier.left.back()});
        BorrowedGroupRating nested;
        EXPECT_NE(&nested.Get(), &first.Get());
    }
    BorrowedGroupRating again;
    BorrowedGroupRating other;
    EXPECT_TRUE(&again.Get() == lent || &other.Get() == lent);
    BestGroupRating& reused = &again.Get() == lent ? again.Get() : other.Get();
    reused.Build(later.left);
    BestGroupRating fresh;
    fresh.Build(later.left);
    int chosen = 0;
    for (const CFreeRectangle* rect : later.sheet->GetSubtreeFreeRects())
    {
        const IsoDimGroup::Allowances allowances = IsoDimGroup::Allowances::Of(*rect);
        const IsoDimGroup* expected = fresh.Choose(*rect, allowances);
        const IsoDimGroup* actual = reused.Choose(*rect, allowances);
        ASSERT_EQ(actual != nullptr, expected != nullptr);
        if (!actual)
            continue;
        ++chosen;
        ExpectSameGroup(*actual, *expected);
    }
    EXPECT_GT(chosen, 2);
}

// Rectangles compare as their group evaluations would without the evaluations being made: every
// pair of rectangles of part-filled sheets, each with the group it takes, in every style, also when
// the groups are known by the outlines of their clips alone.
TEST(BestGroupRatingTest, RectanglesCompareAsTheirGroupEvaluationsWould)
{
    for (const GeometryStyle style : AllStyles)
    {
        int rectangles = 0;
        int preferred = 0;
        int swapsFollowingGroups = 0;
        for (const int filledKinds : {2, 6, 10})
        {
            SCOPED_TRACE(testing::Message() << "style " << style << ", " << filledKinds << " kinds filled");
            SheetWorkbench bench;
            StyledSheet made = MakeStyledSheet(bench, style, 30, filledKinds, true);
            IsoDimGroupMap byLength;
            IsoDimGroupMap byWidth;
            BuildIsoDimGroups(made.left, byLength, byWidth, false);
            std::vector<const CFreeRectangle*> rects;
            std::vector<CFreeRectangle> evaluated;
            // Each rectangle also as a part's evaluation and a group's placement left it: a swap
            // that followed a group, which a group evaluation clears.
            std::deque<CFreeRectangle> stale;
            for (const CFreeRectangle* rect : made.sheet->GetSubtreeFreeRects())
            {
                stale.push_back(*rect);
                CFreeRectangle& used = stale.back();
                for (const PartProxy* part : made.left)
                {
                    if (used.Evaluate(part) && used.GetSwap() != 0)
                        break;
                }
                used.SetFollowsGroup(1);
                swapsFollowingGroups += used.GetSwap() != 0 ? 1 : 0;
                for (const CFreeRectangle* candidate : {rect, static_cast<const CFreeRectangle*>(&used)})
                {
                    if (std::optional<CFreeRectangle> choice = EvaluatedChoice(*candidate, byLength, byWidth))
                    {
                        rects.push_back(candidate);
                        evaluated.push_back(*choice);
                    }
                }
            }
            rectangles += static_cast<int>(evaluated.size());
            for (std::size_t i = 0; i < evaluated.size(); ++i)
            {
                for (std::size_t j = 0; j < evaluated.size(); ++j)
                {
                    const bool expected = evaluated[i].IsBetterThan(evaluated[j]);
                    preferred += expected ? 1 : 0;
                    EXPECT_EQ(PrefersCandidate(GroupEvaluation{*rects[i], evaluated[i].GetGroup()},
                                               GroupEvaluation{*rects[j], evaluated[j].GetGroup()}),
                              expected)
                        << i << " against " << j;
                    // The same read from the outlines of the clips alone.
                    const IsoDimGroup::ClipOutline outline =
                        evaluated[i].GetGroup().Outline(rects[i]->GetKerf());
                    const IsoDimGroup::ClipOutline other =
                        evaluated[j].GetGroup().Outline(rects[j]->GetKerf());
                    EXPECT_EQ(PrefersCandidate(OutlineEvaluation{*rects[i], outline},
                                               OutlineEvaluation{*rects[j], other}),
                              expected)
                        << i << " against " << j << " by outlines";
                }
            }
        }
        EXPECT_GE(rectangles, 10) << "style " << style;
        EXPECT_GT(swapsFollowingGroups, 0) << "style " << style;
        EXPECT_GT(preferred, 20) << "style " << style;
    }
}

// The strip styles' comparison of two groups for one rectangle is IsBetterThan's on the two
// evaluations, for every pair the groups of a part-filled sheet give (across-axis pairs, and pairs
// of nearly the same common dimension of which one is cut short, among them).
TEST(BestGroupRatingTest, StripComparisonOfTwoGroupsIsTheEvaluationsComparison)
{
    for (const GeometryStyle style : {PreferRip, PreferCross})
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SheetWorkbench bench;
        StyledSheet made = MakeStyledSheet(bench, style, 30, 8, true);
        IsoDimGroupMap byLength;
        IsoDimGroupMap byWidth;
        BuildIsoDimGroups(made.left, byLength, byWidth, false);
        int pairs = 0;
        int truncatedPairs = 0;
        int preferred = 0;
        for (const CFreeRectangle* rect : made.sheet->GetSubtreeFreeRects())
        {
            const std::vector<CFreeRectangle> rated = AllEvaluations(*rect, byLength, byWidth);
            for (const CFreeRectangle& a : rated)
            {
                for (const CFreeRectangle& b : rated)
                {
                    ++pairs;
                    const int commonApart = std::abs(a.GetGroup().GetCommonDim().ToEncodedInt() -
                                                     b.GetGroup().GetCommonDim().ToEncodedInt());
                    if ((a.GetGroup().IsTruncated() != 0) != (b.GetGroup().IsTruncated() != 0) &&
                        commonApart <= 2 && a.GetGroup().GetAxis() == b.GetGroup().GetAxis())
                        ++truncatedPairs;
                    const bool expected = a.IsBetterThan(b);
                    preferred += expected ? 1 : 0;
                    EXPECT_EQ(BestGroupRating::StripPrefers(*rect, a.GetGroup(), b.GetGroup()), expected);
                }
            }
        }
        EXPECT_GT(pairs, 200);
        EXPECT_GT(truncatedPairs, 10);
        EXPECT_GT(preferred, 50);
    }
}

} // namespace
