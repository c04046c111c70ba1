/*
 * Checks the snapshot of general preferences and the command that applies it. GeneralSettings is
 * read from the preferences, changed field by field, and compared with an earlier snapshot to give
 * hint bits; GeneralSettingsEditCmd runs through the command history, writes the snapshot back and
 * asks a host to move the materials folder or remake the pens. The fake host logs its actions in
 * order and can be told which step fails, so the tests see both the sequence and what is left
 * after a failure.
 */
#include "document/GeneralSettings.h"

#include "commands/CmdHistory.h"
#include "commands/DomainUpdateInfo.h"
#include "commands/UpdateHint.h"
#include "document/GeneralSettingsEditCmd.h"
#include "document/IBandingPens.h"
#include "document/IMaterialsFolderHost.h"
#include "tests/common/FakeDoc.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
class FakeFolderHost : public IMaterialsFolderHost, public IBandingPens
{
public:
    bool IsSharingEnabled() const override { return sharing; }
    bool SaveDatabaseIfModified() override
    {
        calls.push_back("save");
        return saveWorks;
    }
    void SetDatabaseFolder(const CString& newFolder) override
    {
        folder = newFolder;
        // Copies character by character to narrow text, which is enough for the plain ASCII
        // folders used here.
        calls.push_back("folder " + std::string(newFolder.str().begin(), newFolder.str().end()));
    }
    // This question and IsSharingEnabled are answered without being logged, so the expected call
    // lists do not mention them.
    bool MayWriteDatabaseInto(const CString&) override { return mayWrite; }
    bool SaveDatabaseInFolder() override
    {
        calls.push_back("save in folder");
        return saveWorks;
    }
    bool ChangeMaterialsFolder() override
    {
        calls.push_back("reload");
        return reloadWorks;
    }
    void RecreateBandingPens() override { calls.push_back("pens"); }

    bool sharing = false;
    bool saveWorks = true;
    bool reloadWorks = true;
    bool mayWrite = true;
    CString folder;
    std::vector<std::string> calls;
};

class GeneralSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        // The tests find the materials folder preference under 1002; giving it a value here lets
        // them tell a kept or restored folder from a changed one.
        prefs->texts[1002] = L"/old/";
        UserPrefsBase::SetInstance(prefs);
        CreateCmdHistory(&doc);
    }
    void TearDown() override
    {
        // The history was created with the address of doc, a fixture member, so it is replaced
        // before that member is destroyed.
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }
    GeneralSettings Current()
    {
        GeneralSettings settings;
        settings.ReadFromPrefs();
        return settings;
    }

    FakePrefs* prefs = nullptr;
    FakeDoc doc;
    FakeFolderHost host;
};

struct ChangeCase
{
    const char* what;
    int field;
    // The type must fit the field: Set throws std::invalid_argument when a switch is given an int,
    // which is why the rows use true, 2, 0.5 or a wrapped CString.
    GeneralSettings::Value value;
    uint64_t flags;
    uint64_t extra;
};
} // namespace

TEST_F(GeneralSettingsTest, EachChangeGivesItsHintWords)
{
    const std::vector<ChangeCase> cases = {
        {"pro-rate", GeneralSettings::ProRateCosts, true, 0x2018, 0},
        {"part number style", GeneralSettings::PartNumberStyle, 2, 0x18007, 0x10},
        {"grid font size", GeneralSettings::GridHeight, 12, 0xC8004F, 0x1000},
        {"printed part colour", GeneralSettings::PrintedPartColor, 7, 0, 0},
        {"count padding", GeneralSettings::CountPadding, true, 0x800000, 0},
        {"display style", GeneralSettings::DimensionsStyle, 3, 0xC3C45F, 0x48},
        {"display W x L", GeneralSettings::DisplayWxL, true, 0, 0x48},
        {"import formats", GeneralSettings::ImportFormatsFolder, GeneralSettings::Value(CString(L"/f/")),
         0x40000, 0},
        {"diagram face", GeneralSettings::DiagramFace, GeneralSettings::Value(CString(L"Sans")), 0x80000,
         0x10},
        {"nominal format", GeneralSettings::NominalSizeFormat, 1, 0x4040, 0x40},
        {"banding codes", GeneralSettings::BandingUseCodes, true, 0x1, 0x20},
        {"banding colour", GeneralSettings::OtherBandingColor, 0xFF, 0x8000, 0x20},
        {"show grain", GeneralSettings::ShowGrain, true, 0, 0x2000},
        {"origin", GeneralSettings::OriginBottomLeft, true, 0, 0x2},
        {"slice dims", GeneralSettings::MinSliceDisplayDim, 0.5, 0, 0x8},
        {"materials folder", GeneralSettings::MaterialsFolder, GeneralSettings::Value(CString(L"/new/")),
         0xC3FFDF, ~uint64_t{0}},
    };
    // All rows start from this one snapshot, so the bits found belong to a single field; a value
    // equal to the current one would show no difference.
    const GeneralSettings before = Current();
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        GeneralSettings after = before;
        after.Set(c.field, c.value);
        EXPECT_EQ(GeneralSettings::CompareForHint(before, after), c.flags);
        EXPECT_EQ(GeneralSettings::CompareForExtraHint(before, after), c.extra);
    }
}

TEST_F(GeneralSettingsTest, SnapshotReadsAndWritesEveryPreferenceAndThePrintOptions)
{
    // Setting numbers and preference ids are separate: preference 3014 is read as setting 61 and
    // 4025 as setting 82, while the layouts count comes from the print setup record.
    prefs->integers[3014] = 9;
    prefs->reals[4025] = 2.5;
    prefs->printSetup.layoutsPerPageDL = 3;
    GeneralSettings settings = Current();
    EXPECT_EQ(settings.GetInt(61), 9);
    EXPECT_EQ(settings.GetDouble(82), 2.5);
    EXPECT_EQ(settings.GetInt(GeneralSettings::LayoutsPageConfigDL), 3);
    settings.Set(GeneralSettings::PickListsOnNewPages, true);
    settings.Set(37, true); // "Raw Materials" print section
    settings.WriteToPrefs();
    EXPECT_TRUE(prefs->printSetup.pickListsOnNewPages);
    EXPECT_TRUE(prefs->switches[2081]);
    EXPECT_FALSE(prefs->switches.contains(2001)); // the print option lives in its record only
    EXPECT_EQ(Current(), settings);
    EXPECT_THROW(settings.Set(GeneralSettings::ProRateCosts, 1), std::invalid_argument);
    EXPECT_THROW(settings.Get(0), std::out_of_range);
}

TEST_F(GeneralSettingsTest, ProRateOnlyRecomputesCostsAndUndoRestores)
{
    GeneralSettings after = Current();
    after.Set(GeneralSettings::ProRateCosts, true);
    after.Set(GeneralSettings::PrintedPartColor, 5);
    auto cmd = std::make_shared<GeneralSettingsEditCmd>(after, &host, &host);
    // The two questions differ: this change needs the optimized bills recomputed, yet not updated.
    EXPECT_TRUE(cmd->GetUpdateInfo()->RecomputesOptimizedBOMs());
    EXPECT_FALSE(cmd->GetUpdateInfo()->UpdatesOptimizedBOMs());
    GetCmdHistory().Execute(cmd);
    EXPECT_TRUE(prefs->switches[2026]);
    EXPECT_EQ(prefs->integers[3009], 5);
    ASSERT_EQ(doc.sent.size(), 1u);
    // The colour change adds no bits, so the command sends the same 0x2018 as pro-rating alone:
    // 0x2000 + 0x10 + 0x8.
    EXPECT_EQ(doc.sent[0].GetFlags(), 0x2018u);
    EXPECT_EQ(doc.sent[0].FindGridHint<CMilledPart>()->action, 1);
    GetCmdHistory().Undo();
    EXPECT_FALSE(prefs->switches[2026]);
    EXPECT_EQ(prefs->integers[3009], 0);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GeneralSettingsTest, FolderChangeReloadsAndUndoMovesBack)
{
    GeneralSettings after = Current();
    after.Set(GeneralSettings::MaterialsFolder, CString(L"/new/"));
    auto cmd = std::make_shared<GeneralSettingsEditCmd>(after, &host, &host);
    EXPECT_TRUE(cmd->GetUpdateInfo()->DiscardsResults()); // everything is rebuilt
    GetCmdHistory().Execute(cmd);
    // Saving comes before the folder changes, so unsaved edits reach the old folder, and reloading
    // comes after, so it reads from the new one.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "folder /new/", "reload"}));
    EXPECT_EQ(prefs->texts[1002], CString(L"/new/"));
    GetCmdHistory().Undo();
    EXPECT_EQ(host.folder, CString(L"/old/"));
    EXPECT_EQ(prefs->texts[1002], CString(L"/old/"));
}

TEST_F(GeneralSettingsTest, FolderChangeThatFailsKeepsTheOldFolderEverywhere)
{
    struct Failure
    {
        const char* what;
        bool sharing, saveWorks, reloadWorks, mayWrite;
    };
    // Two rows fail without sharing and two with it, where the database is saved into the new
    // folder instead of reloaded.
    for (const Failure& f : {Failure{"reload fails", false, true, false, true},
                             Failure{"unsaved edits cannot be saved", false, false, true, true},
                             Failure{"a database is already in the shared folder", true, true, true, false},
                             Failure{"saving into the shared folder fails", true, false, true, true}})
    {
        SCOPED_TRACE(f.what);
        host = FakeFolderHost{};
        host.sharing = f.sharing;
        host.saveWorks = f.saveWorks;
        host.reloadWorks = f.reloadWorks;
        host.mayWrite = f.mayWrite;
        // The fresh host starts with an empty folder, so it is given the old one: a move that
        // stops before SetDatabaseFolder must also end at /old/.
        host.folder = L"/old/";
        GeneralSettings after = Current();
        after.Set(GeneralSettings::MaterialsFolder, CString(L"/new/"));
        after.Set(GeneralSettings::GridHeight, 14);
        auto cmd = std::make_shared<GeneralSettingsEditCmd>(after, &host, &host);
        GetCmdHistory().Execute(cmd);
        EXPECT_EQ(host.folder, CString(L"/old/"));
        EXPECT_EQ(prefs->texts[1002], CString(L"/old/"));
        EXPECT_EQ(prefs->integers[3002], 14); // the rest of the snapshot still applies
        // The command corrects its own after-snapshot, so it records the folder that really took
        // effect.
        EXPECT_EQ(cmd->GetAfter().GetText(GeneralSettings::MaterialsFolder), CString(L"/old/"));
        // Undoing also resets the grid height to 0 for the next row.
        GetCmdHistory().Undo();
        EXPECT_EQ(prefs->texts[1002], CString(L"/old/"));
        EXPECT_EQ(prefs->integers[3002], 0);
    }
}

TEST_F(GeneralSettingsTest, SharedFolderChangeSavesIntoTheNewFolderAndOnlyAsksAboutCosts)
{
    host.sharing = true;
    GeneralSettings after = Current();
    after.Set(GeneralSettings::MaterialsFolder, CString(L"/new/"));
    auto cmd = std::make_shared<GeneralSettingsEditCmd>(after, &host, &host);
    EXPECT_FALSE(cmd->GetUpdateInfo()->RecomputesOptimizedBOMs());
    EXPECT_FALSE(cmd->GetUpdateInfo()->DiscardsResults());
    GetCmdHistory().Execute(cmd);
    // With sharing on, the last step writes the current database out instead of reloading, so no
    // results are discarded.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "folder /new/", "save in folder"}));
    EXPECT_EQ(prefs->texts[1002], CString(L"/new/"));
}

TEST_F(GeneralSettingsTest, BandingColourChangeRecreatesThePens)
{
    GeneralSettings after = Current();
    after.Set(GeneralSettings::PrimaryBandingColor, 0x123);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(after, &host, &host));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pens"}));
    EXPECT_EQ(prefs->integers[3072], 0x123);
    GetCmdHistory().Undo();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pens", "pens"})) << "undo puts the old colour back";

    // The pens are the session's to give; a folder host alone does not make them.
    after.Set(GeneralSettings::PrimaryBandingColor, 0x456);
    GetCmdHistory().Execute(std::make_shared<GeneralSettingsEditCmd>(after, &host));
    // The count stays at 2 from the earlier execute and undo, while the colour is still written.
    EXPECT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(prefs->integers[3072], 0x456);
}
