// Every change of a shared raw-materials database in the running program goes through the
// shared file's check-out: another user's check-out refuses it with nothing changed, and closing
// the main window checks this user's check-out in.
#include "tests/app/RunningProgram.h"
#include "tests/common/PromptChecks.h"
#include "tests/common/TempFolder.h"

#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "app/MainImportView.h"
#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "foundation/ResourceText.h"
#include "materials/CVendor.h"
#include "materials/CVendorCommands.h"
#include "materials/MaterialsBase.h"
#include "materials/NetworkSettings.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Prompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
// Resource number of the refusal message; the tests compare prompts with the text loaded under it.
constexpr int CheckedOutByOtherText = 351;

// The whole content of a file, so that comparing two readings catches a change anywhere in it.
std::string Bytes(const std::string& path)
{
    return ReadBytes(path);
}

// The running program with its database shared through a master in a folder of its own.
class SharedMaterialsEdit : public ::testing::Test
{
protected:
    // The order matters: the settings path is redirected before the program starts, the local file
    // is stored before the master is established, and the client is made anew last, so that it
    // reads the finished settings.
    void SetUp() override
    {
        // Kept for TearDown, as the settings object is shared by the whole process.
        savedSettings = SharedSettingsFile::GetInstance().GetPath();
        share = folder.MakeFolder("share");
        SharedSettingsFile::GetInstance().SetPath(folder.File("SharedMats.ini"));
        SharedSettingsFile::GetInstance().Load();
        running.emplace();
        ASSERT_TRUE(running->started);
        MaterialsBase* database = GetMaterialsDatabase();
        ASSERT_NE(database, nullptr);
        // Marked as changed so that Store has a reason to write the local file that the master is
        // paired with.
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        NetworkSettings table = GetNetworkSettings();
        table.SetBool(NetworkSettings::SharingEnabled, true);
        table.SetString(NetworkSettings::NetworkFolder, folder.File("share/"));
        table.SetString(NetworkSettings::Username, L"Pat");
        // Lets a first edit take the master without a question, which the closing test relies on.
        table.SetBool(NetworkSettings::EnableAutoCheckout, true);
        SharedSettingsFile::GetInstance().Store(table);
        // The share folder is new, so the master must be created here and not found.
        ASSERT_EQ(Vault().EstablishMasterFile(), vaultkeep::fsm_masterCreated);
        // The client starts again from the settings just written.
        SharedMaterialsMgr::DestroyInstance();
        // GetInstance makes a new client after the one above was destroyed.
        ASSERT_EQ(SharedMaterialsMgr::GetInstance().GetState(), SharedState::Current);
    }
    // The program goes first, while its settings still point into the test's folder; only then do
    // the client and the redirected path go.
    void TearDown() override
    {
        // A test may already have ended the program or closed its window. The main window is asked
        // for before Document, which goes through the frame. Clearing the flag keeps the close
        // from asking to save.
        if (running && AfxGetMainWnd() != nullptr && running->Document())
            running->Document()->SetModifiedFlag(FALSE);
        running.reset();
        SharedMaterialsMgr::DestroyInstance();
        SharedSettingsFile::GetInstance().SetPath(savedSettings);
        SharedSettingsFile::GetInstance().Load();
    }

    // A separate look at the same files, so that the tests check what is on disk and not what the
    // client believes.
    vaultkeep::FileVaultkeep Vault() const
    {
        return vaultkeep::FileVaultkeep(folder.File("share/master.pkm"), SharedMaterialsMgr::LocalFilePath());
    }
    std::string Master() const { return folder.Native("share/master.pkm"); }
    std::string Local() const { return ToNativePath(SharedMaterialsMgr::LocalFilePath()); }
    // Another PC's user takes the master.
    void CheckOutElsewhere()
    {
        // The same master paired with a different local copy, as on a second machine.
        const vaultkeep::FileVaultkeep other(folder.File("share/master.pkm"), folder.File("other/Matls.pkm"));
        const auto dana = vaultkeep::UserCredentials::FromUsername(L"Dana");
        ASSERT_EQ(other.CheckoutFile(dana.GetCheckoutDescriptor(L"PC-2", L"")), vaultkeep::fsm_ok);
        // The state is set by hand instead of waiting for the client's watch to notice the other
        // check-out.
        SharedMaterialsMgr::GetInstance().SetState(SharedState::CheckedOutToOther);
    }
    ViewMgr& Manager() { return *running->view->GetManager(); }

    // Declared before otherPc, whose initializer uses it, and before running, so that the folder
    // outlives the program.
    TempFolder folder;
    std::string share;
    CString savedSettings;
    std::string otherPc = folder.MakeFolder("other");
    // Optional so that SetUp can start the program after redirecting the settings, and a test can
    // end it early.
    std::optional<RunningProgram> running;
};
} // namespace

// Makes one undoable edit, lets another user take the master, then tries each way to a change, the
// undo included. Each must show the message once, and the master, the local file and the check-out
// record must stay the same byte for byte.
TEST_F(SharedMaterialsEdit, AnotherUsersCheckOutRefusesEveryChangeWithItsMessageAndChangesNothing)
{
    MaterialsBase& database = *GetMaterialsDatabase();
    // A vendor added while the file was this user's alone, to be undone later.
    SharedMaterialsMgr::GetInstance().SetState(SharedState::CheckedOutToMe);
    // Zero means success, here and for the check-in below.
    ASSERT_EQ(SharedMaterialsMgr::GetInstance().CheckOutMaster(), 0);
    const size_t vendors = database.GetVendorList().size();
    GetCmdHistory().Execute(std::make_shared<CVendorNew>(std::make_shared<CVendor>(CString(L"Lumber Yard"))));
    ASSERT_EQ(database.GetVendorList().size(), vendors + 1);
    // The master has to be free again before the other user can take it.
    ASSERT_EQ(SharedMaterialsMgr::GetInstance().CheckInMaster(), 0);
    // Read after the check-in, so that the added vendor is already part of what must not change.
    const std::string master = Bytes(Master());
    const std::string local = Bytes(Local());
    CheckOutElsewhere();
    // The check-out record is there only once the other user holds the master, so it is read later
    // than the two files.
    const std::string record = Bytes(folder.Native("share/master.cko"));

    const struct
    {
        const char* path;
        std::function<bool()> ask;
    } paths[] = {
        {"the view manager (vendors, nominal sizes, adjust inventory)",
         [&] { return Manager().CanChangeMaterials(); }},
        {"the project document", [&] { return running->Document()->GetProject().CanEditMaterials(); }},
        {"the materials import", [&] { return Manager().GetImportView().CanEditMaterials(); }},
    };
    for (const auto& path : paths)
    {
        // New prompts for each path, so that the count of one below belongs to this path alone.
        CScriptedPromptProvider prompts({IDOK});
        CPromptProviderScope scope(&prompts);
        EXPECT_FALSE(path.ask()) << path.path;
        ASSERT_EQ(prompts.GetQuestions().size(), 1U) << path.path;
        EXPECT_EQ(prompts.GetQuestions().front().text, GetResourceText(CheckedOutByOtherText)) << path.path;
    }

    {
        CScriptedPromptProvider prompts({IDOK});
        CPromptProviderScope scope(&prompts);
        // Undoing the vendor is a change of the shared database too, so it has to pass the same
        // check.
        GetCmdHistory().Undo();
        EXPECT_EQ(database.GetVendorList().size(), vendors + 1) << "the undo was refused";
        EXPECT_TRUE(Asked(prompts, GetResourceText(CheckedOutByOtherText)));
        EXPECT_TRUE(GetCmdHistory().CanUndo()) << "the command stays to be undone later";
    }
    EXPECT_EQ(Bytes(Master()), master);
    EXPECT_EQ(Bytes(Local()), local);
    EXPECT_EQ(Bytes(folder.Native("share/master.cko")), record);

    // Each refusal posted a refresh of the raw-materials window; one that comes after the window
    // is gone does nothing.
    running.reset();
    DeliverPostedMessages();
}

// Closes the window twice, first cancelled and then for real, and follows the check-out on disk
// through both.
TEST_F(SharedMaterialsEdit, ClosingTheMainWindowChecksThisUsersEditInAndACancelledCloseKeepsItOut)
{
    MaterialsBase& database = *GetMaterialsDatabase();
    {
        // No answers are scripted, because the automatic check-out must not ask anything.
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        // The automatic check-out takes the master for the first edit.
        ASSERT_TRUE(Manager().CanChangeMaterials());
        EXPECT_TRUE(prompts.GetQuestions().empty());
    }
    ASSERT_TRUE(Vault().IsMasterCheckedOut());
    GetCmdHistory().Execute(std::make_shared<CVendorNew>(std::make_shared<CVendor>(CString(L"Cedar Mill"))));
    // Read after the edit: the master stays behind the local copy until the check-in, so the same
    // bytes show that nothing was checked in.
    const std::string before = Bytes(Master());

    // The save question answered Cancel: nothing is let go.
    running->Document()->SetModifiedFlag(TRUE);
    {
        CScriptedPromptProvider prompts({IDCANCEL});
        CPromptProviderScope scope(&prompts);
        running->frame->SendMessage(WM_CLOSE);
    }
    ASSERT_NE(AfxGetMainWnd(), nullptr) << "the cancelled close keeps the window";
    EXPECT_TRUE(Vault().IsMasterCheckedOut());
    EXPECT_EQ(Bytes(Master()), before);

    // With nothing left to save, the second close goes through without the question.
    running->Document()->SetModifiedFlag(FALSE);
    running->frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(Vault().IsMasterCheckedOut()) << "checked in at close";
    EXPECT_FALSE(SharedMaterialsMgr::GetInstance().IsMonitoring()) << "the watch stays stopped";
    const std::string after = Bytes(Master());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, Bytes(Local())) << "the master is the local copy with the edit";
    // The database in memory can still be asked after the window is gone, and it keeps the edit.
    EXPECT_NE(database.FindVendor(L"Cedar Mill"), nullptr);
}

// Going offline must not leave the master locked or lose the edit: the vendor goes into the master
// first, the check-out ends, and only then does the client count as offline.
TEST_F(SharedMaterialsEdit, WorkOfflineFromTheConflictChoiceChecksInAndGoesOffline)
{
    ASSERT_EQ(SharedMaterialsMgr::GetInstance().CheckOutMaster(), 0);
    GetCmdHistory().Execute(std::make_shared<CVendorNew>(std::make_shared<CVendor>(CString(L"Oak House"))));
    // The master without the new vendor, to show below that the check-in changed it.
    const std::string before = Bytes(Master());
    Manager().WorkOfflineMaterials();
    EXPECT_EQ(SharedMaterialsMgr::GetInstance().GetState(), SharedState::WorkingOffline);
    EXPECT_FALSE(Vault().IsMasterCheckedOut());
    EXPECT_NE(Bytes(Master()), before);
    // Being different from before is not enough; the master must also equal the local copy.
    EXPECT_EQ(Bytes(Master()), Bytes(Local()));
}
