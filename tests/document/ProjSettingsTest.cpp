/*
 * Checks how project settings take their defaults, survive an archive round trip, read an older
 * body, refuse damaged bytes and report what a change affects. The fixture installs fake
 * preferences first, because a ProjSettings takes options from them while it is constructed.
 * StoreSettings and LoadSettings pass the record through an in-memory archive, each with a new
 * IdentityMapper whose own block comes ahead of the settings. The tests that patch or cut the
 * bytes rely on that layout.
 */
#include "document/ProjSettings.h"

#include "foundation/IdentityMapper.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SimpleBanding.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"
#include "project/DefaultMaterials.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/ProjectSchema.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
class ProjSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These values must be in place before a test builds a ProjSettings: 3066 becomes
        // primaryObjective, 3070 rotationMode and 2122 useInventoryFirst of a new record.
        prefs = new FakePrefs;
        prefs->integers[3066] = 2;
        prefs->integers[3070] = 1;
        prefs->switches[2122] = true;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    Bytes StoreSettings(ProjSettings& settings)
    {
        return Store(
            [&](ArchiveWrapper& ar) { settings.Serialize(ar, std::make_shared<IdentityMapper>(ar)); });
    }
    void LoadSettings(const Bytes& bytes, ProjSettings& settings, bool* allUsed = nullptr)
    {
        Load(
            bytes, CurrentProjectSchema,
            [&](ArchiveWrapper& ar) { settings.Serialize(ar, std::make_shared<IdentityMapper>(ar)); },
            allUsed);
    }

    FakePrefs* prefs = nullptr;
};
} // namespace

TEST_F(ProjSettingsTest, NewRecordTakesDefaultsAndThePreferredOptions)
{
    ProjSettings settings;
    EXPECT_EQ(settings.GetPrimaryMaterial(), GetDefaultMilledMaterial());
    EXPECT_EQ(settings.GetSecondaryBanding(), GetDefaultBanding());
    EXPECT_EQ(settings.GetOptimizationOptions().primaryObjective, 2);
    EXPECT_EQ(settings.GetOptimizationOptions().rotationMode, 1);
    EXPECT_TRUE(settings.GetOptimizationOptions().useInventoryFirst);
    EXPECT_DOUBLE_EQ(settings.GetImageHeight().GetInches(), 4.0);
    EXPECT_FALSE(settings.IncludesImage());
}

TEST_F(ProjSettingsTest, StoredAndReadBackIntoAFreshRecordKeepsEveryField)
{
    ProjSettings settings;
    settings.SetProjectName(L"Kitchen");
    settings.GetNotes() = L"Line one\r\nLine two";
    auto oak = std::make_shared<CSheetGoodEx>();
    oak->SetName(L"Oak ply");
    settings.SetSecondaryMaterial(oak);
    auto edge = std::make_shared<SimpleBanding>(L"Oak edge");
    // The null secondary banding leaves nothing to store, so the record read back keeps the
    // default banding it was constructed with, and the test expects that one rather than null.
    settings.SetBandings(edge, nullptr);
    settings.SetImage(L"/pics/front.png", CDimension::FromInches(3.5));
    settings.GetOptimizationOptions().packingSecondary = 3;

    const Bytes stored = StoreSettings(settings);
    ProjSettings back;
    bool allUsed = false;
    LoadSettings(stored, back, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(back.GetProjectName(), CString(L"Kitchen"));
    EXPECT_EQ(back.GetNotes(), settings.GetNotes());
    EXPECT_EQ(back.GetPrimaryMaterial(), GetDefaultMilledMaterial()); // the default is known by identity
    ASSERT_TRUE(back.GetSecondaryMaterial());
    EXPECT_EQ(back.GetSecondaryMaterial()->GetName(), CString(L"Oak ply"));
    ASSERT_TRUE(back.GetPrimaryBanding());
    EXPECT_EQ(back.GetPrimaryBanding()->GetName(), CString(L"Oak edge"));
    EXPECT_EQ(back.GetSecondaryBanding(), GetDefaultBanding()); // an empty banding is not stored
    EXPECT_TRUE(back.IncludesImage());
    EXPECT_EQ(back.GetImageFile(), CString(L"/pics/front.png"));
    EXPECT_DOUBLE_EQ(back.GetImageHeight().GetInches(), 3.5);
    EXPECT_EQ(back.GetOptimizationOptions(), settings.GetOptimizationOptions());
    // Written again, with the empty banding now the default one.
    ProjSettings again;
    LoadSettings(StoreSettings(back), again);
    EXPECT_EQ(again.GetOptimizationOptions(), settings.GetOptimizationOptions());
}

TEST_F(ProjSettingsTest, OlderBodiesReadWhatTheyHold)
{
    // Version 10: name, notes and the options block only.
    Builder ten;
    ten.Int(10);
    // Each text is an archive string: FF FE FF announces two-byte characters, 1 is the length, and
    // the letter follows low byte first, so A ends in 41 00.
    for (const wchar_t* text : {L"A", L"B"})
        ten.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(1).Byte(static_cast<BYTE>(text[0])).Byte(0);
    // The options block takes 26 bytes: a version word of 1, four 4-byte numbers, two flag bytes
    // and one more 4-byte number (4 + 16 + 2 + 4). The 3 comes back as packingPrimary.
    ten.Int(1).UInt(0).UInt(2).UInt(3).UInt(0).Byte(1).Byte(0).UInt(2);
    ProjSettings settings;
    settings.SetImage(L"/keep.png", CDimension::FromInches(2));
    auto material = std::make_shared<CSheetGoodEx>();
    settings.SetPrimaryMaterial(material);
    bool allUsed = false;
    // A null mapper is enough because this body holds no material or banding to map. The image and
    // material set above must stay, since a field the body lacks is not reset.
    Load(
        ten, CurrentProjectSchema, [&](ArchiveWrapper& ar) { settings.Serialize(ar, nullptr); }, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(settings.GetProjectName(), CString(L"A"));
    EXPECT_EQ(settings.GetOptimizationOptions().packingPrimary, 3);
    EXPECT_EQ(settings.GetOptimizationOptions().rotationMode, 2);
    EXPECT_EQ(settings.GetImageFile(), CString(L"/keep.png"));
    EXPECT_EQ(settings.GetPrimaryMaterial(), material);
}

TEST_F(ProjSettingsTest, BadVersionsAndTruncationFail)
{
    ProjSettings settings;
    const Bytes stored = StoreSettings(settings);
    for (int version : {0, 11, -1})
    {
        Bytes bad = stored;
        const Bytes word = Builder().Int(version);
        // The mapper's block fills the first 48 bytes, so the settings' version word starts there.
        // Only those four bytes change, which leaves the version as the one reason to refuse the
        // record.
        std::copy(word.begin(), word.end(), bad.begin() + 48);
        ProjSettings back;
        EXPECT_THROW(LoadSettings(bad, back), CArchiveException) << version;
    }
    for (size_t cut = 48; cut < stored.size(); ++cut)
    {
        ProjSettings back;
        EXPECT_THROW(
            LoadSettings(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut)), back),
            CArchiveException)
            << cut;
    }
    Bytes badOptions = stored;
    // The options block is the last 26 bytes of the record, so this sets the low byte of its
    // version word. Version 2 is refused, while the body above was read with 1.
    badOptions[badOptions.size() - 26] = 2; // the options block's version
    ProjSettings back;
    EXPECT_THROW(LoadSettings(badOptions, back), CArchiveException);
}

TEST_F(ProjSettingsTest, ChangeHintsAndAffectedParts)
{
    ProjSettings before;
    ProjSettings rotation = before;
    rotation.GetOptimizationOptions().rotationMode = 2;
    EXPECT_EQ(ProjSettings::GetChangeHint(before, rotation), 0x600018u | 0x2000u);
    EXPECT_EQ(ProjSettings::GetChangeExtraHint(before, rotation), 1u);

    ProjSettings banding = before;
    banding.SetBandings(before.GetPrimaryBanding(), std::make_shared<SimpleBanding>(L"Maple"));
    EXPECT_EQ(ProjSettings::GetChangeHint(before, banding), 0x43A019u);
    EXPECT_EQ(ProjSettings::GetChangeExtraHint(before, banding), 1u);

    ProjSettings both = banding;
    both.GetOptimizationOptions().rotationMode = 2;
    // The bits of both changes are joined, 0x43A019 | 0x602018 = 0x63A019, so neither change hides
    // the other.
    EXPECT_EQ(ProjSettings::GetChangeHint(before, both), 0x43A019u | 0x602018u);

    ProjSettings nameOnly = before;
    nameOnly.SetProjectName(L"Other");
    EXPECT_EQ(ProjSettings::GetChangeHint(before, nameOnly), 0u);
    EXPECT_EQ(ProjSettings::GetChangeExtraHint(before, nameOnly), 0u);

    CMilledPart own;
    EXPECT_FALSE(ProjSettings::ChangeAffectsPart(before, banding, own));
    ProjSettings primary = before;
    primary.SetPrimaryMaterial(std::make_shared<CSheetGoodEx>());
    // A new primary material reaches a part only while the part's mode is Primary. The expected
    // value is taken from the part itself, so the check holds whichever mode a new part starts in.
    EXPECT_EQ(ProjSettings::ChangeAffectsPart(before, primary, own),
              own.GetMaterialMode() == MaterialMode::Primary);
    EXPECT_EQ(before.GetMaterialRole(before.GetPrimaryMaterial()), 1);
    EXPECT_EQ(before.GetMaterialRole(std::make_shared<CSheetGoodEx>()), 3);
}

TEST_F(ProjSettingsTest, AssignmentKeepsTheDetachedFlagAndTheRotationGoesToThePreference)
{
    ProjSettings detached(true);
    ProjSettings attached;
    attached.GetOptimizationOptions().rotationMode = 2;
    // The source is attached and the target detached, and the target must still say so afterwards.
    // The rotation preference starts at 1 from SetUp and becomes 2 through the explicit
    // StoreRotationPreference call.
    detached = attached;
    EXPECT_TRUE(detached.IsDetached());
    attached.StoreRotationPreference();
    EXPECT_EQ(prefs->integers[3070], 2);
}
