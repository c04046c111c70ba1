/*
 * Runs helper processes for two PCs against one master database file in a shared folder, to check
 * that a check-out by one keeps the other from editing. SetUp puts identical copies of the
 * database in the share and in each PC's folder. A test starts a helper, reads its output up to a
 * marker, then calls Wait, which closes the helper's input and collects its exit status. Outcomes
 * are judged from that status, the output and the files on disk.
 */
#include "RawMaterialsFixture.h"

#include "Vaultkeep/FileVaultkeep.h"
#include "materials/CLaborMaterial.h"
#include "platform/core/PrivateProfile.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// A helper process with a pipe to its standard input and one from its standard output.
struct Pc
{
    pid_t pid = -1;
    int in = -1;
    int out = -1;

    bool Start(const std::vector<std::string>& args)
    {
        int toChild[2];
        int fromChild[2];
        // Close-on-exec keeps these descriptors out of later helpers. Without it a second helper
        // would inherit the write end of the first one's input, and the first would see no end of
        // input when Wait closes it.
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return false;
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        const int error =
            posix_spawn(&pid, RAW_MATERIALS_TAB_HELPER, &actions, nullptr, argv.data(), environ);
        // The parent gives up the child's ends here; if it kept the write end of the output pipe,
        // ReadUntil would never see the output end.
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
        return error == 0;
    }
    // Reads until the text appears or the output ends; answers everything read.
    std::string ReadUntil(const std::string& wanted)
    {
        std::string text;
        char buffer[256];
        while (text.find(wanted) == std::string::npos)
        {
            // One read can bring more than the wanted text; the surplus is returned with it and is
            // not kept for the next call.
            const ssize_t n = ::read(out, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }
    int Wait()
    {
        // Closing the input comes before waitpid so that a helper reading until end of input can
        // finish; the other order could block for ever.
        if (in >= 0)
            ::close(in);
        in = -1;
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1000;
        if (out >= 0)
            ::close(out);
        out = -1;
        // A normal exit gives its code, and death by a signal gives the negated signal number, so
        // SIGKILL gives -9.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};
} // namespace

// Two PCs of one shop: each its own user folder and settings, one master in a shared folder.
class SharedTabProcesses : public DefaultDatabaseFixture
{
protected:
    void SetUp() override
    {
        DefaultDatabaseFixture::SetUp();
        ASSERT_FALSE(database->GetLaborList().empty());
        labor = ToUtf8(database->GetLaborList().front()->GetName());
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        folder.MakeFolder("share");
        const std::string local = ReadBytes(DbFile("Matls.pkm"));
        WriteBytes(folder.Native("share/master.pkm"), local);
        for (const std::string pc : {"pc1", "pc2"})
        {
            folder.MakeFolder(pc);
            WriteBytes(folder.Native(pc + "/Matls.pkm"), local);
            const CString settings = folder.File(pc + "/SharedMats.ini");
            WritePrivateProfileStringW(L"Setup", L"Sharing Enabled", L"1", settings);
            WritePrivateProfileStringW(L"Setup", L"Network Folder", folder.File("share/"), settings);
            WritePrivateProfileStringW(L"Setup", L"Username", FromUtf8(pc), settings);
            WritePrivateProfileStringW(L"Setup", L"Userid", FromUtf8("uid-" + pc), settings);
        }
    }
    std::vector<std::string> Args(const std::string& mode, const std::string& pc) const
    {
        return {RAW_MATERIALS_TAB_HELPER, mode, folder.Native(pc + "/SharedMats.ini"),
                folder.Native(pc + "/")};
    }
    // The labor rate the PC's own database file holds.
    double LocalRate(const std::string& pc) const
    {
        CMaterials copy(false);
        copy.SetFolder(folder.File(pc + "/"));
        // A failed load gives -1 and a missing labor entry -2, so a failed comparison with an
        // expected rate shows which happened.
        if (!copy.Load(false, false, false))
            return -1.0;
        for (const auto& entry : copy.GetLaborList())
            if (ToUtf8(entry->GetName()) == labor)
                return entry->GetUnitCost().GetAmount();
        return -2.0;
    }

    std::string labor;
};

TEST_F(SharedTabProcesses, ACheckOutByOnePcRefusesTheOthersEditAndItsCheckInReachesTheOther)
{
    Pc first;
    auto hold = Args("hold", "pc1");
    hold.push_back(labor);
    hold.push_back("61.25");
    ASSERT_TRUE(first.Start(hold));
    ASSERT_NE(first.ReadUntil("ready").find("ready"), std::string::npos);

    Pc second;
    ASSERT_TRUE(second.Start(Args("edit", "pc2")));
    // Unless three newlines in a row turn up, this collects the output to its end, and reading
    // before Wait keeps the helper from stalling on a full pipe.
    const std::string told = second.ReadUntil("\n\n\n");
    EXPECT_EQ(second.Wait(), 1) << told;
    EXPECT_NE(told.find("already checked out by another user"), std::string::npos) << told;

    EXPECT_EQ(first.Wait(), 0) << "the check-in succeeds";

    Pc later;
    auto latest = Args("latest", "pc2");
    latest.push_back(labor);
    ASSERT_TRUE(later.Start(latest));
    // The first call may already take in the whole line, and the second then reads on to the end
    // of output, so the checks join both parts.
    const std::string rate = later.ReadUntil("rate:");
    const std::string rest = later.ReadUntil("\n");
    EXPECT_EQ(later.Wait(), 0) << rate << rest;
    EXPECT_NE((rate + rest).find("rate: 61.25"), std::string::npos) << rate << rest;
    EXPECT_NEAR(LocalRate("pc2"), 61.25, 1e-9);
}

TEST_F(SharedTabProcesses, APcKilledWhileHoldingTheFileLosesNothingAndKeepsTheOtherOut)
{
    Pc first;
    auto hold = Args("hold", "pc1");
    hold.push_back(labor);
    hold.push_back("48.5");
    ASSERT_TRUE(first.Start(hold));
    ASSERT_NE(first.ReadUntil("ready").find("ready"), std::string::npos);
    ::kill(first.pid, SIGKILL);
    // SIGKILL cannot be caught, so the helper gets no chance to check in; Wait reaps it before its
    // files are examined.
    EXPECT_EQ(first.Wait(), -SIGKILL);

    EXPECT_NEAR(LocalRate("pc1"), 48.5, 1e-9) << "the killed PC's edit is in its own file";
    const vaultkeep::FileVaultkeep vault(folder.File("share/master.pkm"), folder.File("pc2/Matls.pkm"));
    EXPECT_TRUE(vault.IsMasterCheckedOut()) << "the master stays checked out to the killed PC";

    Pc second;
    ASSERT_TRUE(second.Start(Args("edit", "pc2")));
    const std::string told = second.ReadUntil("\n\n\n");
    EXPECT_EQ(second.Wait(), 1) << told;
    EXPECT_NE(told.find("already checked out by another user"), std::string::npos) << told;
}
