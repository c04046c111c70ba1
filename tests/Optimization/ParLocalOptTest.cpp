#include "Optimization/ParLocalOpt.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/OptTopLevelLayout.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::SheetWorkbench;
using fillbench::TestDialog;

std::vector<const PartProxy*> SortedParts(const OptTopLevelLayout& sheet)
{
    std::vector<const PartProxy*> parts = sheet.GetPartList();
    std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
    return parts;
}

// A local optimizer that always finds the given layout better.
class PrefersTheGivenLayout : public ParLocalOpt
{
public:
    int CompareSameParts(const OptTopLevelLayout*, const OptTopLevelLayout*) const override { return 1; }
};

class ParLocalOptTest : public testing::Test
{
protected:
    std::unique_ptr<OptTopLevelLayout> FilledSheet(const StockProxy* stock,
                                                   const std::vector<const PartProxy*>& parts)
    {
        auto sheet = bench.Sheet(stock);
        for (const PartProxy* part : parts)
            EXPECT_TRUE(bench.Fill(part, *sheet));
        return sheet;
    }

    SheetWorkbench bench;
};

TEST_F(ParLocalOptTest, ReLayoutKeepsTheSamePartsAndIsNeverWorse)
{
    struct Case
    {
        double stockWidth;
        double stockLength;
        std::vector<std::pair<double, double>> parts; // width, length
    };
    const std::vector<Case> cases = {
        {10, 10, {{4, 4}, {4, 4}, {3, 6}}},
        {24, 48, {{10, 20}, {10, 20}, {5, 7}, {5, 7}, {5, 7}, {12, 3}}},
        {12, 30, {{2, 30}, {6, 5}, {6, 5}, {6, 5}, {6, 5}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "case " << i);
        SheetWorkbench caseBench;
        std::vector<const PartProxy*> parts;
        for (const auto& [width, length] : cases[i].parts)
            parts.push_back(caseBench.Part(width, length));
        const StockProxy* stock = caseBench.Stock(cases[i].stockWidth, cases[i].stockLength);
        auto sheet = caseBench.Sheet(stock);
        for (const PartProxy* part : parts)
            ASSERT_TRUE(caseBench.Fill(part, *sheet));
        const std::string before = SheetWorkbench::Fingerprint(*sheet);

        ParallelOptimizer* optimizer = &caseBench.Optimizer();
        const ParLocalOpt judge = optimizer->GetJob().GetLocalOpt();
        for (const bool initCutState : {false, true})
        {
            const auto rebuilt = judge.ReLayout(sheet.get(), optimizer, false, initCutState);
            ASSERT_NE(rebuilt, nullptr);
            EXPECT_EQ(SortedParts(*rebuilt), SortedParts(*sheet));
            EXPECT_EQ(SheetWorkbench::Check(*rebuilt), "");

            const auto checked = judge.ReLayout(sheet.get(), optimizer, true, initCutState);
            if (checked)
            {
                EXPECT_EQ(SortedParts(*checked), SortedParts(*sheet));
                EXPECT_LE(judge.CompareSameParts(checked.get(), sheet.get()), 0);
                EXPECT_EQ(SheetWorkbench::Check(*checked), "");
            }
        }
        // The given layout is only read.
        EXPECT_EQ(SheetWorkbench::Fingerprint(*sheet), before);
    }
}

TEST_F(ParLocalOptTest, ReLayoutDiscardsAResultJudgedWorse)
{
    const PartProxy* a = bench.Part(4, 4);
    const PartProxy* b = bench.Part(3, 5);
    auto sheet = FilledSheet(bench.Stock(10, 10), {a, b});
    const PrefersTheGivenLayout judge;
    EXPECT_EQ(judge.ReLayout(sheet.get(), &bench.Optimizer(), true, true), nullptr);
    EXPECT_NE(judge.ReLayout(sheet.get(), &bench.Optimizer(), false, true), nullptr);
}

TEST_F(ParLocalOptTest, ReLayoutEndsWithNothingWhenCancelledOrWhenThePartsCannotFit)
{
    TestDialog dialog;
    bench.UseDialog(&dialog);
    const PartProxy* a = bench.Part(4, 4);
    const PartProxy* square = bench.Part(6, 6, RotationFree, 3);
    const StockProxy* stock = bench.Stock(10, 10);
    auto sheet = FilledSheet(stock, {a});
    const ParLocalOpt judge;

    dialog.cancel = true;
    EXPECT_EQ(judge.ReLayout(sheet.get(), &bench.Optimizer(), false, false), nullptr);
    dialog.cancel = false;

    // Three 6 x 6 squares never fit a 10 x 10 sheet: the rebuild promotes and retries, then
    // gives up.
    auto crowded = bench.Sheet(stock);
    crowded->SetPartList({square, square, square});
    EXPECT_EQ(judge.ReLayout(crowded.get(), &bench.Optimizer(), false, false), nullptr);
    auto oversized = bench.Sheet(stock);
    oversized->SetPartList({a, square, square});
    EXPECT_EQ(judge.ReLayout(oversized.get(), &bench.Optimizer(), false, false), nullptr);
}

TEST_F(ParLocalOptTest, ReLayoutIsTheSameAfterOtherReLayoutsOnTheThread)
{
    const PartProxy* a = bench.Part(4, 4);
    const PartProxy* b = bench.Part(3, 5);
    const PartProxy* c = bench.Part(2, 7);
    const PartProxy* square = bench.Part(6, 6, RotationFree, 3);
    const StockProxy* stock = bench.Stock(10, 10);
    auto sheet = FilledSheet(stock, {a, b, c, b});
    const ParLocalOpt judge;
    ParallelOptimizer* optimizer = &bench.Optimizer();
    const auto first = judge.ReLayout(sheet.get(), optimizer, false, true);
    ASSERT_NE(first, nullptr);
    const std::string expected = SheetWorkbench::Fingerprint(*first);

    // Re-layouts that give up after promoting parts, and one of other parts, run in between.
    auto crowded = bench.Sheet(stock);
    crowded->SetPartList({square, square, square});
    EXPECT_EQ(judge.ReLayout(crowded.get(), optimizer, false, false), nullptr);
    auto other = FilledSheet(stock, {c, c, a});
    EXPECT_NE(judge.ReLayout(other.get(), optimizer, false, false), nullptr);

    const auto again = judge.ReLayout(sheet.get(), optimizer, false, true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SortedParts(*again), SortedParts(*sheet));
    EXPECT_EQ(SheetWorkbench::Fingerprint(*again), expected);
}

TEST_F(ParLocalOptTest, BuildStyleLayoutStoresAndReusesTheAlternative)
{
    TestDialog dialog;
    bench.UseDialog(&dialog);
    const PartProxy* a = bench.Part(4, 6);
    const PartProxy* b = bench.Part(4, 6);
    const PartProxy* c = bench.Part(3, 3);
    auto sheet = FilledSheet(bench.Stock(10, 12), {a, b, c});
    sheet->ApplyStripStyle(true, false, false);

    ParLocalOpt& settings = sheet->GetLocalOpt();
    const auto built = settings.BuildStyleLayout(sheet.get(), &bench.Optimizer(), PreferRip);
    EXPECT_EQ(settings.GetGeometryStyle(), PreferRip);
    ASSERT_TRUE(sheet->HasStyleEntry(PreferRip));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(SortedParts(*built), SortedParts(*sheet));
    EXPECT_EQ(SheetWorkbench::Check(*built), "");

    // A second call reads the table: a cancelled run could not rebuild anything.
    dialog.cancel = true;
    const auto again = settings.BuildStyleLayout(sheet.get(), &bench.Optimizer(), PreferRip);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SheetWorkbench::Fingerprint(*again), SheetWorkbench::Fingerprint(*built));
}

// What a search or a copy reads of a stored arrangement: its placed parts in list order, its
// candidates in list order, its lists and marks.
std::string StoredDescription(const OptTopLevelLayout& stored)
{
    std::ostringstream text;
    for (const PlacedPart* placed : stored.GetPlacedParts())
    {
        const CRect& r = placed->GetRect();
        text << placed->GetPart()->descriptor.partNumber << (placed->IsRotated() ? "r" : "") << '@' << r.left
             << ',' << r.top << '-' << r.right << ',' << r.bottom << ';';
    }
    text << '|';
    for (const CFreeRectangle* rect : stored.GetSubtreeFreeRects())
        text << rect->GetOwner()->GetX() << ',' << rect->GetOwner()->GetY() << ' '
             << rect->GetWidth().ToEncodedInt() << 'x' << rect->GetLength().ToEncodedInt() << " m"
             << rect->GetMode() << " s" << rect->GetSide() << " l" << rect->GetLevel() << " b"
             << rect->GetBesidePart() << " e" << rect->GetExistingRotation() << " a"
             << rect->GetRotationBreaksAlignment() << " g" << rect->GetRotationBreaksGridChoice() << " c"
             << rect->ChangesDirection() << " f" << rect->GetFollowsGroup() << " i"
             << rect->IsGroupCandidate() << ';';
    text << '|';
    for (const PartProxy* part : stored.GetPartList())
        text << part->descriptor.partNumber << ',';
    text << '|' << stored.GetCutState().styleMarker << ',' << stored.GetCutState().stripDirection << ','
         << stored.GetRestyled() << ',' << stored.GetSavedStyleMarker() << ',' << stored.IsIdenticalCopy()
         << ',' << stored.GetIdenticalCopiesCount() << ',' << stored.GetAlternatives()->size() << ','
         << (stored.GetFailedPart() != nullptr ? stored.GetFailedPart()->descriptor.partNumber : 0u) << ','
         << stored.AlignmentCount(CRect(0, 0, 1, 1)) << ',' << stored.TotalAlignment();
    return text.str();
}

// A rebuilt sheet handed over to the alternatives is stored as the copy of it that would be stored
// otherwise, whatever it carries: a strip or an off-cut root, restyling marks, a link to a master
// that holds a failed mark, alternatives of its own.
TEST_F(ParLocalOptTest, ARebuildHandedOverIsStoredAsItsCopyWouldBe)
{
    const PartProxy* a = bench.Part(4, 6);
    const PartProxy* b = bench.Part(3, 5, RotationFree, 2);
    const PartProxy* c = bench.Part(2, 7);
    const PartProxy* d = bench.Part(5, 2, RotationNever);
    const StockProxy* stock = bench.Stock(12, 14);
    auto master = FilledSheet(stock, {a, b, c});
    master->MarkFailed(d);
    const struct
    {
        const char* name;
        GeometryStyle style;
        bool offCutRoot;
        bool linked;
    } cases[] = {
        {"rip strips", PreferRip, false, false},
        {"cross strips, linked", PreferCross, false, true},
        {"bottom off-cut", MaxBottomOffCut, true, false},
        {"side off-cut, linked", MaxSideOffCut, true, true},
    };
    for (const auto& given : cases)
    {
        SCOPED_TRACE(given.name);
        auto sheet = FilledSheet(stock, {a, b, b, c, d});
        if (given.offCutRoot)
            sheet->ApplyOffCutStyle(given.style == MaxBottomOffCut);
        else
            sheet->ApplyStripStyle(given.style == PreferRip, false, false);
        sheet->GetLocalOpt().SetGeometryStyle(given.style);
        const ParLocalOpt& judge = sheet->GetLocalOpt();
        // Two rebuilds of the same sheet are the same layout, made in the same steps.
        std::unique_ptr<OptTopLevelLayout> copied =
            judge.ReLayout(sheet.get(), &bench.Optimizer(), false, false);
        std::unique_ptr<OptTopLevelLayout> handed =
            judge.ReLayout(sheet.get(), &bench.Optimizer(), false, false);
        ASSERT_NE(copied, nullptr);
        ASSERT_NE(handed, nullptr);
        ASSERT_EQ(SheetWorkbench::Fingerprint(*copied), SheetWorkbench::Fingerprint(*handed));
        for (OptTopLevelLayout* rebuilt : {copied.get(), handed.get()})
        {
            rebuilt->SetRestyled(1);
            rebuilt->SetSavedStyleMarker(2);
            rebuilt->StoreAlternative(StdLayout, master.get());
            if (given.linked)
                rebuilt->LinkAsCopyOf(master.get());
        }
        auto byCopy = bench.Sheet(stock);
        auto byHand = bench.Sheet(stock);
        byCopy->StoreAlternative(given.style, copied.get());
        byHand->StoreAlternative(given.style, std::move(handed));
        const OptTopLevelLayout* storedCopy = byCopy->StoredLayoutForStyle(given.style);
        const OptTopLevelLayout* storedHanded = byHand->StoredLayoutForStyle(given.style);
        ASSERT_NE(storedCopy, nullptr);
        ASSERT_NE(storedHanded, nullptr);
        EXPECT_EQ(StoredDescription(*storedHanded), StoredDescription(*storedCopy));
        // And the copies handed out of the two are alike too.
        const std::unique_ptr<OptTopLevelLayout> outOfCopy(byCopy->GetLayoutForStyle(given.style));
        const std::unique_ptr<OptTopLevelLayout> outOfHanded(byHand->GetLayoutForStyle(given.style));
        EXPECT_EQ(StoredDescription(*outOfHanded), StoredDescription(*outOfCopy));
    }
}

// The strip step that asks only whether a strip arrangement exists stores what the build stores,
// and answers from an entry without rebuilding.
TEST_F(ParLocalOptTest, StoringAStyleLayoutStoresWhatBuildingItStores)
{
    TestDialog dialog;
    bench.UseDialog(&dialog);
    const PartProxy* a = bench.Part(4, 6, RotationFree, 2);
    const PartProxy* c = bench.Part(3, 3);
    const PartProxy* tooLarge = bench.Part(11, 13);
    const StockProxy* stock = bench.Stock(10, 12);
    // With the standard arrangement stored first, a rebuild that gives it again leaves an empty
    // entry under the strip style: the answer is still that the build found one.
    std::size_t compared = 0;
    for (const bool storeStandard : {false, true})
    {
        for (const GeometryStyle style : {PreferRip, PreferCross})
        {
            SCOPED_TRACE(testing::Message()
                         << (style == PreferRip ? "rip" : "cross") << ", standard stored " << storeStandard);
            auto built = FilledSheet(stock, {a, a, c});
            auto stored = FilledSheet(stock, {a, a, c});
            for (OptTopLevelLayout* sheet : {built.get(), stored.get()})
                sheet->ApplyStripStyle(style == PreferRip, false, storeStandard);
            const bool made =
                built->GetLocalOpt().BuildStyleLayout(built.get(), &bench.Optimizer(), style) != nullptr;
            EXPECT_TRUE(made);
            EXPECT_EQ(stored->GetLocalOpt().StoreStyleLayout(stored.get(), &bench.Optimizer(), style), made);
            EXPECT_EQ(stored->GetLocalOpt().GetGeometryStyle(), style);
            ASSERT_TRUE(stored->HasStyleEntry(style));
            ASSERT_EQ(stored->HasLayoutForStyle(style), built->HasLayoutForStyle(style));
            if (!stored->HasLayoutForStyle(style))
                continue;
            ++compared;
            EXPECT_EQ(StoredDescription(*stored->StoredLayoutForStyle(style)),
                      StoredDescription(*built->StoredLayoutForStyle(style)));
        }
    }
    EXPECT_GT(compared, 0u);
    // Parts that cannot fit leave an empty entry, and the answer no.
    auto crowded = bench.Sheet(stock);
    crowded->SetPartList({tooLarge});
    crowded->ApplyStripStyle(true, false, false);
    EXPECT_FALSE(crowded->GetLocalOpt().StoreStyleLayout(crowded.get(), &bench.Optimizer(), PreferRip));
    EXPECT_TRUE(crowded->HasStyleEntry(PreferRip));
    EXPECT_FALSE(crowded->HasLayoutForStyle(PreferRip));
    // An entry answers even where nothing could be rebuilt.
    auto again = FilledSheet(stock, {a, c});
    again->ApplyStripStyle(true, false, false);
    again->StoreAlternative(PreferRip, again.get());
    dialog.cancel = true;
    EXPECT_TRUE(again->GetLocalOpt().StoreStyleLayout(again.get(), &bench.Optimizer(), PreferRip));
    again->StoreAlternative(PreferCross, nullptr);
    EXPECT_FALSE(again->GetLocalOpt().StoreStyleLayout(again.get(), &bench.Optimizer(), PreferCross));
}

TEST(ParLocalOptOffCutTest, OffCutLayoutSqueezesThePartsToOneEnd)
{
    // Two parts laid one after the other along the depth of the sheet (side off-cut: along its
    // 40-inch length; bottom off-cut: across its 40-inch width); next to each other they need
    // only 8 inches of that depth, which leaves an off-cut of 32 x 10.
    struct Case
    {
        GeometryStyle style;
        double stockWidth, stockLength, partWidth, partLength;
        int secondMode; // the split that puts the second part after the first along the depth
    };
    const Case cases[] = {
        {MaxSideOffCut, 10, 40, 4, 8, 1},
        {MaxBottomOffCut, 40, 10, 8, 4, 2},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << cs.style);
        SheetWorkbench bench;
        const PartProxy* a = bench.Part(cs.partWidth, cs.partLength, RotationNever);
        const PartProxy* b = bench.Part(cs.partWidth, cs.partLength, RotationNever);
        auto sheet = bench.Sheet(bench.Stock(cs.stockWidth, cs.stockLength));
        ASSERT_NE(SheetWorkbench::PlaceAt(sheet.get(), a, 0, 0), nullptr);
        OptLayout* second = nullptr;
        for (const int side : {1, 0})
        {
            try
            {
                second = SheetWorkbench::PlaceAt(sheet.get(), b, cs.secondMode, side);
                break;
            }
            catch (const std::logic_error&)
            {
            }
        }
        ASSERT_NE(second, nullptr);
        const bool alongLength = cs.style == MaxSideOffCut;
        const OptDim spread = sheet->GetUsedExtent(alongLength);
        ASSERT_EQ(spread, enginetest::In(16));

        sheet->ApplyOffCutStyle(cs.style == MaxBottomOffCut);
        sheet->GetLocalOpt().SetGeometryStyle(cs.style);
        double offCutArea = -1;
        const auto squeezed =
            sheet->GetLocalOpt().BuildOffCutLayout(sheet.get(), &bench.Optimizer(), &offCutArea);
        ASSERT_NE(squeezed, nullptr);
        EXPECT_EQ(SortedParts(*squeezed), SortedParts(*sheet));
        EXPECT_EQ(SheetWorkbench::Check(*squeezed), "");
        const OptDim used = squeezed->GetUsedExtent(alongLength);
        EXPECT_EQ(used, enginetest::In(8));
        EXPECT_DOUBLE_EQ(offCutArea, (40.0 - used.GetInches()) * 10.0);
        // The sheet itself keeps its size; only its parts moved.
        EXPECT_EQ(squeezed->GetWidth(), sheet->GetWidth());
        EXPECT_EQ(squeezed->GetLength(), sheet->GetLength());
    }
}

TEST_F(ParLocalOptTest, OffCutLayoutGivesNothingWhenLittleDepthIsLeftOrTheStepIsNothing)
{
    const PartProxy* nearlyFull = bench.Part(10, 9.5, RotationNever);
    // A sheet 4 counts long: a tenth of it rounds to no step at all, which must not loop.
    const PartProxy* sliver = bench.PartInCounts(16384, 4, RotationNever);
    const StockProxy* square = bench.Stock(10, 10);
    const StockProxy* thin = bench.StockInCounts(10 * 16384, 4);

    struct Case
    {
        const PartProxy* part;
        const StockProxy* stock;
        GeometryStyle style;
    };
    const Case cases[] = {
        {nearlyFull, square, MaxSideOffCut},
        {sliver, thin, MaxSideOffCut},
    };
    for (const Case& cs : cases)
    {
        auto sheet = FilledSheet(cs.stock, {cs.part});
        ASSERT_FALSE(sheet->IsEmpty());
        sheet->ApplyOffCutStyle(cs.style == MaxBottomOffCut);
        sheet->GetLocalOpt().SetGeometryStyle(cs.style);
        double offCutArea = -1;
        EXPECT_EQ(sheet->GetLocalOpt().BuildOffCutLayout(sheet.get(), &bench.Optimizer(), &offCutArea),
                  nullptr);
        EXPECT_EQ(offCutArea, -1);
    }
    // An empty sheet, or a style that is not an off-cut style, gives nothing either.
    auto empty = bench.Sheet(square);
    empty->GetLocalOpt().SetGeometryStyle(MaxBottomOffCut);
    EXPECT_EQ(empty->GetLocalOpt().BuildOffCutLayout(empty.get(), &bench.Optimizer(), nullptr), nullptr);
    auto plain = FilledSheet(square, {nearlyFull});
    EXPECT_EQ(ParLocalOpt().BuildOffCutLayout(plain.get(), &bench.Optimizer(), nullptr), nullptr);
}

TEST_F(ParLocalOptTest, DistributionComparisons)
{
    const PartProxy* a = bench.Part(4, 4);
    const PartProxy* b = bench.Part(4, 4);
    const StockProxy* small = bench.Stock(10, 10);
    const StockProxy* large = bench.Stock(10, 20);
    auto aSmall = FilledSheet(small, {a});
    auto aLarge = FilledSheet(large, {a});
    auto bSmall = FilledSheet(small, {b});
    auto both = FilledSheet(small, {a, b});
    ASSERT_EQ(both->EdgeAlignmentCount(), 2);

    // Mode 1 prefers the larger off-cut; otherwise one part alone has no aligned edges.
    EXPECT_EQ(ParLocalOpt(1, false).CompareSameParts(aSmall.get(), aLarge.get()), 1);
    EXPECT_EQ(ParLocalOpt(1, false).CompareLayouts(aLarge.get(), aSmall.get()), -1);
    EXPECT_EQ(ParLocalOpt(0, false).CompareSameParts(aSmall.get(), aLarge.get()), 0);
    // Layouts of other parts are never judged by their off-cuts.
    EXPECT_EQ(ParLocalOpt(1, false).CompareLayouts(aSmall.get(), both.get()), 1);

    // Two lone parts merged side by side gain two aligned edges.
    EXPECT_EQ(ParLocalOpt().CompareCombine(aSmall.get(), bSmall.get(), both.get()), 1);
    EXPECT_EQ(ParLocalOpt().CompareCombine(both.get(), both.get(), aSmall.get()), -1);
    EXPECT_EQ(ParLocalOpt().CompareCombine(aSmall.get(), bSmall.get(), aLarge.get()), 0);

    // A strip style is judged by its strips alone (both have one): aligned edges no longer
    // count; in mode 1 the off-cut still comes first.
    ASSERT_EQ(both->StripCount(), aSmall->StripCount());
    EXPECT_EQ(ParLocalOpt().CompareSameParts(both.get(), aSmall.get()), -1);
    for (const GeometryStyle style : {PreferRip, PreferCross})
    {
        ParLocalOpt stripJudge(1, false);
        stripJudge.SetGeometryStyle(style);
        EXPECT_EQ(stripJudge.CompareSameParts(both.get(), aSmall.get()), 0) << style;
        EXPECT_EQ(stripJudge.CompareSameParts(aSmall.get(), aLarge.get()), 1) << style;
    }
}

TEST(ParLocalOptSettingsTest, FlagSurvivesOnlyInModeOne)
{
    EXPECT_TRUE(ParLocalOpt(1, true).GetFlag());
    EXPECT_FALSE(ParLocalOpt(2, true).GetFlag());
    ParLocalOpt settings(1, true);
    settings.SetPartOrder(2);
    settings.SetGeometryStyle(PreferCross);
    const auto copy = settings.Clone();
    EXPECT_EQ(copy->GetMode(), 1);
    EXPECT_TRUE(copy->GetFlag());
    EXPECT_EQ(copy->GetPartOrder(), 2);
    EXPECT_EQ(copy->GetGeometryStyle(), PreferCross);
    settings.SetMode(0);
    EXPECT_FALSE(settings.GetFlag());
    const ParLocalOpt defaults;
    EXPECT_EQ(defaults.GetLevel(), 1);
    EXPECT_EQ(defaults.GetMode(), 0);
    EXPECT_EQ(defaults.GetGeometryStyle(), StdLayout);
}

} // namespace
