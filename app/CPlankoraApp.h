#pragma once

#include "app/CpkrCmdLineInfo.h"
#include "platform/ui/CWinApp.h"
#include "shell/IShellServices.h"

#include <memory>

class PlankoraSession;
class SingleInstanceLock;

// The program object: refuses a second instance of the same user, brings the program up in a
// fixed order, runs the command line and, at exit, stores the raw-materials database.
class CPlankoraApp : public CWinApp, public IShellServices
{
public:
    CPlankoraApp();
    ~CPlankoraApp() override;
    BOOL InitInstance() override;
    int ExitInstance() override;

    CpkrCmdLineInfo& GetCommandLineInfo() { return m_cmdInfo; }
    PlankoraSession* GetSession() { return m_session.get(); }
    // The command line's import into the new project, once; afterwards the flags are cleared.
    void RunCommandLineImport();
    // Help, About Plankora.
    void OnAppAbout();

    // IShellServices: the session's makers of the main tabs' windows and its banding pens.
    const MainPanelFactories* GetMainPanelFactories() override;
    IBandingPens* GetBandingPens() override;

private:
    void RegisterFactories();
    void LoadMaterials();

    std::unique_ptr<SingleInstanceLock> m_instance;
    bool m_refused = false;
    CpkrCmdLineInfo m_cmdInfo;
    std::unique_ptr<PlankoraSession> m_session;
};
