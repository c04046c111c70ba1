/*
 * Exercises the commands that pin and unpin diagrams and the one that converts a diagram to manual
 * edit, against a fake document whose manager logs its calls by name. Single-diagram commands act
 * on a whole stack when duplicate layouts are hidden, and pinning splits off one copy when they
 * are shown. Bulk commands work from a selection of stacks that is kept for undo and redo. The
 * checks follow three things that must stay in step: the pinned state of the stack, the stock
 * counts in the registry, and the manager's list.
 */
#include "tests/common/DiagramFixtures.h"
#include "tests/common/FakeDiagramDoc.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/PinAllDiagramsCmd.h"
#include "diagrams/PinDiagramCmd.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "diagrams/UnpinDiagramsWithPartCmd.h"
#include "foundation/PreferenceIds.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class PinCommands : public ::testing::Test
{
protected:
    // The document has to be set before Do; the last test shows that Do throws without it.
    template <class Command, class... Args>
    std::shared_ptr<Command> Make(Args&&... args)
    {
        auto command = std::make_shared<Command>(std::forward<Args>(args)...);
        command->SetDoc(&doc);
        return command;
    }

    // Without a part the stack gets an empty layout, which is enough for tests that look only at
    // pins and counts.
    std::shared_ptr<IdenticalDiagramStack> AddStack(int count, CMilledPart* part = nullptr)
    {
        std::vector<Placed> placed;
        if (part)
            placed.push_back({part, 0, 0, 10, 10});
        auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, placed}}), count);
        doc.manager.sheetGoods.push_back(stack);
        return stack;
    }

    // The cast is unchecked, so this is meant for commands whose hint carries a DisplayDiagram as
    // sender. The result is null when there is no sender, and it does not own the diagram.
    const DisplayDiagram* Sender(const CommandBase& command) const
    {
        return static_cast<const DisplayDiagram*>(command.GetHint().GetSender().get());
    }

    ScopedPrefs prefs;
    FakeDiagramDoc doc;
    Sheet sheet = MakeSheet(96, 48);
};
}

TEST_F(PinCommands, WithDupesHiddenPinningACopyPinsTheWholeStack)
{
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
    auto stack = AddStack(3);
    auto pin = Make<PinDiagramCmd>(stack, 1);
    EXPECT_EQ(pin->GetDescription(), CString(L"Pin Diagram"));
    EXPECT_EQ(pin->GetHint().GetFlags(), 0x1u);
    EXPECT_EQ(pin->GetHint().GetExtraFlags(), 0x200u);
    pin->Do();
    EXPECT_TRUE(stack->IsPinned());
    // The registry counts sheets of stock and not stacks, so one pinned stack of 3 copies counts
    // as 3.
    EXPECT_EQ(doc.manager.registry.GetPinnedStockCount(sheet.row.get()), 3u);
    EXPECT_EQ(doc.modified, 1);
    ASSERT_TRUE(Sender(*pin));
    EXPECT_EQ(Sender(*pin)->GetStack(), stack);
    // The stack was not split, so the sender is still the copy the command was made for.
    EXPECT_EQ(Sender(*pin)->GetCopyIndex(), 1);
    pin->Undo();
    EXPECT_FALSE(stack->IsPinned());
    EXPECT_FALSE(doc.manager.registry.HasPinnedItems());
}

TEST_F(PinCommands, WithDupesShownPinningACopySplitsItOffAndUndoMergesIt)
{
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 0);
    auto stack = AddStack(3);
    auto pin = Make<PinDiagramCmd>(stack, 2);
    pin->Do();
    // Only the chosen copy is pinned: the 3 copies become a loose stack of 2 and a pinned one of
    // 1, and the registry counts 1.
    EXPECT_FALSE(stack->IsPinned());
    EXPECT_EQ(stack->GetCount(), 2);
    ASSERT_EQ(doc.manager.sheetGoods.size(), 2u);
    const auto spawned = doc.manager.sheetGoods.back();
    EXPECT_TRUE(spawned->IsPinned());
    EXPECT_EQ(spawned->GetCount(), 1);
    EXPECT_EQ(doc.manager.registry.GetPinnedStockCount(sheet.row.get()), 1u);
    EXPECT_EQ(Sender(*pin)->GetStack(), spawned);
    // Copy 2 of the old stack is now the single copy of the new one, so its index has become 0.
    EXPECT_EQ(Sender(*pin)->GetCopyIndex(), 0);
    pin->Undo();
    EXPECT_EQ(stack->GetCount(), 3);
    // Merging must give back the state of the copy as well as the count, or the two would no
    // longer agree.
    EXPECT_EQ(stack->GetStateCount(), 3);
    EXPECT_FALSE(stack->IsPinned());
    EXPECT_EQ(doc.manager.sheetGoods.size(), 1u);
    EXPECT_FALSE(doc.manager.registry.HasPinnedItems());
    EXPECT_EQ(doc.manager.Count("unspawn", spawned), 1);
    // Redo runs do again.
    pin->Redo();
    EXPECT_EQ(stack->GetCount(), 2);
    EXPECT_EQ(doc.manager.registry.GetPinnedStockCount(sheet.row.get()), 1u);
}

TEST_F(PinCommands, UnpinningRefreshesAndUndoPinsAndRefreshes)
{
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
    auto stack = AddStack(2);
    // The pin is set through the manager and not by a command, so that the refreshing pin counted
    // after Undo can be put down to Undo.
    doc.manager.PinDiagramStack(stack);
    auto unpin = Make<UnpinDiagramCmd>(stack, 0);
    EXPECT_EQ(unpin->GetDescription(), CString(L"Unpin Diagram"));
    EXPECT_EQ(unpin->GetHint().GetExtraFlags(), 0x1u);
    unpin->Do();
    EXPECT_FALSE(stack->IsPinned());
    EXPECT_EQ(doc.manager.Count("unpin+", stack), 1);
    unpin->Undo();
    EXPECT_TRUE(stack->IsPinned());
    EXPECT_EQ(doc.manager.Count("pin+", stack), 1);
}

TEST_F(PinCommands, PinAllPinsWhatItFoundTheFirstTimeOnly)
{
    auto pinned = AddStack(1);
    doc.manager.PinDiagramStack(pinned);
    auto loose = AddStack(2);
    auto pinAll = Make<PinAllDiagramsCmd>();
    EXPECT_EQ(pinAll->GetHint().GetExtraFlags(), 0x200u);
    pinAll->Do();
    // The stack that was already pinned is left out of the selection, which is why Undo can unpin
    // the selection without touching that one.
    EXPECT_EQ(pinAll->GetStacks(), (DiagramSelectionCmd::Stacks{loose}));
    EXPECT_TRUE(loose->IsPinned());
    pinAll->Undo();
    EXPECT_FALSE(loose->IsPinned());
    EXPECT_TRUE(pinned->IsPinned());
    auto later = AddStack(1);
    // Redo works on the selection kept from the first Do. Searching again would also pin the stack
    // added in between, which a single Undo should not have to account for.
    pinAll->Redo();
    EXPECT_TRUE(loose->IsPinned());
    EXPECT_FALSE(later->IsPinned());
}

TEST_F(PinCommands, PinAllWhenEverythingIsPinnedStillMarksTheDocument)
{
    auto pinned = AddStack(1);
    doc.manager.PinDiagramStack(pinned);
    auto pinAll = Make<PinAllDiagramsCmd>();
    pinAll->Do();
    // The selection is empty, yet Do still reports one modification, and Undo must not unpin a
    // stack that the command did not pin.
    EXPECT_TRUE(pinAll->GetStacks().empty());
    EXPECT_EQ(doc.modified, 1);
    pinAll->Undo();
    EXPECT_TRUE(pinned->IsPinned());
}

TEST_F(PinCommands, PinAllOfAListOrAKindOrAMaterial)
{
    auto a = AddStack(1);
    auto b = AddStack(1);
    doc.manager.PinDiagramStack(b);
    auto list = Make<PinAllDiagramsCmd>(DiagramSelectionCmd::Stacks{a, b});
    // A list passed in is filtered on construction: b is already pinned, so a alone is left before
    // Do has run.
    EXPECT_EQ(list->GetStacks(), (DiagramSelectionCmd::Stacks{a}));
    EXPECT_EQ(list->GetHint().GetExtraFlags(), 0x1u);
    // Both stacks are sheet goods, so the other kind finds nothing and a stays loose for the next
    // command.
    auto lumber = Make<PinAllDiagramsCmd>(1);
    lumber->Do();
    EXPECT_TRUE(lumber->GetStacks().empty());
    // The cast to the interface selects the constructor that takes a material, and not the one for
    // a list or a kind.
    auto material = Make<PinAllDiagramsCmd>(std::static_pointer_cast<IOptimizableMaterial>(sheet.material));
    material->Do();
    EXPECT_EQ(material->GetStacks(), (DiagramSelectionCmd::Stacks{a}));
    EXPECT_TRUE(a->IsPinned());
}

TEST_F(PinCommands, UnpinAllOfTheProjectAndOfAKind)
{
    auto a = AddStack(1);
    auto b = AddStack(1);
    doc.manager.PinDiagramStack(a);
    // Kind 0 finds the sheet goods stacks, the counterpart of kind 1 in the test above.
    auto kind = Make<UnpinAllDiagramsCmd>(0);
    EXPECT_EQ(kind->GetDescription(), CString(L"Unpin All Diagrams"));
    kind->Do();
    EXPECT_FALSE(a->IsPinned());
    kind->Undo();
    EXPECT_TRUE(a->IsPinned());
    // Here the filter works the other way round: a is pinned again after Undo and is kept, while b
    // was never pinned and drops out.
    auto all = Make<UnpinAllDiagramsCmd>(DiagramSelectionCmd::Stacks{a, b});
    EXPECT_EQ(all->GetStacks(), (DiagramSelectionCmd::Stacks{a}));
}

TEST_F(PinCommands, UnpinningStacksWithPartsUnpinsAStackOnce)
{
    CMilledPart p = MakePart(1, 10, 10, 4);
    CMilledPart q = MakePart(2, 10, 10, 4);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&p, 0, 0, 10, 10}, {&q, 11, 0, 21, 10}}}}), 2);
    doc.manager.sheetGoods.push_back(stack);
    doc.manager.PinDiagramStack(stack);
    // P and Q lie on the same stack, so a search per part finds it twice. Without removing the
    // duplicate, the stack would be unpinned twice and Undo would pin it twice.
    auto unpin = Make<UnpinDiagramsWithPartCmd>(std::vector<CMilledPart*>{&p, &q});
    unpin->Do();
    EXPECT_EQ(unpin->GetStacks().size(), 1u);
    EXPECT_EQ(doc.manager.Count("unpin+", stack), 1);
    unpin->Undo();
    EXPECT_EQ(doc.manager.Count("pin+", stack), 1);
    EXPECT_TRUE(stack->IsPinned());
}

TEST_F(PinCommands, PreparingForManualEditOfAPinnedStackAndUndo)
{
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
    CMilledPart p = MakePart(1, 10, 10, 4);
    auto stack = AddStack(2, &p);
    // A known style is set first, so that Undo has a definite style to return to.
    stack->SetCurrentGeoStyle(0);
    doc.manager.PinDiagramStack(stack);
    auto prepare = Make<PrepareForManualEditingCmd>(stack, 0);
    EXPECT_EQ(prepare->GetDescription(), CString(L"Convert Diagram to Manual Edit"));
    EXPECT_EQ(prepare->GetHint().GetExtraFlags(), 0x200u);
    prepare->Do();
    EXPECT_EQ(stack->GetCurrentGeoStyle(), Diagram::Manual);
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 1u);
    // The stack was pinned beforehand, so the log still holds a single pin after the conversion.
    EXPECT_EQ(doc.manager.Count("pin", stack), 1);
    prepare->Undo();
    EXPECT_TRUE(stack->IsPinned());
    EXPECT_EQ(stack->GetCurrentGeoStyle(), 0);
    // Undo removes the manual layout as well as switching back the style, so no leftover of the
    // conversion stays in the diagram.
    EXPECT_FALSE(stack->GetDiagram()->HasGeometry(Diagram::Manual));
}

TEST_F(PinCommands, PreparingForManualEditPinsAnUnpinnedStackAndUndoUnpinsIt)
{
    prefs.Set(PrefId::LayoutsHideLayoutDupes, 1);
    CMilledPart p = MakePart(1, 10, 10, 4);
    auto stack = AddStack(2, &p);
    auto prepare = Make<PrepareForManualEditingCmd>(stack, 0);
    prepare->Do();
    EXPECT_TRUE(stack->IsPinned());
    prepare->Undo();
    // Undo returns to the pin state found by Do: this stack was loose and is unpinned again, while
    // the one in the test before stays pinned.
    EXPECT_FALSE(stack->IsPinned());
    EXPECT_FALSE(doc.manager.registry.HasPinnedItems());
}

TEST(DiagramCommands, ADocumentWithoutTheManagerIsAProgrammingError)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48);
    PinDiagramCmd pin(MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1), 0);
    // No document was set on this command, and the failure shows at Do. A null stack is refused
    // earlier, by the constructor.
    EXPECT_THROW(pin.Do(), std::logic_error);
    EXPECT_THROW(PinDiagramCmd(nullptr, 0), std::invalid_argument);
}
