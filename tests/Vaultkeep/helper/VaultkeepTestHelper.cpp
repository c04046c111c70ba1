// Runs one step of the check-out protocol in its own process, for the tests that race several
// processes or kill one in the middle of a step.
//
//   checkout <master> <local> <uid>         waits for its standard input to close, then checks
//                                           out; the exit code is the status
//   checkin <master> <local> <uid>          writes one byte to standard output, then checks in
//   checkin-kill <master> <local> <uid> <n> checks in and kills itself right after the n-th
//                                           file operation that changes a file

#include "Vaultkeep/FileServices.h"
#include "Vaultkeep/FileVaultkeep.h"
#include "Vaultkeep/UserCredentials.h"
#include "platform/core/TextEncoding.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace vaultkeep;

namespace
{

class KillingFileServices : public FileServices
{
public:
    explicit KillingFileServices(int killAfter) : m_killAfter(killAfter) {}

    bool CreateFileWithData(const CString& path, const IFileServicesData& data) const override
    {
        return Count(FileServices::CreateFileWithData(path, data));
    }
    bool Delete(const CString& path) const override { return Count(FileServices::Delete(path)); }
    bool Copy(const CString& source, const CString& target) const override
    {
        return Count(FileServices::Copy(source, target));
    }
    bool Rename(const CString& oldPath, const CString& newPath) const override
    {
        return Count(FileServices::Rename(oldPath, newPath));
    }
    bool Replace(const CString& replaced, const CString& replacement, const CString& backup) const override
    {
        return Count(FileServices::Replace(replaced, replacement, backup));
    }

private:
    bool Count(bool result) const
    {
        if (++m_calls == m_killAfter)
            ::kill(::getpid(), SIGKILL);
        return result;
    }

    int m_killAfter;
    mutable int m_calls = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return 100;
    const std::string mode = argv[1];
    const CString master = FromUtf8(argv[2]);
    const CString local = FromUtf8(argv[3]);
    const UserCredentials user(FromUtf8(argv[4]), FromUtf8(argv[4]));

    if (mode == "checkout")
    {
        char gate = 0;
        while (::read(STDIN_FILENO, &gate, 1) > 0)
        {
        }
        return FileVaultkeep(master, local).CheckoutFile(user.GetCheckoutDescriptor(L"pc", L"pop"));
    }
    if (mode == "checkin")
    {
        const char ready = 'r';
        if (::write(STDOUT_FILENO, &ready, 1) != 1)
            return 101;
        return FileVaultkeep(master, local).UpdateMaster(user);
    }
    if (mode == "checkin-kill" && argc >= 6)
    {
        auto services = std::make_shared<KillingFileServices>(std::atoi(argv[5]));
        return FileVaultkeep(services, master, local).UpdateMaster(user);
    }
    return 100;
}
