/*
 * Checks how cut diagrams get their names: letters per target, then a number within the target.
 * AssignTargetLetters sorts the targets and hands out letters, and IndexResults records which
 * stacks and copies hold which part. PartDiagramList joins both into text such as "A1, A3", using
 * the preferences and the state of part and target at the time of the call. Letters and index are
 * separate state and can be cleared apart from each other. The last test covers the shared
 * instance next to a registry of its own.
 */
#include "FakeTarget.h"
#include "tests/common/DiagramFixtures.h"

#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DiagramOrders.h"
#include "materials/CDimLumber.h"

#include <gtest/gtest.h>

namespace
{
using TargetPtr = DiagramNamingRegistry::TargetPtr;
using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

// A target of three stacks of 2, 1 and 3 copies, most waste first so that ordering keeps them;
// part P lies on the first and the third.
struct NumberedTarget
{
    Sheet sheet = MakeSheet(96, 48);
    CMilledPart p = MakePart(1, 10, 10, 5);
    CMilledPart q = MakePart(2, 20, 20, 1);
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>(sheet.material, 0.75);
    Stacks stacks;

    // P lies on 2 copies of the first stack and 3 of the third, which gives its 5 placed copies.
    // Target and stacks are built with the addresses of the members p and q, so a copied
    // NumberedTarget would still refer to the parts of the one it was copied from.
    NumberedTarget()
    {
        target->AddPart(&p);
        target->AddPart(&q);
        target->SetOptimized(true);
        p.SetPlacedCopies(5);
        q.SetPlacedCopies(1);
        stacks.push_back(MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&p, 0, 0, 10, 10}}}}), 2));
        stacks.push_back(MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&q, 0, 0, 20, 20}}}}), 1));
        stacks.push_back(
            MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&p, 0, 0, 10, 10}, {&q, 11, 0, 31, 20}}}}), 3));
    }
};

class Naming : public ::testing::Test
{
protected:
    ScopedPrefs prefs;
    DiagramNamingRegistry registry;
};
}

TEST_F(Naming, LettersGoToSheetGoodsFirstByNameThenThickness)
{
    const Sheet birch = MakeSheet(96, 48, 0, 0, 0.125, L"Birch");
    auto ash = std::make_shared<CDimLumber>(CString(L"Ash"));
    auto ashTarget = std::make_shared<FakeTarget>(ash, 0.75);
    auto thick = std::make_shared<FakeTarget>(birch.material, 0.75);
    auto thin = std::make_shared<FakeTarget>(birch.material, 0.5);
    // The targets are passed in the reverse of the expected order, so the check on the vector
    // shows that it is sorted in place.
    std::vector<TargetPtr> targets{ashTarget, thick, thin};
    registry.AssignTargetLetters(targets);
    // Ash comes before Birch by name, yet goes last because it is lumber. The two Birch targets
    // share a name, so 0.5 comes before 0.75.
    EXPECT_EQ(targets, (std::vector<TargetPtr>{thin, thick, ashTarget}));
    EXPECT_EQ(registry.GetLetters(thin), CString(L"A"));
    EXPECT_EQ(registry.GetLetters(thick), CString(L"B"));
    EXPECT_EQ(registry.GetLetters(ashTarget), CString(L"C"));
    // Having the material of a lettered target is not enough: one that was not in the list gets
    // the placeholder.
    EXPECT_EQ(registry.GetLetters(std::make_shared<FakeTarget>(birch.material, 1.0)), CString(L"TBD"));
}

TEST_F(Naming, StacksOrCopiesAreNumberedWithinTheTarget)
{
    NumberedTarget t;
    std::vector<TargetPtr> targets{t.target};
    registry.AssignTargetLetters(targets);
    registry.IndexResults(t.target, t.stacks);
    const auto& refs = registry.GetPartDiagrams(&t.p);
    ASSERT_EQ(refs.size(), 2u);
    // Copy numbers run on through the stacks: with 2, 1 and 3 copies they cover 1 to 2, 3, and 4
    // to 6. The third stack therefore starts at copy 4.
    EXPECT_EQ(refs.begin()->FirstCopyNumber, 1);
    EXPECT_EQ(refs.rbegin()->StackNumber, 3);
    EXPECT_EQ(refs.rbegin()->FirstCopyNumber, 4);
    prefs.Set(DiagramNamingRegistry::HideLayoutDupesPref, 1);
    prefs.Set(DiagramNamingRegistry::MaxDiagramsListPref, 5);
    // With duplicates hidden the numbers are those of the stacks, so P on the first and third
    // gives 1 and 3.
    EXPECT_EQ(registry.PartDiagramList(&t.p), CString(L"A1, A3"));
    prefs.Set(DiagramNamingRegistry::HideLayoutDupesPref, 0);
    // With duplicates shown the copies are listed: 1 and 2 from the first stack, 4 to 6 from the
    // third. These are exactly 5 entries, so the limit of 5 adds no dots.
    EXPECT_EQ(registry.PartDiagramList(&t.p), CString(L"A1, A2, A4, A5, A6"));
    prefs.Set(DiagramNamingRegistry::MaxDiagramsListPref, 2);
    EXPECT_EQ(registry.PartDiagramList(&t.p), CString(L"A1, A2, ..."));
    EXPECT_EQ(registry.GetStackLetters(t.stacks[1]), CString(L"A"));
}

TEST_F(Naming, APartOfATargetNotOptimizedIsTbdAndOneNotPlacedIsSkipped)
{
    NumberedTarget t;
    registry.IndexResults(t.target, t.stacks);
    // The index is left as it is while target and part change, so the text has to follow their
    // current state.
    t.target->SetOptimized(false);
    EXPECT_EQ(registry.PartDiagramList(&t.p), CString(L"TBD"));
    t.target->SetOptimized(true);
    t.p.SetPlacedCopies(0);
    EXPECT_EQ(registry.PartDiagramList(&t.p), CString(L"Skipped"));
    // This part was added to no target, so it is undecided and not skipped.
    CMilledPart stray = MakePart(9, 1, 1);
    EXPECT_EQ(registry.PartDiagramList(&stray), CString(L"TBD"));
}

TEST_F(Naming, PartsThatAreNotOnLayoutsListNothing)
{
    NumberedTarget t;
    registry.IndexResults(t.target, t.stacks);
    t.p.SetOwnMaterial(TestRoughLumber());
    EXPECT_TRUE(registry.PartDiagramList(&t.p).IsEmpty());
    t.p.SetOwnMaterial(TestSheetMaterial());
    t.p.SetOwnMaterial(nullptr);
    EXPECT_TRUE(registry.PartDiagramList(&t.p).IsEmpty());
    // The sheet material is put back first, so that the empty list can come only from the zero
    // copies.
    t.p.SetOwnMaterial(TestSheetMaterial());
    t.p.SetCopies(0);
    EXPECT_TRUE(registry.PartDiagramList(&t.p).IsEmpty());
    EXPECT_TRUE(registry.PartDiagramList(nullptr).IsEmpty());
}

TEST_F(Naming, DrawnPartsWhosePartIsGoneAreNotIndexed)
{
    NumberedTarget t;
    t.stacks.push_back(MakeStack(MakeDiagram(t.sheet.Spec(), {{0, {{nullptr, 0, 0, 1, 1}}}}), 1));
    registry.IndexResults(t.target, t.stacks);
    // A null part must not become a key of the index, or all drawn parts without a part would be
    // gathered under it.
    EXPECT_TRUE(registry.GetPartDiagrams(nullptr).empty());
    EXPECT_EQ(registry.GetPartDiagrams(&t.p).size(), 2u);
}

TEST_F(Naming, ClearingTheIndexKeepsTheLetters)
{
    NumberedTarget t;
    std::vector<TargetPtr> targets{t.target};
    registry.AssignTargetLetters(targets);
    registry.IndexResults(t.target, t.stacks);
    registry.ClearDiagramIndex();
    EXPECT_TRUE(registry.GetPartDiagrams(&t.p).empty());
    EXPECT_EQ(registry.GetLetters(t.target), CString(L"A"));
    // Stack letters are found through the index, so they go with it, although the letters of the
    // target remain.
    EXPECT_EQ(registry.GetStackLetters(t.stacks[0]), CString(L"TBD"));
    registry.ClearAll();
    EXPECT_EQ(registry.GetLetters(t.target), CString(L"TBD"));
    EXPECT_EQ(registry.GetTargetOfPart(&t.p), nullptr);
}

TEST_F(Naming, NumberWithinTargetCountsTheCopiesOfTheSameTarget)
{
    NumberedTarget t;
    registry.IndexResults(t.target, t.stacks);
    // Expanding gives one entry per copy, 2 + 1 + 3 = 6, so index 3 is the first copy of the third
    // stack and has number 4.
    auto copies = ExpandStacks(t.stacks, true);
    ASSERT_EQ(copies.size(), 6u);
    int count = 0;
    int number = 0;
    registry.NumberWithinTarget(copies, *copies[3], count, number);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(number, 4);
    const auto outside = t.stacks[0]->GetDisplayDiagram(0);
    // This diagram shows the same copy as the first entry but is a different object, so it is not
    // found. The number left at 4 by the call before must be set to 0, while the count is still 6.
    registry.NumberWithinTarget(copies, *outside, count, number);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(number, 0);
}

TEST(NamingRegistry, EachDocumentKeepsItsOwnNames)
{
    ScopedPrefs prefs;
    NumberedTarget open;
    auto openRegistry = std::make_shared<DiagramNamingRegistry>();
    DiagramNamingRegistry::SetInstance(openRegistry);
    DiagramNamingRegistry::GetInstance().IndexResults(open.target, open.stacks);
    // A document read on the side indexes its own results in its own registry.
    NumberedTarget component;
    DiagramNamingRegistry detached;
    detached.IndexResults(component.target, component.stacks);
    EXPECT_EQ(&DiagramNamingRegistry::GetInstance(), openRegistry.get());
    // The detached registry was filled directly, so nothing of it may turn up in the shared
    // instance.
    EXPECT_EQ(DiagramNamingRegistry::GetInstance().GetTargetOfPart(&component.p), nullptr);
    EXPECT_EQ(DiagramNamingRegistry::GetInstance().GetTargetOfPart(&open.p), open.target);
    // Closing the project leaves an empty registry behind.
    DiagramNamingRegistry::SetInstance(nullptr);
    EXPECT_EQ(DiagramNamingRegistry::GetInstance().GetTargetOfPart(&open.p), nullptr);
    // The test still holds the old registry, so its address cannot have been used again and the
    // comparison is sound.
    EXPECT_NE(&DiagramNamingRegistry::GetInstance(), openRegistry.get());
}
