/*
 * Runs check-outs and check-ins in separate helper processes, to test what a single process cannot
 * show: races between callers and a caller that dies halfway. Spawn starts a helper, pipes line
 * its start up with the test, and Wait turns its end into a number that is compared with the
 * status codes. The parent then looks at the same files through its own vault, where the master
 * must be whole, old or new, and the check-out usable.
 */
#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace vaultkeep;

namespace
{

// Starts the helper program with its standard input and output on the given descriptors.
pid_t Spawn(const std::vector<std::string>& args, int in, int out)
{
    // The pointers lead into the strings of args, which outlive the call. The list has to end with
    // a null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A negative descriptor leaves the inherited stream alone. The duplicate made by dup2 stays
    // open in the helper even when the original is marked close-on-exec.
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    pid_t pid = -1;
    // posix_spawn returns its error number directly, so pid is used only when that is zero.
    const int error = posix_spawn(&pid, VAULTKEEP_TEST_HELPER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The exit code, or -signal for a process that was killed.
int Wait(pid_t pid)
{
    int status = 0;
    // -1000 lies outside both exit codes (0 to 255) and negated signal numbers, so a failed wait
    // cannot pass for either; SIGKILL gives -9.
    if (::waitpid(pid, &status, 0) != pid)
        return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class Processes : public testing::Test
{
protected:
    Processes()
    {
        folder.MakeFolder("Shared");
        folder.MakeFolder("Data");
    }

    // The order of these members matters: the paths are made from folder and the vault from the
    // paths. The vault is built before the constructor body creates the two folders.
    TempFolder folder;
    const std::string master = folder.Native("Shared/master.pkm");
    const std::string local = folder.Native("Data/matls.pkm");
    const FileVaultkeep vault{FromUtf8(master), FromUtf8(local)};
};

TEST_F(Processes, ExactlyOneOfManyRacingProcessesChecksOut)
{
    constexpr int kProcesses = 8;
    constexpr int kRounds = 20;
    WriteBytes(master, "master");
    for (int round = 0; round < kRounds; ++round)
    {
        int gate[2];
        // Close-on-exec keeps the write end out of the helpers. A copy left open in one of them
        // would hold back the end of file that starts the race.
        ASSERT_EQ(::pipe2(gate, O_CLOEXEC), 0);
        std::vector<pid_t> pids;
        for (int i = 0; i < kProcesses; ++i)
        {
            const std::string uid = "racer" + std::to_string(i);
            pids.push_back(Spawn({VAULTKEEP_TEST_HELPER, "checkout", master, local, uid}, gate[0], -1));
            ASSERT_GT(pids.back(), 0);
        }
        // Closing the gate's write end releases all of them at once.
        ::close(gate[0]);
        ::close(gate[1]);
        int winner = -1;
        for (int i = 0; i < kProcesses; ++i)
        {
            const int status = Wait(pids[i]);
            if (status == fsm_ok)
            {
                EXPECT_EQ(winner, -1) << "round " << round << ": two winners";
                winner = i;
            }
            else
            {
                // Losing must be reported as a check-out held by someone else, not as a file error
                // from the collision.
                EXPECT_EQ(status, fsm_alreadyCheckedOut) << "round " << round;
            }
        }
        ASSERT_NE(winner, -1) << "round " << round;
        const std::string uid = "racer" + std::to_string(winner);
        // The record on disk has to name the process that was told it won.
        EXPECT_EQ(vault.IsFileCheckedOutToUser(UserCredentials(FromUtf8(uid), FromUtf8(uid))), fsm_ok);
        ASSERT_EQ(vault.ForceCancelCheckout(), fsm_ok);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.Native("Shared")))
            ++entries;
        EXPECT_EQ(entries, 1u) << "round " << round << ": leftovers beside the master";
    }
}

TEST_F(Processes, CheckinKilledAfterAnyStepLeavesAWholeMaster)
{
    const UserCredentials user(L"killed", L"killed");
    // Kills one step later in each round until the helper finishes first and reports fsm_ok, which
    // ends the loop.
    for (int killAfter = 1;; ++killAfter)
    {
        WriteBytes(master, "old master");
        WriteBytes(local, "new master");
        // Succeeds only if the round before ended with the check-out released, either by the
        // killed helper or by the repeated check-in below.
        ASSERT_EQ(vault.CheckoutFile(user.GetCheckoutDescriptor(L"", L"")), fsm_ok);
        const pid_t pid =
            Spawn({VAULTKEEP_TEST_HELPER, "checkin-kill", master, local, "killed", std::to_string(killAfter)},
                  -1, -1);
        ASSERT_GT(pid, 0);
        const int status = Wait(pid);
        const std::string contents = ReadBytes(master);
        EXPECT_TRUE(contents == "old master" || contents == "new master")
            << "killed after step " << killAfter;
        if (status == fsm_ok)
            break;
        ASSERT_EQ(status, -SIGKILL) << "step " << killAfter;
        // The holder keeps the check-out, and the next check-in goes through.
        if (vault.IsMasterCheckedOut())
        {
            ASSERT_EQ(vault.IsFileCheckedOutToUser(user), fsm_ok);
            ASSERT_EQ(vault.UpdateMaster(user), fsm_ok) << "after step " << killAfter;
        }
        EXPECT_EQ(ReadBytes(master), "new master");
        // Stops a helper that would be killed at whatever step is asked for from looping forever.
        ASSERT_LT(killAfter, 20);
    }
}

TEST_F(Processes, CheckinKilledAtARandomMomentLeavesAWholeMaster)
{
    // 8 MiB of one letter make the copy take time, and a mix of old and new or a short file is
    // easy to tell from a whole one.
    const std::string oldMaster(8 << 20, 'o');
    const std::string newMaster(8 << 20, 'n');
    const UserCredentials user(L"killed", L"killed");
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round)
    {
        WriteBytes(master, oldMaster);
        WriteBytes(local, newMaster);
        // The kill may come before or after the check-out is released, so the next round takes it
        // only when it is free.
        if (!vault.IsMasterCheckedOut())
        {
            ASSERT_EQ(vault.CheckoutFile(user.GetCheckoutDescriptor(L"", L"")), fsm_ok);
        }
        int ready[2];
        ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
        const pid_t pid = Spawn({VAULTKEEP_TEST_HELPER, "checkin", master, local, "killed"}, -1, ready[1]);
        ::close(ready[1]);
        ASSERT_GT(pid, 0);
        char byte = 0;
        // Waits for the helper's first byte, so the delay below does not count process start-up.
        // With the parent's write end closed, a helper that dies early gives end of file here
        // instead of a hang.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 40'000)(random));
        ::kill(pid, SIGKILL);
        // The result does not matter, since the helper may have finished before the signal. Until
        // this call its process id stays reserved, so the kill cannot hit a stranger.
        Wait(pid);
        const std::string contents = ReadBytes(master);
        EXPECT_TRUE(contents == oldMaster || contents == newMaster)
            << "round " << round << ": " << contents.size() << " bytes";
    }
}

} // namespace
