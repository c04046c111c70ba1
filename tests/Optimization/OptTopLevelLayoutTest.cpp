// The sheet layout: identical-copy links and the failed-part chain, the shared alternatives, the
// style switches, cut statistics, waste, the alignment measures and the removal of copies.
// Lengths are counts (1/16384 inch); x runs along the sheet's length, y across its width.
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PlacedPart.h"

#include "LayoutBench.h"
#include "TrialCopyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace optimization;
using namespace layoutbench;

namespace
{

constexpr double CountInches = 1.0 / 16384.0;

// A (40 x 60) at the origin and B (30 x 50) beside it, rip first:
//
//   0        60 62      112              200
//   +---------+-+--------+----------------+ 0
//   |    A    | |   B    |                | 30
//   +---------+-+--------+----------------+ 40 / 42
//   |            lower region             |
//   +-------------------------------------+ 100
std::unique_ptr<OptTopLevelLayout> TwoParts(Bench& bench)
{
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), bench.Part(40, 60), 0);
    PlaceBy(sheet.get(), bench.Part(30, 50), 1, 1);
    return sheet;
}

TEST(OptTopLevelLayoutTest, IdenticalCopiesShareTheMastersAlternativesAndFailedMark)
{
    Bench bench;
    auto master = TwoParts(bench);
    auto copy = master->CloneTopLevel();
    const PartProxy* p = bench.Part(10, 10);
    const PartProxy* q = bench.Part(11, 11);

    copy->LinkAsCopyOf(master.get());
    EXPECT_TRUE(copy->IsIdenticalCopy());
    EXPECT_EQ(copy->GetIdenticalTo(), master.get());
    EXPECT_EQ(copy->GetAlternatives(), master->GetAlternatives());

    // The mark lives at the end of the chain and counts for every sheet of it.
    copy->MarkFailed(p);
    EXPECT_TRUE(master->HasFailed(p));
    EXPECT_TRUE(copy->HasFailed(p));
    EXPECT_FALSE(copy->HasFailed(q));
    EXPECT_FALSE(copy->HasFailed(nullptr));

    // A trial copy cut from the chain carries the mark on its own.
    auto trial = copy->CloneTopLevel();
    EXPECT_EQ(trial->GetIdenticalTo(), master.get());
    trial->SetIdenticalTo(nullptr);
    EXPECT_TRUE(trial->HasFailed(p));
    trial->MarkFailed(q);
    EXPECT_TRUE(master->HasFailed(p));

    master->ClearFailed();
    EXPECT_FALSE(copy->HasFailed(p));

    copy->Unlink();
    EXPECT_FALSE(copy->IsIdenticalCopy());
    EXPECT_NE(copy->GetAlternatives(), master->GetAlternatives());

    // A sheet never becomes a copy of itself (the chain would never end).
    master->LinkAsCopyOf(master.get());
    EXPECT_FALSE(master->IsIdenticalCopy());
    master->MarkFailed(p);
    EXPECT_TRUE(master->HasFailed(p));
}

TEST(OptTopLevelLayoutTest, AlternativesAreHandedOutAsLinkedCopies)
{
    Bench bench;
    auto master = TwoParts(bench);
    master->SetIdenticalCopies(3);
    master->StoreAlternative(PreferRip, master.get());
    master->StoreAlternative(PreferCross, nullptr);

    struct EntryCase
    {
        GeometryStyle style;
        bool entry;
        bool layout;
    };
    for (const EntryCase& c : {EntryCase{PreferRip, true, true}, EntryCase{PreferCross, true, false},
                               EntryCase{MaxSideOffCut, false, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_EQ(master->HasStyleEntry(c.style), c.entry);
        EXPECT_EQ(master->HasLayoutForStyle(c.style), c.layout);
        std::unique_ptr<OptTopLevelLayout> fetched(master->GetLayoutForStyle(c.style));
        EXPECT_EQ(fetched != nullptr, c.layout);
    }

    // From the master: a master with the master's copy count, sharing its alternatives.
    std::unique_ptr<OptTopLevelLayout> fromMaster(master->GetLayoutForStyle(PreferRip));
    ASSERT_NE(fromMaster, nullptr);
    EXPECT_FALSE(fromMaster->IsIdenticalCopy());
    EXPECT_EQ(fromMaster->GetIdenticalCopiesCount(), 3u);
    EXPECT_EQ(fromMaster->GetAlternatives(), master->GetAlternatives());
    EXPECT_EQ(fromMaster->GetPlacedParts().size(), 2u);
    EXPECT_NE(fromMaster->GetPlacedParts()[0], master->GetPlacedParts()[0]);

    // From an identical copy: a copy of the same master.
    auto copy = master->CloneTopLevel();
    copy->LinkAsCopyOf(master.get());
    std::unique_ptr<OptTopLevelLayout> fromCopy(copy->GetLayoutForStyle(PreferRip));
    ASSERT_NE(fromCopy, nullptr);
    EXPECT_EQ(fromCopy->GetIdenticalTo(), master.get());
    EXPECT_EQ(fromCopy->GetAlternatives(), master->GetAlternatives());

    // An arrangement stored from an identical copy stands alone in the map: the master's copy of
    // it is no copy of anything, and no stored layout keeps a link that may outlive its sheet.
    {
        Bench loneBench;
        auto lone = TwoParts(loneBench);
        auto repeat = lone->CloneTopLevel();
        repeat->LinkAsCopyOf(lone.get());
        repeat->StoreAlternative(PreferRip, repeat.get());
        ASSERT_TRUE(lone->HasLayoutForStyle(PreferRip));
        EXPECT_FALSE(lone->GetAlternatives()->at(PreferRip)->IsIdenticalCopy());
        std::unique_ptr<OptTopLevelLayout> fetched(lone->GetLayoutForStyle(PreferRip));
        EXPECT_FALSE(fetched->IsIdenticalCopy());
    }

    EXPECT_EQ(master->CloneSharingAlternatives(true)->GetAlternatives(), master->GetAlternatives());
    EXPECT_NE(master->CloneSharingAlternatives(false)->GetAlternatives(), master->GetAlternatives());
    // A copy that shares nothing starts with alternatives of its own, empty; handing out a stored
    // arrangement leaves the stored one with its own.
    EXPECT_TRUE(master->CloneSharingAlternatives(false)->GetAlternatives()->empty());
    EXPECT_TRUE(master->CloneTopLevel()->GetAlternatives()->empty());
    const OptTopLevelLayout* stored = master->GetAlternatives()->at(PreferRip).get();
    EXPECT_NE(stored->GetAlternatives(), master->GetAlternatives());
    EXPECT_TRUE(stored->GetAlternatives()->empty());
    EXPECT_EQ(master->GetAlternatives()->size(), 2u);
}

// The same arrangement is stored once: under a style other than the stock's preferred one the
// new entry stays empty; under the preferred style the stored entry moves there.
TEST(OptTopLevelLayoutTest, StoreAlternativeKeepsOneEntryPerArrangement)
{
    SheetRules setup;
    setup.preferredStyle = PreferCross;
    Bench bench(setup);
    auto sheet = TwoParts(bench);
    sheet->GetLocalOpt().SetGeometryStyle(PreferRip);

    sheet->StoreAlternative(StdLayout, sheet.get());
    ASSERT_TRUE(sheet->HasLayoutForStyle(StdLayout));
    EXPECT_EQ(sheet->GetAlternatives()->at(StdLayout)->GetGeometryStyle(), StdLayout);

    sheet->StoreAlternative(PreferRip, sheet.get());
    EXPECT_TRUE(sheet->HasStyleEntry(PreferRip));
    EXPECT_FALSE(sheet->HasLayoutForStyle(PreferRip));
    EXPECT_TRUE(sheet->HasLayoutForStyle(StdLayout));

    // The entry already under the asked style is kept, not emptied.
    sheet->StoreAlternative(StdLayout, sheet.get());
    EXPECT_TRUE(sheet->HasLayoutForStyle(StdLayout));

    sheet->StoreAlternative(PreferCross, sheet.get());
    EXPECT_TRUE(sheet->HasStyleEntry(StdLayout));
    EXPECT_FALSE(sheet->HasLayoutForStyle(StdLayout));
    ASSERT_TRUE(sheet->HasLayoutForStyle(PreferCross));
    EXPECT_EQ(sheet->GetAlternatives()->at(PreferCross)->GetGeometryStyle(), PreferCross);
    EXPECT_EQ(sheet->FindIdenticalAlternativeStyle(sheet.get()), PreferCross);
    EXPECT_FALSE(sheet->NoStoredAlternativeMatches(sheet.get()));

    // Another arrangement of other parts is stored as a copy of its own.
    Bench otherBench(setup);
    auto other = otherBench.Sheet();
    PlaceBy(other.get(), otherBench.Part(20, 20), 0);
    EXPECT_TRUE(sheet->NoStoredAlternativeMatches(other.get()));
    sheet->StoreAlternative(MaxSideOffCut, other.get());
    EXPECT_TRUE(sheet->HasLayoutForStyle(MaxSideOffCut));
    EXPECT_EQ(sheet->FindIdenticalAlternativeStyle(other.get()), MaxSideOffCut);

    sheet->AdoptIdenticalAlternativeStyle();
    EXPECT_EQ(sheet->GetGeometryStyle(), PreferCross);
}

// A sheet is compared with every stored arrangement in turn: one of as many parts that differs
// does not keep a later match from being found, nor does a sheet asked before keep the next one
// from finding its own.
TEST(OptTopLevelLayoutTest, EachSheetFindsTheStoredArrangementOfItsOwnParts)
{
    Bench bench;
    auto sheet = TwoParts(bench);
    auto first = TwoParts(bench); // the same sizes at the same corners, other parts
    auto second = bench.Sheet();
    PlaceBy(second.get(), bench.Part(40, 50), 0);
    PlaceBy(second.get(), bench.Part(30, 40), 1, 1);
    auto lone = bench.Sheet();
    PlaceBy(lone.get(), bench.Part(40, 50), 0);
    sheet->StoreAlternative(PreferRip, first.get());
    sheet->StoreAlternative(MaxSideOffCut, second.get());
    ASSERT_TRUE(sheet->HasLayoutForStyle(PreferRip));
    ASSERT_TRUE(sheet->HasLayoutForStyle(MaxSideOffCut));

    struct Case
    {
        const OptTopLevelLayout* asked;
        GeometryStyle found; // StdLayout: none
    };
    const std::vector<Case> cases = {{second.get(), MaxSideOffCut}, {first.get(), PreferRip},
                                     {lone.get(), StdLayout},       {sheet.get(), StdLayout},
                                     {second.get(), MaxSideOffCut}, {nullptr, StdLayout}};
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet->FindIdenticalAlternativeStyle(cases[i].asked), cases[i].found);
        EXPECT_EQ(sheet->NoStoredAlternativeMatches(cases[i].asked), cases[i].found == StdLayout);
    }
    // A stored arrangement's own parts are found under its style again.
    sheet->StoreAlternative(PreferCross, second.get());
    EXPECT_EQ(sheet->FindIdenticalAlternativeStyle(second.get()), MaxSideOffCut);
}

TEST(OptTopLevelLayoutTest, StripAndOffCutStylesStoreThePresentArrangementFirst)
{
    struct StyleCase
    {
        FirstCutSpecification firstCut;
        bool ripFirst;
        int direction;
    };
    for (const StyleCase& c :
         {StyleCase{FirstCutAny, false, 2}, StyleCase{FirstCutAny, true, 1},
          StyleCase{FirstCutWithGrain, false, 1}, StyleCase{FirstCutAgainstGrain, true, 2}})
    {
        SCOPED_TRACE(c.firstCut * 10 + c.ripFirst);
        SheetRules setup;
        setup.firstCut = c.firstCut;
        Bench bench(setup);
        auto sheet = bench.Sheet();
        PlaceBy(sheet.get(), bench.Part(40, 60), 0);
        EXPECT_EQ(sheet->ApplyStripStyle(c.ripFirst, true, true), c.direction);
        EXPECT_TRUE(sheet->HasLayoutForStyle(StdLayout));
        EXPECT_EQ(sheet->GetSavedStyleMarker(), 0);
        EXPECT_EQ(sheet->GetCutState().styleMarker, 2);
        EXPECT_EQ(sheet->GetCutState().stripDirection, c.direction);
        EXPECT_EQ(sheet->GetDirection(), c.direction);

        // An empty sheet like it keeps the style; a squeezed sheet's copy keeps the squeeze.
        sheet->SetLength(C(150));
        auto empty = sheet->CreateEmptyLike();
        EXPECT_TRUE(empty->IsEmpty());
        EXPECT_EQ(empty->GetCutState().styleMarker, 2);
        EXPECT_EQ(empty->GetCutState().stripDirection, c.direction);
        EXPECT_EQ(N(empty->GetLength()), 150);
        EXPECT_FALSE(empty->HasStyleEntry(StdLayout));

        // The present style has an entry now: nothing more is stored.
        sheet->ApplyOffCutStyle(true);
        EXPECT_EQ(sheet->GetCutState().styleMarker, 4);
        EXPECT_EQ(sheet->GetSavedStyleMarker(), 0);
        EXPECT_EQ(sheet->GetAlternatives()->size(), 1u);
        EXPECT_EQ(sheet->CreateEmptyLike()->GetCutState().styleMarker, 4);
    }
}

// Three copies of A (40 x 60) in a row, rip first:
//
//   0      60 62    122 124   184     200
//   +-------+-+------+-+-------+-------+ 0
//   |   A   | |  A   | |   A   |       | 40
//   +-------+-+------+-+-------+-------+ 42
//   |           lower region            |
//   +-----------------------------------+ 100
void ThreeInARow(OptTopLevelLayout* sheet, const PartProxy* a)
{
    PlaceBy(sheet, a, 0);
    OptLayout* side = PlaceBy(sheet, a, 1, 1);
    ASSERT_NE(side, nullptr);
    PlaceBy(side, a, 1, 1);
}

// Sheet 100 x 200 with kerf 2; cuts counted and measured by hand:
// - one part, the node unsplit: a cut along its bottom (its length, 60) and one beside it (its
//   width, 40);
// - A and B (see TwoParts): the root's lower cut spans the sheet (200), its side cut A's strip
//   (40), B costs two of its own (50 and 30);
// - three in a row: 200 + 40 below and beside the first, 40 beside the second (it fills its strip,
//   so no cut below it), 40 beside the third; padding (3 counts) adds 4 cuts and 2 x (60 + 40)
//   of length per copy;
// - A over a 20 x 60 part in its column, cross first: the root's side cut spans the sheet's width
//   (100), its lower cut A's column (60); the kept but empty side region costs no cut of its own,
//   the lower part one below it (60);
// - trims add 2 cuts each way, of 2 x the rough length (210) and 2 x the trimmed width (100).
TEST(OptTopLevelLayoutTest, CutCountAndLength)
{
    struct CutCase
    {
        const char* name;
        int tbTrim;
        int lrTrim;
        int padding;
        int layout; // parts: 0 none, 1 A alone, 2 A and B, 3 three copies of A, 4 A over a 20 x 60
        int count;
        int countWithPadding;
        int length; // counts
        int lengthWithPadding;
    };
    const CutCase cases[] = {
        {"empty", 0, 0, 0, 0, 0, 0, 0, 0},
        {"one part", 0, 0, 0, 1, 2, 2, 100, 100},
        {"two parts", 0, 0, 0, 2, 4, 4, 320, 320},
        {"cross first", 0, 0, 0, 4, 3, 3, 220, 220},
        {"trims", 3, 5, 0, 1, 6, 6, 720, 720},
        {"trims and empty", 3, 5, 0, 0, 4, 4, 620, 620},
        {"padding of 2 counts counts as none", 0, 0, 2, 3, 4, 4, 320, 320},
        {"padding", 0, 0, 3, 3, 4, 16, 320, 920},
    };
    for (const CutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SheetRules setup;
        setup.tbTrim = c.tbTrim;
        setup.lrTrim = c.lrTrim;
        setup.padding = c.padding;
        Bench bench(setup);
        auto sheet = c.layout == 2 ? TwoParts(bench) : bench.Sheet();
        if (c.layout == 1)
            PlaceBy(sheet.get(), bench.Part(40, 60), 0);
        if (c.layout == 3)
            ThreeInARow(sheet.get(), bench.Part(40, 60));
        if (c.layout == 4)
        {
            PlaceBy(sheet.get(), bench.Part(40, 60), 0);
            PlaceBy(sheet.get(), bench.Part(20, 60), 2, 0);
            ASSERT_EQ(sheet->GetDirection(), 2);
        }
        EXPECT_EQ(sheet->GetCutCount(false), c.count);
        EXPECT_EQ(sheet->GetCutCount(true), c.countWithPadding);
        EXPECT_NEAR(sheet->GetCutLength(false), c.length * CountInches, 1e-12);
        EXPECT_NEAR(sheet->GetCutLength(true), c.lengthWithPadding * CountInches, 1e-12);
    }
}

TEST(OptTopLevelLayoutTest, WasteRatioAgainstTheRoughArea)
{
    Bench bench;
    auto sheet = bench.Sheet();
    EXPECT_DOUBLE_EQ(sheet->WasteRatio(), 1.0);
    PlaceBy(sheet.get(), bench.Part(50, 100), 0);
    EXPECT_DOUBLE_EQ(sheet->WasteRatio(), 0.75);
    // Parts whose areas exceed the stock's (as padded descriptors can) give no negative waste.
    PartDescriptor big = bench.parts.back()->descriptor;
    big.area = 1.0;
    PartProxy huge(nullptr, big);
    sheet->SetPartList({&huge});
    EXPECT_DOUBLE_EQ(sheet->WasteRatio(), 0.0);
}

// The indexed alignment count answers exactly what a walk over the placed rectangles answers,
// also after the rectangles moved without a list rebuild.
TEST(OptTopLevelLayoutTest, AlignmentCountMatchesAWalkOverThePlacedParts)
{
    SheetRules setup;
    setup.width = 400;
    setup.length = 800;
    setup.kerf = 3;
    Bench bench(setup);
    auto sheet = bench.Sheet();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(10, 60);
    // Fill greedily through the sheet's candidates, so the parts lie in real strips and rows.
    for (int i = 0; i < 60; ++i)
    {
        const PartProxy* part = bench.Part(size(random), size(random));
        CFreeRectangle* best = nullptr;
        for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
        {
            if (rect->Evaluate(part) && (best == nullptr || rect->IsBetterThan(*best)))
                best = rect;
        }
        if (best == nullptr)
            break;
        OptLayout::Place(best->GetOwner(), part, *best);
    }
    ASSERT_GT(sheet->GetPlacedParts().size(), 10u);

    auto walk = [&](const CRect& rect) {
        int count = 0;
        for (const PlacedPart* p : sheet->GetPlacedParts())
        {
            const CRect& r = p->GetRect();
            count += (r.right + 3 == rect.left && r.bottom == rect.bottom) ? 1 : 0;
            count += (r.bottom + 3 == rect.top && r.right == rect.right) ? 1 : 0;
        }
        return count;
    };
    auto check = [&]() {
        int total = 0;
        int aligned = 0;
        for (const PlacedPart* p : sheet->GetPlacedParts())
        {
            const CRect& r = p->GetRect();
            EXPECT_EQ(sheet->AlignmentCount(r), walk(r));
            total += walk(r);
            aligned += walk(r) != 0 ? 1 : 0;
            // Candidate positions of a next part beside and below this one.
            for (const CRect& probe : {CRect(r.right + 3, r.bottom - 20, r.right + 33, r.bottom),
                                       CRect(r.right - 20, r.bottom + 3, r.right, r.bottom + 23)})
                EXPECT_EQ(sheet->AlignmentCount(probe), walk(probe));
        }
        EXPECT_EQ(sheet->TotalAlignment(), total);
        return aligned;
    };
    EXPECT_GT(check(), 0);
    sheet->SetPositions(7, 11);
    check();
    sheet->RebuildLists();
    check();
}

// Three copies of A in a row and one copy of B below the first:
//
//   0      60 62    122 124   184
//   +-------+-+------+-+-------+ 0
//   |   A   | |  A   | |   A   |
//   +-------+-+------+-+-------+ 40
//   |   B   |                    42
//   +-------+                    82
//
// Bottom edges: the three A share 40 -> 3; right edges: A and B share 60 -> 2.
TEST(OptTopLevelLayoutTest, EdgeAlignmentCountsSharedEdgeLines)
{
    Bench bench;
    auto sheet = bench.Sheet();
    ThreeInARow(sheet.get(), bench.Part(40, 60));
    PlaceBy(sheet->GetLowerRegion(), bench.Part(40, 60), 0);
    ASSERT_EQ(sheet->GetPlacedParts().size(), 4u);
    EXPECT_EQ(sheet->EdgeAlignmentCount(), 5);
    // Each A after the first abuts its left neighbour one kerf away; B lies one kerf below the
    // first A, right edges flush.
    EXPECT_EQ(sheet->TotalAlignment(), 3);
}

// Three copies of A in a row (see ThreeInARow), gaps of one kerf: the first and the third end
// the run in their row and stand alone in their column; the second ends only its column run.
TEST(OptTopLevelLayoutTest, RemovePartsTakesCopiesAtTheEndsOfRunsFirst)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    ThreeInARow(sheet.get(), a);
    ASSERT_EQ(sheet->GetPlacedParts().size(), 3u);
    EXPECT_EQ(sheet->CountCleanCopies(a), 2u);
    EXPECT_EQ(sheet->CountRunPairs(a), 0u);

    auto lefts = [](const OptTopLevelLayout& s) {
        std::vector<int> l;
        for (const PlacedPart* p : s.GetPlacedParts())
            l.push_back(p->GetRect().left);
        std::sort(l.begin(), l.end());
        return l;
    };
    {
        auto copy = sheet->CloneTopLevel();
        copy->RemoveParts({a});
        EXPECT_EQ(lefts(*copy), (std::vector<int>{62, 124}));
        // The emptied node keeps the copy's place and size and offers it again.
        ExpectNode(copy->GetContent(), 0, 0, 40, 60, "emptied node");
        EXPECT_TRUE(copy->GetContent()->IsEmpty());
        EXPECT_EQ(copy->GetPartList().size(), 2u);
        // Two left, adjacent: one run of two in a row whose copies end their columns.
        EXPECT_EQ(copy->CountRunPairs(a), 1u);
        EXPECT_EQ(copy->CountCleanCopies(a), 2u);
    }
    {
        auto copy = sheet->CloneTopLevel();
        OptLayout* last = copy->GetSideRegion()->GetSideRegion();
        const OptLayout* removed = last->GetContent();
        const int removedDepth = removed->GetDepth();
        ASSERT_EQ(removed->GetCutState().stage, 2);
        copy->RemoveParts({a, a});
        EXPECT_EQ(lefts(*copy), (std::vector<int>{62}));
        // The emptied node keeps the copy's depth, direction and flipped mark; the rest of its cut
        // record starts afresh.
        const OptLayout* emptied = last->GetContent();
        ExpectNode(emptied, 124, 0, 40, 60, "emptied last copy");
        EXPECT_TRUE(emptied->IsEmpty());
        EXPECT_EQ(emptied->GetDepth(), removedDepth);
        EXPECT_EQ(emptied->GetCutState().stage, 0);
        EXPECT_EQ(emptied->GetCutState().inheritedDirection, 0);
    }
    {
        // Every copy, and more than are placed: the sheet ends empty of parts, without a crash.
        auto copy = sheet->CloneTopLevel();
        copy->RemoveParts({a, a, a, a});
        EXPECT_TRUE(copy->GetPlacedParts().empty());
        EXPECT_TRUE(copy->GetPartList().empty());
        ASSERT_NE(Candidate(copy->GetContent(), 0), nullptr);
    }
    {
        // Another part is untouched.
        auto copy = sheet->CloneTopLevel();
        const PartProxy* b = bench.Part(30, 30);
        PlaceBy(copy->GetLowerRegion(), b, 0);
        copy->RemoveParts({b});
        EXPECT_EQ(lefts(*copy), (std::vector<int>{0, 62, 124}));
    }
}

TEST(OptTopLevelLayoutTest, AssignFromTakesTheTreeAndTheAlternatives)
{
    Bench bench;
    auto source = TwoParts(bench);
    source->SetIdenticalCopies(2);
    source->StoreAlternative(PreferRip, source.get());
    const auto sourceAlternatives = source->GetAlternatives();
    source->GetLocalOpt().SetGeometryStyle(PreferCross);

    for (const bool keep : {false, true})
    {
        SCOPED_TRACE(keep);
        auto donor = source->CloneSharingAlternatives(true);
        donor->SetIdenticalCopies(2);
        auto target = bench.Sheet();
        target->SetIdenticalCopies(5);
        const auto ownAlternatives = target->GetAlternatives();
        if (keep)
            target->AssignKeepingIdentity(donor.get());
        else
            target->AssignFrom(donor.get());

        EXPECT_EQ(target->GetPlacedParts().size(), 2u);
        EXPECT_EQ(target->GetPartList(), source->GetPartList());
        EXPECT_EQ(target->GetContent()->GetTopLevel(), target.get());
        EXPECT_EQ(target->GetGeometryStyle(), PreferCross);
        EXPECT_EQ(target->GetIdenticalCopiesCount(), keep ? 5u : 2u);
        EXPECT_EQ(target->GetAlternatives(), keep ? ownAlternatives : sourceAlternatives);
        EXPECT_TRUE(donor->IsEmpty());
        EXPECT_TRUE(donor->GetPlacedParts().empty());
        EXPECT_NE(donor->GetAlternatives(), sourceAlternatives);
        // The placed records are the target's own nodes'.
        EXPECT_EQ(target->FindNodeOfPlacedPart(target->GetPlacedParts()[1]), target->GetSideRegion());
    }
}

// Taking over a sheet leaves the target as a full copy of the donor taken before, its lists made
// from its tree: the tree, every node's candidates field by field and its list, the part and
// placed lists, the links and the alignment index; whatever the target held before (nothing, a tree of its
// own, a strip style) and whether the donor is a plain copy or one still waiting for its tree.
TEST(OptTopLevelLayoutTest, ATakenOverSheetIsWhatAFullCopyOfTheDonorIs)
{
    Bench bench;
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(20, 30);
    auto source = TwoParts(bench);
    PlaceBy(source->GetLowerRegion(), b, 0);
    source->MarkFailed(a);
    for (const bool keep : {false, true})
    {
        for (const int before : {0, 1, 2})
        {
            for (const bool deferred : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << "keep " << keep << ", before " << before << ", deferred " << deferred);
                auto donor =
                    deferred ? source->CloneDeferringCandidates() : source->CloneSharingAlternatives(true);
                donor->SetIdenticalCopies(3);
                auto target = bench.Sheet();
                if (before == 1)
                    ThreeInARow(target.get(), b);
                if (before == 2)
                    target->ApplyStripStyle(true, false, false);
                target->SetIdenticalCopies(3);
                // The sheet taken over lists its parts in the order of its tree.
                auto expected = source->CloneTopLevel();
                expected->SetIdenticalCopies(3);
                expected->RebuildLists();
                if (keep)
                    target->AssignKeepingIdentity(donor.get());
                else
                    target->AssignFrom(donor.get());
                EXPECT_EQ(fillbench::TrialCopyText::Of(*target), fillbench::TrialCopyText::Of(*expected));
                for (const PlacedPart* placed : target->GetPlacedParts())
                    EXPECT_EQ(target->AlignmentCount(placed->GetRect()),
                              expected->AlignmentCount(placed->GetRect()));
                EXPECT_EQ(target->TotalAlignment(), expected->TotalAlignment());
                EXPECT_TRUE(donor->IsEmpty());
                EXPECT_FALSE(donor->GetSubtreeFreeRects().empty());
            }
        }
    }
}

// Random parts placed through the best candidates, then copies removed and the sheet copied:
// after every step the lists match the tree, every part lies inside the sheet, and any two parts
// are at least one kerf apart along x or along y; both within the 2 counts every fit tolerates (a
// part may be 2 counts larger than the room it was put in).
TEST(OptTopLevelLayoutTest, RandomFillsKeepTheSheetConsistent)
{
    SheetRules setup;
    setup.width = 600;
    setup.length = 1200;
    setup.kerf = 5;
    auto expectConsistent = [&](const OptTopLevelLayout& sheet) {
        std::vector<const PlacedPart*> fromTree;
        sheet.CollectPlacedParts(fromTree);
        std::vector<const PlacedPart*> listed = sheet.GetPlacedParts();
        std::sort(fromTree.begin(), fromTree.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, fromTree);
        EXPECT_EQ(sheet.GetPartList().size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
        {
            const CRect& a = listed[i]->GetRect();
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= setup.length + 2 &&
                        a.bottom <= setup.width + 2)
                << a.left << "," << a.top << "," << a.right << "," << a.bottom;
            for (std::size_t j = i + 1; j < listed.size(); ++j)
            {
                const CRect& b = listed[j]->GetRect();
                const int gap = setup.kerf - 2;
                const bool apartAlongX = a.right + gap <= b.left || b.right + gap <= a.left;
                const bool apartAlongY = a.bottom + gap <= b.top || b.bottom + gap <= a.top;
                EXPECT_TRUE(apartAlongX || apartAlongY)
                    << a.left << "," << a.top << "," << a.right << "," << a.bottom << " / " << b.left << ","
                    << b.top << "," << b.right << "," << b.bottom;
            }
        }
    };
    std::mt19937 random(11);
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        Bench bench(setup);
        auto sheet = bench.Sheet();
        std::uniform_int_distribution<int> size(20, 200);
        std::vector<const PartProxy*> kinds;
        for (int k = 0; k < 6; ++k)
            kinds.push_back(bench.Part(size(random), size(random), RotationFree));
        std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
        for (int i = 0; i < 40; ++i)
        {
            const PartProxy* part = kinds[pick(random)];
            CFreeRectangle* best = nullptr;
            for (CFreeRectangle* rect : sheet->GetSubtreeFreeRects())
            {
                if (rect->Evaluate(part) && (best == nullptr || rect->IsBetterThan(*best)))
                    best = rect;
            }
            if (best == nullptr)
                continue;
            ASSERT_NE(OptLayout::Place(best->GetOwner(), part, *best), nullptr);
            expectConsistent(*sheet);
        }
        auto copy = sheet->CloneTopLevel();
        expectConsistent(*copy);
        std::vector<const PartProxy*> remove;
        for (std::size_t i = 0; i < copy->GetPartList().size(); i += 3)
            remove.push_back(copy->GetPartList()[i]);
        const std::size_t before = copy->GetPartList().size();
        copy->RemoveParts(remove);
        EXPECT_EQ(copy->GetPartList().size(), before - remove.size());
        expectConsistent(*copy);
        expectConsistent(*sheet);
    }
}

// The trials copy a sheet on worker threads, drop the losing copies there and hand the winner to
// the caller, which takes it over, builds on it and may free it anywhere: tree nodes made on one
// thread must be usable and freed on any other, also after their own thread has ended.
TEST(OptTopLevelLayoutTest, CopiesMadeOnWorkerThreadsLiveOnAnywhere)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* a = bench.Part(40, 60);
    ThreeInARow(sheet.get(), a);

    std::vector<std::unique_ptr<OptTopLevelLayout>> winners(4);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < winners.size(); ++t)
    {
        workers.emplace_back([&sheet, &winners, t] {
            for (int i = 0; i < 20; ++i)
                static_cast<void>(sheet->CloneTopLevel());
            winners[t] = sheet->CloneTopLevel();
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    auto target = bench.Sheet();
    target->AssignFrom(winners.front().get());
    winners.clear();
    ASSERT_NE(target->GetLowerRegion(), nullptr);
    const PartProxy* b = bench.Part(20, 30);
    OptLayout* lower = target->GetLowerRegion();
    PlaceBy(lower, b, 0);
    PlaceBy(lower, b, 1, 1);
    std::vector<const PlacedPart*> fromTree;
    target->CollectPlacedParts(fromTree);
    std::vector<const PlacedPart*> listed = target->GetPlacedParts();
    std::sort(fromTree.begin(), fromTree.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, fromTree);
    EXPECT_EQ(target->GetPartList(), (std::vector<const PartProxy*>{a, a, a, b, b}));
    // Each copy of a row but its first abuts the one before it.
    EXPECT_EQ(target->TotalAlignment(), 3);

    std::thread([&target] { target.reset(); }).join();
    EXPECT_EQ(target, nullptr);
}

// A sheet is filled part by part and a trial's copy of a filled sheet takes one more part: neither
// moves its lists on the way (each move was an allocation and a copy), and the lists say what
// they said when they grew one entry at a time.
TEST(OptTopLevelLayoutTest, SheetsAndTheirCopiesTakeTheNextPartsWithoutMovingTheirLists)
{
    Bench bench;
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(20, 30);
    auto sheet = bench.Sheet();
    PlaceBy(sheet.get(), a, 0);
    const PartProxy* const* parts = sheet->GetPartList().data();
    const PlacedPart* const* placed = sheet->GetPlacedParts().data();
    OptLayout* side = PlaceBy(sheet.get(), a, 1, 1);
    ASSERT_NE(side, nullptr);
    PlaceBy(side, a, 1, 1);
    EXPECT_EQ(sheet->GetPartList().data(), parts);
    EXPECT_EQ(sheet->GetPlacedParts().data(), placed);
    EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{a, a, a}));

    for (const bool withCandidates : {true, false})
    {
        SCOPED_TRACE(withCandidates);
        OptLayout* untracked = nullptr;
        auto copy =
            withCandidates ? sheet->CloneTopLevel() : sheet->CloneTopLevelWithoutCandidates(untracked);
        if (!withCandidates)
            copy->CollectFreeRects(true);
        EXPECT_EQ(copy->GetPartList(), sheet->GetPartList());
        parts = copy->GetPartList().data();
        placed = copy->GetPlacedParts().data();
        ASSERT_NE(copy->GetLowerRegion(), nullptr);
        PlaceBy(copy->GetLowerRegion(), b, 0);
        EXPECT_EQ(copy->GetPartList().data(), parts);
        EXPECT_EQ(copy->GetPlacedParts().data(), placed);
        EXPECT_EQ(copy->GetPartList(), (std::vector<const PartProxy*>{a, a, a, b}));
        std::vector<const PlacedPart*> fromTree;
        copy->CollectPlacedParts(fromTree);
        std::vector<const PlacedPart*> listed = copy->GetPlacedParts();
        std::sort(fromTree.begin(), fromTree.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, fromTree);
    }
}

// Dropped sheets leave their lists' buffers to the next sheets of their thread: a sheet made after
// filled ones were dropped starts with empty lists and ends with what a sheet made first has.
TEST(OptTopLevelLayoutTest, SheetsMadeAfterDroppedOnesStartEmpty)
{
    Bench bench;
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(20, 30);
    const auto fill = [&](OptTopLevelLayout& sheet) {
        ThreeInARow(&sheet, a);
        ASSERT_NE(sheet.GetLowerRegion(), nullptr);
        PlaceBy(sheet.GetLowerRegion(), b, 0);
    };
    auto first = bench.Sheet();
    fill(*first);
    const std::vector<const PartProxy*> parts = first->GetPartList();
    ASSERT_EQ(parts.size(), 4u);
    std::vector<CRect> rects;
    for (const PlacedPart* placed : first->GetPlacedParts())
        rects.push_back(placed->GetRect());
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<OptTopLevelLayout>> dropped;
        for (int i = 0; i < 4; ++i)
        {
            dropped.push_back(first->CloneTopLevel());
            dropped.push_back(bench.Sheet());
            fill(*dropped.back());
        }
        dropped.clear();
        auto sheet = bench.Sheet();
        EXPECT_TRUE(sheet->GetPartList().empty());
        EXPECT_TRUE(sheet->GetPlacedParts().empty());
        fill(*sheet);
        EXPECT_EQ(sheet->GetPartList(), parts);
        std::vector<CRect> placedRects;
        for (const PlacedPart* placed : sheet->GetPlacedParts())
            placedRects.push_back(placed->GetRect());
        EXPECT_EQ(placedRects, rects);
    }
}

// Every kind of change to a sheet's part list, each asked for the parts' area with slack and the
// trials' sum just before so that a kept sum would go stale: afterwards one, two and eight threads
// asking at once, and a copy, all answer the sums over the list as it stands.
TEST(OptTopLevelLayoutTest, PartsAreasFollowEveryChangeOfThePartList)
{
    Bench bench;
    const PartProxy* a = bench.Part(40, 60);
    const PartProxy* b = bench.Part(20, 30);
    // All slack: adds nothing.
    const PartProxy* tiny = bench.Part(5, 5);
    auto donor = bench.Sheet();
    ThreeInARow(donor.get(), a);
    auto sheet = TwoParts(bench);

    const auto fresh = [](const OptTopLevelLayout& s) {
        std::int64_t sum = 0;
        for (const PartProxy* part : s.GetPartList())
            sum += PartAreaWithSlack(part);
        return sum;
    };
    // The trials' sum, written out: area less 4 counts per side and 16, none counting below zero.
    const auto freshTrial = [](const OptTopLevelLayout& s) {
        std::int64_t sum = 0;
        for (const PartProxy* part : s.GetPartList())
        {
            const std::int64_t w = part->descriptor.width.ToEncodedInt();
            const std::int64_t l = part->descriptor.length.ToEncodedInt();
            if (w * l < 4 * (w + l) + 16)
                return OptTopLevelLayout::NoTrialAreaSum;
            sum += w * l - 4 * (w + l) - 16;
        }
        return sum;
    };
    struct Change
    {
        const char* name;
        bool changesSum;
        std::function<void(OptTopLevelLayout&)> apply;
    };
    const Change changes[] = {
        {"a part placed", true, [&](OptTopLevelLayout& s) { PlaceBy(s.GetLowerRegion(), b, 0); }},
        {"a list without a tree", true,
         [&](OptTopLevelLayout& s) {
             s.SetPartList({a, b, a});
         }},
        {"the list sorted", false, [](OptTopLevelLayout& s) { s.SortPartList(); }},
        {"the lists again from the tree", true, [](OptTopLevelLayout& s) { s.RebuildLists(); }},
        {"a part removed", true, [&](OptTopLevelLayout& s) { s.RemoveParts({b}); }},
        {"another sheet taken over", true, [&](OptTopLevelLayout& s) { s.AssignFrom(donor.get()); }},
        {"cleared", true, [](OptTopLevelLayout& s) { s.Clear(); }},
        {"a part placed on the empty sheet", true, [&](OptTopLevelLayout& s) { PlaceBy(&s, b, 0); }},
        {"a part that is all slack", false, [&](OptTopLevelLayout& s) { PlaceBy(&s, tiny, 1, 1); }},
        {"the sheet taken over again", true,
         [&](OptTopLevelLayout& s) { s.AssignFrom(TwoParts(bench).get()); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        const std::int64_t before = sheet->GetPartsAreaWithSlack();
        change.apply(*sheet);
        for (const unsigned threads : {1u, 2u, 8u})
        {
            SCOPED_TRACE(threads);
            std::vector<std::int64_t> answers(threads, -1);
            std::vector<std::int64_t> trialAnswers(threads, -1);
            {
                std::vector<std::jthread> askers;
                for (unsigned t = 0; t < threads; ++t)
                    askers.emplace_back([&, t] {
                        // Half the askers ask for the trials' sum first.
                        if (t % 2 == 1)
                            trialAnswers[t] = sheet->GetPartsTrialArea();
                        answers[t] = sheet->GetPartsAreaWithSlack();
                        trialAnswers[t] = sheet->GetPartsTrialArea();
                    });
            }
            EXPECT_EQ(answers, std::vector<std::int64_t>(threads, fresh(*sheet)));
            EXPECT_EQ(trialAnswers, std::vector<std::int64_t>(threads, freshTrial(*sheet)));
        }
        EXPECT_EQ(before != fresh(*sheet), change.changesSum);
        EXPECT_EQ(sheet->CloneTopLevel()->GetPartsAreaWithSlack(), fresh(*sheet));
        EXPECT_EQ(sheet->CloneTopLevel()->GetPartsTrialArea(), freshTrial(*sheet));
    }
}

TEST(OptTopLevelLayoutTest, SortPartListOrdersByPartNumber)
{
    Bench bench;
    auto sheet = bench.Sheet();
    const PartProxy* first = bench.Part(10, 10);
    const PartProxy* second = bench.Part(10, 10);
    const PartProxy* third = bench.Part(10, 10);
    sheet->SetPartList({third, first, second, first});
    sheet->SortPartList();
    EXPECT_EQ(sheet->GetPartList(), (std::vector<const PartProxy*>{first, first, second, third}));

    // Whatever order a list comes in, sorted already or not, it ends as a full sort leaves it, and
    // its parts' area is summed in that order.
    const PartProxy* wide = bench.Part(10, 30);
    using List = std::vector<const PartProxy*>;
    const List lists[] = {
        {first, first, second, third, wide},
        {wide, third, second, first, first},
        {second, wide, first, third, first},
        {first},
        {},
        {third, third, third},
    };
    for (const List& given : lists)
    {
        SCOPED_TRACE(given.size());
        List expected = given;
        std::sort(expected.begin(), expected.end(), OptTopLevelLayout::PartIdentityLess);
        double area = 0.0;
        for (const PartProxy* part : expected)
            area += part->descriptor.area;
        sheet->SetPartList(given);
        sheet->SortPartList();
        EXPECT_EQ(sheet->GetPartList(), expected);
        const double rough = sheet->GetStock()->canvas.GetRoughArea();
        ASSERT_GT(rough, area);
        EXPECT_EQ(sheet->WasteRatio(), 1.0 - area / rough);
    }
}

} // namespace
