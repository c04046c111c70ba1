/*
 * Drives the shared-materials client against real files in temporary folders and checks its return
 * codes, its stored state, the states it posts and the bytes of the local and master files. A
 * second vault plays another PC, while FakeResolver and FakeSheet take the place of the dialogs.
 * The watch task posts to the recording window from its own thread and leaves the stored state
 * alone, so a test that counts posts stops the watch first. The settings, the command history and
 * the client are shared through global accessors, which the fixture sets up and puts back around
 * each test.
 */
#include "SharedClientSupport.h"
#include "foundation/ResourceText.h"
#include "materials/DatabaseTexts.h"
#include "materials/EditNetworkSettingCmd.h"
#include "materials/NetworkSettingsEditor.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

#include <filesystem>

namespace
{
// Gives one fixed reintegration answer and records the calls that follow from it. As the tests
// below show, 0 leads to ReplaceSharedWithLocal, 1 to FetchLatest, and 2 leaves the client
// offline.
class FakeResolver : public IMaterialsResolverService
{
public:
    explicit FakeResolver(int answer) : m_answer(answer) {}
    int ChooseReintegration() override
    {
        ++asked;
        return m_answer;
    }
    void ShowSharedState(int state) override { shown.push_back(state); }
    void FetchLatest() override { ++gotLatest; }
    // Reports success without touching a file, so database and master stay as they were and a test
    // can reintegrate again from the same situation.
    bool ReplaceSharedWithLocal() override
    {
        ++checkedOutAndIn;
        return true;
    }

    int asked = 0;
    std::vector<int> shown;
    int gotLatest = 0;
    int checkedOutAndIn = 0;

private:
    int m_answer;
};

// The sheet: the user makes the edit and presses OK (or Cancel).
class FakeSheet : public INetworkSettingsSheet
{
public:
    std::function<void(NetworkSettings&)> edit;
    bool ok = true;
    int shown = 0;
    bool lastEditable = true;
    bool lastNote = false;
    bool Show(NetworkSettings& working, bool editable, bool note) override
    {
        ++shown;
        lastEditable = editable;
        lastNote = note;
        if (edit)
            edit(working);
        // OK counts on the first showing alone. An editor that rejects the input and shows the
        // sheet again gets a Cancel, which ends a loop that would otherwise repeat the same bad
        // edit for ever.
        return ok && shown == 1;
    }
};

int StoredState() // the stored state, as the raw-materials window keeps it
{
    return SharedMaterialsMgr::GetInstance().GetState();
}
} // namespace

using SharedClient = SharedClientFixture;

TEST_F(SharedClient, AFreshMasterIsOnlineAndCurrent)
{
    SharedMaterialsMgr& client = StartClient();
    EXPECT_EQ(StoredState(), SharedState::Current);
    EXPECT_EQ(window.States(), std::vector<int>{SharedState::Current});
    EXPECT_TRUE(client.IsMonitoring());
    EXPECT_FALSE(GetNetworkSettings().GetString(NetworkSettings::Userid).IsEmpty()); // made on first use
    EXPECT_EQ(client.GetEditPermission(), 2); // the user must be asked to check out
}

TEST_F(SharedClient, ComputedStatesFollowTheDisk)
{
    SharedMaterialsMgr& client = StartClient();
    const vaultkeep::FileVaultkeep vault(shareFolder + L"master.pkm", dbFolder + L"Matls.pkm");
    const auto me =
        vaultkeep::UserCredentials(L"Pat", GetNetworkSettings().GetString(NetworkSettings::Userid));
    EXPECT_EQ(client.ComputeState(vault, me), SharedState::Current);
    // Nothing on disk differs here; the dirty flag is enough to change the result.
    database->SetDirty(true);
    EXPECT_EQ(client.ComputeState(vault, me), SharedState::NotCurrent);
    // Cleared again so that the next result comes from the other PC's check-out and not from
    // unsaved changes.
    database->SetDirty(false);
    OtherPc other(*this);
    ASSERT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
    EXPECT_EQ(client.ComputeState(vault, me), SharedState::CheckedOutToOther);
    // Ends the check-out before the master is deleted, so the missing file is the one thing left
    // to report.
    ASSERT_EQ(other.vault.ForceCancelCheckout(), vaultkeep::fsm_ok);
    ::unlink(Master().c_str());
    EXPECT_EQ(client.ComputeState(vault, me), SharedState::MasterMissing);
    // Removing the whole folder, not just the master in it, is what separates an unreachable share
    // from a missing master.
    std::filesystem::remove_all(folder.Native("share"));
    EXPECT_EQ(client.ComputeState(vault, me), SharedState::NetworkUnavailable);
}

TEST_F(SharedClient, TheWatchTaskPostsAChangedStateOnce)
{
    SharedMaterialsMgr& client = StartClient();
    // Stopped before the clear: a watch still running could post Current into the emptied list and
    // spoil the exact comparison below.
    client.StopMonitoringNetworkStatus();
    window.Clear();
    // Unsaved changes alone make the master look newer than what this PC has.
    database->SetDirty(true);
    client.StartMonitoring();
    ASSERT_TRUE(window.WaitFor(SharedState::NotCurrent));
    // Stopping the watch first makes the list final. A state posted again on a later round would
    // show up as a second entry.
    client.StopMonitoringNetworkStatus();
    EXPECT_EQ(window.States(), std::vector<int>{SharedState::NotCurrent});
    // The task only posts: the stored state is the UI thread's to change.
    EXPECT_EQ(StoredState(), SharedState::Current);
    client.SetState(SharedState::NotCurrent);
    EXPECT_EQ(StoredState(), SharedState::NotCurrent);
}

TEST_F(SharedClient, CheckOutEditCheckIn)
{
    SharedMaterialsMgr& client = StartClient();
    ASSERT_EQ(client.CheckOutMaster(), 0);
    EXPECT_EQ(StoredState(), SharedState::CheckedOutToMe);
    EXPECT_TRUE(client.IsCheckedOutToMe());
    // 0 lets the edit through at once, where the same call gave 2 before a check-out.
    EXPECT_EQ(client.GetEditPermission(), 0);
    CheckoutInfo info;
    ASSERT_EQ(client.GetCheckoutInfo(info), 0);
    EXPECT_EQ(info.username, CString(L"Pat"));
    EXPECT_EQ(info.firstIdentification, CString(L"PC-1"));

    // Another PC cannot check out meanwhile.
    OtherPc other(*this);
    // Sam's attempt goes straight to the vault, so the refusal comes from the check-out kept in
    // the shared folder and not from this client's stored state.
    EXPECT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"")),
              vaultkeep::fsm_alreadyCheckedOut);

    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
    database->SetDirty(true);
    // The check-in has to save the dirty database to the local file first and then copy that file
    // to the master; hence the cleared flag and the two identical files.
    ASSERT_EQ(client.CheckInMaster(), 0);
    EXPECT_FALSE(database->IsDirty());
    EXPECT_EQ(ReadBytes(Master()), ReadBytes(Local()));
    EXPECT_FALSE(client.IsCheckedOutToMe());
    EXPECT_EQ(client.CheckInMaster(), 2); // not checked out any more
}

TEST_F(SharedClient, AutoCheckoutAndWhatEachStateAllows)
{
    SharedMaterialsMgr& client = StartClient();
    NetworkSettings table = GetNetworkSettings();
    table.SetBool(NetworkSettings::EnableAutoCheckout, true);
    // Offline editing is on by default, and with it the WorkingOffline row would give 0 instead of
    // 6.
    table.SetBool(NetworkSettings::AllowOfflineEditing, false);
    SharedSettingsFile::GetInstance().Store(table);
    // Pairs of stored state and expected permission. Current is left out because with automatic
    // check-out on it takes the master, which is tried at the end once the refusals are done.
    const std::pair<int, int> byState[] = {{SharedState::NotCurrent, 1},
                                           {SharedState::CheckedOutToOther, 3},
                                           {SharedState::NetworkUnavailable, 4},
                                           {SharedState::WorkingOffline, 6},
                                           {SharedState::CheckedOutToMe, 0}};
    for (const auto& [state, permission] : byState)
    {
        // Sets the stored state directly, with the disk unchanged, so the loop shows that the
        // permission goes by the stored state.
        client.SetState(state);
        EXPECT_EQ(client.GetEditPermission(), permission) << state;
    }
    // The master deleted while nobody holds it: the automatic check-out finds no master.
    ::unlink(Master().c_str());
    client.SetState(SharedState::MasterMissing);
    EXPECT_EQ(client.GetEditPermission(), 4);
    // With the master back, the automatic check-out goes ahead.
    WriteBytes(Master(), ReadBytes(Local()));
    client.SetState(SharedState::Current);
    // Asking for permission has a side effect here: the call checks the master out before it
    // returns 0.
    EXPECT_EQ(client.GetEditPermission(), 0);
    EXPECT_EQ(StoredState(), SharedState::CheckedOutToMe);
}

TEST_F(SharedClient, GetLatestReplacesTheLocalCopyAndReloads)
{
    SharedMaterialsMgr& client = StartClient();
    // Another PC checks in a master with one more labor entry.
    OtherPc other(*this);
    {
        CMaterials theirs(false);
        FillSample(theirs);
        theirs.GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
        // This is the folder the other vault takes its local file from, so the UpdateMaster below
        // sends this version to the share.
        theirs.SetFolder(folder.File("other/"));
        theirs.SetDirty(true);
        ASSERT_TRUE(theirs.Store());
    }
    // The other PC follows the same order as a client: check out, then update the master with the
    // same user.
    ASSERT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
    ASSERT_EQ(other.vault.UpdateMaster(other.user), vaultkeep::fsm_ok);

    // Puts a command into the history first; without one, the last check of this test would pass
    // even if nothing had been cleared.
    GetCmdHistory().Execute(std::make_shared<EditNetworkSettingCmd>(GetNetworkSettings()));
    ASSERT_TRUE(GetCmdHistory().CanUndo());
    EXPECT_EQ(client.GetLatestRevisions(), 0);
    // One entry from the sample plus Glazing from the other PC.
    EXPECT_EQ(database->GetLaborList().size(), 2u);
    EXPECT_EQ(ReadBytes(Local()), ReadBytes(Master()));
    EXPECT_FALSE(GetCmdHistory().CanUndo()); // the history no longer matches the database
}

TEST_F(SharedClient, GetLatestNeverDropsUnsavedChangesWithoutAsking)
{
    SharedMaterialsMgr& client = StartClient();
    const std::string localBefore = ReadBytes(Local());
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Unsaved"));
    database->SetDirty(true);
    // Answers are queued before the call that asks. No must leave all three as they were: the
    // dirty flag, the two entries in memory and the local file.
    prompts.AddAnswer(IDNO);
    EXPECT_EQ(client.GetLatestRevisions(), SharedMaterialsMgr::LatestCancelledByUser);
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(database->GetLaborList().size(), 2u);
    EXPECT_EQ(ReadBytes(Local()), localBefore);
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions()[0].text, GetResourceText(DatabaseText::DiscardLocalChanges));

    prompts.AddAnswer(IDYES);
    EXPECT_EQ(client.GetLatestRevisions(), 0);
    // The sample's single entry again: the reload threw away the unsaved one, as the user agreed.
    EXPECT_EQ(database->GetLaborList().size(), 1u);
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(SharedClient, OfflineWorkAndComingBack)
{
    SharedMaterialsMgr& client = StartClient();
    window.Clear();
    client.GoOffline();
    EXPECT_EQ(StoredState(), SharedState::WorkingOffline);
    EXPECT_EQ(window.States(), std::vector<int>{SharedState::WorkingOffline});
    EXPECT_FALSE(client.IsMonitoring());
    EXPECT_EQ(client.GetEditPermission(), 0); // offline editing is allowed by default

    // Nothing changed meanwhile: back online without a question.
    FakeResolver quiet(2);
    // The toggle works in both directions: from offline, as here, it tries to come back, and from
    // online it goes offline. The resolver would have answered "remain offline", so a question
    // asked by mistake would also fail the monitoring check.
    client.ToggleWorkOffline(quiet);
    EXPECT_EQ(quiet.asked, 0);
    EXPECT_TRUE(client.IsMonitoring());
    ASSERT_TRUE(window.WaitFor(SharedState::Current));

    // Offline edits: the user is asked; "remain offline" changes nothing.
    client.GoOffline();
    // An unsaved change stands for the offline edits; it is what makes the toggle ask this time.
    database->SetDirty(true);
    FakeResolver stay(2);
    client.ToggleWorkOffline(stay);
    EXPECT_EQ(stay.asked, 1);
    EXPECT_EQ(StoredState(), SharedState::WorkingOffline);
    EXPECT_FALSE(client.IsMonitoring());

    FakeResolver discard(1);
    // The database is still dirty from the step above, so the state found on coming back is
    // NotCurrent. That state is stored and shown before the chosen action runs.
    client.Reintegrate(discard);
    EXPECT_EQ(StoredState(), SharedState::NotCurrent);
    EXPECT_EQ(discard.shown, std::vector<int>{SharedState::NotCurrent});
    EXPECT_EQ(discard.gotLatest, 1);
    EXPECT_EQ(discard.checkedOutAndIn, 0);

    client.GoOffline();
    FakeResolver push(0);
    // The fake fetched nothing in the round before, so the change is still there and the question
    // comes up again, this time answered with 0.
    client.Reintegrate(push);
    EXPECT_EQ(push.checkedOutAndIn, 1);
}

TEST_F(SharedClient, WorkOfflineWhileCheckedOutChecksInFirst)
{
    SharedMaterialsMgr& client = StartClient();
    ASSERT_EQ(client.CheckOutMaster(), 0);
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
    database->SetDirty(true);
    FakeResolver resolver(2);
    // Going offline while holding the master would lock the others out, so the edits are checked
    // in and the check-out is released on the way.
    client.ToggleWorkOffline(resolver);
    EXPECT_EQ(StoredState(), SharedState::WorkingOffline);
    EXPECT_EQ(ReadBytes(Master()), ReadBytes(Local()));
    // master.cko lies beside the master as long as a check-out is held, so its absence shows the
    // release on disk.
    EXPECT_FALSE(Exists(folder.Native("share/master.cko")));
}

TEST_F(SharedClient, ClosingChecksTheMasterIn)
{
    SharedMaterialsMgr& client = StartClient();
    // The return value has two meanings: with nothing checked out it is the state, and after a
    // check-in it is that call's result, 0 for success.
    EXPECT_EQ(client.StopAndCheckIn(), SharedState::Current);
    ASSERT_EQ(client.CheckOutMaster(), 0);
    EXPECT_EQ(client.StopAndCheckIn(), 0);
    EXPECT_FALSE(Exists(folder.Native("share/master.cko")));
}

TEST_F(SharedClient, ForcedCancelFreesTheMasterForAnotherUser)
{
    SharedMaterialsMgr& client = StartClient();
    OtherPc other(*this);
    ASSERT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
    // 1 means that someone else holds the master. The forced cancel needs neither Sam's
    // credentials nor his PC, and the next attempt succeeds.
    EXPECT_EQ(client.CheckOutMaster(), 1);
    EXPECT_EQ(client.ForceCancelCheckout(), 0);
    EXPECT_EQ(client.CheckOutMaster(), 0);
}

TEST_F(SharedClient, SettingsUndoneWhileCheckedOutNeverLoseTheEditsMadeSince)
{
    SharedMaterialsMgr& client = StartClient();
    // Here 1 is success, unlike the calls that return 0. The backup is taken before the edit, so
    // it lacks Glazing and restoring it would lose the entry if the master did not have it.
    ASSERT_EQ(client.BackupLocalFile(), 1);
    ASSERT_EQ(client.CheckOutMaster(), 0);
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
    database->SetDirty(true);
    // The undo of a significant settings change restores the older local file from its backup.
    client.ApplySettings(GetNetworkSettings(), EditNetworkSettingCmd::UndoSignificantMode);
    // The edits went into the master before the local copy was replaced.
    CMaterials master(true);
    {
        // Read from the master's bytes and not through the client, whose local copy is the older
        // file by now.
        const std::string bytes = ReadBytes(Master());
        CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        master.Serialize(ar);
    }
    // The sample's entry plus Glazing; a count of 1 would mean that the edit was lost.
    EXPECT_EQ(master.GetLaborList().size(), 2u);
    EXPECT_FALSE(Exists(folder.Native("share/master.cko")));
}

TEST_F(SharedClient, APlainSettingsChangeKeepsTheLocalFile)
{
    StartClient();
    NetworkSettings edited = GetNetworkSettings();
    edited.SetString(NetworkSettings::Username, L"Pat Smith");
    auto command = std::make_shared<EditNetworkSettingCmd>(edited);
    // A new user name leaves the master where it is, so neither doing nor undoing the command has
    // a reason to touch the local file.
    EXPECT_FALSE(command->IsSignificant());
    const std::string local = ReadBytes(Local());
    GetCmdHistory().Execute(command);
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::Username), CString(L"Pat Smith"));
    EXPECT_EQ(ReadBytes(Local()), local);
    GetCmdHistory().Undo();
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::Username), CString(L"Pat"));
    // The carriage return ends the value. Without it the search would also find "Username=Pat
    // Smith", and a failed undo would pass.
    EXPECT_NE(ReadBytes(folder.Native("SharedMats.ini")).find("Username=Pat\r"), std::string::npos);
}

TEST_F(SharedClient, EditingTheSettingsToANewFolderBacksUpAndMakesTheMaster)
{
    SharedMaterialsMgr& client = StartClient();
    folder.MakeFolder("newshare");
    FakeSheet sheet;
    sheet.edit = [&](NetworkSettings& working) {
        working.SetString(NetworkSettings::NetworkFolder, folder.File("newshare/"));
        // The spaces are there to be trimmed: the stored name below is plain "Pat".
        working.SetString(NetworkSettings::Username, L"  Pat  ");
    };
    // The new folder is a significant change, so one edit has to back up the local file, make a
    // master in the new place, tell the user once, and leave a command that can be undone.
    NetworkSettingsEditor().Edit(sheet);
    EXPECT_TRUE(sheet.lastEditable);
    EXPECT_TRUE(Exists(DbFile("matls.bk")));
    EXPECT_TRUE(Exists(folder.Native("newshare/master.pkm")));
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions()[0].text, GetResourceText(324));
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::NetworkFolder), folder.File("newshare/"));
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::Username), CString(L"Pat"));
    EXPECT_TRUE(GetCmdHistory().CanUndo());
    EXPECT_TRUE(client.IsMonitoring());
}

// The watch's posts are the UI thread's to store (the recording window never does), so what is
// stored right after the settings is all an edit made before the watch's first round goes by.
TEST_F(SharedClient, SharingTurnedOnJudgesAnEditByTheMasterAtOnce)
{
    // The fixture turns sharing on, so it is turned off again before the client is first asked
    // for.
    NetworkSettings off = GetNetworkSettings();
    off.SetBool(NetworkSettings::SharingEnabled, false);
    SharedSettingsFile::GetInstance().Store(off);
    SharedMaterialsMgr& client = SharedMaterialsMgr::GetInstance();
    ASSERT_EQ(GetNetworkSettings().GetInt(NetworkSettings::State), SharedState::Off);
    FakeSheet sheet;
    sheet.edit = [&](NetworkSettings& working) {
        working.SetBool(NetworkSettings::SharingEnabled, true);
        working.SetString(NetworkSettings::NetworkFolder, shareFolder);
        working.SetString(NetworkSettings::Username, L"Pat");
    };
    NetworkSettingsEditor().Edit(sheet);
    ASSERT_TRUE(Exists(Master()));
    EXPECT_EQ(StoredState(), SharedState::Current);
    // Had the state stayed Off until the watch's post was handled, an edit in that gap would have
    // gone through without a check-out.
    EXPECT_EQ(client.GetEditPermission(), 2); // asked to check out, not let through
    client.StopMonitoringNetworkStatus();
    EXPECT_EQ(window.States(), std::vector<int>{SharedState::Current}); // told once, the watch agreeing

    // Another user's check-out before the settings are applied again: refused at once.
    OtherPc other(*this);
    ASSERT_EQ(other.vault.CheckoutFile(other.user.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
    // The watch was stopped above, so no late post from the first half can land after this clear.
    window.Clear();
    // The settings themselves are unchanged; applying them is enough to look at the master again
    // and find Sam's check-out.
    client.ApplySettings(GetNetworkSettings(), EditNetworkSettingCmd::PlainMode);
    EXPECT_EQ(StoredState(), SharedState::CheckedOutToOther);
    EXPECT_EQ(client.GetEditPermission(), 3);
    client.StopMonitoringNetworkStatus();
    EXPECT_EQ(window.States(), std::vector<int>{SharedState::CheckedOutToOther});
}

TEST_F(SharedClient, TheSheetIsReadOnlyWhileCheckedOut)
{
    SharedMaterialsMgr& client = StartClient();
    ASSERT_EQ(client.CheckOutMaster(), 0);
    FakeSheet sheet;
    sheet.edit = [](NetworkSettings& working) { working.SetString(NetworkSettings::Username, L"Sam"); };
    // FakeSheet makes its edit and answers OK even when told it is not editable, so it is the
    // editor that has to drop the change and add nothing to the history.
    NetworkSettingsEditor().Edit(sheet);
    EXPECT_FALSE(sheet.lastEditable);
    EXPECT_TRUE(sheet.lastNote);
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::Username), CString(L"Pat"));
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}

TEST_F(SharedClient, ALocalFolderMayNotBeTheNetworkFolder)
{
    StartClient();
    NetworkSettingsEditor editor;
    // Refused with a message: the local copy and the master must not share a folder.
    EXPECT_FALSE(editor.ConfirmLocalFolderChange(shareFolder));
    EXPECT_EQ(prompts.GetQuestions().back().text, GetResourceText(378));
    folder.MakeFolder("elsewhere");
    // An empty folder is accepted without an answer being queued.
    EXPECT_TRUE(editor.ConfirmLocalFolderChange(folder.File("elsewhere/")));
    // The folder that already holds the database brings up a question, and Cancel refuses the
    // change.
    prompts.AddAnswer(IDCANCEL);
    EXPECT_FALSE(editor.ConfirmLocalFolderChange(dbFolder));
    EXPECT_EQ(prompts.GetQuestions().back().text, GetResourceText(377));
}

TEST_F(SharedClient, AUserNameOutsideTheLimitsKeepsTheSheetOpen)
{
    StartClient();
    FakeSheet sheet;
    sheet.edit = [](NetworkSettings& working) {
        // One character over the limit of 30.
        working.SetString(NetworkSettings::Username, CString(L'a', 31));
    };
    NetworkSettingsEditor().Edit(sheet);
    EXPECT_EQ(sheet.shown, 2); // shown again after the message, then cancelled
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(prompts.GetQuestions()[0].text, GetResourceText(332));
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::Username), CString(L"Pat"));
}

TEST_F(SharedClient, ACheckInWhoseChangesCannotBeSavedKeepsTheCheckout)
{
    SharedMaterialsMgr& client = StartClient();
    ASSERT_EQ(client.CheckOutMaster(), 0);
    // Kept from before the failed check-in, to prove that the master is not written when the save
    // fails.
    const std::string master = ReadBytes(Master());
    database->GetLaborList().push_back(std::make_shared<CLaborMaterial>(L"Glazing"));
    database->SetDirty(true);
    // The database can no longer be written where it lives.
    database->SetFolder(folder.File("gone/"));
    // The save comes before the master is touched. When it fails the call returns 1 and stops
    // there, so the edits stay dirty in memory and the check-out is still held for another try.
    EXPECT_EQ(client.CheckInMaster(), 1);
    EXPECT_TRUE(database->IsDirty());
    EXPECT_EQ(ReadBytes(Master()), master);
    EXPECT_TRUE(Exists(folder.Native("share/master.cko")));
}

TEST_F(SharedClient, AStatePostedBeforeACheckOutDoesNotTakeTheCheckOutBack)
{
    SharedMaterialsMgr& client = StartClient();
    // Going online at its start posts the state it found; the message waits in the queue.
    ASSERT_EQ(window.States(), std::vector<int>{SharedState::Current});
    const LPARAM stamp = window.Stamps().front();
    // 0 is kept for states that no post carries, as the end of this test uses it, so a real post
    // has to have another stamp.
    EXPECT_NE(stamp, 0);
    // The check-out outdates the stamps handed out before it, which is how the waiting message is
    // recognised as stale.
    ASSERT_EQ(client.CheckOutMaster(), 0);
    // Delivered only now: stale, so the check-out stays the stored state.
    EXPECT_FALSE(client.SetPostedState(SharedState::Current, stamp));
    EXPECT_EQ(StoredState(), SharedState::CheckedOutToMe);

    // The watch's posts made after the check-out are current, every one of a round.
    client.StopMonitoringNetworkStatus();
    window.Clear();
    database->SetDirty(true);
    // Stores a state that disagrees with the disk, so the watch has something to report when it
    // starts.
    client.SetState(SharedState::Current);
    client.StartMonitoring();
    ASSERT_TRUE(window.WaitFor(SharedState::CheckedOutToMe));
    client.StopMonitoringNetworkStatus();
    const LPARAM watched = window.Stamps().back();
    // Two states under one stamp: storing the first must not outdate the second, or the round's
    // last state would be lost and NotCurrent would remain.
    EXPECT_TRUE(client.SetPostedState(SharedState::NotCurrent, watched));
    EXPECT_TRUE(client.SetPostedState(SharedState::CheckedOutToMe, watched));
    EXPECT_EQ(StoredState(), SharedState::CheckedOutToMe);
    // A state that no post of the client's carries is stored as it comes.
    EXPECT_TRUE(client.SetPostedState(SharedState::Current, 0));
    EXPECT_EQ(StoredState(), SharedState::Current);
}
