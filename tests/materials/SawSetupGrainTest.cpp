/*
 * Checks the saw setup and grain settings a material carries: their defaults and setters, how two
 * values compare, which hint bits a difference raises, and the exact bytes they store. Both types
 * have an applies flag that copy construction takes over but assignment leaves alone. Both
 * comparisons return a bit mask, and the change hints report the same differences as update flags.
 * The storing tests work on in-memory archives and cover current, older and refused bodies.
 */
#include "tests/common/MaterialsArchiveBytes.h"

#include "materials/CSawSetupEx.h"
#include "materials/GrainInfo.h"
#include "materials/MaterialHintWords.h"

TEST(CSawSetupEx, DefaultsAndFirstCutDirection)
{
    CSawSetupEx saw;
    EXPECT_TRUE(saw.Applies());
    // Lengths are held in whole units, 16384 to the inch, so 2048 is a kerf of 1/8 inch.
    EXPECT_EQ(saw.GetKerf().GetFixedValue(), 2048);
    EXPECT_EQ(saw.GetPadding().GetFixedValue(), 0);
    EXPECT_EQ(saw.GetFirstCutDirection(), 0);
    // A non-zero direction goes in first so that the following 0 has something to undo; on a fresh
    // object the check would pass even if the setter did nothing.
    saw.SetFirstCutDirection(2);
    saw.SetFirstCutDirection(0);
    EXPECT_EQ(saw.GetFirstCutDirection(), 0);
    saw.SetFirstCutDirection(1);
    EXPECT_EQ(saw.GetFirstCutDirection(), 1);
    saw.SetFirstCutDirection(2);
    EXPECT_EQ(saw.GetFirstCutDirection(), 2);
    EXPECT_FALSE(CSawSetupEx::NotApplicable().Applies());
}

TEST(CSawSetupEx, AssignmentKeepsTheTargetsAppliesFlag)
{
    CSawSetupEx target = CSawSetupEx::NotApplicable();
    CSawSetupEx source;
    source.SetKerf(CDimension::FromInches(0.25));
    // Assignment brings over the kerf, 0.25 * 16384 = 4096 units, while the target stays not
    // applicable.
    target = source;
    EXPECT_FALSE(target.Applies());
    EXPECT_EQ(target.GetKerf().GetFixedValue(), 4096);
    CSawSetupEx copy(CSawSetupEx::NotApplicable());
    EXPECT_FALSE(copy.Applies());
    CSawSetupEx copy2(source);
    EXPECT_TRUE(copy2.Applies());
}

TEST(CSawSetupEx, ComparisonsAndHints)
{
    CSawSetupEx a, b;
    b.SetGeometryStyle(2);
    // The result is a bit mask: 1 for the kerf and 2 for the geometry style, so the 3 further down
    // means both differ. Of these two, the kerf is the one that adds the cost bit to the hint.
    EXPECT_EQ(CompareSawSetup(a, b), 2);
    EXPECT_EQ(SawSetupChangeHint(a, b), HintFlags::SawSetup);
    CSawSetupEx c;
    c.SetKerf(CDimension::FromInches(0.1));
    EXPECT_EQ(CompareSawSetup(a, c), 1);
    EXPECT_EQ(SawSetupChangeHint(a, c), (MaterialHints::Costs | HintFlags::SawSetup));
    c.SetGeometryStyle(1);
    EXPECT_EQ(CompareSawSetup(a, c), 3);
    // Lengths within the tolerance of two units are the same kerf.
    CSawSetupEx d;
    d.SetKerf(CDimension::FromFixedValue(2050));
    EXPECT_EQ(CompareSawSetup(a, d), 0);
    EXPECT_EQ(SawSetupChangeHint(a, d), 0u);
}

TEST(CSawSetupEx, StoredBodyAndRoundTrip)
{
    CSawSetupEx saw;
    saw.SetPadding(CDimension::FromInches(0.0625));
    saw.SetFirstCutDirection(2);
    saw.SetGeometryStyle(3);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { saw.Serialize(ar); });
    // Two words hold the cut direction: direction 2 is stored as 1, 0, and the older body in the
    // next test shows 1, 1 reading as direction 1.
    const auto expected = Bytes().Int(2).Dim(0.125).Dim(0.0625).UInt(1).UInt(0).UInt(3).data;
    EXPECT_EQ(bytes, expected);

    CSawSetupEx back;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_EQ(CompareSawSetup(saw, back), 0);
    EXPECT_EQ(back.GetFirstCutDirection(), 2);
}

TEST(CSawSetupEx, OlderBodies)
{
    // Before schema 15 there is no version and no layout style.
    const auto old = Bytes().Dim(0.2).Dim(0).UInt(1).UInt(1).data;
    CSawSetupEx saw;
    // Style 4 is set beforehand because a body without a style must leave the present value alone,
    // not reset it.
    saw.SetGeometryStyle(4);
    LoadBytes(
        old, [&](ArchiveWrapper& ar) { saw.Serialize(ar); }, 14);
    EXPECT_EQ(saw.GetFirstCutDirection(), 1);
    EXPECT_EQ(saw.GetGeometryStyle(), 4);
    // Version 1 has no layout style either.
    const auto v1 = Bytes().Int(1).Dim(0.2).Dim(0).UInt(0).UInt(0).data;
    LoadBytes(v1, [&](ArchiveWrapper& ar) { saw.Serialize(ar); });
    EXPECT_EQ(saw.GetGeometryStyle(), 4);
    // Apart from its number this is a complete version 2 body, so the version alone causes the
    // refusal.
    const auto v3 = Bytes().Int(3).Dim(0.2).Dim(0).UInt(0).UInt(0).UInt(0).data;
    EXPECT_BAD_SCHEMA(LoadBytes(v3, [&](ArchiveWrapper& ar) { saw.Serialize(ar); }));
    EXPECT_THROW(LoadBytes(Bytes().Int(2).Dim(0.2).data, [&](ArchiveWrapper& ar) { saw.Serialize(ar); }),
                 CArchiveException);
}

TEST(GrainInfo, SettersAndAssignment)
{
    GrainInfo grain;
    EXPECT_TRUE(grain.Applies() && grain.HasGrain() && grain.GetLongerDimensionHorizontal());
    EXPECT_FALSE(grain.GetForceRotation());
    grain.SetForceRotation(true);
    // Turning grain off also clears forced rotation, and turning grain on again does not bring it
    // back.
    grain.SetHasGrain(false);
    EXPECT_FALSE(grain.GetForceRotation());
    grain.SetHasGrain(true);
    EXPECT_FALSE(grain.GetForceRotation());

    GrainInfo target = GrainInfo::NoGrain();
    target = grain;
    EXPECT_FALSE(target.Applies());
    GrainInfo copy(GrainInfo::NoGrain());
    EXPECT_FALSE(copy.Applies());
}

TEST(GrainInfo, ComparisonsAndHints)
{
    GrainInfo a, b;
    b.SetLongerDimensionHorizontal(false);
    EXPECT_EQ(CompareGrain(a, b), 2);
    EXPECT_EQ(GrainChangeHint(a, b), HintFlags::GrainSettings);
    GrainInfo c;
    c.SetForceRotation(true);
    EXPECT_EQ(CompareGrain(a, c), 1);
    EXPECT_EQ(GrainChangeHint(a, c), (MaterialHints::Costs | HintFlags::GrainSettings));
    EXPECT_EQ(GrainChangeHint(a, GrainInfo()), 0u);
    EXPECT_EQ(GetGrainEditText(), CString(L"Edit Grain Information"));
}

TEST(GrainInfo, StoredBodyAndOlderVersions)
{
    GrainInfo grain;
    grain.SetForceRotation(true);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { grain.Serialize(ar); });
    EXPECT_EQ(bytes, Bytes().Int(2).Bool(true).Bool(true).Bool(true).data);

    GrainInfo back;
    // The order is has-grain, longer dimension, forced rotation; the all-true body above cannot
    // show that.
    LoadBytes(Bytes().Int(2).Byte(0).Byte(2).Byte(0).data, [&](ArchiveWrapper& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.HasGrain());
    EXPECT_TRUE(back.GetLongerDimensionHorizontal()); // any non-zero byte is true

    GrainInfo v1;
    // Version 1 stores two flags only, so forced rotation must keep the value it had before
    // loading.
    v1.SetForceRotation(true);
    LoadBytes(Bytes().Int(1).Bool(true).Bool(false).data, [&](ArchiveWrapper& ar) { v1.Serialize(ar); });
    EXPECT_TRUE(v1.GetForceRotation());
    EXPECT_FALSE(v1.GetLongerDimensionHorizontal());

    EXPECT_BAD_SCHEMA(LoadBytes(
        bytes, [&](ArchiveWrapper& ar) { back.Serialize(ar); }, 10));
    EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(0).Bool(true).Bool(true).data,
                                [&](ArchiveWrapper& ar) { back.Serialize(ar); }));
    EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(3).Bool(true).Bool(true).Bool(true).data,
                                [&](ArchiveWrapper& ar) { back.Serialize(ar); }));
}
