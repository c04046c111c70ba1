/*
 * Answers a command line import request with a message that names the file and a result of false,
 * and hands the object out through a factory that hides its class.
 */
#include "app/CpkrCmdLineInfo.h"
#include "app/ICommandLineImport.h"
#include "platform/core/Prompt.h"

namespace
{
class UnavailableCommandLineImport : public ICommandLineImport
{
public:
    bool Import(const CpkrCmdLineInfo& request) override
    {
        AfxMessageBox(L"\"" + request.GetImportFile() +
                          L"\" was not imported: this version of Plankora cannot import parts lists yet.",
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
};
} // namespace

std::unique_ptr<ICommandLineImport> MakeUnavailableCommandLineImport()
{
    return std::make_unique<UnavailableCommandLineImport>();
}
