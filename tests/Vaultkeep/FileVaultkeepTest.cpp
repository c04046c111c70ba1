/*
 * Tests the check-out protocol of FileVaultkeep inside one process, on real files in a temporary
 * folder. The vault works through a file services object that logs the operations, can make chosen
 * ones fail and can run code just before them, so tests can stop a check-in at a given step or let
 * another user act in the middle. Fixtures share that object with their vaults, so a hook set
 * after a vault was made still takes effect. Results are judged by the returned status together
 * with the master, local copy, sidecar and leftover files.
 */
#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/FileServices.h"
#include "Vaultkeep/UserCredentials.h"
#include "platform/core/CFile.h"
#include "platform/core/TickCount.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vaultkeep;

namespace
{

// The real file services, with chosen operations failing and every call recorded.
class ScriptedFileServices : public FileServices
{
public:
    // Returning true makes the operation report failure without touching the disk, because the
    // real call behind && is then skipped.
    std::function<bool(const char* op, const CString& path)> fail = [](const char*, const CString&) {
        return false;
    };
    // Runs ahead of the failure test and the real operation, so it can change the files that the
    // operation is about to meet.
    std::function<void(const char* op, const CString& path)> before = [](const char*, const CString&) {};
    // Mutable because the overrides are const. An entry is the operation and the bare file name,
    // such as "copy master_Shop_User.tmp".
    mutable std::vector<std::string> calls;

    bool CreateFileWithData(const CString& p, const IFileServicesData& d) const override
    {
        return Run("create", p) && FileServices::CreateFileWithData(p, d);
    }
    bool Delete(const CString& p) const override { return Run("delete", p) && FileServices::Delete(p); }
    bool Copy(const CString& s, const CString& t) const override
    {
        // Two-path operations are logged under the file they write to, so hooks and expected lists
        // name the target and not the source.
        return Run("copy", t) && FileServices::Copy(s, t);
    }
    bool Rename(const CString& o, const CString& n) const override
    {
        return Run("rename", n) && FileServices::Rename(o, n);
    }
    bool Replace(const CString& r, const CString& n, const CString& b) const override
    {
        return Run("replace", r) && FileServices::Replace(r, n, b);
    }

private:
    bool Run(const char* op, const CString& path) const
    {
        // Cuts the path down to what follows the last slash. Without a slash ReverseFind gives -1,
        // and Mid(0) keeps the whole text.
        const CString name = path.Mid(path.ReverseFind(L'/') + 1);
        calls.push_back(std::string(op) + " " + ToUtf8(name));
        // A hook may call the vault again and so come back into this method before the outer
        // operation has run. The outer call is already in the log by then.
        before(op, name);
        return !fail(op, name);
    }
};

class Protocol : public testing::Test
{
protected:
    Protocol()
    {
        folder.MakeFolder("Shared");
        folder.MakeFolder("Data");
    }

    // The default times of master and local copy differ, so HasLatestVersion does not come out
    // true unless a copy carried the time over or a test set it.
    void PutMaster(const std::string& bytes, time_t time = 1'600'000'000)
    {
        WriteBytes(master, bytes);
        SetModTime(master, time);
    }
    void PutLocal(const std::string& bytes, time_t time = 1'700'000'000)
    {
        WriteBytes(local, bytes);
        SetModTime(local, time);
    }
    // Makes a new object on each call, but they share services and the files. What one does is
    // visible to the next.
    FileVaultkeep Vault() const { return FileVaultkeep(services, masterPath, localPath); }
    CheckoutDescriptor Record(const UserCredentials& user) const
    {
        return user.GetCheckoutDescriptor(L"pc", L"pop");
    }

    // The paths are built from folder, so it has to be declared, and thereby initialised, before
    // them.
    TempFolder folder;
    const std::string master = folder.Native("Shared/master.pkm");
    const std::string local = folder.Native("Data/matls.pkm");
    const std::string sidecar = folder.Native("Shared/master.cko");
    const CString masterPath = FromUtf8(master);
    const CString localPath = FromUtf8(local);
    std::shared_ptr<ScriptedFileServices> services = std::make_shared<ScriptedFileServices>();
    // The space in the name matters: in file names it turns up as an underscore, as in
    // master_Shop_User.tmp.
    const UserCredentials me{L"Shop User", L"{ME}"};
    const UserCredentials other{L"Other One", L"{OTHER}"};
};

// The state of the master's folder before the step. The local copy exists in all of these.
enum class Setup
{
    noMaster,
    available,
    mine,
    others,
    // A sidecar is there, but its four bytes are too few to give a record.
    unreadable
};

enum class Step
{
    checkout,
    getData,
    isMine,
    checkin,
    cancel,
    forceCancel,
    getLatest
};

struct StateCase
{
    const char* name;
    Setup setup;
    Step step;
    FSMStatus status;
    // Also the expected answer of IsMasterCheckedOut, which goes by the presence of the sidecar
    // and not by whether it can be read.
    bool sidecarAfter;
    // Has no effect for Setup::noMaster, where the test demands instead that no master has
    // appeared.
    bool masterIsLocalAfter;
};

class ProtocolStates : public Protocol, public testing::WithParamInterface<StateCase>
{
};

// Brings the files into the starting state, takes one step, then checks the status and the files.
// The mine and others states come from a real check-out, so the record read back is one the vault
// wrote itself.
TEST_P(ProtocolStates, StatusAndFilesAfterTheStep)
{
    const StateCase& c = GetParam();
    PutLocal("local edits");
    if (c.setup != Setup::noMaster)
        PutMaster("master");
    const FileVaultkeep vault = Vault();
    if (c.setup == Setup::mine)
    {
        ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    }
    if (c.setup == Setup::others)
    {
        ASSERT_EQ(vault.CheckoutFile(Record(other)), fsm_ok);
    }
    if (c.setup == Setup::unreadable)
        WriteBytes(sidecar, std::string("\x02\x00\x00\x00", 4));

    CheckoutDescriptor record;
    FSMStatus status = fsm_ok;
    switch (c.step)
    {
    case Step::checkout:
        status = vault.CheckoutFile(Record(me));
        break;
    case Step::getData:
        status = vault.GetCheckoutData(record);
        break;
    case Step::isMine:
        status = vault.IsFileCheckedOutToUser(me);
        break;
    case Step::checkin:
        status = vault.UpdateMaster(me);
        break;
    case Step::cancel:
        status = vault.CancelCheckout(me);
        break;
    case Step::forceCancel:
        status = vault.ForceCancelCheckout();
        break;
    case Step::getLatest:
        status = vault.GetLatestVersion();
        break;
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(Exists(sidecar), c.sidecarAfter);
    EXPECT_EQ(vault.IsMasterCheckedOut(), c.sidecarAfter);
    if (c.setup != Setup::noMaster)
    {
        EXPECT_EQ(ReadBytes(master), c.masterIsLocalAfter ? "local edits" : "master");
    }
    else
    {
        EXPECT_FALSE(Exists(master));
    }
    if (c.step == Step::getData && status == fsm_ok)
    {
        // The name must be that of the holder, which shows that the record was read and not just
        // found.
        EXPECT_EQ(record.GetUsername(), c.setup == Setup::mine ? L"Shop User" : L"Other One");
    }
    // A successful fetch is the one step here that may change the local copy. In the other cases,
    // failures included, the local edits must survive.
    const bool localFetched = c.step == Step::getLatest && status == fsm_ok;
    EXPECT_EQ(ReadBytes(local), localFetched ? "master" : "local edits");
}

// Rules worth knowing before a change: a second check-out is refused even to the holder, and so is
// GetLatestVersion, which would overwrite the holder's edits. A missing master is reported ahead
// of a missing check-out, except by ForceCancelCheckout, which succeeds with nothing to cancel. An
// unreadable sidecar still blocks a check-out, and neither check-in nor cancel gets past it;
// ForceCancelCheckout removes it without needing to know the owner.
INSTANTIATE_TEST_SUITE_P(
    FileVaultkeep, ProtocolStates,
    testing::Values(
        StateCase{"NoMasterCheckout", Setup::noMaster, Step::checkout, fsm_targetNotAvailable, false, false},
        StateCase{"NoMasterGetData", Setup::noMaster, Step::getData, fsm_targetNotAvailable, false, false},
        StateCase{"NoMasterIsMine", Setup::noMaster, Step::isMine, fsm_targetNotAvailable, false, false},
        StateCase{"NoMasterCheckin", Setup::noMaster, Step::checkin, fsm_targetNotAvailable, false, false},
        StateCase{"NoMasterCancel", Setup::noMaster, Step::cancel, fsm_targetNotAvailable, false, false},
        StateCase{"NoMasterForceCancel", Setup::noMaster, Step::forceCancel, fsm_ok, false, false},
        StateCase{"NoMasterGetLatest", Setup::noMaster, Step::getLatest, fsm_targetNotAvailable, false,
                  false},
        StateCase{"AvailableCheckout", Setup::available, Step::checkout, fsm_ok, true, false},
        StateCase{"AvailableGetData", Setup::available, Step::getData, fsm_notCheckedOut, false, false},
        StateCase{"AvailableIsMine", Setup::available, Step::isMine, fsm_notCheckedOut, false, false},
        StateCase{"AvailableCheckin", Setup::available, Step::checkin, fsm_notCheckedOut, false, false},
        StateCase{"AvailableCancel", Setup::available, Step::cancel, fsm_notCheckedOut, false, false},
        StateCase{"AvailableForceCancel", Setup::available, Step::forceCancel, fsm_ok, false, false},
        StateCase{"AvailableGetLatest", Setup::available, Step::getLatest, fsm_ok, false, false},
        StateCase{"MineCheckout", Setup::mine, Step::checkout, fsm_alreadyCheckedOut, true, false},
        StateCase{"MineGetData", Setup::mine, Step::getData, fsm_ok, true, false},
        StateCase{"MineIsMine", Setup::mine, Step::isMine, fsm_ok, true, false},
        StateCase{"MineCheckin", Setup::mine, Step::checkin, fsm_ok, false, true},
        StateCase{"MineCancel", Setup::mine, Step::cancel, fsm_ok, false, false},
        StateCase{"MineForceCancel", Setup::mine, Step::forceCancel, fsm_ok, false, false},
        StateCase{"MineGetLatest", Setup::mine, Step::getLatest, fsm_alreadyCheckedOut, true, false},
        StateCase{"OthersCheckout", Setup::others, Step::checkout, fsm_alreadyCheckedOut, true, false},
        StateCase{"OthersGetData", Setup::others, Step::getData, fsm_ok, true, false},
        StateCase{"OthersIsMine", Setup::others, Step::isMine, fsm_alreadyCheckedOut, true, false},
        StateCase{"OthersCheckin", Setup::others, Step::checkin, fsm_alreadyCheckedOut, true, false},
        StateCase{"OthersCancel", Setup::others, Step::cancel, fsm_alreadyCheckedOut, true, false},
        StateCase{"OthersForceCancel", Setup::others, Step::forceCancel, fsm_ok, false, false},
        StateCase{"OthersGetLatest", Setup::others, Step::getLatest, fsm_alreadyCheckedOut, true, false},
        StateCase{"UnreadableCheckout", Setup::unreadable, Step::checkout, fsm_alreadyCheckedOut, true,
                  false},
        StateCase{"UnreadableGetData", Setup::unreadable, Step::getData, fsm_errUnableToReadSidecar, true,
                  false},
        StateCase{"UnreadableCheckin", Setup::unreadable, Step::checkin, fsm_errUnableToReadSidecar, true,
                  false},
        StateCase{"UnreadableCancel", Setup::unreadable, Step::cancel, fsm_errUnableToReadSidecar, true,
                  false},
        StateCase{"UnreadableForceCancel", Setup::unreadable, Step::forceCancel, fsm_ok, false, false}),
    [](const testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

TEST_F(Protocol, QueriesFollowTheFiles)
{
    const FileVaultkeep vault = Vault();
    EXPECT_FALSE(vault.IsMasterAvailable());
    EXPECT_FALSE(vault.IsCheckoutPossibleAndAllowed());
    EXPECT_FALSE(vault.HasLatestVersion());
    PutMaster("m", 1'600'000'000);
    // One second newer than the master. Being the latest version means having the same time, so a
    // newer local copy does not qualify either.
    PutLocal("l", 1'600'000'001);
    EXPECT_TRUE(vault.IsMasterAvailable());
    EXPECT_TRUE(vault.IsCheckoutPossibleAndAllowed());
    EXPECT_FALSE(vault.HasLatestVersion());
    SetModTime(local, 1'600'000'000);
    EXPECT_TRUE(vault.HasLatestVersion());
    ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    EXPECT_TRUE(vault.IsMasterCheckedOut());
    EXPECT_FALSE(vault.IsCheckoutPossibleAndAllowed());
    // A copy of the object works on the same files.
    const FileVaultkeep copy = vault;
    EXPECT_EQ(copy.IsFileCheckedOutToUser(me), fsm_ok);
}

TEST_F(Protocol, SidecarNameReplacesOnlyTheLastExtension)
{
    folder.MakeFolder("a.b");
    const struct
    {
        std::string masterName;
        // The dot in the folder name is the trap: for "a.b/master" a search for the last dot in
        // the whole path would cut the folder name and give "a.cko".
        std::string sidecarName;
    } cases[] = {{"a.b/master.pkm", "a.b/master.cko"},
                 {"a.b/master", "a.b/master.cko"},
                 {"a.b/m.x.pkm", "a.b/m.x.cko"}};
    for (const auto& c : cases)
    {
        WriteBytes(folder.Native(c.masterName), "m");
        const FileVaultkeep vault(folder.File(c.masterName), localPath);
        EXPECT_EQ(vault.CheckoutFile(Record(me)), fsm_ok) << c.masterName;
        EXPECT_TRUE(Exists(folder.Native(c.sidecarName))) << c.masterName;
        // Needed between the cases, since the first two masters lead to the same sidecar name and
        // the second check-out would otherwise be refused.
        ASSERT_EQ(vault.CancelCheckout(me), fsm_ok);
    }
}

TEST_F(Protocol, CheckinPutsTheLocalCopyInAndCleansUp)
{
    PutMaster("old master");
    PutLocal("new contents", 1'650'000'000);
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    // Leftovers of an earlier failed check-in of this user go first.
    WriteBytes(folder.Native("Shared/master_Shop_User.tmp"), "stale");
    WriteBytes(folder.Native("Shared/master_Shop_User.bkd"), "stale");
    // Drops the calls made by the check-out, so the list below holds the check-in alone.
    services->calls.clear();
    ASSERT_EQ(vault.UpdateMaster(me), fsm_ok);
    EXPECT_EQ(ReadBytes(master), "new contents");
    // The master takes over the time of the local copy, which is what makes HasLatestVersion true
    // right after a check-in.
    EXPECT_EQ(ModTime(master), 1'650'000'000);
    EXPECT_TRUE(vault.HasLatestVersion());
    // The order carries the protection. The new contents are copied in full under a temporary
    // name, so the master itself changes in the one replace step. The sidecar goes last, so nobody
    // else can check out while the master is being exchanged.
    const std::vector<std::string> expected = {"delete master_Shop_User.tmp", "delete master_Shop_User.bkd",
                                               "copy master_Shop_User.tmp",   "replace master.pkm",
                                               "delete master_Shop_User.bkd", "delete master.cko"};
    EXPECT_EQ(services->calls, expected);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native("Shared")))
        left.push_back(entry.path().filename().string());
    // Temporary copy, backup and sidecar are gone, the stale ones included.
    EXPECT_EQ(left, std::vector<std::string>{"master.pkm"});
}

TEST_F(Protocol, UsersTakeTurnsWithTheirOwnBackupNames)
{
    PutMaster("v0");
    const FileVaultkeep vault = Vault();
    for (const UserCredentials* user : {&me, &other})
    {
        PutLocal(ToUtf8(user->GetUsername()));
        ASSERT_EQ(vault.CheckoutFile(Record(*user)), fsm_ok);
        // Cleared for each user, so a name found below belongs to this user's check-in and not to
        // the one before.
        services->calls.clear();
        ASSERT_EQ(vault.UpdateMaster(*user), fsm_ok);
        // Temporary and backup names carry the file-name form of the user name, so leftovers of
        // one user are not taken for those of the other.
        const std::string name = ToUtf8(user->GetSafeUsername());
        const auto& calls = services->calls;
        EXPECT_NE(std::find(calls.begin(), calls.end(), "copy master_" + name + ".tmp"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "delete master_" + name + ".bkd"), calls.end());
        EXPECT_EQ(ReadBytes(master), ToUtf8(user->GetUsername()));
    }
}

// Fails one step at a time, up to the replace. Until that step has worked, the master must keep
// its bytes and the user the check-out, so that the check-in can simply be tried again.
TEST_F(Protocol, FailedCheckinStepsLeaveTheOldMasterAndTheCheckout)
{
    const struct
    {
        const char* op;
        const char* name;
        FSMStatus status;
    } cases[] = {
        {"delete", "master_Shop_User.tmp", fsm_targetNotAvailable},
        {"copy", "master_Shop_User.tmp", fsm_targetNotAvailable},
        {"replace", "master.pkm", fsm_targetNotAvailable},
    };
    for (const auto& c : cases)
    {
        PutMaster("old master");
        PutLocal("new");
        // Gives the delete step something to remove; the first case is about a stale copy that
        // cannot be cleared away.
        WriteBytes(folder.Native("Shared/master_Shop_User.tmp"), "stale");
        const FileVaultkeep vault = Vault();
        ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
        services->fail = [&](const char* op, const CString& name) {
            // Comparing through std::string compares the characters; two const char pointers would
            // compare addresses.
            return op == std::string(c.op) && name == FromUtf8(c.name);
        };
        EXPECT_EQ(vault.UpdateMaster(me), c.status) << c.op;
        EXPECT_EQ(ReadBytes(master), "old master") << c.op;
        EXPECT_EQ(vault.IsFileCheckedOutToUser(me), fsm_ok) << c.op;
        services->fail = [](const char*, const CString&) { return false; };
        ASSERT_EQ(vault.ForceCancelCheckout(), fsm_ok);
    }
}

TEST_F(Protocol, CheckinWhoseSidecarCannotBeDeletedSaysSo)
{
    PutMaster("old master");
    PutLocal("new");
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    services->fail = [](const char* op, const CString& name) {
        return op == std::string("delete") && name == L"master.cko";
    };
    // By the time the sidecar is deleted the new master is already in place. The status therefore
    // differs from that of a failed check-in: the contents arrived, but the master still counts as
    // checked out.
    EXPECT_EQ(vault.UpdateMaster(me), fsm_errUnableToDeleteSidecar);
    EXPECT_EQ(ReadBytes(master), "new");
    EXPECT_EQ(vault.ForceCancelCheckout(), fsm_errUnableToDeleteSidecar);
    EXPECT_EQ(vault.CancelCheckout(me), fsm_errUnableToDeleteSidecar);
    EXPECT_TRUE(Exists(sidecar));
}

// Someone cancels this user's check-out and another user takes it while the check-in runs. Once the
// copy to the master's folder has started the new master goes in; before that it stays out. Either
// way the other user's check-out stands and no temporary copy is left.
TEST_F(Protocol, CheckinMeetsACheckoutTakenMeanwhileByAnother)
{
    // The hook runs ahead of the real operation. With "copy" the takeover is complete before the
    // copying begins, and the check-in still notices it and leaves the old master. With "replace"
    // the last look at the owner is already past, so the new contents go in.
    const struct
    {
        const char* duringOp;
        FSMStatus status;
        const char* masterAfter;
    } cases[] = {
        {"replace", fsm_ok, "new"},
        {"copy", fsm_alreadyCheckedOut, "old master"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.duringOp);
        PutMaster("old master");
        PutLocal("new");
        const FileVaultkeep vault = Vault();
        ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
        bool done = false;
        services->before = [&](const char* op, const CString&) {
            if (op == std::string(c.duringOp) && !done)
            {
                // Set first and tested above, so the takeover happens once, even if the operation
                // were to run again. A failed ASSERT in here leaves just the lambda, not the test.
                done = true;
                ASSERT_EQ(vault.ForceCancelCheckout(), fsm_ok);
                ASSERT_EQ(vault.CheckoutFile(Record(other)), fsm_ok);
            }
        };
        EXPECT_EQ(vault.UpdateMaster(me), c.status);
        EXPECT_TRUE(done);
        EXPECT_EQ(ReadBytes(master), c.masterAfter);
        // Holds in both cases, so a check-in that went through must not delete a sidecar that now
        // belongs to someone else.
        EXPECT_EQ(vault.IsFileCheckedOutToUser(other), fsm_ok);
        EXPECT_FALSE(Exists(folder.Native("Shared/master_Shop_User.tmp")));
        // The hook refers to variables of this round, so it must be gone before they are; the next
        // check-out would otherwise call it.
        services->before = [](const char*, const CString&) {};
        ASSERT_EQ(vault.ForceCancelCheckout(), fsm_ok);
    }
}

TEST_F(Protocol, CheckoutNeverReplacesASidecarThatAppearedMeanwhile)
{
    PutMaster("m");
    const FileVaultkeep vault = Vault();
    // Another PC writes its sidecar between this caller's test and its move into place.
    bool done = false;
    // A check-out writes its record under another name and then renames it to the sidecar name.
    // The hook strikes right before that rename, when the test for an existing sidecar has already
    // passed, so the rename itself has to refuse an existing target.
    services->before = [&](const char* op, const CString&) {
        if (op == std::string("rename") && !done)
        {
            done = true;
            // Uses plain file services, so this write is neither logged nor passed through the
            // hooks.
            FileServices().CreateFileWithData(FromUtf8(sidecar), Record(other));
        }
    };
    EXPECT_EQ(vault.CheckoutFile(Record(me)), fsm_alreadyCheckedOut);
    EXPECT_EQ(vault.IsFileCheckedOutToUser(other), fsm_ok);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native("Shared")))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, hence the sort. The two names also show that the
    // loser's own record file was cleaned up.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"master.cko", "master.pkm"}));
}

TEST_F(Protocol, RetriedStepsGiveUpAfterTheTimeout)
{
    PutMaster("m");
    const FileVaultkeep vault = Vault();
    // Fails each attempt to create a file, so the check-out can end only by running out of time.
    services->fail = [](const char* op, const CString&) { return op == std::string("create"); };
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(vault.CheckoutFile(Record(me)), fsm_errUnableToCreateSidecar);
    // At least half a second must pass: one failure is not enough to give up, since a file on a
    // shared folder may be busy for a moment.
    EXPECT_GE(GetTickCount64() - start, 500u);
    EXPECT_FALSE(Exists(sidecar));

    // Four bytes that stay unreadable. Reading is retried for the same least time before the error
    // is returned, as another process might still be writing the record.
    WriteBytes(sidecar, std::string("\x02\x00\x00\x00", 4));
    start = GetTickCount64();
    CheckoutDescriptor record;
    EXPECT_EQ(vault.GetCheckoutData(record), fsm_errUnableToReadSidecar);
    EXPECT_GE(GetTickCount64() - start, 500u);
}

// A reader that does not share deletion makes the cancel fail, and the check-out must then stay
// fully in force. Once the reader is gone the same call succeeds.
TEST_F(Protocol, SidecarBeingReadIsNotDeletedUnderTheReader)
{
    PutMaster("m");
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    {
        // Lives in its own block, so its destructor closes the file before the second cancel.
        CFile reader;
        ASSERT_TRUE(reader.Open(FromUtf8(sidecar), CFile::modeRead | CFile::shareDenyWrite));
        EXPECT_EQ(vault.CancelCheckout(me), fsm_errUnableToDeleteSidecar);
        EXPECT_TRUE(vault.IsMasterCheckedOut());
    }
    EXPECT_EQ(vault.CancelCheckout(me), fsm_ok);
    EXPECT_FALSE(vault.IsMasterCheckedOut());
}

TEST_F(Protocol, GetLatestKeepsThePreviousLocalCopyAsBackup)
{
    PutMaster("master", 1'600'000'000);
    PutLocal("local");
    // A temporary file left by an earlier fetch must neither stop this one nor remain afterwards.
    WriteBytes(folder.Native("Data/matls.tmp"), "stale");
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.GetLatestVersion(), fsm_ok);
    EXPECT_EQ(ReadBytes(local), "master");
    // The user's previous copy is not lost: it moves to the .bkd name while the master's contents
    // take its place.
    EXPECT_EQ(ReadBytes(folder.Native("Data/matls.bkd")), "local");
    EXPECT_FALSE(Exists(folder.Native("Data/matls.tmp")));
    EXPECT_TRUE(vault.HasLatestVersion());

    // Without a local copy the fetched one simply takes its place.
    std::filesystem::remove(local);
    ASSERT_EQ(vault.GetLatestVersion(), fsm_ok);
    EXPECT_EQ(ReadBytes(local), "master");
    // The backup from the first fetch is removed as well, and with no local copy to set aside no
    // new one is made. A .bkd file thus belongs to the latest fetch.
    EXPECT_FALSE(Exists(folder.Native("Data/matls.bkd")));
}

TEST_F(Protocol, FailedFetchLeavesTheLocalCopy)
{
    const struct
    {
        const char* op;
        const char* name;
    } cases[] = {{"delete", "matls.bkd"}, {"copy", "matls.tmp"}, {"replace", "matls.pkm"}};
    for (const auto& c : cases)
    {
        PutMaster("master");
        PutLocal("local");
        // The first case needs an old backup, whose deletion is the step that fails.
        WriteBytes(folder.Native("Data/matls.bkd"), "older");
        services->fail = [&](const char* op, const CString& name) {
            return op == std::string(c.op) && name == FromUtf8(c.name);
        };
        EXPECT_EQ(Vault().GetLatestVersion(), fsm_errNoLocalAccess) << c.op;
        EXPECT_EQ(ReadBytes(local), "local") << c.op;
    }
}

TEST_F(Protocol, EstablishPutsAFirstMasterIntoAnotherFolder)
{
    PutLocal("first", 1'680'000'000);
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.EstablishMasterFile(), fsm_masterCreated);
    EXPECT_EQ(ReadBytes(master), "first");
    // The first master gets the time of the local copy too, so the user who created it has the
    // latest version at once.
    EXPECT_EQ(ModTime(master), 1'680'000'000);
    EXPECT_FALSE(vault.IsMasterCheckedOut());
    PutLocal("second");
    // An existing master is not overwritten; later contents have to go through a check-out and
    // check-in.
    EXPECT_EQ(vault.EstablishMasterFile(), fsm_masterAlreadyExists);
    EXPECT_EQ(ReadBytes(master), "first");

    // Master and local copy must be in different folders, and the comparison ignores letter case,
    // so "data" counts as "Data". A missing target folder is not created, and a missing local file
    // has its own status.
    const struct
    {
        std::string masterName;
        std::string localName;
        FSMStatus status;
    } cases[] = {
        {"Data/master.pkm", "Data/matls.pkm", fsm_errSameFolder},
        {"data/master.pkm", "Data/matls.pkm", fsm_errSameFolder},
        {"Missing/master.pkm", "Data/matls.pkm", fsm_targetNotAvailable},
        {"Shared/new.pkm", "Data/missing.pkm", fsm_errUnableToCreateMaster},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FileVaultkeep(folder.File(c.masterName), folder.File(c.localName)).EstablishMasterFile(),
                  c.status)
            << c.masterName;
        EXPECT_FALSE(Exists(folder.Native(c.masterName)));
    }
}

// Unlike GetLatestVersion, which refuses while a check-out exists, this copies the master even
// when another user holds it.
TEST_F(Protocol, ReplaceLocalWithMasterCopiesWhateverTheCheckout)
{
    PutMaster("master");
    PutLocal("local");
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.CheckoutFile(Record(other)), fsm_ok);
    EXPECT_TRUE(vault.ReplaceLocalWithMaster());
    EXPECT_EQ(ReadBytes(local), "master");
    EXPECT_TRUE(vault.HasLatestVersion());
    std::filesystem::remove(master);
    // With the master gone the call fails, and the local copy from the first call must still be
    // there.
    EXPECT_FALSE(vault.ReplaceLocalWithMaster());
    EXPECT_EQ(ReadBytes(local), "master");
}

// File services that put a file in place by moving the old one aside first, as an implementation
// without a single-step replace does.
class MovingFileServices : public ScriptedFileServices
{
public:
    bool Replace(const CString& r, const CString& n, const CString& b) const override
    {
        // Calls the interface's own version and passes by both the single-step replace and its log
        // entry. The moves then go through the virtual Rename, where the hooks can fail them one
        // by one.
        return IFileServices::Replace(r, n, b);
    }
};

class ProtocolWithMoves : public Protocol
{
protected:
    // Takes the place of the services made by the base class. It works because the vaults are made
    // later, in the test bodies, by Vault().
    ProtocolWithMoves() { services = moving; }
    // Fails the renames onto the named file, counting them from 1, from the first to the last given.
    void FailRenamesOnto(const char* name, int first, int last = 1000)
    {
        // Shared through a pointer because the lambda is copied into std::function and may not
        // change what it captured by value.
        auto attempts = std::make_shared<int>(0);
        // The copy holds the name as a bare pointer, so callers have to pass text that outlives
        // the test's use of it; string literals do.
        services->fail = [=](const char* op, const CString& target) {
            if (op != std::string("rename") || target != FromUtf8(name))
                return false;
            // Renames onto other files were turned away above and do not count. With first 1 and
            // last 1, the first rename onto the name fails and the second goes through.
            const int attempt = ++*attempts;
            return attempt >= first && attempt <= last;
        };
    }

    std::shared_ptr<MovingFileServices> moving = std::make_shared<MovingFileServices>();
};

TEST_F(ProtocolWithMoves, CheckinAndFetchWork)
{
    PutMaster("old master");
    PutLocal("new", 1'650'000'000);
    const FileVaultkeep vault = Vault();
    ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
    ASSERT_EQ(vault.UpdateMaster(me), fsm_ok);
    EXPECT_EQ(ReadBytes(master), "new");
    // A check-in removes its backup once it has worked, while a fetch keeps the one it made, as
    // the last line of the test shows.
    EXPECT_FALSE(Exists(folder.Native("Shared/master_Shop_User.bkd")));
    EXPECT_TRUE(vault.HasLatestVersion());

    PutMaster("newer", 1'660'000'000);
    ASSERT_EQ(vault.GetLatestVersion(), fsm_ok);
    EXPECT_EQ(ReadBytes(local), "newer");
    EXPECT_EQ(ReadBytes(folder.Native("Data/matls.bkd")), "new");
}

// When moves take the place of a single-step replace, there is a moment without a master. The
// cases fail the moves around that moment: the old master must be back in its place, or the status
// must tell the user to recover it.
TEST_F(ProtocolWithMoves, FailedCheckinPutsTheOldMasterBackOrSaysWhereItLies)
{
    const struct
    {
        const char* failedRename;
        int last;
        FSMStatus status;
    } cases[] = {
        {"master_Shop_User.bkd", 1000, fsm_targetNotAvailable}, // moving the old master aside
        {"master.pkm", 1, fsm_targetNotAvailable},              // moving the new one in
        {"master.pkm", 1000, fsm_errUserMustRecoverBackup},     // that, and putting the old one back
    };
    for (const auto& c : cases)
    {
        // Clears the backup of the case before, so the bytes checked below come from this round.
        std::filesystem::remove(folder.Native("Shared/master_Shop_User.bkd"));
        PutMaster("old master");
        PutLocal("new");
        const FileVaultkeep vault = Vault();
        services->fail = [](const char*, const CString&) { return false; };
        // A failed check-in keeps the check-out, so from the second case on it is already held and
        // taking it again would be refused.
        if (!vault.IsMasterCheckedOut())
        {
            ASSERT_EQ(vault.CheckoutFile(Record(me)), fsm_ok);
        }
        FailRenamesOnto(c.failedRename, 1, c.last);
        EXPECT_EQ(vault.UpdateMaster(me), c.status) << c.failedRename << " " << c.last;
        EXPECT_TRUE(Exists(sidecar));
        if (c.status == fsm_errUserMustRecoverBackup)
        {
            // There is no master at this point, but nothing is lost: the old contents are in the
            // backup and the new ones in the temporary copy, which is kept here for that reason.
            EXPECT_FALSE(Exists(master));
            EXPECT_EQ(ReadBytes(folder.Native("Shared/master_Shop_User.bkd")), "old master");
            EXPECT_EQ(ReadBytes(folder.Native("Shared/master_Shop_User.tmp")), "new");
        }
        else
        {
            EXPECT_EQ(ReadBytes(master), "old master") << c.failedRename << " " << c.last;
        }
    }
}

TEST_F(ProtocolWithMoves, FetchWhoseLocalCopyCannotBePutBackSaysWhereItLies)
{
    PutMaster("master");
    PutLocal("local");
    // Without a last number the failure covers both the fetched file moving in and the old local
    // copy moving back.
    FailRenamesOnto("matls.pkm", 1);
    EXPECT_EQ(Vault().GetLatestVersion(), fsm_errUserMustRecoverBackup);
    // The status is the caller's one hint that the local copy is now under the .bkd name. It
    // matters, since a fetch clears an old backup and the user's edits are in this one.
    EXPECT_FALSE(Exists(local));
    EXPECT_EQ(ReadBytes(folder.Native("Data/matls.bkd")), "local");

    // Once it was put back, the next fetch goes through.
    std::filesystem::rename(folder.Native("Data/matls.bkd"), local);
    services->fail = [](const char*, const CString&) { return false; };
    EXPECT_EQ(Vault().GetLatestVersion(), fsm_ok);
    EXPECT_EQ(ReadBytes(local), "master");
}

} // namespace
