/*
 * Runs the commands that move, remove and add parts on a manually edited diagram, and the one that
 * removes an empty diagram, checking stacks, part counters and update hints after Do and again
 * after Undo. A stack stands for several identical diagrams, so an edit either changes the whole
 * stack in place or splits copies off into a new stack at the end of the manager's list. For moves
 * and empty diagrams the preference that hides duplicate layouts decides which of these happens.
 * Undo must bring back the counts, the list and the drawn parts.
 */
#include "tests/common/DiagramFixtures.h"
#include "tests/common/FakeDiagramDoc.h"

#include "commands/DomainUpdateInfo.h"
#include "diagrams/DiagramQueries.h"
#include "diagrams/ManualEditCommands.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "foundation/PreferenceIds.h"

#include <gtest/gtest.h>

namespace
{
class ManualEdits : public ::testing::Test
{
protected:
    // The document is attached after construction, so a command made here has it before Do runs.
    // Tests read the description and the first hint flags before Do, which shows that those do not
    // depend on the edit having run.
    template <class Command, class... Args>
    std::shared_ptr<Command> Make(Args&&... args)
    {
        auto command = std::make_shared<Command>(std::forward<Args>(args)...);
        command->SetDoc(&doc);
        return command;
    }

    // A pinned stack in manual edit, with P at the origin and Q beside it, and the engine's
    // layouts of styles 0 and 2 still there.
    std::shared_ptr<IdenticalDiagramStack> ManualStack(int count)
    {
        // Each copy of the diagram carries one P and one Q, so a stack of count copies places
        // count of each. Both parts are made with 8 copies, enough for the largest stack used
        // here, which has 5.
        p.SetPlacedCopies(count);
        q.SetPlacedCopies(count);
        auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&p, 0, 0, 10, 10}, {&q, 11, 0, 21, 10}}},
                                                          {2, {{&q, 0, 0, 10, 10}, {&p, 11, 0, 21, 10}}}}),
                               count);
        doc.manager.sheetGoods.push_back(stack);
        // With duplicates hidden the conversion takes in the whole stack. With them shown it would
        // act on a single copy, and the returned stack would no longer hold all count diagrams.
        prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
        auto prepare = Make<PrepareForManualEditingCmd>(stack, 0);
        prepare->Do();
        return stack;
    }

    ScopedPrefs prefs;
    FakeDiagramDoc doc;
    Sheet sheet = MakeSheet(96, 48);
    CMilledPart p = MakePart(1, 10, 10, 8);
    CMilledPart q = MakePart(2, 10, 10, 8);
};
}

TEST_F(ManualEdits, MovingAPartOnOneOfThreeIdenticalDiagrams)
{
    auto stack = ManualStack(3);
    // Showing duplicates after the setup makes the move apply to one copy, so the 3 diagrams
    // become a stack of 2 and a new stack of 1.
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 0);
    const auto moved = stack->GetCurrentDrawnParts()[0];
    // A copy of the rectangle is kept because a move in place changes the drawn part itself, which
    // would leave nothing to compare with.
    const CRect before = moved->GetRect();
    auto placement = std::make_shared<DrawnPart>(&p, CRect(Units(30), Units(20), Units(40), Units(30)), true);
    auto move = Make<PartMoveCmd>(stack, 1, moved, placement);
    EXPECT_EQ(move->GetDescription(), CString(L"Move Part"));
    EXPECT_EQ(move->GetHint().GetFlags(), 0x1u);
    move->Do();
    // The 0x2 bit is expected when Do has split off a stack; the move in place further down gives
    // 0x4000 alone.
    EXPECT_EQ(move->GetHint().GetExtraFlags(), 0x4000u | 0x2u);
    EXPECT_EQ(stack->GetCount(), 2);
    const auto spawned = doc.manager.sheetGoods.back();
    // If no stack had been split off, back() would be the original, and the checks below would
    // look at the wrong diagram.
    ASSERT_NE(spawned, stack);
    EXPECT_TRUE(spawned->GetCurrentDrawnParts()[0]->GetRect().EqualRect(placement->GetRect()));
    EXPECT_TRUE(spawned->GetCurrentDrawnParts()[0]->IsRotated());
    // The spawned diagram has its own drawn parts, so the part handed to the command stays where
    // it was.
    EXPECT_TRUE(moved->GetRect().EqualRect(before));
    move->Undo();
    EXPECT_EQ(stack->GetCount(), 3);
    EXPECT_EQ(doc.manager.sheetGoods.size(), 1u);
    EXPECT_TRUE(stack->GetCurrentDrawnParts()[0]->GetRect().EqualRect(before));
}

TEST_F(ManualEdits, MovingOnAStackShownOnceMovesItInPlaceAndBack)
{
    // Duplicates are still hidden from the setup, so both copies move together and no stack is
    // split off. The change can therefore be read through the same drawn part pointer.
    auto stack = ManualStack(2);
    const auto moved = stack->GetCurrentDrawnParts()[1];
    const CRect before = moved->GetRect();
    auto move = Make<PartMoveCmd>(
        stack, 0, moved, std::make_shared<DrawnPart>(&q, CRect(0, Units(20), Units(10), Units(30)), false));
    move->Do();
    EXPECT_EQ(move->GetHint().GetExtraFlags(), 0x4000u);
    EXPECT_EQ(moved->GetRect().top, Units(20));
    move->Undo();
    EXPECT_TRUE(moved->GetRect().EqualRect(before));
}

TEST_F(ManualEdits, DraggingAPartOffCountsEveryIdenticalCopy)
{
    auto stack = ManualStack(4);
    const auto removed = stack->GetCurrentDrawnParts()[0];
    auto remove = Make<PartRemoveCmd>(stack, 0, removed);
    EXPECT_EQ(remove->GetDescription(), CString(L"Remove Part"));
    EXPECT_EQ(remove->GetHint().GetFlags(), 0x9u);
    EXPECT_EQ(remove->GetHint().GetExtraFlags(), 0x4800u);
    EXPECT_TRUE(remove->GetUpdateInfo()->RecomputesOptimizedBOMs());
    remove->Do();
    // One drawn part was removed, but it stood for one piece on each of 4 identical diagrams, so
    // the counter goes up by 4 and the pinned copies drop from 4 to 0.
    EXPECT_EQ(p.GetDraggedOffCopies(), 4);
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 1u);
    // The edit gives up the engine's layouts of styles 0 and 2, which still show P. Undo has to
    // restore both of them along with the counters.
    EXPECT_FALSE(stack->GetDiagram()->HasGeometry(0));
    EXPECT_FALSE(stack->GetDiagram()->HasGeometry(2));
    EXPECT_EQ(doc.manager.Count("commit", stack), 1);
    EXPECT_EQ(p.GetPinnedCopies(), 0);
    remove->Undo();
    EXPECT_EQ(p.GetDraggedOffCopies(), 0);
    EXPECT_EQ(p.GetPinnedCopies(), 4);
    EXPECT_TRUE(stack->GetDiagram()->HasGeometry(0));
    EXPECT_TRUE(stack->GetDiagram()->HasGeometry(2));
    ASSERT_EQ(stack->GetCurrentDrawnParts().size(), 2u);
    // The pointers are compared, so undo has to put the same object back at its old index and not
    // an equal copy at the end.
    EXPECT_EQ(stack->GetCurrentDrawnParts()[0], removed);
    EXPECT_EQ(stack->GetCurrentGeoStyle(), Diagram::Manual);
}

TEST_F(ManualEdits, DroppingAnUnplacedPartSplitsOffAsManyDiagramsAsItHasCopies)
{
    auto stack = ManualStack(5);
    CMilledPart r = MakePart(3, 5, 5, 2);
    r.SetDraggedOffCopies(2);
    r.SetSkipReason(8);
    auto dropped = std::make_shared<DrawnPart>(&r, CRect(Units(30), 0, Units(35), Units(5)), false);
    // The stack splits here even though duplicates are hidden, because r has 2 copies for 5
    // diagrams: 2 diagrams receive the part and 3 stay as they were.
    auto add = Make<UnplacedPartDragToDiagramCmd>(stack, 0, dropped);
    EXPECT_EQ(add->GetDescription(), CString(L"Add Part to Diagram"));
    add->Do();
    EXPECT_EQ(stack->GetCount(), 3);
    const auto spawned = doc.manager.sheetGoods.back();
    ASSERT_NE(spawned, stack);
    EXPECT_EQ(spawned->GetCount(), 2);
    // The split-off diagrams hold P, Q and the dropped part, while the original keeps its two.
    EXPECT_EQ(spawned->GetCurrentDrawnParts().size(), 3u);
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 2u);
    EXPECT_EQ(r.GetPinnedCopies(), 2);
    EXPECT_EQ(r.GetDraggedOffCopies(), 0);
    // A placed part is no longer skipped, so the reason goes from 8 to 0; the command has to
    // remember the 8 for undo.
    EXPECT_EQ(r.GetSkippedPartInfo().GetReason(), 0);
    EXPECT_FALSE(spawned->GetDiagram()->HasGeometry(0));
    EXPECT_EQ(add->GetHint().GetExtraFlags(), 0x4800u | 0x2u);
    add->Undo();
    EXPECT_EQ(stack->GetCount(), 5);
    EXPECT_EQ(doc.manager.sheetGoods.size(), 1u);
    EXPECT_EQ(r.GetPinnedCopies(), 0);
    EXPECT_EQ(r.GetDraggedOffCopies(), 2);
    EXPECT_EQ(r.GetSkippedPartInfo().GetReason(), 8);
}

TEST_F(ManualEdits, APartWithNothingLeftToPlaceIsNotDropped)
{
    auto stack = ManualStack(5);
    CMilledPart r = MakePart(3, 5, 5, 2);
    // Both copies of r are already placed, so there is nothing to drop and Do must leave the stack
    // alone.
    r.SetPlacedCopies(2);
    auto add = Make<UnplacedPartDragToDiagramCmd>(stack, 0,
                                                  std::make_shared<DrawnPart>(&r, CRect(0, 0, 5, 5), false));
    add->Do();
    EXPECT_EQ(stack->GetCount(), 5);
    EXPECT_EQ(doc.manager.sheetGoods.size(), 1u);
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 2u);
    // Undo after a Do that changed nothing must change nothing either; taking back a placement
    // here would spoil the count of 2.
    add->Undo();
    EXPECT_EQ(stack->GetCount(), 5);
    EXPECT_EQ(r.GetPlacedCopies(), 2);
}

TEST_F(ManualEdits, RemovingAnEmptyDiagramOfThreeCopies)
{
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 3);
    doc.manager.sheetGoods.push_back(stack);
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 0);
    auto one = Make<RemoveEmptyDiagramCmd>(stack, 0, nullptr);
    EXPECT_EQ(one->GetDescription(), CString(L"Remove Empty Diagram"));
    EXPECT_EQ(one->GetHint().GetFlags(), 0x59u);
    EXPECT_EQ(one->GetHint().GetExtraFlags(), 0x1u);
    one->Do();
    EXPECT_EQ(stack->GetCount(), 2);
    // The stack keeps a state per copy, so the number of states must shrink together with the
    // count.
    EXPECT_EQ(stack->GetStateCount(), 2);
    one->Undo();
    EXPECT_EQ(stack->GetCount(), 3);
    // The same command now removes the stack as a whole, and undo must put the same stack object
    // back into the list with its 3 copies.
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
    auto all = Make<RemoveEmptyDiagramCmd>(stack, 0, nullptr);
    all->Do();
    EXPECT_TRUE(doc.manager.sheetGoods.empty());
    all->Undo();
    EXPECT_EQ(doc.manager.sheetGoods, (IDiagramStackMgr::Stacks{stack}));
    EXPECT_EQ(stack->GetCount(), 3);
}

TEST_F(ManualEdits, RemovingAPinnedEmptyDiagramUnpinsItAndUndoPinsIt)
{
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1);
    doc.manager.sheetGoods.push_back(stack);
    doc.manager.PinDiagramStack(stack);
    auto remove = Make<RemoveEmptyDiagramCmd>(stack, 0, nullptr);
    remove->Do();
    EXPECT_FALSE(stack->IsPinned());
    // Taking the stack off the list is not enough: a pin left in the registry would go on counting
    // stock for a diagram that is gone.
    EXPECT_FALSE(doc.manager.registry.HasPinnedItems());
    remove->Undo();
    EXPECT_TRUE(stack->IsPinned());
    EXPECT_EQ(doc.manager.registry.GetPinnedStockCount(sheet.row.get()), 1u);
}
