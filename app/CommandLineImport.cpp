/*
 * Connects the command line's import request to the import commands of the main window, and
 * reports false when there is no view manager to import into.
 */
#include "app/ICommandLineImport.h"
#include "app/ImportCommands.h"
#include "app/MainViewLink.h"
#include "app/ViewMgr.h"

namespace
{
// The parts import of the main window, into the project it shows.
class CommandLineImport : public ICommandLineImport
{
public:
    explicit CommandLineImport(const MainViewLink& mainView) : m_mainView(mainView) {}
    bool Import(const CpkrCmdLineInfo& request) override
    {
        ViewMgr* viewMgr = m_mainView.GetViewMgr();
        return viewMgr != nullptr && ImportCommands::ImportFromCommandLine(*viewMgr, request);
    }

private:
    // Held by reference, so the link must outlive this object; the view manager is looked up at
    // each import.
    const MainViewLink& m_mainView;
};
} // namespace

std::unique_ptr<ICommandLineImport> MakeCommandLineImport(const MainViewLink& mainView)
{
    return std::make_unique<CommandLineImport>(mainView);
}
