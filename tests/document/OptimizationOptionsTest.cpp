/*
 * These tests follow the optimization options through their three stores: the user preferences,
 * the archive block and the project settings of a document. One fixed set of changed options
 * serves as the value to save, serialize and apply, and a fake preference store shows what was
 * read or written. The rotation rule is the exception to watch: it is read from the preferences,
 * but saving defaults leaves it alone. A refused or truncated archive block must leave the target
 * options as they were.
 */
#include "optimize/OptimizationOptions.h"

#include "commands/CmdHistory.h"
#include "commands/UpdateHint.h"
#include "document/CPKRDoc.h"
#include "document/OptimizationOptionsEditCmd.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

using namespace archive_bytes;

namespace
{
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps this pointer so that tests can plant stored values and inspect what
        // the options wrote back.
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // The three packing values differ from one another (0, 2 and 3), so a mix-up between the roles
    // would show in the results.
    static OptimizationOptions Changed()
    {
        OptimizationOptions options;
        options.primaryObjective = OptimizationOptions::ProRatedCost;
        options.packingOther = 0;
        options.packingPrimary = 2;
        options.packingSecondary = 3;
        options.useOffCutsFirst = true;
        options.useInventoryFirst = true;
        options.rotationMode = OptimizationOptions::ManualIgnoreGrain;
        return options;
    }

    FakePrefs* prefs = nullptr;
};
} // namespace

TEST_F(OptionsTest, PreferencesGiveTheDefaultsClampedToTheirRanges)
{
    // One stored number goes into all five integer preferences, so each row shows the separate
    // limits. A stored 7 becomes objective 2, packing 3 and rotation 2, the top of each range; -4
    // becomes 0 everywhere; 1 lies inside the ranges and passes unchanged.
    const struct
    {
        int stored;
        int objective;
        int packing;
        int rotation;
    } cases[] = {{7, 2, 3, 2}, {-4, 0, 0, 0}, {1, 1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        for (int id : {PrefId::OptimizationPrimaryObjective, PrefId::OptimizationPackingOther,
                       PrefId::OptimizationPackingPrimary, PrefId::OptimizationPackingSecondary,
                       PrefId::OptimizationARMethod})
            prefs->integers[id] = c.stored;
        // Only the inventory switch is planted. The off-cuts switch stays unset and must read as
        // false, which also shows that the two switches are not confused.
        prefs->switches[PrefId::OptimizationInventoryFirst] = c.stored > 0;
        OptimizationOptions options;
        options.ReadFromPrefs();
        EXPECT_EQ(options.primaryObjective, c.objective);
        EXPECT_EQ(options.packingOther, c.packing);
        EXPECT_EQ(options.packingPrimary, c.packing);
        EXPECT_EQ(options.packingSecondary, c.packing);
        EXPECT_EQ(options.rotationMode, c.rotation);
        EXPECT_EQ(options.useInventoryFirst, c.stored > 0);
        EXPECT_FALSE(options.useOffCutsFirst);
    }
}

TEST_F(OptionsTest, SavedDefaultsLeaveTheRotationRuleAlone)
{
    // The stored rotation method differs from the one in Changed(), so the last check would fail
    // if saving the defaults wrote it too.
    prefs->integers[PrefId::OptimizationARMethod] = 1;
    Changed().SaveAsDefaults();
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPrimaryObjective], 2);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPackingOther], 0);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPackingPrimary], 2);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPackingSecondary], 3);
    EXPECT_TRUE(prefs->switches[PrefId::OptimizationOffCutsFirst]);
    EXPECT_TRUE(prefs->switches[PrefId::OptimizationInventoryFirst]);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationARMethod], 1);
}

TEST_F(OptionsTest, QueriesByRoleAndObjective)
{
    const OptimizationOptions options = Changed();
    EXPECT_EQ(options.GetPackingStrategy(OptimizationOptions::PrimaryRole), 2);
    EXPECT_EQ(options.GetPackingStrategy(OptimizationOptions::SecondaryRole), 3);
    EXPECT_EQ(options.GetPackingStrategy(OptimizationOptions::OtherRole), 0);
    // Role numbers 0 and 4 are answered with 0 instead of an error.
    EXPECT_EQ(Changed().GetPackingStrategy(0), 0);
    EXPECT_EQ(Changed().GetPackingStrategy(4), 0);

    // The objective is a plain integer that can hold a number without a text of its own: 9 gets
    // the same text as 1, the total cost.
    const struct
    {
        int objective;
        const wchar_t* text;
    } texts[] = {{0, L"Minimize Waste."},
                 {1, L"Minimize total cost."},
                 {2, L"Minimize pro-rated cost."},
                 {9, L"Minimize total cost."}};
    for (const auto& t : texts)
    {
        OptimizationOptions withObjective;
        withObjective.primaryObjective = t.objective;
        EXPECT_EQ(withObjective.GetObjectiveText(), CString(t.text)) << t.objective;
    }
}

TEST_F(OptionsTest, TheBlockRoundTripsAndRefusesOtherVersionsUnchanged)
{
    OptimizationOptions options = Changed();
    const Bytes bytes = Store([&](ArchiveWrapper& ar) { options.Serialize(ar); });
    // The block holds the version 1, the objective, the packing for other, primary and secondary
    // parts, the two switches, and the rotation mode last. Changing this order or a field's width
    // breaks the reading of stored blocks.
    EXPECT_EQ(bytes, Builder().Int(1).UInt(2).UInt(0).UInt(2).UInt(3).Bool(true).Bool(true).UInt(2).data);
    OptimizationOptions read;
    Load(bytes, 15, [&](ArchiveWrapper& ar) { read.Serialize(ar); });
    EXPECT_EQ(read, options);
    EXPECT_EQ(Store([&](ArchiveWrapper& ar) { read.Serialize(ar); }), bytes);

    for (int version : {0, 2})
    {
        Bytes other = bytes;
        // The version is stored low byte first, so replacing the first byte of the stored 1 is
        // enough to make it 0 or 2.
        other[0] = static_cast<BYTE>(version);
        OptimizationOptions kept;
        try
        {
            Load(other, 15, [&](ArchiveWrapper& ar) { kept.Serialize(ar); });
            ADD_FAILURE() << "version " << version << " read";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
            EXPECT_EQ(e.m_strFileName, CString(FilePath));
        }
        // Refusing the version must come before any field is assigned, so the target still equals
        // freshly built options.
        EXPECT_EQ(kept, OptimizationOptions()) << version;
    }
    // Each proper prefix of the block is tried, from no bytes up to one byte short. A block that
    // ends in its last field must still leave the first ones untouched, so values may be taken
    // over only after the whole block was read.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        OptimizationOptions partial;
        EXPECT_THROW(Load(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), 15,
                          [&](ArchiveWrapper& ar) { partial.Serialize(ar); }),
                     CArchiveException)
            << cut;
        EXPECT_EQ(partial, OptimizationOptions()) << "a short block changes nothing, " << cut;
    }
}

TEST_F(OptionsTest, TheEditAppliesAndUndoesTheOptionsAndTheirDefaults)
{
    CPKRDoc doc;
    // This is a copy, so it keeps the old options for comparison after the command has changed the
    // document.
    const OptimizationOptions before = doc.GetProjSettings().GetOptimizationOptions();
    // The value 1 is a marker that must survive both the edit and its undo.
    prefs->integers[PrefId::OptimizationARMethod] = 1;
    auto edit = std::make_shared<OptimizationOptionsEditCmd>(before, Changed());
    EXPECT_EQ(edit->GetHint().GetFlags(),
              HintFlags::PartsAndMaterials | HintFlags::BillOfMaterials | HintFlags::Pricing);
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    EXPECT_EQ(edit->GetUpdateInfo(), edit->GetOptUpdateInfo());
    EXPECT_EQ(edit->GetDescription(), GetResourceText(OptimizationOptionsEditCmd::DescriptionId));

    // The document is not passed to the command or the history here, yet this execution changes
    // it: the global history works on the document just built.
    GetCmdHistory().Execute(edit);
    EXPECT_EQ(doc.GetProjSettings().GetOptimizationOptions(), Changed());
    EXPECT_TRUE(doc.IsModified());
    // Executing the edit also stores the new options as defaults, not just in the project.
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPackingSecondary], 3);

    GetCmdHistory().Undo();
    EXPECT_EQ(doc.GetProjSettings().GetOptimizationOptions(), before);
    // Undo writes the defaults from the earlier project options. The integer preferences checked
    // here were never planted by this test, so the expected values come from the command's copy of
    // those options.
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPrimaryObjective], before.primaryObjective);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationPackingSecondary], before.packingSecondary);
    EXPECT_EQ(prefs->switches[PrefId::OptimizationInventoryFirst], before.useInventoryFirst);
    EXPECT_EQ(prefs->integers[PrefId::OptimizationARMethod], 1) << "the rotation rule is not a default here";

    GetCmdHistory().Redo();
    EXPECT_EQ(doc.GetProjSettings().GetOptimizationOptions(), Changed());
}

TEST_F(OptionsTest, AnEditThatChangesNothingStillRunsWithoutHints)
{
    CPKRDoc doc;
    const OptimizationOptions same = doc.GetProjSettings().GetOptimizationOptions();
    auto edit = std::make_shared<OptimizationOptionsEditCmd>(same, same);
    // With equal options the ordinary hint flags drop to zero, but the extra flag to rebuild the
    // layouts stays. Code that looks only at GetFlags() would miss that.
    EXPECT_EQ(edit->GetHint().GetFlags(), 0u);
    EXPECT_EQ(edit->GetHint().GetExtraFlags(), ExtraHintFlags::RebuildLayouts);
    const auto& info = *edit->GetOptUpdateInfo();
    EXPECT_FALSE(info.UpdatesOptimizedBOMs());
    EXPECT_FALSE(info.AffectsTarget(nullptr));
    EXPECT_FALSE(info.AffectsSizes());
    EXPECT_FALSE(info.RebuildsRoughLumberBOM());
    // The command still executes, so accepting unchanged options is a valid edit and leaves the
    // same options in the document.
    GetCmdHistory().Execute(edit);
    EXPECT_EQ(doc.GetProjSettings().GetOptimizationOptions(), same);
}
