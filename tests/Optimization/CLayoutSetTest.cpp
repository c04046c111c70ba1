/*
 * Checks how a set of sheet layouts is cloned, searched, compared and measured. The fixture makes
 * stock, parts and filled sheets through a workbench; each test puts sheets into a set, calls the
 * set and compares the outcome with literal values, a short text of the groups, or an answer
 * worked out separately with standard algorithms. Sheets belong to the fixture and a plain set
 * only points to them, so one sheet can be in several sets, while clones go into an owning wrapper
 * that deletes them. Candidates of clones made without one layout are pending until the set is
 * told to collect them, so the order of those two calls matters to what a test may read.
 */
#include "Optimization/CLayoutSet.h"
#include "CandidateListOf.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "SheetWorkbench.h"
#include "TrialCopyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace optimization;

// A set that deletes its layouts, for sets the tests make with clones.
struct OwningSet
{
    // Only layouts that nothing else owns may be put in here. A sheet the fixture also holds would
    // be deleted twice, once by this destructor and once by the fixture's list.
    ~OwningSet() { set.DeleteAll(); }
    CLayoutSet set;
};

class CLayoutSetTest : public testing::Test
{
protected:
    CLayoutSetTest()
    {
        stock = AddStock(10, 10, 100);
        // The order of these two calls fixes the letters in the expected texts: the text is built
        // from the part number, so the part made first reads as A and the second as B.
        a = bench.Part(4, 4, RotationNever);
        b = bench.Part(3, 3, RotationNever);
    }

    const StockProxy* AddStock(double width, double length, double cost, bool offCut = false)
    {
        enginetest::StockInput given;
        given.width = width;
        given.length = length;
        given.cost = cost;
        given.offCut = offCut;
        return bench.Job().AddStock(given);
    }

    // A new sheet owned by the caller.
    std::unique_ptr<OptTopLevelLayout>
    NewSheet(const StockProxy* on, std::initializer_list<const PartProxy*> parts, int fromInventory = 1)
    {
        // The layout takes its local optimization settings from the bench's job, so sheets start
        // alike unless a test changes them.
        auto sheet =
            std::make_unique<OptTopLevelLayout>(bench.Optimizer().GetJob().GetLocalOpt(), on, fromInventory);
        // A part that does not go onto the sheet fails the test here, without ending it. The fatal
        // ASSERT macros can't be used in a function that returns a value.
        for (const PartProxy* part : parts)
            EXPECT_TRUE(bench.Fill(part, *sheet));
        return sheet;
    }

    // Makes a sheet that the fixture owns until the test ends. The returned pointer stays valid as
    // more sheets are added, because the growing vector moves the owning pointers and not the
    // layouts.
    OptTopLevelLayout* Sheet(const StockProxy* on, std::initializer_list<const PartProxy*> parts,
                             int fromInventory = 1)
    {
        sheets.push_back(NewSheet(on, parts, fromInventory));
        return sheets.back().get();
    }

    // Each layout as its first part's letter, then ">i" for a copy of the i-th layout or its
    // copy count for a master: "A2 A>0 A>0 B0".
    static std::string Describe(const CLayoutSet& set)
    {
        std::string text;
        for (const OptTopLevelLayout* layout : set)
        {
            text += text.empty() ? "" : " ";
            // An empty sheet has no first part to read, so it gets a dash in place of a letter.
            text += layout->IsEmpty()
                        ? '-'
                        : static_cast<char>('A' + layout->GetPartList().front()->descriptor.partNumber - 1);
            if (layout->IsIdenticalCopy())
            {
                // A master that is not in the set is not found, and its index then equals the
                // number of layouts: a copy of an outside sheet in a set of five reads "B>5".
                const auto& list = set.GetList();
                text += ">" + std::to_string(std::find(list.begin(), list.end(), layout->GetIdenticalTo()) -
                                             list.begin());
            }
            else
            {
                text += std::to_string(layout->GetIdenticalCopiesCount());
            }
        }
        return text;
    }

    fillbench::SheetWorkbench bench;
    // Declared after the bench and therefore destroyed before it, as the layouts refer to stock
    // and parts that come from the bench.
    std::vector<std::unique_ptr<OptTopLevelLayout>> sheets;
    const StockProxy* stock = nullptr;
    const PartProxy* a = nullptr;
    const PartProxy* b = nullptr;
};

// The copies of a set without one layout build their candidates only when asked; then each must
// read as a full copy of its source does: tree, cut states, every candidate's fields, the nodes'
// lists, placed and part lists.
TEST_F(CLayoutSetTest, CopiesWithoutALayoutBuildWhatAFullCopyHasWhenAsked)
{
    const StockProxy* big = AddStock(30, 60, 100);
    const std::vector<const PartProxy*> parts = bench.SmallParts(40, RotationFree);
    CLayoutSet set;
    for (const std::size_t count : {5u, 20u, 40u})
    {
        OptTopLevelLayout* sheet = Sheet(big, {});
        // The result of the fill is ignored on purpose of the loop: parts that find no room are
        // skipped, and the check below only asks for more than three placed.
        for (std::size_t i = 0; i < count; ++i)
            bench.Fill(parts[i], *sheet);
        ASSERT_GT(sheet->GetPlacedParts().size(), 3u);
        set.Add(sheet);
    }
    // An identical copy of the middle sheet, then an empty sheet.
    sheets.push_back(set.GetAt(1)->CloneTopLevel());
    // The link is written on the copy and the count on its master, by separate calls, and the two
    // must agree: one copy, count one.
    sheets.back()->LinkAsCopyOf(set.GetAt(1));
    set.GetAt(1)->SetIdenticalCopies(1);
    set.Add(sheets.back().get());
    set.Add(Sheet(big, {}));

    // The text of a sheet without its links (the copies are linked to each other, not the sources).
    const auto text = [](const OptTopLevelLayout& sheet) {
        const std::string all = fillbench::TrialCopyText::Of(sheet);
        // Cuts the text at its last "mark" line, which starts the links. If there were no such
        // line, rfind would give npos and the whole text would be kept.
        return all.substr(0, all.rfind("\nmark "));
    };
    // Finds the source by its part list, since grouping changes positions. The identical copy has
    // the same list as the middle sheet, so both resolve to the middle sheet, the first match. The
    // search runs over the full set, so this also works when the middle sheet is the one left out.
    const auto sourceOf = [&](const OptTopLevelLayout* copy) {
        for (const OptTopLevelLayout* layout : set)
            if (layout->GetPartList() == copy->GetPartList())
                return layout;
        return static_cast<const OptTopLevelLayout*>(nullptr);
    };
    for (const OptTopLevelLayout* excluded : set)
    {
        OwningSet deferred;
        set.CloneWithout(deferred.set, excluded);
        ASSERT_EQ(deferred.set.GetCount(), set.GetCount() - 1);
        // Before collecting, a copy already has its parts but no free rectangles. This loop must
        // stay ahead of the collecting call, or it would no longer see the pending state.
        for (const OptTopLevelLayout* copy : deferred.set)
        {
            EXPECT_TRUE(copy->GetSubtreeFreeRects().empty());
            EXPECT_EQ(copy->IsEmpty(), copy->GetPartList().empty());
        }
        deferred.set.CollectPendingCandidates();
        for (std::size_t i = 0; i < deferred.set.GetCount(); ++i)
        {
            const OptTopLevelLayout* copy = deferred.set.GetAt(i);
            SCOPED_TRACE(testing::Message() << "copy " << i);
            const OptTopLevelLayout* source = sourceOf(copy);
            ASSERT_NE(source, nullptr);
            EXPECT_FALSE(copy->GetSubtreeFreeRects().empty());
            // The yardstick is a full clone of the source made on the spot. Comparing it with the
            // source directly would leave open what cloning itself changes.
            EXPECT_EQ(text(*copy), text(*source->CloneSharingAlternatives(true)));
            EXPECT_EQ(copy->GetAlternatives(), source->GetAlternatives());
        }
        // Asking again builds nothing anew.
        const FreeRectList before = ListOf(deferred.set.GetAt(0)->GetSubtreeFreeRects());
        deferred.set.CollectPendingCandidates();
        EXPECT_EQ(ListOf(deferred.set.GetAt(0)->GetSubtreeFreeRects()), before);
    }

    // A copy taken over whole by another layout owes no candidates: it has the other's.
    OwningSet deferred;
    // With the first sheet left out, place 0 holds a copy of the middle sheet. Assigning a clone
    // of the first sheet to it therefore replaces its content with that of a different sheet while
    // its own candidates are still pending. If collecting then still built them, the rectangles or
    // the text would change.
    set.CloneWithout(deferred.set, set.GetAt(0));
    std::unique_ptr<OptTopLevelLayout> replacement = set.GetAt(0)->CloneTopLevel();
    const std::string expected = text(*replacement);
    deferred.set.GetAt(0)->AssignFrom(replacement.get());
    const FreeRectList taken = ListOf(deferred.set.GetAt(0)->GetSubtreeFreeRects());
    deferred.set.CollectPendingCandidates();
    EXPECT_EQ(ListOf(deferred.set.GetAt(0)->GetSubtreeFreeRects()), taken);
    EXPECT_EQ(text(*deferred.set.GetAt(0)), expected);
}

// Grouped cloning turns the listed order c1, m, x, c2, c3 into m, c1, c2, c3, x. Leaving out m
// makes the clone of c1 the master of the other two, hence "A2 A>0 A>0 B0"; leaving out x touches
// no count.
TEST_F(CLayoutSetTest, ClonesKeepEachMasterAheadOfItsCopiesWithTheCountsRight)
{
    // Listed copy first, as a pass may leave them: c1, m (master of c1 to c3), x, c2, c3.
    OptTopLevelLayout* m = Sheet(stock, {a});
    OptTopLevelLayout* c1 = Sheet(stock, {a});
    OptTopLevelLayout* c2 = Sheet(stock, {a});
    OptTopLevelLayout* c3 = Sheet(stock, {a});
    OptTopLevelLayout* x = Sheet(stock, {b});
    for (OptTopLevelLayout* copy : {c1, c2, c3})
        copy->LinkAsCopyOf(m);
    m->SetIdenticalCopies(3);
    CLayoutSet set;
    for (OptTopLevelLayout* layout : {c1, m, x, c2, c3})
        set.Add(layout);

    // Taken once and used for each exclusion below. It describes the list as it is now, so the set
    // must not change between this call and the last use.
    const CLayoutSet::GroupedOrder order = set.GetGroupedOrder();
    struct Case
    {
        const OptTopLevelLayout* excluded;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "A3 A>0 A>0 A>0 B0"},
        {m, "A2 A>0 A>0 B0"},  // the first copy leads the group now
        {c2, "A2 A>0 A>0 B0"}, // the master counts one copy less
        {x, "A3 A>0 A>0 A>0"},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.expected);
        OwningSet clone;
        // A null exclusion means that nothing is left out, which is a different call from cloning
        // without a layout.
        if (cs.excluded == nullptr)
            set.CloneGrouped(clone.set);
        else
            set.CloneWithout(clone.set, cs.excluded);
        EXPECT_EQ(Describe(clone.set), cs.expected);
        if (cs.excluded != nullptr)
        {
            // The same from the order taken once, for every copy of an unchanged list.
            OwningSet fromOrder;
            CLayoutSet::CloneWithout(order, fromOrder.set, cs.excluded);
            EXPECT_EQ(Describe(fromOrder.set), cs.expected);
        }
        for (const OptTopLevelLayout* copy : clone.set)
        {
            EXPECT_EQ(std::find(set.begin(), set.end(), copy), set.end()) << "a clone must be a new layout";
            // Copies share their source's alternatives, so a group keeps one table.
            const OptTopLevelLayout* source = copy->GetPartList().front() == a ? m : x;
            EXPECT_EQ(copy->GetAlternatives(), source->GetAlternatives());
        }
    }

    // The source is left as it was.
    EXPECT_EQ(Describe(set), "A>1 A3 B0 A>1 A>1");
    OwningSet none;
    // An empty source is allowed and adds nothing to the target.
    CLayoutSet().CloneGrouped(none.set);
    EXPECT_TRUE(none.set.IsEmpty());
}

// Sets of every shape of groups (masters after their copies, copies of masters outside the set,
// groups of one), each sheet told apart by its part: grouped clones, with and without each sheet,
// come in the order of a stable sort of the sheets by their master's position (masters before
// their copies), and in-order clones link each copy to the copy of its master.
TEST_F(CLayoutSetTest, ClonesOrderGroupsAsAStableSortByTheMastersPositionDoes)
{
    constexpr int SheetCount = 12;
    std::vector<const PartProxy*> parts;
    // Widths run through 1 to 3 and lengths through 1 to 4, so the twelve pairs all differ, and
    // each part fits on the 10 x 10 stock. The part pointer then serves as the identity of its
    // sheet across clones.
    for (int i = 0; i < SheetCount; ++i)
        parts.push_back(bench.Part(1 + i % 3, 1 + i % 4, RotationNever));
    OptTopLevelLayout* outside = Sheet(stock, {a});
    const auto partOf = [](const OptTopLevelLayout* sheet) { return sheet->GetPartList().front(); };
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        SCOPED_TRACE(seed);
        std::vector<OptTopLevelLayout*> layouts;
        for (int i = 0; i < SheetCount; ++i)
            layouts.push_back(Sheet(stock, {parts[static_cast<std::size_t>(i)]}));
        // Each sheet repeats an earlier or later one, one outside the set, or none.
        for (int i = 0; i < SheetCount; ++i)
        {
            const unsigned pick = (seed * 7u + static_cast<unsigned>(i) * 5u) % 9u;
            const int master = static_cast<int>((seed + static_cast<unsigned>(i) * 3u) % SheetCount);
            // A sheet is not linked to itself or to one that is already a copy at this point. With
            // seed 1, sheet 1 gets pick 3 and master 4 and becomes a copy of a later sheet; sheet
            // 4 gets pick 0 and master 1, but 1 is a copy by now, so 4 stays a master. Sheet 3
            // gets pick 4 and is linked to the outside sheet.
            if (pick < 4 && master != i && !layouts[static_cast<std::size_t>(master)]->IsIdenticalCopy())
                layouts[static_cast<std::size_t>(i)]->SetIdenticalTo(
                    layouts[static_cast<std::size_t>(master)]);
            else if (pick == 4)
                layouts[static_cast<std::size_t>(i)]->SetIdenticalTo(outside);
        }
        CLayoutSet set;
        for (OptTopLevelLayout* layout : layouts)
            set.Add(layout);

        // The order worked out the long way.
        std::vector<std::pair<std::size_t, const OptTopLevelLayout*>> keyed;
        // Masters are entered before any copy. A copy gets its master's position as key, so the
        // two tie, and the stable sort then keeps the master first and the copies in list order.
        for (std::size_t i = 0; i < layouts.size(); ++i)
            if (!layouts[i]->IsIdenticalCopy())
                keyed.emplace_back(i, layouts[i]);
        for (std::size_t i = 0; i < layouts.size(); ++i)
        {
            if (!layouts[i]->IsIdenticalCopy())
                continue;
            const auto master = std::find(layouts.begin(), layouts.end(), layouts[i]->GetIdenticalTo());
            // A copy whose master is not in the list keeps its own position as key, as if it were
            // a master.
            keyed.emplace_back(
                master == layouts.end() ? i : static_cast<std::size_t>(master - layouts.begin()), layouts[i]);
        }
        // For seed 1 the links are 1 to 4, 6 and 10 to 7, and 3 to the outside sheet, which gives
        // the order 0, 2, 3, 4, 1, 5, 7, 6, 10, 8, 9, 11. A sort that is not stable could put 6
        // ahead of its master 7.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });

        const CLayoutSet::GroupedOrder order = set.GetGroupedOrder();
        std::vector<const OptTopLevelLayout*> excludedChoices = {nullptr};
        excludedChoices.insert(excludedChoices.end(), layouts.begin(), layouts.end());
        for (const OptTopLevelLayout* excluded : excludedChoices)
        {
            std::vector<const PartProxy*> expected;
            // The excluded sheet is dropped after sorting, so copies whose master is left out
            // still stand where the master stood: without sheet 7, sheets 6 and 10 remain between
            // 5 and 8.
            for (const auto& [key, layout] : keyed)
                if (layout != excluded)
                    expected.push_back(partOf(layout));
            OwningSet clone;
            if (excluded == nullptr)
                set.CloneGrouped(clone.set);
            else
                set.CloneWithout(clone.set, excluded);
            clone.set.CollectPendingCandidates();
            std::vector<const PartProxy*> got;
            for (const OptTopLevelLayout* copy : clone.set)
                got.push_back(partOf(copy));
            EXPECT_EQ(got, expected);
            if (excluded != nullptr)
            {
                OwningSet fromOrder;
                CLayoutSet::CloneWithout(order, fromOrder.set, excluded);
                fromOrder.set.CollectPendingCandidates();
                std::vector<const PartProxy*> gotFromOrder;
                for (const OptTopLevelLayout* copy : fromOrder.set)
                    gotFromOrder.push_back(partOf(copy));
                EXPECT_EQ(gotFromOrder, expected);
                // The part lists show only the order. This comparison adds the links and the copy
                // counts, which must also be the same whether the order was taken beforehand or
                // not.
                EXPECT_EQ(Describe(fromOrder.set), Describe(clone.set));
            }
        }

        OwningSet inOrder;
        set.CloneInOrder(inOrder.set);
        ASSERT_EQ(inOrder.set.GetCount(), layouts.size());
        for (std::size_t i = 0; i < layouts.size(); ++i)
        {
            const OptTopLevelLayout* copy = inOrder.set.GetAt(i);
            EXPECT_EQ(partOf(copy), partOf(layouts[i]));
            // For a sheet that is no copy the search is for null, which is not in the list either.
            // Both such a sheet and a copy of the outside sheet are therefore expected to have a
            // clone without a link.
            const auto master = std::find(layouts.begin(), layouts.end(), layouts[i]->GetIdenticalTo());
            EXPECT_EQ(copy->GetIdenticalTo(),
                      master == layouts.end()
                          ? nullptr
                          : inOrder.set.GetAt(static_cast<std::size_t>(master - layouts.begin())));
        }
    }
}

TEST_F(CLayoutSetTest, InOrderClonesKeepTheListAndLinkCopiesToTheCopiedMaster)
{
    // c1 listed ahead of its master m; o is a copy of a master outside the set.
    OptTopLevelLayout* m = Sheet(stock, {a});
    OptTopLevelLayout* c1 = Sheet(stock, {a});
    // The one sheet here with 0 for the inventory value, so that a clone that fell back to the
    // default of 1 would be noticed.
    OptTopLevelLayout* c2 = Sheet(stock, {a}, 0);
    OptTopLevelLayout* x = Sheet(stock, {b});
    OptTopLevelLayout* outside = Sheet(stock, {b});
    OptTopLevelLayout* o = Sheet(stock, {b});
    for (OptTopLevelLayout* copy : {c1, c2})
        copy->LinkAsCopyOf(m);
    m->SetIdenticalCopies(2);
    o->LinkAsCopyOf(outside);
    CLayoutSet set;
    for (OptTopLevelLayout* layout : {c1, x, m, c2, o})
        set.Add(layout);

    OwningSet clone;
    set.CloneInOrder(clone.set);
    // Positions stay as listed, so c1 still comes before its master at index 2. The last sheet
    // loses its link, because its master has no clone to point to, and reads "B0" where the source
    // reads "B>5".
    EXPECT_EQ(Describe(clone.set), "A>2 B0 A2 A>2 B0");
    ASSERT_EQ(clone.set.GetCount(), set.GetCount());
    for (std::size_t i = 0; i < set.GetCount(); ++i)
    {
        const OptTopLevelLayout* copy = clone.set.GetAt(i);
        EXPECT_EQ(std::find(set.begin(), set.end(), copy), set.end()) << "a clone must be a new layout";
        // Compares pointers: the clone shares the table of its source.
        EXPECT_EQ(copy->GetAlternatives(), set.GetAt(i)->GetAlternatives());
        EXPECT_EQ(copy->GetFromInventory(), set.GetAt(i)->GetFromInventory());
    }
    EXPECT_EQ(clone.set.GetAt(4)->GetIdenticalTo(), nullptr);
    EXPECT_EQ(Describe(set), "A>2 B0 A2 A>2 B>5"); // the source is left as it was
}

TEST_F(CLayoutSetTest, EmptyClonesStandAlone)
{
    OptTopLevelLayout* m = Sheet(stock, {a});
    OptTopLevelLayout* copy = Sheet(stock, {a}, 0);
    copy->LinkAsCopyOf(m);
    m->SetIdenticalCopies(1);
    const CLayoutSet set = [&] {
        CLayoutSet s;
        s.Add(m);
        s.Add(copy);
        return s;
    }();

    OwningSet empty;
    // Gives one empty sheet for each layout, in the same order, with stock and inventory value
    // kept. Links and counts are dropped, so the master's count of 1 becomes 0, and each sheet has
    // an alternatives table of its own.
    set.CloneEmpty(empty.set);
    ASSERT_EQ(empty.set.GetCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        const OptTopLevelLayout* e = empty.set.GetAt(i);
        EXPECT_TRUE(e->IsEmpty());
        EXPECT_FALSE(e->IsIdenticalCopy());
        EXPECT_EQ(e->GetIdenticalCopiesCount(), 0u);
        EXPECT_EQ(e->GetStock(), stock);
        EXPECT_NE(e->GetAlternatives(), m->GetAlternatives());
    }
    EXPECT_EQ(empty.set.GetAt(0)->GetFromInventory(), 1);
    EXPECT_EQ(empty.set.GetAt(1)->GetFromInventory(), 0);
    EXPECT_NE(empty.set.GetAt(0)->GetAlternatives(), empty.set.GetAt(1)->GetAlternatives());
}

TEST_F(CLayoutSetTest, FindSameSizeLayoutSkipsItselfAndMastersWithCopies)
{
    const StockProxy* nearly = AddStock(10, 10.0001, 100); // within 2 counts
    const StockProxy* other = AddStock(12, 10, 100);
    OptTopLevelLayout* lone = Sheet(stock, {a});
    OptTopLevelLayout* master = Sheet(stock, {b});
    OptTopLevelLayout* copy = Sheet(stock, {b});
    OptTopLevelLayout* close = Sheet(nearly, {a});
    OptTopLevelLayout* wider = Sheet(other, {a});
    copy->LinkAsCopyOf(master);
    master->SetIdenticalCopies(1);

    CLayoutSet set;
    for (OptTopLevelLayout* layout : {lone, master, copy, close, wider})
        set.Add(layout);
    // The search takes the first match in list order. For the lone sheet it passes over the sheet
    // itself and the master, which has a copy, and stops at the copy before reaching the nearly
    // equal sheet.
    EXPECT_EQ(set.FindSameSizeLayout(lone), copy);
    EXPECT_EQ(set.FindSameSizeLayout(copy), lone);
    // A master with copies is skipped as a result but may still be asked about.
    EXPECT_EQ(set.FindSameSizeLayout(master), lone);
    EXPECT_EQ(set.FindSameSizeLayout(wider), nullptr);

    CLayoutSet pair;
    pair.Add(lone);
    pair.Add(close);
    // Sizes that differ by no more than the tolerance count as the same, whichever of the two is
    // asked about.
    EXPECT_EQ(pair.FindSameSizeLayout(lone), close);
    EXPECT_EQ(pair.FindSameSizeLayout(close), lone);
    CLayoutSet single;
    single.Add(lone);
    EXPECT_EQ(single.FindSameSizeLayout(lone), nullptr);
}

TEST_F(CLayoutSetTest, PartsAndEmptyLayouts)
{
    OwningSet owned;
    // The sheets are released into the owning set. They must not come from the fixture's own list,
    // which would delete them again.
    owned.set.Add(NewSheet(stock, {a, b}).release());
    owned.set.Add(NewSheet(stock, {}).release());
    owned.set.Add(NewSheet(stock, {b}).release());
    owned.set.Add(NewSheet(stock, {}).release());

    std::vector<const PartProxy*> parts;
    owned.set.CollectParts(parts);
    // Part b is on two sheets and counts twice: 2 + 0 + 1 + 0 = 3.
    EXPECT_EQ(parts.size(), 3u);

    // The same parts, a once and b twice, spread differently over the sheets. Only the parts and
    // how often they occur matter; the set below has b once and so differs.
    CLayoutSet sameInOtherPlaces;
    sameInOtherPlaces.Add(Sheet(stock, {b}));
    sameInOtherPlaces.Add(Sheet(stock, {b, a}));
    CLayoutSet fewer;
    fewer.Add(Sheet(stock, {a, b}));
    EXPECT_TRUE(owned.set.HasSameParts(sameInOtherPlaces));
    EXPECT_FALSE(owned.set.HasSameParts(fewer));
    EXPECT_FALSE(fewer.HasSameParts(owned.set));

    // The pointers are taken before the removal because places shift: the sheet at index 2 moves
    // to index 1. The remaining sheets must be the same objects in the same order.
    const OptTopLevelLayout* first = owned.set.GetAt(0);
    const OptTopLevelLayout* third = owned.set.GetAt(2);
    owned.set.RemoveEmptyLayouts();
    ASSERT_EQ(owned.set.GetCount(), 2u);
    EXPECT_EQ(owned.set.GetAt(0), first);
    EXPECT_EQ(owned.set.GetAt(1), third);

    // Clearing takes the parts off the sheets but leaves the sheets in the set, unlike the
    // deletion done when the owning set goes away.
    owned.set.ClearAll();
    EXPECT_EQ(owned.set.GetCount(), 2u);
    EXPECT_EQ(owned.set.GetPartsArea(), 0.0);
}

// Inclusion either way of the placed parts' multisets, as the lists sorted by part identity
// include each other; a part of the same size as another is not that part.
TEST_F(CLayoutSetTest, PartsInclusionEitherWayAsTheSortedListsInclude)
{
    // Same size as a, yet another part, so cases that swap the two show that identity is compared
    // and not dimensions.
    const PartProxy* c = bench.Part(4, 4, RotationNever);
    using Sheets = std::vector<std::vector<const PartProxy*>>;
    struct Case
    {
        Sheets lhs;
        Sheets rhs;
        bool holdsOther;
        bool heldByOther;
    };
    // Repeats count: a single a does not hold two of them, though two hold one. In the case of
    // a,b,b against a,c,b each side has a part the other lacks, so neither holds the other. An
    // empty sheet and no sheet at all are equal, both having no parts.
    const std::vector<Case> cases = {
        {{{a, b}, {b}}, {{b, b, a}}, true, true},
        {{{a, b}}, {{a}}, true, false},
        {{{a}}, {{a, a}}, false, true},
        {{{a}}, {{c}}, false, false},
        {{{a, c}, {}}, {{c}, {a}}, true, true},
        {{}, {{b}}, false, true},
        {{{}}, {}, true, true},
        {{{a, b, b}}, {{a, c, b}}, false, false},
        {{{c, a, b}, {a}}, {{a, a}}, true, false},
    };
    const auto setOf = [&](const Sheets& parts) {
        CLayoutSet set;
        for (const auto& list : parts)
        {
            OptTopLevelLayout* sheet = Sheet(stock, {});
            for (const PartProxy* part : list)
                EXPECT_TRUE(bench.Fill(part, *sheet));
            set.Add(sheet);
        }
        // Returning the set by value is enough, as the fixture keeps the sheets it points to.
        return set;
    };
    const auto sorted = [](const CLayoutSet& set) {
        std::vector<const PartProxy*> parts;
        set.CollectParts(parts);
        // std::includes needs both ranges sorted by the very comparison it is given, so the same
        // one is used here and in the calls below.
        std::sort(parts.begin(), parts.end(), OptTopLevelLayout::PartIdentityLess);
        return parts;
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        const CLayoutSet lhs = setOf(cases[i].lhs);
        const CLayoutSet rhs = setOf(cases[i].rhs);
        const std::vector<const PartProxy*> left = sorted(lhs);
        const std::vector<const PartProxy*> right = sorted(rhs);
        const bool holds = std::includes(left.begin(), left.end(), right.begin(), right.end(),
                                         OptTopLevelLayout::PartIdentityLess);
        const bool held = std::includes(right.begin(), right.end(), left.begin(), left.end(),
                                        OptTopLevelLayout::PartIdentityLess);
        // First the table is held against the standard algorithm, and this must pass before the
        // set's own answer is judged by it. A wrong entry in the table thus stops the test here.
        ASSERT_EQ(holds, cases[i].holdsOther);
        ASSERT_EQ(held, cases[i].heldByOther);
        const CLayoutSet::PartsInclusion inclusion = lhs.CompareParts(rhs);
        EXPECT_EQ(inclusion.holdsOther, holds);
        EXPECT_EQ(inclusion.heldByOther, held);
        EXPECT_EQ(lhs.HasSameParts(rhs), holds && held);
        EXPECT_EQ(rhs.CompareParts(lhs).holdsOther, held);
    }
}

TEST_F(CLayoutSetTest, SetWideMeasures)
{
    const PartProxy* half = bench.Part(10, 5, RotationNever);
    const PartProxy* whole = bench.Part(10, 10, RotationNever);
    const StockProxy* offCut = AddStock(10, 10, 100, true);
    const StockProxy* big = AddStock(20, 20, 60);
    const StockProxy* small = AddStock(10, 10, 40);
    const StockProxy* nothing = AddStock(0, 0, 10);

    // Half the sheet is used, so this gives 50 of part area on off-cut stock and, with inventory
    // value 0, nothing to the inventory area. The next sheet gives 100 of its 400 and does count
    // as inventory; the third is empty.
    OptTopLevelLayout* s1 = Sheet(offCut, {half}, 0);
    OptTopLevelLayout* s2 = Sheet(big, {whole}, 1);
    OptTopLevelLayout* s3 = Sheet(small, {}, 1);
    CLayoutSet set;
    for (OptTopLevelLayout* layout : {s1, s2, s3})
        set.Add(layout);

    EXPECT_DOUBLE_EQ(set.GetPartsArea(), 150.0);
    EXPECT_DOUBLE_EQ(set.GetOffCutPartsArea(), 50.0);
    EXPECT_DOUBLE_EQ(set.GetInventoryPartsArea(), 100.0);
    EXPECT_DOUBLE_EQ(set.GetWasteArea(), 50.0 + 300.0 + 100.0);
    EXPECT_DOUBLE_EQ(set.GetWasteAreaExcluding(s2), 50.0 + 100.0);
    // The cost of the empty third sheet counts too: 100 + 60 + 40 = 200, over 150 of part area.
    EXPECT_DOUBLE_EQ(set.GetCostPerUsedArea(), 200.0 / 150.0);
    // Each sheet's cost per unit of stock area times its part area: 100 / 100 = 1.0 for the first
    // and 60 / 400 = 0.15 for the second. The empty sheet adds nothing.
    EXPECT_DOUBLE_EQ(set.GetProRatedCost(), 1.0 * 50.0 + 0.15 * 100.0);

    // One empty 10 x 10 sheet offers the whole sheet as its off-cut, in square counts.
    CLayoutSet emptySheet;
    emptySheet.Add(s3);
    const std::int64_t inch = OptDim::DIM_SCALE_FACTOR;
    // Both sides are scaled to counts, so 10 x 10 becomes 100 times the square of the scale
    // factor, computed in 64 bits.
    EXPECT_EQ(emptySheet.GetLargestOffCutArea(), 100 * inch * inch);
    EXPECT_EQ(CLayoutSet().GetLargestOffCutArea(), 0);
    // No part area: an infinite cost per used area, never a NaN; an unusable stock's infinite
    // unit cost adds nothing pro rata.
    EXPECT_EQ(emptySheet.GetCostPerUsedArea(), std::numeric_limits<double>::infinity());
    CLayoutSet unusable;
    unusable.Add(Sheet(nothing, {}));
    // A stock of zero area has an infinite unit cost, and infinity times a part area of zero is
    // NaN in floating point, which would fail this comparison.
    EXPECT_EQ(unusable.GetProRatedCost(), 0.0);
    EXPECT_EQ(unusable.GetCostPerUsedArea(), std::numeric_limits<double>::infinity());
}

TEST_F(CLayoutSetTest, SettingsWrittenIntoEveryLayout)
{
    CLayoutSet set;
    for (int i = 0; i < 2; ++i)
    {
        OptTopLevelLayout* sheet = Sheet(stock, {a});
        // Starts from mode 1 with the flag on, so that the change of mode below has a flag to
        // drop.
        sheet->SetLocalOpt(ParLocalOpt(1, true));
        set.Add(sheet);
    }

    set.SetPartOrder(3);
    // Set after the part order, which must survive the change of mode: the loop still expects 3.
    set.SetLocalOptMode(2);
    for (const OptTopLevelLayout* layout : set)
    {
        EXPECT_EQ(layout->GetLocalOpt().GetPartOrder(), 3);
        EXPECT_EQ(layout->GetLocalOpt().GetMode(), 2);
        EXPECT_FALSE(layout->GetLocalOpt().GetFlag()); // only mode 1 keeps the flag
    }

    set.ResetCutOrientation(false);
    for (const OptTopLevelLayout* layout : set)
    {
        EXPECT_EQ(layout->GetGeometryStyle(), PreferCross);
        EXPECT_EQ(layout->GetCutState().stripDirection, 2);
    }
    // Run on the same sheets right after the opposite setting, so each call has to overwrite both
    // the style and the strip direction left by the one before.
    set.ResetCutOrientation(true);
    for (const OptTopLevelLayout* layout : set)
    {
        EXPECT_EQ(layout->GetGeometryStyle(), PreferRip);
        EXPECT_EQ(layout->GetCutState().stripDirection, 1);
    }
    set.ResetGeometryStyle();
    for (const OptTopLevelLayout* layout : set)
        EXPECT_EQ(layout->GetGeometryStyle(), StdLayout);
}

} // namespace
