/*
 * These tests pin down how a stack of identical diagrams, the diagram it shares and the view of a
 * single copy behave together. The stack holds one diagram and a count, plus a presentation state
 * for each copy, and changing the count must keep the states in step. Splitting, merging, pinning
 * and hand edits go through the stack, which passes their effects on to the milled parts and the
 * registry. Further tests cover cloning, manual geometry, rotation and the static helpers of drawn
 * parts. Sheets, diagrams and stacks come from the shared fixtures, with sizes in inches.
 */
#include "tests/common/DiagramFixtures.h"

#include "materials/PinnedItemsRegistry.h"
#include "materials/SimpleBanding.h"

#include <gtest/gtest.h>

namespace
{
// The flags are positional: checked, then override rotation, then fancy style. State(false, true,
// false) therefore means a copy that only overrides its rotation.
PresentationState State(bool checked, bool overrideRotation, bool fancy)
{
    PresentationState state;
    state.IsChecked = checked;
    state.IsOverrideRotation = overrideRotation;
    state.IsFancyAnnotationStyle = fancy;
    return state;
}

// A stack of three copies whose states tell the copies apart.
std::shared_ptr<IdenticalDiagramStack> ThreeDistinctCopies(const Sheet& sheet, CMilledPart& part)
{
    // The braces give a style number and its drawn parts, each as a part and its left, top, right
    // and bottom in inches. The diagram refers to the caller's part by address, so that part has
    // to outlive the stack.
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 10, 5}}}}), 3);
    // Each copy gets a different single flag, so a state that lands at the wrong index after a
    // split or merge fails a comparison.
    stack->SetPresentationState(0, State(true, false, false));
    stack->SetPresentationState(1, State(false, true, false));
    stack->SetPresentationState(2, State(false, false, true));
    return stack;
}
}

TEST(IdenticalDiagramStack, OneStatePerCopyFromTheGivenState)
{
    const Sheet sheet = MakeSheet(96, 48);
    IdenticalDiagramStack stack(MakeDiagram(sheet.Spec(), {{0, {}}}), 3, State(true, false, true), 0);
    ASSERT_EQ(stack.GetStateCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stack.GetPresentationState(i), State(true, false, true));
    CMilledPart part = MakePart(1, 5, 10);
    auto distinct = ThreeDistinctCopies(sheet, part);
    // A display diagram reads the state at its own index: copy 2 alone was given the fancy style,
    // so copy 1 must not show it.
    EXPECT_TRUE(distinct->GetDisplayDiagram(2)->IsFancyAnnotationStyle());
    EXPECT_FALSE(distinct->GetDisplayDiagram(1)->IsFancyAnnotationStyle());
    // A copy the stack does not have reads as a default state and takes no changes.
    auto missing = distinct->GetDisplayDiagram(7);
    missing->SetChecked(true);
    EXPECT_FALSE(missing->IsChecked());
}

TEST(IdenticalDiagramStack, AddingAndRemovingCopiesKeepsTheStatesInStep)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 5, 10);
    auto stack = ThreeDistinctCopies(sheet, part);
    // The added copy goes to the end and shows the same state as the copy that was last before it,
    // here the fancy one at index 2.
    stack->AddCopy();
    EXPECT_EQ(stack->GetCount(), 4);
    EXPECT_EQ(stack->GetStateCount(), 4);
    EXPECT_EQ(stack->GetPresentationState(3), State(false, false, true));
    // Copies are taken off the end. Two removals bring four down to two, and the states at indexes
    // 0 and 1 stay as they were.
    stack->RemoveCopy();
    stack->RemoveCopy();
    EXPECT_EQ(stack->GetCount(), 2);
    EXPECT_EQ(stack->GetStateCount(), 2);
    EXPECT_EQ(stack->GetPresentationState(1), State(false, true, false));
}

TEST(IdenticalDiagramStack, SplittingOneCopyOffAndMergingItBack)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 5, 10);
    auto stack = ThreeDistinctCopies(sheet, part);
    // The registry lives only until the end of this statement. What matters later is the pinned
    // flag, which the split-off stack has to take over.
    stack->Pin(*std::make_unique<PinnedItemsRegistry>());
    // The arguments are the first index and the number of copies. Taking one copy at index 1
    // closes the gap, so the state that was at index 2 moves to index 1.
    const auto split = stack->SplitOffCopies(1, 1);
    ASSERT_TRUE(split);
    EXPECT_EQ(stack->GetCount(), 2);
    EXPECT_EQ(stack->GetPresentationState(0), State(true, false, false));
    EXPECT_EQ(stack->GetPresentationState(1), State(false, false, true));
    EXPECT_EQ(split->GetCount(), 1);
    EXPECT_EQ(split->GetPresentationState(0), State(false, true, false));
    EXPECT_TRUE(split->IsPinned());
    // The split-off stack needs a diagram, an identity and drawn parts of its own. If the two
    // shared them, a change to one layout would show up in the other.
    EXPECT_NE(split->GetDiagram(), stack->GetDiagram());
    EXPECT_NE(split->GetDiagram()->GetIdentity(), stack->GetDiagram()->GetIdentity());
    EXPECT_NE(split->GetDiagram()->GetFirstDrawnParts()[0], stack->GetDiagram()->GetFirstDrawnParts()[0]);
    // The second argument is the index where the merged states go in. Inserting at 1 puts the
    // middle state back between the other two and restores the original order.
    stack->MergeCopies(*split, 1);
    EXPECT_EQ(stack->GetCount(), 3);
    EXPECT_EQ(stack->GetPresentationState(0), State(true, false, false));
    EXPECT_EQ(stack->GetPresentationState(1), State(false, true, false));
    EXPECT_EQ(stack->GetPresentationState(2), State(false, false, true));
}

TEST(IdenticalDiagramStack, SplittingSeveralCopiesKeepsOneStatePerCopy)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart part = MakePart(1, 5, 10);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&part, 0, 0, 10, 5}}}}), 5);
    // Copies 1 and 2 of five leave, so three states remain here and two go to the new stack.
    // Merging must bring both the count and the states back to five.
    const auto split = stack->SplitOffCopies(1, 2);
    ASSERT_TRUE(split);
    EXPECT_EQ(stack->GetCount(), 3);
    EXPECT_EQ(stack->GetStateCount(), 3);
    EXPECT_EQ(split->GetStateCount(), 2);
    stack->MergeCopies(*split, 1);
    EXPECT_EQ(stack->GetCount(), 5);
    EXPECT_EQ(stack->GetStateCount(), 5);
}

TEST(IdenticalDiagramStack, NoSplitLeavesOrMakesAStackOfNoCopies)
{
    const Sheet sheet = MakeSheet(96, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 3);
    // A refused split returns nothing and leaves the stack unchanged. With three copies, the cases
    // are a count of zero, a count that would take them all, a first index just past the end and a
    // negative one.
    EXPECT_FALSE(stack->SplitOffCopies(0, 0));
    EXPECT_FALSE(stack->SplitOffCopies(0, 3));
    EXPECT_FALSE(stack->SplitOffCopies(3, 1));
    EXPECT_FALSE(stack->SplitOffCopies(-1, 1));
    EXPECT_EQ(stack->GetCount(), 3);
    EXPECT_EQ(stack->GetStateCount(), 3);
}

TEST(Diagram, APartPlacedTwiceIsListedTwice)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 5, 10);
    CMilledPart b = MakePart(2, 5, 10);
    // The styles held are 2 and 4, with a gap between them and no style 0. This shows that the
    // lowest style is looked up and not assumed to be 0.
    const auto diagram =
        MakeDiagram(sheet.Spec(), {{2, {{&a, 0, 0, 10, 5}, {&b, 11, 0, 21, 5}, {&a, 22, 0, 32, 5}}},
                                   {4, {{&b, 0, 0, 10, 5}}}});
    // The list follows the placements of style 2, the lowest, in drawing order and keeps repeats.
    // Part b in style 4 adds no entry, since the styles are alternative layouts of the same sheet.
    EXPECT_EQ(diagram->GetParts(), (Diagram::Parts{&a, &b, &a}));
    EXPECT_EQ(diagram->GetLowestStyle(), 2);
    // Asking for a style the diagram does not hold gives an empty list, so callers need not check
    // for it first.
    EXPECT_TRUE(diagram->GetDrawnParts(3).empty());
}

TEST(Diagram, CloneHasItsOwnPartsAndIdentity)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 5, 10);
    const auto diagram = MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 10, 5}}}});
    const auto clone = diagram->Clone();
    EXPECT_NE(clone->GetIdentity(), diagram->GetIdentity());
    ASSERT_EQ(clone->GetFirstDrawnParts().size(), 1u);
    // This compares pointers, so the clone must hold new drawn part objects. The next check
    // compares the objects themselves, which must still be equal in content.
    EXPECT_NE(clone->GetFirstDrawnParts()[0], diagram->GetFirstDrawnParts()[0]);
    EXPECT_TRUE(*clone->GetFirstDrawnParts()[0] == *diagram->GetFirstDrawnParts()[0]);
    EXPECT_DOUBLE_EQ(clone->GetFixedStats().PartsRoughAreaSqIn, diagram->GetFixedStats().PartsRoughAreaSqIn);
}

TEST(Diagram, ManualGeometryStartsAsACopyWithUnknownCuts)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 5, 10);
    const auto diagram = MakeDiagram(sheet.Spec(), {{1, {{&a, 0, 0, 10, 5}}}});
    // The argument is the style to copy from. The manual layout gets its own drawn parts, so
    // moving them leaves style 1 alone, and its statistics are marked incomplete because its cuts
    // are not known.
    diagram->CreateManualGeometry(1);
    ASSERT_TRUE(diagram->HasGeometry(Diagram::Manual));
    EXPECT_TRUE(diagram->GetGeoStats().at(Diagram::Manual).IsIncomplete());
    EXPECT_NE(diagram->GetDrawnParts(Diagram::Manual)[0], diagram->GetDrawnParts(1)[0]);
    diagram->RemoveManualGeometry();
    EXPECT_FALSE(diagram->HasGeometry(Diagram::Manual));
    // The statistics entry has to go along with the geometry, or a later lookup would find figures
    // for a layout that no longer exists.
    EXPECT_EQ(diagram->GetGeoStats().count(Diagram::Manual), 0u);
}

TEST(DisplayDiagram, OverridingTheRotationInvertsTheStocksDefault)
{
    const Sheet sheet = MakeSheet(96, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 2);
    auto copy = stack->GetDisplayDiagram(1);
    // The rest of the test depends on this sheet being shown rotated by default: 96 across and 48
    // down. An override then means unrotated, and the two extents change places.
    ASSERT_TRUE(sheet.Spec().IsRotatedByDefault());
    EXPECT_TRUE(copy->IsRotated());
    EXPECT_EQ(copy->GetHorizontalExtent().GetFixedValue(), Units(96));
    EXPECT_EQ(copy->GetVerticalExtent().GetFixedValue(), Units(48));
    copy->ToggleRotation();
    EXPECT_FALSE(copy->IsRotated());
    EXPECT_EQ(copy->GetHorizontalExtent().GetFixedValue(), Units(48));
    // The override belongs to one copy's state, so copy 0 keeps the default while copy 1 is
    // toggled.
    EXPECT_TRUE(stack->GetDisplayDiagram(0)->IsRotated());
    copy->ToggleRotation();
    EXPECT_TRUE(copy->IsRotated());
}

TEST(DisplayDiagram, MapperKindFollowsTheTurnAndTheOriginPreference)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1);
    auto copy = stack->GetDisplayDiagram(0);
    prefs.Set(DisplayDiagram::OriginBottomLeftPref, 0);
    // A rotated copy follows the preference: kind 0 when it is off and kind 2 when it is on. The
    // same display diagram is asked again after each change, so the preference must be read at
    // every call.
    EXPECT_EQ(copy->GetMapperKind(), 0);
    prefs.Set(DisplayDiagram::OriginBottomLeftPref, 1);
    EXPECT_EQ(copy->GetMapperKind(), 2);
    copy->ToggleRotation();
    // Once unrotated, the copy has kind 1 whichever way the preference is set.
    EXPECT_EQ(copy->GetMapperKind(), 1);
    prefs.Set(DisplayDiagram::OriginBottomLeftPref, 0);
    EXPECT_EQ(copy->GetMapperKind(), 1);
}

TEST(DrawnPart, InsetCollapsesTheSideThatIsTooSmall)
{
    // A width of 10 has no room for 8 on both sides, so left and right meet in the middle at 5.
    // The vertical inset is then 2 and not the 4 passed in, so the two directions are not
    // independent. At 40 by 40 both insets fit and apply in full.
    const CRect inset = DrawnPart::InsetRect(CRect(0, 0, 10, 100), 8, 4);
    EXPECT_EQ(inset.left, 5);
    EXPECT_EQ(inset.right, 5);
    EXPECT_EQ(inset.top, 2);
    EXPECT_EQ(inset.bottom, 98);
    const CRect both = DrawnPart::InsetRect(CRect(0, 0, 40, 40), 8, 4);
    EXPECT_TRUE(both.EqualRect(CRect(8, 4, 32, 36)));
}

TEST(DrawnPart, HitTestTakesTheFirstOfOverlappingParts)
{
    DrawnPart::Vector parts = {std::make_shared<DrawnPart>(), std::make_shared<DrawnPart>()};
    parts[0]->SetScreenRect(CRect(0, 0, 10, 10));
    parts[1]->SetScreenRect(CRect(5, 5, 20, 20));
    // The point lies in both rectangles, and the earlier entry in the list wins.
    EXPECT_EQ(DrawnPart::HitTest(parts, CPoint(6, 6)), parts[0]);
    // Right and bottom edges are outside a rectangle, as usual for Windows rectangles. The point
    // (10, 10) therefore misses the first part and hits the second, and (20, 20) hits neither.
    EXPECT_EQ(DrawnPart::HitTest(parts, CPoint(10, 10)), parts[1]);
    EXPECT_EQ(DrawnPart::HitTest(parts, CPoint(20, 20)), nullptr);
}

TEST(DrawnPart, EditActionCodes)
{
    // Each row holds the two arguments and then the expected code. A second argument without a
    // code of its own gives 3 after a leading 2 but 0 after a leading 1, and a leading 0 also
    // gives 0.
    const int table[][3] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 5}, {2, 2, 4}, {2, 3, 6},
                            {2, 0, 3}, {2, 9, 3}, {1, 4, 0}, {0, 1, 0}};
    for (const auto& row : table)
        EXPECT_EQ(DrawnPart::EditActionCode(row[0], row[1]), row[2]) << row[0] << "," << row[1];
}

TEST(IdenticalDiagramStack, PinningMovesPlacedCopiesAndCountsStockAndBanding)
{
    const Sheet sheet = MakeSheet(96, 48);
    auto banding = std::make_shared<SimpleBanding>(CString(L"Oak tape"));
    CMilledPart a = MakePart(1, 5, 10, 6);
    // The part is drawn twice on each of three copies, which makes the six placed copies that
    // pinning should move over. The drawn rectangle without a part must be skipped and not
    // counted.
    a.SetPlacedCopies(6);
    BandEdge(a, BandingSide::Front, banding);
    auto stack = MakeStack(
        MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 10, 5}, {nullptr, 20, 0, 30, 5}, {&a, 11, 0, 21, 5}}}}),
        3);
    PinnedItemsRegistry registry;
    stack->Pin(registry);
    EXPECT_TRUE(stack->IsPinned());
    // Stock is counted per copy of the stack, so one diagram with three copies pins three sheets.
    EXPECT_EQ(registry.GetPinnedStockCount(sheet.row.get()), 3u);
    EXPECT_EQ(a.GetPinnedCopies(), 6);
    EXPECT_EQ(a.GetPlacedCopies(), 0);
    EXPECT_TRUE(registry.IsItemPinned(banding.get()));
    EXPECT_TRUE(banding->GetPinnableID().IsSet());
    stack->Unpin(registry);
    EXPECT_FALSE(registry.HasPinnedItems());
    EXPECT_FALSE(registry.IsItemPinned(banding.get()));
    EXPECT_EQ(a.GetPinnedCopies(), 0);
    EXPECT_EQ(a.GetPlacedCopies(), 6);
    // Restoring adds the six pinned copies and leaves the placed count at 6, whereas pinning would
    // have taken them out of it.
    stack->RestorePinnedItems(registry);
    EXPECT_EQ(a.GetPinnedCopies(), 6);
    EXPECT_EQ(a.GetPlacedCopies(), 6);
}

TEST(IdenticalDiagramStack, HandEditsChangeTheManualLayoutAndItsCounts)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 5, 10, 4);
    CMilledPart b = MakePart(2, 10, 20, 4);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 10, 5}}}}), 2);
    PinnedItemsRegistry registry;
    // Part b is drawn 20 by 10 inches, starting one inch below part a, so the two do not overlap.
    auto extra = std::make_shared<DrawnPart>(&b, CRect(0, Units(6), Units(20), Units(16)), false);
    // The addition is refused while the stack still shows style 0. It succeeds once a manual
    // geometry exists and is the current style.
    EXPECT_FALSE(stack->AddDrawnPart(registry, extra));
    stack->GetDiagram()->CreateManualGeometry(0);
    stack->SetCurrentGeoStyle(Diagram::Manual);
    ASSERT_TRUE(stack->AddDrawnPart(registry, extra));
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 2u);
    // One drawn part stands for one piece on every copy, so a stack of two adds two pinned copies.
    EXPECT_EQ(b.GetPinnedCopies(), 2);
    EXPECT_TRUE(stack->GetStats().IsIncomplete());
    // The statistics count the lowest style, still the engine's.
    stack->GetDiagram()->RemoveGeometry(0);
    // With style 0 gone, the manual layout is the lowest, and the recomputed area covers both
    // parts: 5 by 10 is 50 and 10 by 20 is 200.
    stack->GetDiagram()->RecomputeFixedStats();
    EXPECT_DOUBLE_EQ(stack->GetStats().GetPartsArea(), 50.0 + 200.0);
    // No recompute is requested after this call, so the removal itself has to bring the area back
    // to 50.
    ASSERT_TRUE(stack->RemoveDrawnPart(registry, extra));
    EXPECT_EQ(stack->GetCurrentDrawnParts().size(), 1u);
    EXPECT_EQ(b.GetPinnedCopies(), 0);
    EXPECT_DOUBLE_EQ(stack->GetStats().GetPartsArea(), 50.0);
}

TEST(IdenticalDiagramStack, TotalStatisticsAreThoseOfOneCopyTimesTheCount)
{
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 24, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 48, 24}}}}), 4);
    const DiagramStats total = stack->GetTotalStats();
    // One part of 24 by 48 covers 1152 square inches of a 4608 square inch sheet. Areas and cuts
    // grow with the four copies, but the waste ratio stays at 1 - 1152 / 4608 = 0.75.
    EXPECT_DOUBLE_EQ(total.GetPartsArea(), 4 * 1152.0);
    EXPECT_EQ(total.GetNumCuts(true), 4 * 1);
    EXPECT_DOUBLE_EQ(total.GetWasteRatio(), 0.75);
    // A current style the diagram does not hold has unknown cuts rather than no diagram.
    stack->SetCurrentGeoStyle(3);
    EXPECT_TRUE(stack->GetStats().IsIncomplete());
    EXPECT_TRUE(stack->GetCurrentDrawnParts().empty());
}
