#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/ICommandLineImport.h"
#include "app/ImportCommands.h"
#include "platform/ui/CWinApp.h"

namespace
{
// The parts import of the main window, into the project it shows.
class CommandLineImport : public ICommandLineImport
{
public:
    bool Import(const CpkrCmdLineInfo& request) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        auto* view = frame != nullptr ? dynamic_cast<CPKRView*>(frame->GetActiveView()) : nullptr;
        if (view == nullptr || view->GetManager() == nullptr)
            return false;
        return ImportCommands::ImportFromCommandLine(*view->GetManager(), request);
    }
};
} // namespace

std::unique_ptr<ICommandLineImport> MakeCommandLineImport()
{
    return std::make_unique<CommandLineImport>();
}
