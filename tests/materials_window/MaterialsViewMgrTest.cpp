/*
 * Runs the raw-materials view manager against a real shared folder in a temporary directory, with
 * fakes in place of the tab and its dialogs. The fixture stores the database, writes the sharing
 * settings, establishes the master and then creates the shared-materials manager, so a case begins
 * with this PC online and holding no check-out. A case then forces a state or lets a second vault
 * on the same master act as another PC, calls `view`, and reads the fakes' counters and the
 * recorded questions. The text cases at the end of the state tests call static functions or build
 * a manager of their own, without a database.
 */
#include "RawMaterialsFixture.h"

#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "commands/CommandBase.h"
#include "grids/GridHost.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBackup.h"
#include "materials/NetworkSettingsEditor.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "materials_window/BandingGrid.h"
#include "materials_window/IMaterialsViewHost.h"
#include "materials_window/MaterialsViewMgr.h"
#include "platform/ui/CCmdUI.h"
#include "tests/common/TranslatedTexts.h"

#include <filesystem>

namespace
{
// The counters only go up, so a test that makes several calls notes a counter first and compares
// with that value plus one, or states the running total.
class FakeViewHost : public IMaterialsViewHost
{
public:
    void CommitPendingEdits() override { ++commits; }
    void RefreshView() override { ++refreshes; }
    void PostViewRefresh() override { ++posted; }
    bool CloseProjectWithPrompt() override
    {
        ++closeAsked;
        // The project stays open only if it was open and the answer is no. With closes true the
        // flag drops to false, so a later HasOpenProject call reports no project and the caller
        // has nothing to ask about.
        projectOpen = projectOpen && !closes;
        return closes;
    }
    bool HasOpenProject() override { return projectOpen; }
    INetworkSettingsSheet* GetSettingsSheet() override { return settingsSheet; }
    void SyncProjectMaterials() override { ++syncs; }
    void ShowSharedStateImages(int state) override { shown.push_back(state); }
    IMaterialsBackupFolderPrompt* GetBackupFolderPrompt() override { return folderPrompt; }
    void ClearMaterialSelection() override { ++selectionsCleared; }

    // Both pointers are borrowed from the test, which owns the objects. They start out null, so a
    // test that leads to the settings sheet or the backup dialog sets its own fake first.
    IMaterialsBackupFolderPrompt* folderPrompt = nullptr;
    INetworkSettingsSheet* settingsSheet = nullptr;
    bool projectOpen = false;
    bool closes = true;
    int closeAsked = 0;
    int selectionsCleared = 0;
    int commits = 0;
    int refreshes = 0;
    int posted = 0;
    int syncs = 0;
    std::vector<int> shown;
};

class FakePrompts : public ISharedFilePrompts
{
public:
    CheckoutPromptAnswer AskCheckoutRequired() override
    {
        ++checkoutAsked;
        return checkout;
    }
    bool ShowNetworkStatus(const NetworkStatusPromptTexts& texts) override
    {
        statuses.push_back(texts);
        return confirm;
    }
    int AskOfflineReintegration() override { return reintegration; }

    // The tests use two answers: {false, false} for a cancelled question, and {true, true} for one
    // that goes on to the check-out and also turns automatic check-out on.
    CheckoutPromptAnswer checkout;
    // False stands for a dismissed dialog, so a test has to set this to true before a question
    // such as the one about cancelling a check-out takes effect.
    bool confirm = false;
    int reintegration = 2;
    int checkoutAsked = 0;
    // Holds a copy of the texts of each dialog shown: the size tells how many there were and
    // back() gives the latest.
    std::vector<NetworkStatusPromptTexts> statuses;
};

// An edit the history can undo.
class MarkCmd : public CommandBase
{
public:
    // Do and Undo change nothing, so running this command has one effect, an entry in the history.
    // A test can then see CanUndo turn false when the database is replaced.
    MarkCmd() : CommandBase(0, 0, 0, 0) {}
    CString GetDescription() const override { return L"Mark"; }
    void Do() override {}
    void Undo() override {}
};

// The backup dialog, answered with one folder.
class FixedFolder : public IMaterialsBackupFolderPrompt
{
public:
    bool ChooseFolder(bool /*saveMode*/, bool /*reducedCopy*/, CString& folder) override
    {
        // Counted so that a test can show the dialog was not reached at all, which the returned
        // folder alone would not tell.
        ++asked;
        folder = chosen;
        return true;
    }
    CString chosen;
    int asked = 0;
};

// The banding grid's view: its edit check is the raw-materials view manager's.
class ViewGridHost : public GridHost
{
public:
    explicit ViewGridHost(MaterialsViewMgr& view) : m_view(view) {}
    // Goes through the same check as the tab, so a refused grid edit shows the same message as any
    // other refused edit and follows the same shared state.
    bool MayEditNow() override { return m_view.EnsureEditable(); }
    IDoc* GetDocument() override { return nullptr; }
    bool EditNote(CString&) override { return false; }

private:
    MaterialsViewMgr& m_view;
};

// The settings sheet, cancelled.
class CancelledSheet : public INetworkSettingsSheet
{
public:
    bool Show(NetworkSettings&, bool, bool) override
    {
        ++shown;
        // False means cancelled. The settings passed in are left as they came, so the stored table
        // must be the same afterwards.
        return false;
    }
    int shown = 0;
};

class NoWindow : public ISharedStateWindow
{
public:
    // Posted states are dropped here. The tests read the state from the manager with GetState
    // instead of waiting for a message.
    void PostSharedState(UINT, WPARAM, LPARAM) override {}
};
} // namespace

// This PC with sharing on over the default database: a shared folder holding the master.
class MaterialsViewTest : public DefaultDatabaseFixture
{
protected:
    void SetUp() override
    {
        DefaultDatabaseFixture::SetUp();
        // The base SetUp ends with the database marked clean, so it is marked changed before the
        // store. The vault further down is given the database file in the same folder as its local
        // side.
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        folder.MakeFolder("share");
        shareFolder = folder.File("share/");
        // The settings file is one object for the whole process. Load must follow SetPath so that
        // the table read next comes from the temporary file, and TearDown has to put the default
        // path back for later tests.
        SharedSettingsFile::GetInstance().SetPath(folder.File("SharedMats.ini"));
        SharedSettingsFile::GetInstance().Load();
        // This is a copy of the table. The changes reach the settings in force only through the
        // Store call.
        NetworkSettings table = GetNetworkSettings();
        table.SetBool(NetworkSettings::SharingEnabled, true);
        table.SetString(NetworkSettings::NetworkFolder, shareFolder);
        table.SetString(NetworkSettings::Username, L"Pat");
        SharedSettingsFile::GetInstance().Store(table);
        SharedMaterialsMgr::SetMainView(&window);
        // The vault takes the master's path first and the local file's second. The result must be
        // fsm_masterCreated, which shows that the new share held no master before.
        const vaultkeep::FileVaultkeep vault(shareFolder + L"master.pkm", dbFolder + L"Matls.pkm");
        ASSERT_EQ(vault.EstablishMasterFile(), vaultkeep::fsm_masterCreated);
        // Called for its effect alone: the manager is created here, once the settings, the window
        // and the master are all in place for it to start from.
        SharedMaterialsMgr::GetInstance();
    }
    void TearDown() override
    {
        // The manager goes first, while its window and settings are still there. The window is a
        // member of this fixture, so the pointer to it must be cleared before the fixture is
        // destroyed.
        SharedMaterialsMgr::DestroyInstance();
        SharedMaterialsMgr::SetMainView(nullptr);
        SharedSettingsFile::GetInstance().SetPath(SharedSettingsFile::DefaultPath());
        SharedSettingsFile::GetInstance().Load();
        DefaultDatabaseFixture::TearDown();
    }
    SharedMaterialsMgr& Client() { return SharedMaterialsMgr::GetInstance(); }
    // Another PC takes the master.
    void OtherPcChecksOut()
    {
        // The other PC is a second vault over the same master with a local file of its own,
        // checking out as Sam on PC-2. Nothing here tells this PC's manager, so its state stays as
        // it was until it looks at the master or a test sets the state.
        folder.MakeFolder("other");
        const vaultkeep::FileVaultkeep other(shareFolder + L"master.pkm", folder.File("other/Matls.pkm"));
        const auto user = vaultkeep::UserCredentials::FromUsername(L"Sam");
        ASSERT_EQ(other.CheckoutFile(user.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
    }

    CString shareFolder;
    NoWindow window;
    FakeViewHost viewHost;
    FakePrompts sharedPrompts;
    // Declared after the two fakes it is built on: members are constructed in this order and
    // destroyed in reverse, so the fakes outlive the view.
    MaterialsViewMgr view{viewHost, sharedPrompts};
};

TEST_F(MaterialsViewTest, EachSharedStateAllowsOrRefusesAnEditWithItsMessage)
{
    struct Case
    {
        int state;
        bool offlineEditing;
        bool allowed;
        const wchar_t* message; // a piece of the message shown, or none
    };
    // WorkingOffline is listed twice because its answer depends on AllowOfflineEditing, true in
    // one row and false in the other. The other states are tried with the flag off.
    const Case cases[] = {
        {SharedState::CheckedOutToMe, false, true, nullptr},
        {SharedState::NotCurrent, false, false, L"Get the latest revisions"},
        {SharedState::CheckedOutToOther, false, false, L"already checked out by another user"},
        {SharedState::NetworkUnavailable, false, false, L"the network is offline"},
        {SharedState::WorkingOffline, true, true, nullptr},
        {SharedState::WorkingOffline, false, false, L"not currently allowed while working offline"},
    };
    for (const Case& c : cases)
    {
        NetworkSettings table = GetNetworkSettings();
        table.SetBool(NetworkSettings::AllowOfflineEditing, c.offlineEditing);
        SharedSettingsFile::GetInstance().Store(table);
        Client().SetState(c.state);
        // Both counts are taken after SetState, so a difference can come only from EnsureEditable.
        // For NotCurrent the call must return false, show its message and raise the posted count
        // by one; for CheckedOutToMe no question may be added.
        const size_t asked = prompts.GetQuestions().size();
        const int posted = viewHost.posted;
        EXPECT_EQ(view.EnsureEditable(), c.allowed) << c.state;
        if (c.message)
        {
            // Asked looks through all questions of the test so far. That still tells the rows
            // apart because the four refusals are looked up by four different pieces of text.
            EXPECT_TRUE(Asked(c.message)) << c.state;
            EXPECT_EQ(viewHost.posted, posted + 1) << "a refusal refreshes the view afterwards";
        }
        else
        {
            EXPECT_EQ(prompts.GetQuestions().size(), asked) << c.state;
        }
    }
}

TEST_F(MaterialsViewTest, AnEditThatNeedsACheckOutAsksFirst)
{
    ASSERT_EQ(Client().GetState(), SharedState::Current);
    sharedPrompts.checkout = {false, false};
    EXPECT_FALSE(view.EnsureEditable());
    EXPECT_EQ(sharedPrompts.checkoutAsked, 1);
    EXPECT_EQ(viewHost.posted, 0) << "a cancelled question is no refusal to report";

    // The same call now goes on to a real check-out of the master, and the accepted option is
    // written to the stored settings, where the check on EnableAutoCheckout reads it back.
    sharedPrompts.checkout = {true, true};
    EXPECT_TRUE(view.EnsureEditable());
    EXPECT_EQ(Client().GetState(), SharedState::CheckedOutToMe);
    EXPECT_TRUE(GetNetworkSettings().GetBool(NetworkSettings::EnableAutoCheckout));
    EXPECT_TRUE(view.CheckInWithMessages());
    EXPECT_FALSE(Client().IsCheckedOutToMe());
}

TEST_F(MaterialsViewTest, ACheckOutTakenByAnotherPcIsRefusedWithItsMessage)
{
    // This PC's state is not set by hand here, so the refusal has to come from the attempt on the
    // master itself.
    OtherPcChecksOut();
    EXPECT_FALSE(view.CheckOutWithMessages());
    EXPECT_TRUE(Asked(L"already checked out by another user"));
    EXPECT_NE(Client().GetState(), SharedState::CheckedOutToMe);
}

TEST_F(MaterialsViewTest, WorkOfflineTellsAFailedCheckInAndStaysOnline)
{
    ASSERT_EQ(Client().CheckOutMaster(), 0);
    // Another PC breaks the check-out and takes the master: this PC's check-in must fail.
    const vaultkeep::FileVaultkeep vault(shareFolder + L"master.pkm", dbFolder + L"Matls.pkm");
    ASSERT_EQ(vault.ForceCancelCheckout(), vaultkeep::fsm_ok);
    OtherPcChecksOut();
    // Put back by hand, since the master's record now names Sam. With this state WorkOffline still
    // believes it has something to check in, and that check-in is what has to fail.
    Client().SetState(SharedState::CheckedOutToMe);

    view.WorkOffline();
    EXPECT_TRUE(Asked(L"A problem was encountered while checking in"));
    EXPECT_NE(Client().GetState(), SharedState::WorkingOffline) << "no silent switch to offline";
}

TEST_F(MaterialsViewTest, AGetLatestWithoutTheSharedFolderSaysTheNetworkIsOffline)
{
    Client().SetState(SharedState::NotCurrent);
    // The folder goes after the state is set, so the fetch starts as a normal one and finds the
    // share missing on the way. With no new database there is nothing for the project to be
    // synchronised with, hence no sync.
    std::filesystem::remove_all(folder.Native("share"));
    view.FetchLatestWithMessages();
    EXPECT_TRUE(Asked(L"the network is now offline"));
    EXPECT_FALSE(Asked(L"checked out to another user"));
    EXPECT_EQ(viewHost.syncs, 0);
}

TEST_F(MaterialsViewTest, LeavingTheTabChecksInWhenAutomaticCheckinsAreOn)
{
    ASSERT_EQ(Client().CheckOutMaster(), 0);
    NetworkSettings table = GetNetworkSettings();
    table.SetBool(NetworkSettings::AutomaticCheckins, false);
    SharedSettingsFile::GetInstance().Store(table);
    // With the setting off, leaving is allowed and the check-out is kept. The same table copy is
    // then changed and stored again, and the second leave gives the master back.
    EXPECT_TRUE(view.CanLeaveRawMaterials());
    EXPECT_TRUE(Client().IsCheckedOutToMe());
    table.SetBool(NetworkSettings::AutomaticCheckins, true);
    SharedSettingsFile::GetInstance().Store(table);
    EXPECT_TRUE(view.CanLeaveRawMaterials());
    EXPECT_FALSE(Client().IsCheckedOutToMe());
}

TEST_F(MaterialsViewTest, AGetLatestAnnouncesTheReloadAndEndsTheUndoHistory)
{
    Client().SetState(SharedState::NotCurrent);
    // The mark gives the history something to lose. Its entries belong to the database as it was
    // before the reload, so none of them may be undone afterwards.
    GetCmdHistory().Execute(std::make_shared<MarkCmd>());
    ASSERT_TRUE(GetCmdHistory().CanUndo());
    database->SetDirty(false);
    view.FetchLatestWithMessages();
    EXPECT_EQ(viewHost.syncs, 1);
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(MaterialsViewTest, TheBandingGridChangesABandingOnlyWhileThisPcHoldsTheSharedFile)
{
    // Declared before the grid, which is given its address, so that it is destroyed after the
    // grid.
    ViewGridHost gridHost(view);
    const auto grid = BuildBandingGrid(&gridHost);
    ASSERT_GT(grid->GetRowCount(), 0);
    const auto banding = std::dynamic_pointer_cast<IBandingMaterial>(grid->GetRow(0));
    const CString overhang = banding->GetText(IBandingMaterial::OverhangField);
    // Starting clean makes the dirty flag a witness: it must stay false through the refusals, turn
    // true with the edit, and return to false when the undo comes back to this point.
    database->SetDirty(false);

    OtherPcChecksOut();
    // The master is really taken and the state is set to match, so the refusal holds whether it is
    // decided from the state or from the file.
    Client().SetState(SharedState::CheckedOutToOther);
    EXPECT_FALSE(grid->CanEditCell(BandingGridColumn::Overhang, 0));
    EXPECT_TRUE(Asked(L"already checked out by another user"));
    EXPECT_FALSE(grid->CanAddRow());
    EXPECT_FALSE(database->IsDirty());

    Client().SetState(SharedState::CheckedOutToMe);
    ASSERT_TRUE(grid->CanEditCell(BandingGridColumn::Overhang, 0));
    ASSERT_EQ(grid->SetCellText(0, BandingGridColumn::Overhang, L"0.1875"), CellResultCode::Changed);
    // The cell's new text becomes an undoable command when the edit is ended and committed; the
    // Undo below relies on there being one command for the whole edit.
    grid->EndEditAndCommit();
    EXPECT_NE(banding->GetText(IBandingMaterial::OverhangField), overhang);
    EXPECT_TRUE(database->IsDirty());
    GetCmdHistory().Undo();
    EXPECT_EQ(banding->GetText(IBandingMaterial::OverhangField), overhang);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(MaterialsViewTest, TheLocalFileIsRestoredOnlyWhileCheckedOutOrOffline)
{
    FixedFolder backup;
    folder.MakeFolder("backup");
    backup.chosen = folder.File("backup/");
    viewHost.folderPrompt = &backup;
    // The copy is made before the renaming, so the backup holds the old name and the loaded
    // database the new one. Finding the old name at the end therefore shows that the data came
    // from the backup.
    ASSERT_TRUE(database->StoreCopyTo(backup.chosen));
    auto& bandings = database->GetBandingList();
    ASSERT_FALSE(bandings.empty());
    const CString name = bandings.front()->GetName();
    bandings.front()->SetNameUnchecked(L"Renamed since the backup");

    // Neither checked out nor offline: the refusal must come before the folder dialog, which is
    // why the dialog's count stays at zero.
    EXPECT_FALSE(view.RestoreLocalFileFromBackup());
    EXPECT_TRUE(Asked(L"This action is only possible if you are working offline"));
    EXPECT_EQ(backup.asked, 0);

    ASSERT_EQ(Client().CheckOutMaster(), 0);
    GetCmdHistory().Execute(std::make_shared<MarkCmd>());
    EXPECT_TRUE(view.RestoreRawMaterials());
    EXPECT_EQ(backup.asked, 1);
    EXPECT_EQ(viewHost.selectionsCleared, 1) << "no material is shown while the database is replaced";
    EXPECT_TRUE(Asked(L"Your raw materials database has been restored."));
    EXPECT_FALSE(GetCmdHistory().CanUndo());
    // Looked up afresh by name, because the restore replaces the database's contents and the
    // banding renamed above may no longer be part of it.
    EXPECT_NE(database->FindBandingByNameNoDefault(name), nullptr);
    EXPECT_EQ(MaterialsBackup::GetBackupFolder(), backup.chosen);
}

TEST(MaterialsViewTexts, EveryStateHasItsStatusAndMenuTexts)
{
    // The states are consecutive integers, so the loop also takes in a state added between Off and
    // MasterMissing and fails until that state has its texts.
    for (int state = SharedState::Off; state <= SharedState::MasterMissing; ++state)
    {
        CString caption;
        CString prompt;
        MaterialsViewMgr::SharedStateMenuTexts(state, caption, prompt);
        EXPECT_FALSE(caption.IsEmpty()) << state;
        EXPECT_FALSE(prompt.IsEmpty()) << state;
        EXPECT_FALSE(MaterialsViewMgr::SharedStateText(state, false).IsEmpty()) << state;
    }
    EXPECT_NE(MaterialsViewMgr::SharedStateText(SharedState::WorkingOffline, true),
              MaterialsViewMgr::SharedStateText(SharedState::WorkingOffline, false));
    // A number outside the states gives an empty text, not the text of some other state.
    EXPECT_TRUE(MaterialsViewMgr::SharedStateText(99, false).IsEmpty());
}

TEST(MaterialsViewTexts, ACheckInFailureNamesItsCauseAndAnUnknownResultIsNoSuccess)
{
    // Results 3, 7 and -1 share the disk-error text, so an unknown result still reads as a
    // failure. Only 0, checked after the loop, gives an empty text.
    const struct
    {
        int result;
        const wchar_t* cause;
    } cases[] = {{1, L"network is now offline"},
                 {2, L"no longer checked out to you"},
                 {3, L"disk error"},
                 {4, L"checked out to another user"},
                 {5, L"backed up but not restored"},
                 {6, L"prevented\nit from being checked back in"},
                 {7, L"disk error"},
                 {-1, L"disk error"}};
    for (const auto& c : cases)
    {
        const CString text = MaterialsViewMgr::CheckInFailureText(c.result);
        // Find returns the position of the match: 0 means the text opens with the sentence, while
        // any position from 0 up will do for the cause that follows it.
        EXPECT_EQ(text.Find(L"A problem was encountered while checking in"), 0) << c.result;
        EXPECT_GE(text.Find(c.cause), 0) << c.result << " " << text.GetString();
    }
    EXPECT_TRUE(MaterialsViewMgr::CheckInFailureText(0).IsEmpty());
}

TEST(MaterialsViewTexts, CancelCurrentCheckoutTakesItsCaptionOnlyInAnotherLanguage)
{
    const struct
    {
        bool english;
        bool captioned;
    } languages[] = {{true, false}, {false, true}};
    for (const auto& language : languages)
    {
        // Both rounds use a table that holds the translated caption; only the English flag
        // differs. In the English round the caption must be left unset although a text for it
        // exists, so the menu keeps its own.
        TextsScope scope(new TranslatedTexts({{385, L"&Auschecken abbrechen..."}}, language.english));
        FakeViewHost host;
        FakePrompts prompts;
        MaterialsViewMgr view(host, prompts);
        CCmdUI ui;
        view.UpdateCancelCheckout(ui);
        EXPECT_EQ(ui.m_bTextSet != FALSE, language.captioned) << language.english;
        if (language.captioned)
        {
            EXPECT_EQ(ui.m_strText, CString(L"&Auschecken abbrechen..."));
        }
        EXPECT_FALSE(ui.m_bEnabled) << "sharing is off";
    }
}

TEST_F(MaterialsViewTest, TheSharingSettingsOpenOnlyOnceNoProjectIsOpen)
{
    CancelledSheet sheet;
    viewHost.settingsSheet = &sheet;
    viewHost.projectOpen = true;
    viewHost.closes = false;
    // Three openings follow one another. The first asks and is refused, so no sheet is shown; the
    // second asks again and the fake drops its open project, so the sheet appears; the third finds
    // no project and goes straight to the sheet, which makes two questions and two sheets in all.
    view.EditSharedSettings();
    EXPECT_EQ(viewHost.closeAsked, 1) << "the project is asked to close";
    EXPECT_EQ(sheet.shown, 0) << "a project kept open keeps the settings shut";
    EXPECT_EQ(viewHost.commits, 1) << "pending edits are committed first";

    viewHost.closes = true;
    view.EditSharedSettings();
    EXPECT_EQ(viewHost.closeAsked, 2);
    EXPECT_EQ(sheet.shown, 1);

    view.EditSharedSettings();
    EXPECT_EQ(viewHost.closeAsked, 2) << "no project, no question";
    EXPECT_EQ(sheet.shown, 2);
    EXPECT_TRUE(GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled))
        << "a cancelled sheet changes nothing";
}

TEST_F(MaterialsViewTest, CheckoutInformationShowsTheHoldersRecordOrTheStateWithWhyThereIsNone)
{
    view.ShowCheckoutInformation();
    ASSERT_EQ(sharedPrompts.statuses.size(), 1u);
    const CString free = sharedPrompts.statuses.back().status;
    EXPECT_EQ(free.Find(L"Shared materials: "), 0) << free.GetString();
    EXPECT_GE(free.Find(L"\nShared materials file is not checked out."), 0) << free.GetString();
    EXPECT_EQ(sharedPrompts.statuses.back().secondButton, CString(L"OK"));

    // No state is set by hand after this, so Sam's record has to be read from the master when the
    // information is asked for.
    OtherPcChecksOut();
    view.ShowCheckoutInformation();
    ASSERT_EQ(sharedPrompts.statuses.size(), 2u);
    const CString held = sharedPrompts.statuses.back().status;
    EXPECT_EQ(held.Find(L"Checked out to user: Sam\nCheck out time: "), 0) << held.GetString();
    EXPECT_GE(held.Find(L"Computer: PC-2"), 0) << held.GetString();
    // Find gives -1 when the text is absent, so a value below zero means the state line is
    // missing.
    EXPECT_LT(held.Find(L"Shared materials:"), 0) << "the record alone, without the state line";
    EXPECT_GE(viewHost.refreshes, 2);
}

TEST_F(MaterialsViewTest, CancelCheckoutAsksWithTheHoldersRecordAndOnlyThenDeletesIt)
{
    view.CancelCurrentCheckout();
    EXPECT_TRUE(sharedPrompts.statuses.empty()) << "nothing is checked out: no dialog";
    EXPECT_TRUE(prompts.GetQuestions().empty()) << "and no message";

    OtherPcChecksOut();
    sharedPrompts.confirm = false;
    view.CancelCurrentCheckout();
    ASSERT_EQ(sharedPrompts.statuses.size(), 1u);
    // A reference into the vector. The second cancel below appends another entry and may move the
    // elements, so `asked` must not be read after that call.
    const NetworkStatusPromptTexts& asked = sharedPrompts.statuses.back();
    EXPECT_EQ(asked.caption, CString(L"Cancel Current Checkout"));
    EXPECT_EQ(asked.status.Find(L"Checked out to user: Sam"), 0) << asked.status.GetString();
    EXPECT_EQ(asked.firstButton, CString(L"Yes, cancel the checkout"));
    EXPECT_EQ(asked.secondButton, CString(L"Wait, don't do anything"));
    CheckoutInfo info;
    // GetCheckoutInfo returns 0 when it finds a check-out record and 2 when there is none, so the
    // same call shows both that the record survived and, later, that it was deleted.
    EXPECT_EQ(Client().GetCheckoutInfo(info), 0) << "a dismissed dialog keeps the check-out";

    sharedPrompts.confirm = true;
    view.CancelCurrentCheckout();
    EXPECT_EQ(Client().GetCheckoutInfo(info), 2) << "confirmed: the check-out record is gone";
    EXPECT_TRUE(prompts.GetQuestions().empty());
}
