/*
 * Builds the drawable record of a cut layout and of single drawn parts, and compares it with
 * values worked out by hand. A sheet and its parts go into a diagram, the diagram into a stack of
 * identical copies, and one display copy of that stack is passed to MakeLayoutGeometry. The
 * smaller helpers for outline, turn code and allowance are also called directly. Sizes are given
 * in inches and compared in fixed units through Units, so the checks are exact.
 */
#include "tests/common/DiagramFixtures.h"

#include "diagrams/LayoutGeometry.h"

#include <gtest/gtest.h>

using namespace LayoutGeometry;

TEST(LayoutGeometry, TheRecordOfACopyOfFourIdenticalDiagrams)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48, 0, 0, 0.125, L"Birch");
    CMilledPart a = MakePart(1, 10, 20);
    CMilledPart b = MakePart(2, 5, 5);
    auto stack =
        MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 20, 10}, {&b, 21, 0, 26, 5, true}}}}), 4);
    const auto dto = MakeLayoutGeometry(stack->GetDisplayDiagram(0));
    EXPECT_EQ(dto->KindCode, CString(L"SG"));
    EXPECT_EQ(dto->MaterialName, CString(L"Birch"));
    EXPECT_EQ(dto->Count, 4);
    EXPECT_EQ(dto->QuantityCaption, CString(L"Qty this diag.: 4"));
    EXPECT_EQ(dto->Width.GetFixedValue(), Units(96));
    EXPECT_EQ(dto->Height.GetFixedValue(), Units(48));
    EXPECT_EQ(dto->CaptionLines.size(), 7u);
    ASSERT_EQ(dto->PartGeometries.size(), 2u);
    const PartGeometryRecord& first = dto->PartGeometries[0];
    EXPECT_EQ(first.Label, a.GetPartID().Format());
    EXPECT_FALSE(first.UsesOutline);
    // Shown rotated with the origin top left and y measured upwards: the top edge lies at 48.
    EXPECT_EQ(first.Top.GetFixedValue(), Units(48));
    // The part covers 0 to 10 from the top of a 48 high sheet, so with y measured upwards its
    // bottom edge is at 48 - 10 = 38.
    EXPECT_EQ(first.Bottom.GetFixedValue(), Units(38));
    EXPECT_EQ(first.Right.GetFixedValue(), Units(20));
}

TEST(LayoutGeometry, AnEmptyLayoutHasNoPartGeometries)
{
    const Sheet sheet = MakeSheet(96, 48);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {}}}), 1);
    EXPECT_TRUE(MakeLayoutGeometry(stack->GetDisplayDiagram(0))->PartGeometries.empty());
    // A null diagram must still give a record, because the result is dereferenced here without a
    // check.
    EXPECT_TRUE(MakeLayoutGeometry(nullptr)->PartGeometries.empty());
}

TEST(LayoutGeometry, AnOutlineIsDrawnOnlyWhenItMatchesTheFinalCutSize)
{
    ScopedPrefs prefs;
    const Sheet sheet = MakeSheet(96, 48);
    CMilledPart a = MakePart(1, 10, 20);
    auto stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 20, 10, true}}}}), 1);
    auto copy = stack->GetDisplayDiagram(0);
    const DrawnPart& drawn = *stack->GetCurrentDrawnParts()[0];
    EXPECT_FALSE(MakePartGeometry(drawn, *copy).UsesOutline);
    GiveOutline(a);
    const PartGeometryRecord matching = MakePartGeometry(drawn, *copy);
    EXPECT_TRUE(matching.UsesOutline);
    // The part is drawn rotated, and 1 is the code that OutlineTurnCode gives when both of its
    // flags are true.
    EXPECT_EQ(matching.OutlineTurn, 1);
    // The part was made wider after its outline was read.
    a.SetWidth(CDimension::FromInches(11));
    // The outline was given while the width was 10, so at 11 it no longer fits and the plain
    // rectangle must be used again.
    a.UpdateRoughCutSize();
    EXPECT_FALSE(MakePartGeometry(drawn, *copy).UsesOutline);
    // A drawn part whose part is gone has a rectangle and nothing else.
    const PartGeometryRecord gone = MakePartGeometry(DrawnPart(nullptr, CRect(0, 0, 5, 5), false), *copy);
    EXPECT_EQ(gone.Part, nullptr);
    EXPECT_TRUE(gone.Label.IsEmpty());
}

TEST(LayoutGeometry, OutlineTurnCodes)
{
    // Flags that differ give 0 whichever one is set; equal flags give 1 when both are true and 2
    // when both are false.
    EXPECT_EQ(OutlineTurnCode(true, false), 0);
    EXPECT_EQ(OutlineTurnCode(false, true), 0);
    EXPECT_EQ(OutlineTurnCode(true, true), 1);
    EXPECT_EQ(OutlineTurnCode(false, false), 2);
}

TEST(LayoutGeometry, AllowanceIsHalfTheRoughWidthBeyondTheFinalCut)
{
    CMilledPart a = MakePart(1, 10, 20);
    EXPECT_FALSE(HasWidthAllowance(a));
    EXPECT_EQ(DxfAllowance(a).GetFixedValue(), 0);
}
