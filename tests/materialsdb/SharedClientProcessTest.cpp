/*
 * Starts helper processes that each act as one PC and lets them compete for a shared master file
 * or be killed at work, to check that checkout is exclusive and the master stays readable. SetUp
 * writes the master as a copy of the sample database, MakePc gives a PC its own settings and local
 * file, and a test then spawns helpers, collects them with Wait and inspects the master. A
 * checkout left behind is cancelled before the next round.
 */
#include "SampleDatabase.h"
#include "Vaultkeep/FileVaultkeep.h"
#include "materials/NetworkSettings.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/PrivateProfile.h"

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
// Returns the child's pid, or -1 if it could not be started. argv points into the strings of args,
// which outlive the call, and must end with a null pointer. A pipe end passed as in becomes the
// child's standard input; a negative value leaves that input inherited.
pid_t Spawn(const std::vector<std::string>& args, int in)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, SHARED_CLIENT_HELPER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Folds the outcome into one number: an exit status is 0 or more, a death by signal is the negated
// signal, so SIGKILL (9) gives -9. A failed waitpid gives -1000, which no signal number reaches.
int Wait(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The whole database file reads back; a half-written one fails.
bool ReadsWhole(const std::string& bytes)
{
    CMaterials database(false);
    CMemFile file(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        database.Serialize(ar);
    }
    catch (CException&)
    {
        return false;
    }
    return true;
}
} // namespace

// PCs of one shop, each a process of its own with its settings and local copy, sharing one
// master.
class SharedClientProcesses : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        folder.MakeFolder("share");
        FillSample(*database);
        database->SetDirty(true);
        ASSERT_TRUE(database->Store());
        WriteBytes(Master(), ReadBytes(DbFile("Matls.pkm")));
    }

    // A PC's settings file and local folder; it starts offline, so that making its client
    // touches nothing before the race.
    std::string MakePc(int number)
    {
        const std::string name = "pc" + std::to_string(number);
        folder.MakeFolder(name);
        WriteBytes(folder.Native(name + "/Matls.pkm"), ReadBytes(DbFile("Matls.pkm")));
        const CString settings = folder.File(name + "/SharedMats.ini");
        WritePrivateProfileStringW(L"Setup", L"Sharing Enabled", L"1", settings);
        WritePrivateProfileStringW(L"Setup", L"Network Folder", folder.File("share/"), settings);
        WritePrivateProfileStringW(L"Setup", L"Username", FromUtf8(name), settings);
        WritePrivateProfileStringW(L"Setup", L"Userid", FromUtf8("uid-" + name), settings);
        WritePrivateProfileStringW(L"Status", L"State", L"6", settings);
        return name;
    }
    std::string Master() const { return folder.Native("share/master.pkm"); }
    // A client of its own for looking at the master and cancelling checkouts; its local path under
    // pc0 belongs to none of the PCs the tests make.
    vaultkeep::FileVaultkeep Vault() const
    {
        return vaultkeep::FileVaultkeep(folder.File("share/master.pkm"), folder.File("pc0/Matls.pkm"));
    }
};

TEST_F(SharedClientProcesses, OfTwoPcsCheckingOutAtOnceExactlyOneWins)
{
    constexpr int kRounds = 20;
    const std::string first = MakePc(1);
    const std::string second = MakePc(2);
    const auto vault = Vault();
    for (int round = 0; round < kRounds; ++round)
    {
        int gate[2];
        // O_CLOEXEC matters: a child that inherited the write end would keep the pipe open, and
        // closing it here would not give end of file. The copy made as standard input is not
        // affected by the flag.
        ASSERT_EQ(::pipe2(gate, O_CLOEXEC), 0);
        std::vector<pid_t> pids;
        for (const std::string& pc : {first, second})
        {
            pids.push_back(Spawn({SHARED_CLIENT_HELPER, "checkout", folder.Native(pc + "/SharedMats.ini"),
                                  folder.Native(pc + "/")},
                                 gate[0]));
            ASSERT_GT(pids.back(), 0);
        }
        // Closing the gate releases both at once.
        ::close(gate[0]);
        ::close(gate[1]);
        std::vector<int> results;
        for (pid_t pid : pids)
            results.push_back(Wait(pid));
        // Which PC wins is open, so the exit codes are sorted: one process ends with 0 and the
        // other with 1.
        std::sort(results.begin(), results.end());
        EXPECT_EQ(results, (std::vector<int>{0, 1})) << "round " << round;
        ASSERT_TRUE(vault.IsMasterCheckedOut());
        ASSERT_EQ(vault.ForceCancelCheckout(), vaultkeep::fsm_ok);
    }
}

TEST_F(SharedClientProcesses, APcKilledWhileCheckingInLeavesAWholeMaster)
{
    constexpr int kRounds = 8;
    const std::string pc = MakePc(1);
    const auto vault = Vault();
    std::mt19937 random(4711);
    for (int round = 0; round < kRounds; ++round)
    {
        const pid_t pid = Spawn({SHARED_CLIENT_HELPER, "checkin-loop", folder.Native(pc + "/SharedMats.ini"),
                                 folder.Native(pc + "/")},
                                -1);
        ASSERT_GT(pid, 0);
        // A kill at an arbitrary moment of the loop: most land inside a check-in.
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 800));
        ::kill(pid, SIGKILL);
        // Shows the helper was still running when killed; had it ended by itself, Wait would give
        // 0 or more.
        EXPECT_EQ(Wait(pid), -SIGKILL) << "round " << round;
        EXPECT_TRUE(ReadsWhole(ReadBytes(Master()))) << "round " << round;
        if (vault.IsMasterCheckedOut())
        {
            ASSERT_EQ(vault.ForceCancelCheckout(), vaultkeep::fsm_ok);
        }
    }
}
