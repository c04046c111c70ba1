/*
 * Exercises the part classes, milled parts above all, then other items, labor items and the
 * default materials. A typical test builds a part, changes it through its setters and reads what
 * follows from that: cut sizes, rotation, counts, labels or change flags. The rough-cut size is
 * stored, so UpdateRoughCutSize has to run after a change of size, banding or material before
 * rotation or padding is asked for, while the final cut size follows the banding at once. Material
 * roles come from the base fixture and are shared by the parts of a test.
 */
#include "PartsTestSupport.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/DefaultStockSizes.h"
#include "materials/GrainInfo.h"
#include "project/PanelGlueupPart.h"

#include <functional>

namespace
{
class MilledPartTest : public PartsTest
{
protected:
    // A part of the size on a sheet good that takes banding.
    static CMilledPart Part(double width, double length)
    {
        CMilledPart part;
        part.SetWidth(Inches(width));
        part.SetLength(Inches(length));
        return part;
    }
};

// The edit is applied to a copy of a part. The two words are what the original then reports as its
// difference from that copy, and the name is printed when a case fails.
struct ChangeCase
{
    const char* name;
    std::function<void(CMilledPart&)> edit;
    uint64_t flags;
    uint64_t extraFlags;
};

class MilledChangeFlags : public PartsTest, public ::testing::WithParamInterface<ChangeCase>
{
};
} // namespace

TEST_F(MilledPartTest, NewPartHasTheDefaults)
{
    const CMilledPart part;
    EXPECT_TRUE(part.GetThickness().IsEqual(GetDefaultThickness()));
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(1)));
    EXPECT_TRUE(part.GetLength().IsEqual(Inches(1)));
    EXPECT_EQ(part.GetCanRotateValue(), 0);
    EXPECT_EQ(part.GetMaterialMode(), MaterialMode::Own);
    // A new part refers to the shared default material itself, so tests can compare pointers.
    EXPECT_EQ(part.GetOwnMaterial(), GetDefaultMilledMaterial());
    EXPECT_FALSE(part.GetBanding().HasBandedEdge());
    EXPECT_TRUE(part.GetUserFields().IsEmpty());
    EXPECT_TRUE(part.GetDxfOutline().IsEmpty());
    EXPECT_EQ(part.GetRoughCutWidth().GetFixedValue(), 0);
    EXPECT_EQ(part.GetRoughCutLength().GetFixedValue(), 0);
    EXPECT_EQ(part.GetPlacedCopies() + part.GetPinnedCopies() + part.GetDraggedOffCopies(), 0);
    EXPECT_EQ(part.GetPartID().GetNumber(), 1);
    EXPECT_EQ(part.GetPartID().GetText(), CString(L"0001"));
    EXPECT_EQ(part.GetSubAssemblyRef(), GetNoSubAssembly());
    EXPECT_EQ(part.GetTypeCode(), PartType::Milled);
    EXPECT_EQ(part.GetListHintFlag(), 0x1u);
}

TEST_F(MilledPartTest, ClearingTheCustomTextsKeepsTheCustomLengths)
{
    CMilledPart part = Part(10, 20);
    part.SetCustomText(62, L"Left door");
    part.SetCustomText(66, L"Paint");
    part.SetCustomDimension(63, Inches(1.5));
    // Texts and lengths are cleared separately: this call drops fields 62 and 66 and leaves the
    // 1.5 inches of field 63. ClearCustomFields below drops both.
    part.ClearCustomTexts();
    EXPECT_TRUE(part.GetUserFields().texts.empty());
    // A field without a stored text reads as an empty string.
    EXPECT_EQ(part.GetCustomText(62), CString());
    EXPECT_NEAR(part.GetCustomDimension(63).GetInches(), 1.5, 1e-9);
    part.ClearCustomFields();
    EXPECT_TRUE(part.GetUserFields().IsEmpty());
}

TEST_F(MilledPartTest, CopyOfALockedPartIsNotLockedAndHasNoDerivedState)
{
    CMilledPart part = Part(10, 20);
    part.RemapForLock(std::make_shared<IdentityMapper>(nullptr));
    part.SetCopies(4);
    part.UpdateRoughCutSize();
    part.SetSkipReason(CSkippedPartInfo::NoStockSize);
    ASSERT_TRUE(part.IsLocked());
    ASSERT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoStockSize);

    // Clone returns a raw pointer that the caller owns, hence the unique_ptr. The number of copies
    // is carried over, while the lock, the rough-cut size and the skip reason start afresh.
    const std::unique_ptr<CPartEx> copy(part.Clone());
    // A cast to a reference throws if the clone has another type, which fails the test at once.
    const auto& milled = dynamic_cast<const CMilledPart&>(*copy);
    EXPECT_FALSE(milled.IsLocked());
    EXPECT_EQ(milled.GetRoughCutWidth().GetFixedValue(), 0);
    EXPECT_FALSE(milled.GetSkippedPartInfo().IsSkipped());
    EXPECT_EQ(milled.GetCopies(), 4);
}

TEST_F(MilledPartTest, DraggedOffCopiesReportManualEditAndReasonEightIsIgnored)
{
    CMilledPart part;
    part.SetSkipReason(CSkippedPartInfo::NoMaterial);
    // A dragged-off copy hides the stored reason without overwriting it. Once the dragged-off
    // copies are cleared, NoMaterial shows again.
    part.SetDraggedOffCopies(1);
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::ManualEdit);
    part.ClearDraggedOffCopies();
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoMaterial);
    // ManualEdit follows from the dragged-off copies alone, so setting it directly leaves the
    // stored reason as it was.
    part.SetSkipReason(CSkippedPartInfo::ManualEdit);
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoMaterial);
    // A part with no copies does not take a new skip reason either: Banding is ignored and
    // NoMaterial stays.
    part.SetCopies(0);
    part.SetSkipReason(CSkippedPartInfo::Banding);
    EXPECT_EQ(part.GetSkippedPartInfo().GetReason(), CSkippedPartInfo::NoMaterial);
}

TEST_F(MilledPartTest, PlacementCounts)
{
    CMilledPart part;
    part.SetCopies(12);
    part.AddPinnedCopies(3);
    part.SetPlacedCopies(4);
    // 12 copies less 3 pinned and 4 placed leaves 5. Pinned copies count as placed in the text,
    // which gives 7 of 12.
    EXPECT_EQ(part.GetUnplacedCopies(), 5);
    EXPECT_TRUE(part.HasUnplacedCopies());
    EXPECT_EQ(part.FormatUnplacedOfTotal(), CString(L"5 of 12"));
    EXPECT_EQ(part.FormatPlacedOfTotal(), CString(L"7 of 12"));
    EXPECT_FALSE(part.IsEntirelyUnplaced());
    part.SetDraggedOffCopies(2);
    // Pinned and dragged-off copies are not the optimizer's to place: 12 - 3 - 2 = 7. With 4
    // placed the part is unfinished, with 7 it is complete.
    EXPECT_EQ(part.GetCopiesToOptimize(), 7);
    EXPECT_FALSE(part.AreAllCopiesPlaced());
    part.SetPlacedCopies(7);
    EXPECT_TRUE(part.AreAllCopiesPlaced());

    // Pinning moves copies from one count to the other: pinned goes from 3 to 5 and placed from 7
    // to 5, so their sum stays 10.
    part.PinCopies(2);
    EXPECT_EQ(part.GetPinnedCopies(), 5);
    EXPECT_EQ(part.GetPlacedCopies(), 5);
    part.ClearPinnedCopies();
    part.ClearPlacedCopies();
    EXPECT_TRUE(part.IsEntirelyUnplaced());
}

TEST_F(MilledPartTest, TotalCopiesMultiplyTheComponentQuantities)
{
    CMilledPart part;
    auto component = std::make_shared<CComponent>(L"K");
    component->SetQuantity(3);
    part.SetComponent(component);
    part.SetCopies(2);
    // The factor 4 is multiplied with the component's own quantity 3, giving 12 for each copy of
    // the part; 2 copies make 24 in total. The quantity text shows the 12, not the total.
    ASSERT_TRUE(part.MultiplyQuantity(4));
    EXPECT_EQ(part.GetComponentMultiplier(), 12);
    EXPECT_EQ(part.GetTotalCopies(), 24);
    EXPECT_EQ(part.FormatQuantityText(), CString(L"12"));
    EXPECT_TRUE(part.HasCuttableTotal());
}

// Nested quantities of 5000 each pass what 32 bits hold: the count stays exact in 64 bits and
// the part is reported as not cuttable, instead of wrapping to a negative count.
TEST_F(MilledPartTest, NestedQuantitiesThatPass32BitsAreCountedAndRefused)
{
    CMilledPart part;
    auto component = std::make_shared<CComponent>(L"K");
    component->SetQuantity(5000);
    part.SetComponent(component);
    ASSERT_TRUE(part.MultiplyQuantity(5000));
    part.SetCopies(100);
    // The product is 2,500,000,000, above the 32-bit limit of 2,147,483,647. Starting the
    // multiplication with a PartCount keeps the expected value itself from overflowing as an int.
    EXPECT_EQ(part.GetTotalCopies(), PartCount{5000} * 5000 * 100);
    EXPECT_FALSE(part.HasCuttableTotal());
    EXPECT_GT(part.GetUnplacedCopies(), 0);
    // 5000 times 500000 would pass 32 bits in the multiplier itself. The call is refused with
    // false and leaves the multiplier at 5000, so callers have to look at the result.
    EXPECT_FALSE(part.MultiplyQuantity(500000));
    EXPECT_EQ(part.GetQuantityMultiplier(), 5000);
}

TEST_F(MilledPartTest, SquareRoughCutSizeNeverRotates)
{
    CMilledPart part = Part(10, 10);
    // Can-rotate is on and the grain is off, so nothing but the square size is left to forbid the
    // turn.
    part.SetCanRotate(1);
    auto sheet = std::make_shared<CSheetGoodEx>(L"Birch");
    GrainInfo grain;
    grain.SetHasGrain(false);
    sheet->SetGrainInfo(grain);
    part.SetOwnMaterial(sheet);
    part.UpdateRoughCutSize();
    for (int rule : {0, 1, 2})
        EXPECT_FALSE(part.MayRotate(rule)) << rule;
    part.SetLength(Inches(20));
    // MayRotate goes by the stored rough-cut size, so the new length counts only after this call.
    part.UpdateRoughCutSize();
    EXPECT_TRUE(part.MayRotate(0));
    EXPECT_TRUE(part.MayRotate(1));
    EXPECT_TRUE(part.MayRotate(2));
    EXPECT_TRUE(part.CanRotate());
}

TEST_F(MilledPartTest, RotationFollowsGrainRuleAndMaterial)
{
    CMilledPart part = Part(10, 20);
    auto sheet = std::make_shared<CSheetGoodEx>(L"Oak ply");
    part.SetOwnMaterial(sheet);
    part.UpdateRoughCutSize();
    // Grain on: rules 0 and 1 keep the part; rule 2 follows can-rotate.
    EXPECT_FALSE(part.MayRotate(0));
    EXPECT_FALSE(part.MayRotate(2));
    EXPECT_TRUE(part.KeepsOrientation(2));
    // The same part on the same sheet may now turn under rule 2, because its own can-rotate value
    // allows it.
    part.SetCanRotate(1);
    EXPECT_TRUE(part.MayRotate(2));
    // This is a copy of the sheet's grain settings; the change takes effect only through
    // SetGrainInfo.
    GrainInfo grain = sheet->GetGrainInfo();
    grain.SetForceRotation(true);
    sheet->SetGrainInfo(grain);
    EXPECT_TRUE(part.ForcesRotation());
    // A forced rotation is neither a choice nor a fixed orientation, so both questions are
    // answered with false.
    EXPECT_FALSE(part.MayRotate(2));
    EXPECT_FALSE(part.KeepsOrientation(2));

    // Can-rotate is still 1 from above, so it is the change to lumber that rules out turning, even
    // under rule 2.
    part.SetOwnMaterial(std::make_shared<CDimLumber>(L"Poplar"));
    part.UpdateRoughCutSize();
    EXPECT_FALSE(part.MayRotate(2));
    EXPECT_FALSE(part.CanRotate());
}

TEST_F(MilledPartTest, FinalCutSizeLosesTheDecrementsOfBandedEdges)
{
    CMilledPart part = Part(10, 20);
    auto edge = MakeBanding(L"Oak", 1.0 / 16);
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(edge));
    part.GetOwnBanding().SetEdge(BandingSide::Back, OwnEdge(edge));
    // Front and back edges each take their 1/16 off the width: 10 - 2/16 = 9.875. The length
    // changes only once the left edge is banded below, to 19.9375.
    EXPECT_TRUE(part.GetFinalCutWidth().IsEqual(Inches(9.875)));
    EXPECT_TRUE(part.GetFinalCutLength().IsEqual(Inches(20)));
    part.GetOwnBanding().SetEdge(BandingSide::Left, OwnEdge(edge));
    EXPECT_TRUE(part.GetFinalCutLength().IsEqual(Inches(20 - 1.0 / 16)));

    // Lumber takes no banding: the sizes stay.
    part.SetOwnMaterial(GetDefaultDimLumber());
    EXPECT_TRUE(part.GetFinalCutWidth().IsEqual(Inches(10)));
}

TEST_F(MilledPartTest, RoughCutSizeAddsTwiceThePadding)
{
    CMilledPart part = Part(10, 20);
    auto sheet = std::make_shared<CSheetGoodEx>(L"MDF");
    CSawSetupEx saw = sheet->GetSawSetup();
    saw.SetPadding(Inches(0.25));
    // The saw setup was read as a copy, so the padding has to be written back to the sheet.
    sheet->SetSawSetup(saw);
    part.SetOwnMaterial(sheet);
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"PVC", 0.5)));
    part.UpdateRoughCutSize();
    // The half-inch banding first takes the width to 9.5, then 0.25 of padding on both sides
    // brings it back to 10. The length has no banded end, so it grows from 20 to 20.5.
    EXPECT_TRUE(part.GetRoughCutWidth().IsEqual(Inches(10)));
    EXPECT_TRUE(part.GetRoughCutLength().IsEqual(Inches(20.5)));
    // Two strips run along the unpadded width of 9.5 and two along the padded length of 20.5,
    // which makes 60 inches without counting the corners twice.
    EXPECT_DOUBLE_EQ(part.GetPaddingStripLength(), 2 * 9.5 + 2 * 20.5);
    // The kerf is added once to each rough-cut dimension before they are multiplied.
    EXPECT_DOUBLE_EQ(part.GetRoughCutAreaWithKerf(Inches(0.125)), 10.125 * 20.625);
}

TEST_F(MilledPartTest, QuarterTurnMovesTheBandingWithTheSides)
{
    CMilledPart part = Part(10, 30);
    auto edge = MakeBanding(L"Oak", 0);
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(edge));
    // Each call is a further turn in the same direction, not a toggle: the banded edge goes from
    // front to right and then to back. After two calls the size is the original one, but the
    // banding sits on the opposite side.
    part.SwapWidthAndLength();
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(30)));
    EXPECT_TRUE(part.GetLength().IsEqual(Inches(10)));
    EXPECT_FALSE(part.GetBanding().GetEdge(BandingSide::Front).IsBanded());
    EXPECT_EQ(part.GetBanding().GetEdge(BandingSide::Right).GetOwnMaterial(), edge);
    // The sum of 1 shows that the edge was moved and not duplicated.
    EXPECT_EQ(part.GetBanding().CountWidthEdges() + part.GetBanding().CountLengthEdges(), 1);
    part.SwapWidthAndLength();
    EXPECT_TRUE(part.GetWidth().IsEqual(Inches(10)));
    EXPECT_TRUE(part.GetBanding().GetEdge(BandingSide::Back).IsBanded());
    EXPECT_EQ(part.GetBanding().CountLengthEdges(), 1);
    EXPECT_FALSE(part.GetBanding().GetEdge(BandingSide::Front).IsBanded());
}

TEST_F(MilledPartTest, EffectiveMaterialFollowsTheModeAndADeletedMaterialShowsTheDefaultName)
{
    auto primary = std::make_shared<CSheetGoodEx>(L"Maple ply");
    auto secondary = std::make_shared<CRoughLumber>(L"Ash");
    // The part stores only its mode. The material behind a role is looked up when asked for, so
    // changes to the roles reach the part without a setter call.
    roles.primaryMaterial = primary;
    roles.secondaryMaterial = secondary;
    CMilledPart part;
    part.SetMaterialMode(MaterialMode::Primary);
    EXPECT_EQ(part.GetEffectiveMaterial(), primary);
    EXPECT_EQ(part.GetMaterialKindCode(), MaterialKindCode::PrimaryRole);
    EXPECT_EQ(part.GetMaterialName(), CString(L"Maple ply"));
    primary->SetDeleted(true);
    EXPECT_EQ(part.GetMaterialName(), CString(L"Not Specified"));
    part.SetMaterialMode(MaterialMode::Secondary);
    EXPECT_EQ(part.GetEffectiveMaterial(), secondary);
    EXPECT_EQ(part.GetMaterialTypeFullText(), CString(L"Secondary Material"));
    // A mode outside the known ones gives a null material, kind 0 and an empty text, so code that
    // uses the effective material has to expect null.
    part.SetMaterialMode(7);
    EXPECT_EQ(part.GetEffectiveMaterial(), nullptr);
    EXPECT_EQ(part.GetMaterialKindCode(), 0);
    EXPECT_TRUE(part.GetMaterialTypeText().IsEmpty());
}

TEST_F(MilledPartTest, MaterialTypeChoicesListKindsThenRoles)
{
    // One string holds the choices, each ended by a line break, including the last. The dashes are
    // an entry of their own between the kinds and the roles.
    EXPECT_EQ(CMilledPart::GetMaterialTypeChoices(),
              CString(L"Rough Lumber\nDimensioned Lumber\nSheet Good\n-------------------\nPrimary Material\n"
                      L"Secondary Material\n"));
}

TEST_F(MilledPartTest, StatisticsCountUnderTheEffectiveKind)
{
    roles.primaryMaterial = std::make_shared<CDimLumber>(L"Poplar");
    CMilledPart part = Part(2, 3);
    part.SetCopies(4);
    // The own material would count as a sheet good. The primary role is dimensioned lumber, so the
    // part has to land in slot 1 and leave slot 2 empty.
    part.SetMaterialMode(MaterialMode::Primary);
    part.SetPlacedCopies(1);
    const auto totals = AddPartStatistics({}, part);
    EXPECT_EQ(totals[0].totalCopies, 0);
    EXPECT_EQ(totals[1].totalCopies, 4);
    EXPECT_EQ(totals[1].unplacedCopies, 3);
    // Area and perimeter cover all 4 copies, the placed one too: 2 x 3 x 4 = 24 and 2 x (2 + 3) x
    // 4 = 40.
    EXPECT_DOUBLE_EQ(totals[1].totalArea, 24.0);
    EXPECT_DOUBLE_EQ(totals[1].totalPerimeter, 40.0);
    EXPECT_EQ(totals[2].totalCopies, 0);
}

TEST_F(MilledPartTest, LabelWithCopiesIsOneLine)
{
    CMilledPart part(CPartID(7));
    part.SetCopies(6);
    part.SetComponent(std::make_shared<CComponent>());
    PartLabelOptions options;
    options.showCopies = true;
    SetPartIDMode(PartIDMode::Text);
    // The call asks for copy 2 of the part's 6. In text mode the number 7 appears as 0007, and the
    // prefix P is left out because only the copies option is on.
    EXPECT_EQ(part.GetLabelText(options, 2, L"P"), CString(L"Part: 0007  (2 of 6)"));
}

TEST_F(MilledPartTest, LabelWithEveryOption)
{
    CMilledPart part = Part(10, 20);
    part.SetThickness(Inches(0.75));
    part.SetDescription(L"Side");
    part.SetNotes(L"Grain up");
    part.SetSubAssembly(std::make_shared<CSubAssembly>(L"Base"));
    part.SetComponent(std::make_shared<CComponent>(L"K1"));
    part.SetFromComponent(true);
    // The flags are given by position, and only the third is off, so a new or moved option changes
    // what this line means.
    PartLabelOptions options{true, true, false, true, true, true, true};
    const CString text = part.GetLabelText(options, 1, L"A");
    // The heading must start the label, while the later lines are only searched for, so the
    // dimension format does not matter here. The id joins prefix, component and number: A, K1 and
    // 1.
    EXPECT_EQ(text.Find(L"Part: A-K1-1  (1 of 1)"), 0) << text.GetString();
    EXPECT_GE(text.Find(L"\nSide  | SA: Base"), 0) << text.GetString();
    EXPECT_GE(text.Find(L"\nGrain up"), 0) << text.GetString();
    EXPECT_GE(text.Find(L"\nNot Specified"), 0) << text.GetString();
}

TEST_F(MilledPartTest, PartsWithAnOutlineAreNeverTheSame)
{
    CMilledPart a = Part(10, 20);
    CMilledPart b = Part(10, 20);
    EXPECT_TRUE(a.IsSame(b));
    // Copies and notes do not make parts different, but can-rotate does, since it affects how the
    // part may be cut.
    b.SetCopies(9);
    b.SetNotes(L"other");
    EXPECT_TRUE(a.IsSame(b));
    b.SetCanRotate(1);
    EXPECT_FALSE(a.IsSame(b));
    b.SetCanRotate(0);
    // The smallest entity that satisfies the interface; the test only needs the outline not to be
    // empty.
    struct Entity : Dxf::DxfEntity
    {
        std::shared_ptr<DxfEntity> Clone() const override { return std::make_shared<Entity>(); }
        int GetKind() const override { return 1; }
        void Serialize(ArchiveWrapper&) override {}
        void StoreValues(std::vector<CParseField>&) const override {}
        bool LoadValues(const std::vector<CParseField>&, size_t&) override { return true; }
    };
    DxfDrawing drawing;
    drawing.AddEntity(std::make_shared<Entity>());
    b.SetDxfOutline(drawing);
    // Both parts now have the same outline and are equal in everything else, yet they still do not
    // count as the same.
    a.SetDxfOutline(drawing);
    EXPECT_FALSE(a.IsSame(b));
    EXPECT_TRUE(b.DxfMatchesFinalCutSize());
    // The outline was set while the part was 10 by 20. Widening it to 11 ends the match, although
    // the outline itself has not changed.
    b.SetWidth(Inches(11));
    EXPECT_FALSE(b.DxfMatchesFinalCutSize());
}

TEST_F(MilledPartTest, RelinkReferencesBindsByNameAndAddsUnknownSubAssemblies)
{
    auto known = std::make_shared<CSubAssembly>(L"Drawer");
    auto component = std::make_shared<CComponent>(L"Chest");
    auto root = std::make_shared<CComponent>();
    std::vector<std::shared_ptr<CSubAssembly>> added;
    // RelinkReferences does not store unknown sub-assemblies itself; it hands them to this
    // callback, and the caller has to keep them.
    const auto add = [&](const std::shared_ptr<CSubAssembly>& s) { added.push_back(s); };

    CMilledPart part;
    // These objects only share a name with the known ones, in another case. Relinking replaces
    // them with the project's own objects.
    part.SetSubAssembly(std::make_shared<CSubAssembly>(L"drawer"));
    part.SetComponent(std::make_shared<CComponent>(L"CHEST"));
    part.SetFromComponent(true);
    part.RelinkReferences({known}, {component}, root, add);
    EXPECT_EQ(part.GetSubAssemblyRef(), known);
    EXPECT_EQ(part.GetComponent(), component);
    EXPECT_TRUE(added.empty());

    // The two unknown references are treated differently. The sub-assembly is kept and reported to
    // the callback, while the component falls back to the root, and with it the from-component
    // mark and the suffix are cleared.
    auto unknown = std::make_shared<CSubAssembly>(L"Lid");
    part.SetSubAssembly(unknown);
    part.SetComponent(std::make_shared<CComponent>(L"Gone"));
    part.PrependComponentId(L"C");
    part.RelinkReferences({known}, {component}, root, add);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0], unknown);
    EXPECT_EQ(part.GetSubAssemblyRef(), unknown);
    EXPECT_EQ(part.GetComponent(), root);
    EXPECT_FALSE(part.IsFromComponent());
    EXPECT_TRUE(part.GetComponentSuffix().IsEmpty());

    // An empty name means no sub-assembly, so the part gets the shared placeholder.
    part.SetSubAssembly(std::make_shared<CSubAssembly>(L""));
    part.RelinkReferences({}, {}, root, add);
    EXPECT_EQ(part.GetSubAssemblyRef(), GetNoSubAssembly());
}

TEST_F(MilledPartTest, ComponentSuffixGrowsToTheFront)
{
    CMilledPart part;
    // Ids are added from the innermost component outwards, so the one added last comes first: C,
    // then B, gives B-C. The part's own component goes in front of that.
    part.PrependComponentId(L"C");
    part.PrependComponentId(L"B");
    EXPECT_EQ(part.GetComponentSuffix(), CString(L"B-C"));
    part.SetComponent(std::make_shared<CComponent>(L"A"));
    EXPECT_EQ(part.GetComponentText(), CString(L"A-B-C"));
    // Only the suffix is dropped; the component stays linked and its id remains as the text.
    part.ClearComponentLink();
    EXPECT_EQ(part.GetComponentText(), CString(L"A"));
}

TEST_F(MilledPartTest, LockAndUnlockRemapThenRelinkTheMaterials)
{
    auto sheet = std::make_shared<CSheetGoodEx>(L"Walnut");
    CMilledPart a;
    CMilledPart b;
    a.SetOwnMaterial(sheet);
    b.SetOwnMaterial(sheet);
    // One mapper has to serve all parts of a lock. It remembers which copy belongs to the sheet,
    // so both parts end up with the same copy and not with one each.
    auto mapper = std::make_shared<IdentityMapper>(nullptr);
    a.RemapForLock(mapper);
    b.RemapForLock(mapper);
    EXPECT_TRUE(a.IsLocked());
    EXPECT_NE(a.GetOwnMaterial(), sheet);
    EXPECT_EQ(a.GetOwnMaterial(), b.GetOwnMaterial());
    EXPECT_EQ(a.GetOwnMaterial()->GetName(), CString(L"Walnut"));

    CMilledPart byDefault;
    // The shared default is exempt from copying, so comparisons with it still work in a locked
    // part.
    byDefault.RemapForLock(mapper);
    EXPECT_EQ(byDefault.GetOwnMaterial(), GetDefaultMilledMaterial());

    a.AddPinnedCopies(2);
    a.SetMaterialMode(MaterialMode::Primary);
    // Refreshing unlocks the part and drops its pinned copies. As the mode is now Primary, the own
    // material is not in use and returns to the default.
    a.RefreshDerived();
    EXPECT_FALSE(a.IsLocked());
    EXPECT_EQ(a.GetPinnedCopies(), 0);
    EXPECT_EQ(a.GetOwnMaterial(), GetDefaultMilledMaterial());
}

TEST_P(MilledChangeFlags, EditReportsItsHintWords)
{
    CMilledPart part;
    part.SetWidth(Inches(10));
    part.SetLength(Inches(20));
    // The copy starts out equal to the part, so every reported bit stems from the one edit.
    CMilledPart edited(part);
    GetParam().edit(edited);
    EXPECT_EQ(part.GetChangeFlags(edited), GetParam().flags) << GetParam().name;
    EXPECT_EQ(part.GetChangeExtraFlags(edited), GetParam().extraFlags) << GetParam().name;
}

// Both words are compared exactly, so a surplus bit fails as well as a missing one. Width and
// length report 0x8000 on top of what thickness, copies and material report, and banding adds
// 0x10000 to that: 0x402019, 0x40A019, 0x41A019.
INSTANTIATE_TEST_SUITE_P(
    Parts, MilledChangeFlags,
    ::testing::Values(
        ChangeCase{"nothing", [](CMilledPart&) {}, 0, 0},
        ChangeCase{"notes", [](CMilledPart& p) { p.SetNotes(L"n"); }, 0, 0},
        ChangeCase{"component link", [](CMilledPart& p) { p.PrependComponentId(L"X"); }, 0, 0},
        ChangeCase{"info", [](CMilledPart& p) { p.SetInfo(L"i"); }, 0x1, 0x400},
        ChangeCase{"description", [](CMilledPart& p) { p.SetDescription(L"d"); }, 0x400001, 0x400},
        ChangeCase{"part id", [](CMilledPart& p) { p.SetPartID(CPartID(5)); }, 0x400001, 0x400},
        ChangeCase{"sub-assembly",
                   [](CMilledPart& p) { p.SetSubAssembly(std::make_shared<CSubAssembly>(L"S")); }, 0x400001,
                   0x400},
        ChangeCase{"width", [](CMilledPart& p) { p.SetWidth(Inches(11)); }, 0x40A019, 0x1},
        ChangeCase{"length", [](CMilledPart& p) { p.SetLength(Inches(21)); }, 0x40A019, 0x1},
        ChangeCase{"thickness", [](CMilledPart& p) { p.SetThickness(Inches(2)); }, 0x402019, 0x1},
        ChangeCase{"copies", [](CMilledPart& p) { p.SetCopies(3); }, 0x402019, 0x1},
        ChangeCase{"can rotate", [](CMilledPart& p) { p.SetCanRotate(1); }, 0x402019, 0x1},
        ChangeCase{"material", [](CMilledPart& p) { p.SetOwnMaterial(GetDefaultDimLumber()); }, 0x402019,
                   0x1},
        ChangeCase{"banding without decrement",
                   [](CMilledPart& p) { p.GetOwnBanding().SetEdge(BandingSide::Left, PrimaryEdge()); },
                   0x41A019, 0x400},
        ChangeCase{"banding with decrement",
                   [](CMilledPart& p) {
                       // This edge takes 0.125 off the part, so the extra word has both the 0x400
                       // of a banding change and the 0x1 of a size change.
                       p.GetOwnBanding().SetEdge(BandingSide::Left, OwnEdge(MakeBanding(L"B", 0.125)));
                   },
                   0x41A019, 0x401}));

TEST_F(PartsTest, OtherItemAndLaborChangeFlags)
{
    CNonMilledPart item;
    CNonMilledPart notes(item);
    notes.SetNotes(L"n");
    EXPECT_EQ(item.GetChangeFlags(notes), 0u);
    CNonMilledPart amount(item);
    amount.SetAmount(3);
    // A changed amount reports the full hint mask of the other items' list, 0x201A, while a
    // changed info text reports only the list's own flag, 0x2. Labor items follow the same pattern
    // with 0x201C and 0x4.
    EXPECT_EQ(item.GetChangeFlags(amount), 0x201Au);
    CNonMilledPart info(item);
    info.SetInfo(L"i");
    EXPECT_EQ(item.GetChangeFlags(info), 0x2u);
    EXPECT_EQ(item.GetChangeExtraFlags(amount), 0u);

    CLaborPart labor;
    CLaborPart material(labor);
    material.SetMaterial(std::make_shared<CLaborMaterial>(L"Sanding"));
    EXPECT_EQ(labor.GetChangeFlags(material), 0x201Cu);
    CLaborPart description(labor);
    description.SetDescription(L"d");
    EXPECT_EQ(labor.GetChangeFlags(description), 0x4u);
}

TEST_F(PartsTest, OtherItemAmountsAndSameness)
{
    CNonMilledPart item;
    item.SetAmount(2.5);
    auto component = std::make_shared<CComponent>(L"K");
    component->SetQuantity(4);
    item.SetComponent(component);
    // The component's quantity multiplies the amount, 2.5 x 4 = 10, while FormatAmount shows the
    // item's own amount with two decimals.
    EXPECT_DOUBLE_EQ(item.GetExtendedAmount(), 10.0);
    EXPECT_EQ(item.FormatAmount(), CString(L"2.50"));
    EXPECT_EQ(item.GetKindNoun(), CString(L"Item"));
    CNonMilledPart other(item);
    other.SetAmount(7);
    // Sameness ignores the amount, so items that differ only in that still count as the same;
    // another material separates them.
    EXPECT_TRUE(item.IsSame(other));
    other.SetMaterial(std::make_shared<CNonMilledMaterial>(L"Hinge"));
    EXPECT_FALSE(item.IsSame(other));
    EXPECT_EQ(CLaborPart().GetKindNoun(), CString(L"Labor Item"));
}

TEST_F(PartsTest, PartListHintWords)
{
    EXPECT_EQ(GetMilledPartListHintMask(), 0x402019u);
    EXPECT_EQ(GetNonMilledPartListHintMask(), 0x201Au);
    EXPECT_EQ(GetLaborPartListHintMask(), 0x201Cu);
    EXPECT_EQ(GetMilledPartListChangeMask(), 1u);
    EXPECT_EQ(GetNonMilledPartListChangeMask() + GetLaborPartListChangeMask(), 0u);
    EXPECT_EQ(CNonMilledPart().GetListHintFlag(), 0x2u);
    EXPECT_EQ(CLaborPart().GetListHintFlag(), 0x4u);
    EXPECT_EQ(CPartEx().GetListHintFlag(), 0u);
    // The base class clones to null. Code that clones through a CPartEx pointer gets a usable copy
    // only if the derived class overrides Clone.
    EXPECT_EQ(std::unique_ptr<CPartEx>(CPartEx().Clone()), nullptr);
}

TEST_F(PartsTest, DefaultMaterialsCarryTheLiteralNameInFiles)
{
    SetDefaultMilledMaterialFileNames();
    SetDefaultNonMilledMaterialFileName();
    SetDefaultLaborMaterialFileName();
    EXPECT_EQ(GetDefaultBanding()->GetName(), CString(L"Not Specified"));
    EXPECT_EQ(GetDefaultRoughLumber()->GetName(), CString(L"Not Specified"));
    // The defaults are shared objects, so the names set for files have to be reset afterwards.
    // Renaming does not cost them their role as prototypes.
    ResetDefaultMilledMaterialNames();
    EXPECT_TRUE(GetDefaultSheetGood()->IsDefaultPrototype());
    EXPECT_TRUE(GetDefaultDimLumber()->IsDefaultPrototype());
    EXPECT_FALSE(CSheetGoodEx(L"x").IsDefaultPrototype());
    EXPECT_EQ(GetDefaultMilledMaterialOfKind(1), GetDefaultRoughLumber());
    // An unknown kind such as 9 falls back to the sheet good default and not to null.
    EXPECT_EQ(GetDefaultMilledMaterialOfKind(9), GetDefaultSheetGood());
}

TEST_F(MilledPartTest, LabelDimensionsShowTheCutSizeAndTheBanding)
{
    CMilledPart part = Part(10, 20);
    part.SetThickness(Inches(0.75));
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"Oak", 0.25)));
    PartLabelOptions options;
    options.showDimensions = true;
    // The expected text is built with the same Format call as the label, so the test does not
    // depend on how dimensions are written.
    const CString finished =
        Inches(0.75).Format() + L" x " + Inches(10).Format() + L" x " + Inches(20).Format();
    // The front edge runs along the length, so the last line counts no width edge and one length
    // edge.
    EXPECT_EQ(part.GetLabelText(options, 1, L""), L"Part: 1\n" + finished + L"\n(0W-1L)");
    // Only the width changes in the cut size, 10 - 0.25 = 9.75, because a front edge takes nothing
    // off the length. The banding line stays the same.
    options.dimensionsAsCut = true;
    const CString asCut =
        Inches(0.75).Format() + L" x " + Inches(9.75).Format() + L" x " + Inches(20).Format();
    EXPECT_EQ(part.GetLabelText(options, 1, L""), L"Part: 1\n" + asCut + L"\n(0W-1L)");
}
