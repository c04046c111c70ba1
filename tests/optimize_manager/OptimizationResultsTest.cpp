/*
 * Checks how optimization results keep their diagram stacks and their bill rows in step. A stack
 * finds its row through the identity of its stock row, and the two ways of adding and removing
 * differ in whether the row counts the stack at once and whether an emptied row is dropped. Other
 * tests cover layout styles, checked copies, descriptions, matching results to targets, and
 * switching a diagram to the manual layout through the command history.
 */
#include "ManagerFixtures.h"

#include "tests/common/DiagramFixtures.h"
#include "tests/common/FakeDiagramDoc.h"

#include "commands/CmdHistory.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DisplayDiagram.h"
#include "materials/PinnedItemsRegistry.h"

#include <gtest/gtest.h>

namespace
{
using Stacks = OptimizationResults::Stacks;
using LineItems = OptimizationResults::LineItems;

class ResultsTest : public ::testing::Test
{
protected:
    // Adding a stack names it through this instance, so it must be set before a test body runs.
    // Clearing it afterwards keeps names from reaching the next test.
    ResultsTest() { DiagramNamingRegistry::SetInstance(std::make_shared<DiagramNamingRegistry>()); }
    ~ResultsTest() override { DiagramNamingRegistry::SetInstance(nullptr); }

    // Each call makes a new target object on the same material, so two calls with one thickness
    // give equal criteria but different pointers.
    std::shared_ptr<OptimizationTarget> Target(double thickness = SheetThickness)
    {
        return std::make_shared<OptimizationTarget>(
            std::make_shared<ThicknessBasedOptTarget>(big.material, CDimension::FromInches(thickness)),
            registry);
    }
    // A stack of one part on the stock, in the standard and the rip-first layouts.
    std::shared_ptr<IdenticalDiagramStack> Stack(const Sheet& stock, int count = 1)
    {
        return MakeStack(MakeDiagram(stock.Spec(), {{Diagram::StdLayout, {{&part, 0, 0, 10, 10}}},
                                                    {Diagram::PreferRip, {{&part, 0, 0, 10, 10}}}}),
                         count);
    }
    std::shared_ptr<FakeLineItem> Item(const Sheet& stock)
    {
        return std::make_shared<FakeLineItem>(stock.row);
    }

    PinnedItemsRegistry registry;
    CMilledPart part = MakePart(1, 10, 10, 4);
    std::vector<CMilledPart*> parts{&part};
    Sheet big = MakeSheet(96, 48);
    // A second row of the same material.
    Sheet small = [this] {
        // Reads big.material, so big must stay declared above this field.
        Sheet sheet = MakeSheet(48, 24);
        sheet.material = big.material;
        return sheet;
    }();
};
} // namespace

TEST_F(ResultsTest, MadeFromListsOrderTheStacksAndKeepTheRowsAsGiven)
{
    // Both lists are given small first. The stacks come out with the big one first, while the rows
    // keep the order small, big.
    const auto smallStack = Stack(small);
    const auto bigStack = Stack(big);
    const auto smallItem = Item(small);
    const auto bigItem = Item(big);
    OptimizationResults results(Target(), {smallStack, bigStack}, {smallItem, bigItem});
    EXPECT_EQ(results.GetDiagramStacks(), (Stacks{bigStack, smallStack}));
    EXPECT_EQ(results.GetBOMLineItems(), (LineItems{smallItem, bigItem}));
    EXPECT_EQ(results.FindLineItem(bigStack), bigItem);
    EXPECT_EQ(results.FindLineItem(Stack(MakeSheet(96, 48))), nullptr) << "rows are found by identity";
}

TEST_F(ResultsTest, AddStackToLineItemAddsTheGivenRowOnlyForANewStockRow)
{
    // The stack always lies on the small stock. The given row is used only if no row for that
    // stock exists yet; in the second case the big row handed in is ignored and the stack goes to
    // the small one.
    struct Case
    {
        const char* name;
        bool smallHasRow;
        bool givenIsSmall;
        bool joined;
    };
    for (const Case& c : {Case{"row already there", true, true, false},
                          Case{"row already there, another row given", true, false, false},
                          Case{"new stock row", false, true, true}})
    {
        SCOPED_TRACE(c.name);
        const auto bigItem = Item(big);
        const auto smallItem = Item(small);
        LineItems items{bigItem};
        if (c.smallHasRow)
            items.push_back(smallItem);
        OptimizationResults results(Target(), {}, items);
        // Always a new object, even where a row for the same stock is listed already, so comparing
        // pointers shows whether the given row or the existing one was used.
        const auto given = c.givenIsSmall ? Item(small) : Item(big);
        const auto stack = Stack(small, 3);

        EXPECT_EQ(results.AddStackToLineItem(stack, given), c.joined);
        EXPECT_EQ(results.GetDiagramStacks(), Stacks{stack});
        const auto& holder = c.joined ? given : smallItem;
        if (c.joined)
            items.push_back(given);
        EXPECT_EQ(results.GetBOMLineItems(), items);
        EXPECT_EQ(holder->GetStacks(), Stacks{stack});
        EXPECT_EQ(holder->counted, 3) << "the row counts the stack";
        EXPECT_EQ(bigItem->counted, 0);
    }
}

TEST_F(ResultsTest, RemoveStackAndLineItemDropsARowLeftEmpty)
{
    const auto first = Stack(big);
    const auto second = Stack(big, 2);
    const auto item = Item(big);
    // The row counts 1 + 2 = 3 sheets before the results are made, so the 0 at the end shows that
    // both removals were taken off the count.
    item->AddStack(first);
    item->AddStack(second);
    OptimizationResults results(Target(), {first, second}, {item});

    EXPECT_EQ(results.RemoveStackAndLineItem(first), item);
    EXPECT_EQ(results.GetBOMLineItems(), LineItems{item}) << "one stack is left on the row";
    EXPECT_EQ(item->GetStacks(), Stacks{second});

    // The row is returned here too, though it has just left the list: the return value alone does
    // not tell whether the row was dropped.
    EXPECT_EQ(results.RemoveStackAndLineItem(second), item);
    EXPECT_TRUE(results.GetBOMLineItems().empty());
    EXPECT_FALSE(results.HasDiagramStacks());
    EXPECT_EQ(item->counted, 0);

    // There is no row for the small stock, so null comes back, yet the stack itself is still
    // removed.
    const auto orphan = Stack(small);
    results.AddStack(orphan);
    EXPECT_EQ(results.RemoveStackAndLineItem(orphan), nullptr);
    EXPECT_FALSE(results.HasDiagramStacks());
}

TEST_F(ResultsTest, AddAndRemoveStackListWithoutCounting)
{
    const auto item = Item(big);
    OptimizationResults results(Target(), {}, {item});
    const auto onRow = Stack(big, 2);
    const auto noRow = Stack(small);

    // Unlike AddStackToLineItem, AddStack only attaches the stack to a row that fits. With no such
    // row it makes none, and the stack is listed without one.
    results.AddStack(onRow);
    results.AddStack(noRow);
    EXPECT_EQ(results.GetDiagramStacks(), (Stacks{onRow, noRow}));
    EXPECT_EQ(item->GetStacks(), Stacks{onRow});
    EXPECT_EQ(item->counted, 0) << "attached, counted at the next recalculation";
    EXPECT_EQ(results.GetBOMLineItems(), LineItems{item});
    EXPECT_EQ(DiagramNamingRegistry::GetInstance().GetTargetOfStack(noRow), results.GetTarget())
        << "added stacks are named";

    results.RemoveStack(onRow);
    // Removing a stack that is no longer listed does nothing.
    results.RemoveStack(onRow);
    EXPECT_EQ(results.GetDiagramStacks(), Stacks{noRow});
    EXPECT_TRUE(item->GetStacks().empty());
    EXPECT_EQ(results.GetBOMLineItems(), LineItems{item}) << "RemoveStack keeps an emptied row";
}

TEST_F(ResultsTest, PreferredStyleSkipsPinnedStacksAndStacksWithoutThatLayout)
{
    const auto plain = Stack(big);
    const auto pinned = Stack(big);
    // The pinned stack has a rip-first layout as well, so only the pin can hold it back. The third
    // stack is unpinned but lacks that layout, and none is made for it.
    pinned->Pin(registry);
    const auto onlyStandard =
        MakeStack(MakeDiagram(big.Spec(), {{Diagram::StdLayout, {{&part, 0, 0, 10, 10}}}}), 1);
    OptimizationResults results(Target(), {plain, pinned, onlyStandard}, {});
    results.ApplyPreferredStyle(Diagram::PreferRip);
    EXPECT_EQ(plain->GetCurrentGeoStyle(), Diagram::PreferRip);
    EXPECT_EQ(pinned->GetCurrentGeoStyle(), Diagram::StdLayout);
    EXPECT_EQ(onlyStandard->GetCurrentGeoStyle(), Diagram::StdLayout);
}

TEST_F(ResultsTest, CheckedStacksAndFancyAnnotation)
{
    const auto stack = Stack(big, 2);
    OptimizationResults results(Target(), {stack}, {});
    EXPECT_FALSE(results.HasCheckedStack(false));
    PresentationState checked;
    checked.IsChecked = true;
    // States are counted from 0, one for each copy, so this checks the second copy of two.
    stack->SetPresentationState(1, checked);
    EXPECT_TRUE(results.HasCheckedStack(false));
    EXPECT_FALSE(results.HasCheckedStack(true)) << "only the second copy is checked";

    results.SetFancyAnnotationStyleForAll(true);
    for (int i = 0; i < stack->GetStateCount(); ++i)
        EXPECT_TRUE(stack->GetPresentationState(i).IsFancyAnnotationStyle) << i;
}

TEST_F(ResultsTest, PendingResultsSayPendingAndOthersTheThickness)
{
    const auto target = Target();
    OptResultsPending pending(target);
    OptimizationResults results(target);
    CString text;
    pending.GetDescription(text);
    EXPECT_EQ(text, CString(L"Pending"));
    EXPECT_TRUE(pending.IsPending());
    // Reuses the text that still holds "Pending", so GetDescription must replace what it is given
    // and not append to it.
    results.GetDescription(text);
    CString thickness;
    target->GetThicknessText(thickness);
    EXPECT_EQ(text, thickness);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_FALSE(results.IsPending());
}

TEST_F(ResultsTest, ResultsBelongToEveryTargetWithEqualCriteria)
{
    const auto thin = std::make_shared<OptimizationResults>(Target());
    const auto thick = std::make_shared<OptimizationResults>(Target(1.0));
    EXPECT_TRUE(thin->IsForTarget(Target())) << "another target object with the same criteria";
    // 20/16384 is about 0.0012 inch: thicknesses this close still count as the same target, unlike
    // 1 inch.
    EXPECT_TRUE(thin->IsForTarget(Target(SheetThickness + 20.0 / 16384)));
    EXPECT_FALSE(thin->IsForTarget(Target(1.0)));
    EXPECT_FALSE(thin->IsForTarget(nullptr));
    EXPECT_TRUE(ResultsCriteriaLess(thin, thick));
    EXPECT_FALSE(ResultsCriteriaLess(thick, thin));
    // Results are not less than themselves, as a sorting comparison requires.
    EXPECT_FALSE(ResultsCriteriaLess(thin, thin));
}

TEST_F(ResultsTest, SwitchingToManualMakesTheLayoutOnceThroughTheHistory)
{
    ScopedPrefs prefs;
    FakeDiagramDoc doc;
    CreateCmdHistory(&doc);
    const auto stack = Stack(big);
    doc.manager.sheetGoods.push_back(stack);
    const DisplayDiagram copy(stack, 0);

    // The return value tells whether a manual layout had to be made. Going to a layout the diagram
    // already has just changes the current style and returns false.
    EXPECT_FALSE(SwitchDiagramStyle(copy, Diagram::PreferRip));
    EXPECT_EQ(stack->GetCurrentGeoStyle(), Diagram::PreferRip);

    EXPECT_TRUE(SwitchDiagramStyle(copy, Diagram::Manual));
    EXPECT_TRUE(stack->GetDiagram()->HasGeometry(Diagram::Manual));
    EXPECT_EQ(stack->GetCurrentGeoStyle(), Diagram::Manual);
    EXPECT_TRUE(GetCmdHistory().CanUndo());

    // Moves away from the manual layout first, so that the last check proves a real switch back.
    stack->SetCurrentGeoStyle(Diagram::StdLayout);
    EXPECT_FALSE(SwitchDiagramStyle(copy, Diagram::Manual)) << "the manual layout is there already";
    EXPECT_EQ(stack->GetCurrentGeoStyle(), Diagram::Manual);
    // The history was made for the local doc, so it is reset while doc still exists.
    CreateCmdHistory(nullptr);
}
