/*
 * Runs the raw materials import command against a scripted view and checks what it leaves behind
 * in the database, the undo history, the preferences and the view. The fixture prepares a run that
 * succeeds: a one-row price file, a matching format, an editable database and one undoable command
 * already in the history. Each test then changes an answer, such as declining the confirmation or
 * cancelling the wizard, and checks how far the command got.
 */
#include "MaterialsImportTestSupport.h"

#include "commands/CommandBase.h"
#include "foundation/PreferenceIds.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "import/RawMaterialsImportCommand.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace MaterialTargetField;

// Does nothing but can be undone, which puts an entry into the history. Whether that entry is
// still there shows if an import cleared the history.
class NoteCmd : public CommandBase
{
public:
    NoteCmd() : CommandBase(0, 0, 0, 0) {}
    CString GetDescription() const override { return L"Rename"; }
    void Do() override {}
    void Undo() override {}
    void Redo() override {}
    bool CanUndo() const override { return true; }
};

// Every answer comes from a public field, and the defaults let an import through once a file, a
// format and a database are set. It can be copied, which the table of cancelled runs relies on.
class FakeMaterialsView : public IMaterialsImportView
{
public:
    void EndGridEdits() override { ++gridEditsEnded; }
    bool HasOpenProject() override { return projectOpen; }
    // Agreeing also clears projectOpen, so a later HasOpenProject call gives an answer that fits.
    // Refusing leaves the project open and returns false.
    bool AskCloseProject() override
    {
        ++closeAsked;
        projectOpen = !closeProject;
        return closeProject;
    }
    bool CanEditMaterials() override { return editable; }
    CString AskImportFileName() override { return file; }
    // The vendor names are recorded before the format is returned, so they can be checked even
    // when a null format stands for a cancelled wizard.
    std::shared_ptr<MaterialsImportFormat> RunMaterialsWizard(RawImportSource&,
                                                              const std::vector<CString>& names) override
    {
        ++wizardRuns;
        vendors = names;
        return format;
    }
    bool ConfirmPendingImport(const CString&, const CString& logPath) override
    {
        confirmedLog = logPath;
        return confirm;
    }
    void RefreshViews() override { ++refreshes; }
    MaterialsBase* GetMaterials() override { return database; }
    CString GetLogFolder() override { return logFolder; }

    bool projectOpen = false;
    bool closeProject = true;
    bool editable = true;
    bool confirm = true;
    CString file;
    CString logFolder;
    MaterialsBase* database = nullptr;
    std::shared_ptr<MaterialsImportFormat> format;
    std::vector<CString> vendors;
    CString confirmedLog;
    int gridEditsEnded = 0;
    int closeAsked = 0;
    int wizardRuns = 0;
    int refreshes = 0;
};

// Preferences in memory for the life of a test.
struct PrefsScope
{
    // The member initializer creates the preferences before this body runs, so the pointer is
    // already valid when it is installed.
    PrefsScope() { UserPrefsBase::SetInstance(prefs); }
    ~PrefsScope() { UserPrefsBase::SetInstance(nullptr); }
    FakePrefs* prefs = new FakePrefs; // owned by the preferences once installed
};

// Base order matters: PrefsScope comes before MaterialsImportFixture, so preferences are in place
// while the materials fixture is built and are removed after it is destroyed.
class RawMaterialsImportCommandTest : public ::testing::Test, public PrefsScope, public MaterialsImportFixture
{
protected:
    RawMaterialsImportCommandTest()
    {
        ImportEngineFactory();
        const auto path = folder.Path() / "prices.csv";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the command reads it. The seven cells follow the order of the fields
        // given to Format below.
        std::ofstream(path) << "SG,Birch Ply,3/4,48,96,52.50,Acme\n";
        view.file = FromUtf8(path.string());
        view.logFolder = folder.Folder();
        view.database = database;
        view.format = Format({MaterialTargetField::MaterialType, MaterialName, ActualThickness, Width, Length,
                              UnitCost, Vendor});
        ImportOptions options = view.format->GetOptions();
        // This name is what a completed import must remember as the most recently used materials
        // filter.
        options.name = L"Supplier list";
        view.format->SetOptions(options);
        GetCmdHistory().Execute(std::make_shared<NoteCmd>());
    }

    FakeMaterialsView view;
};
} // namespace

TEST_F(RawMaterialsImportCommandTest, AConfirmedMergeIsAppliedAndCannotBeUndone)
{
    // Cleared so that the flag checked after the import can only have been set by it.
    database->SetDirty(false);
    ASSERT_TRUE(GetCmdHistory().CanUndo());
    EXPECT_EQ(RawMaterialsImportCommand(view).Execute(), RawMaterialsImportCommand::Result::Imported);
    EXPECT_EQ(Names(database->GetSheetGoodList()), (std::vector<CString>{L"Birch Ply"}));
    EXPECT_TRUE(database->IsDirty());
    // The merge is not an undoable step, so the earlier command must be gone from the history too;
    // undoing it afterwards would act on a changed database.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_NE(view.confirmedLog.Find(L"MATIMPLOG.TXT"), -1);
    EXPECT_EQ(ImportPrefs::GetString(PrefId::ImportMRUMatFilter), CString(L"Supplier list"));
}

TEST_F(RawMaterialsImportCommandTest, ADeclinedMergeKeepsDatabaseFlagAndHistory)
{
    view.confirm = false;
    database->SetDirty(false);
    EXPECT_EQ(RawMaterialsImportCommand(view).Execute(), RawMaterialsImportCommand::Result::Declined);
    EXPECT_TRUE(database->GetSheetGoodList().empty());
    EXPECT_FALSE(database->IsDirty());
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    // The views are refreshed even though the merge was declined, so the refresh count does not
    // tell whether anything was imported.
    EXPECT_EQ(view.refreshes, 1);
}

TEST_F(RawMaterialsImportCommandTest, NothingRunsWithoutWhatTheImportNeeds)
{
    struct Case
    {
        const char* name;
        bool projectOpen;
        bool closeProject;
        bool editable;
        bool chooseFile;
        bool wizardFinishes;
        int refreshes;
    };
    // The refresh count marks how far a run got. A project kept open or a locked database stops it
    // with no refresh, while a missing file or a cancelled wizard still ends with one.
    const Case cases[] = {
        {"project kept open", true, false, true, true, true, 0},
        {"database not editable", false, true, false, true, true, 0},
        {"no file chosen", false, true, true, false, true, 1},
        {"wizard cancelled", false, true, true, true, false, 1},
    };
    for (const Case& c : cases)
    {
        // Each case works on a copy, so a closed project or a count from one case cannot affect
        // the next. Copies share the database and the format object; resetting the format drops
        // just the copy's reference.
        FakeMaterialsView fake = view;
        fake.projectOpen = c.projectOpen;
        fake.closeProject = c.closeProject;
        fake.editable = c.editable;
        if (!c.chooseFile)
            fake.file.Empty();
        if (!c.wizardFinishes)
            fake.format.reset();
        EXPECT_EQ(RawMaterialsImportCommand(fake).Execute(), RawMaterialsImportCommand::Result::Cancelled)
            << c.name;
        EXPECT_EQ(fake.refreshes, c.refreshes) << c.name;
        EXPECT_TRUE(database->GetSheetGoodList().empty()) << c.name;
        EXPECT_TRUE(GetCmdHistory().CanUndo()) << c.name;
    }
}

TEST_F(RawMaterialsImportCommandTest, TheWizardOffersTheDatabasesVendors)
{
    database->FindOrCreateVendor(L"Acme");
    database->FindOrCreateVendor(L"Bolt Supply");
    // Cancels the wizard on purpose: the names are captured when it opens, so the test needs no
    // completed import and ignores the result.
    view.format.reset();
    RawMaterialsImportCommand(view).Execute();
    EXPECT_EQ(view.vendors, (std::vector<CString>{L"Acme", L"Bolt Supply"}));
}
