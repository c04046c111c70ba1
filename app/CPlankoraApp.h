#pragma once

#include "app/CpkrCmdLineInfo.h"
#include "platform/ui/CWinApp.h"
#include "shell/IShellServices.h"

#include <memory>

class CPKRView;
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
    // The main window's view once it has started (it hands itself to the session); else null.
    CPKRView* GetMainView() const;
    // The command line's import into the new project, once; afterwards the flags are cleared.
    void RunCommandLineImport();
    // Help, About Plankora.
    void OnAppAbout();
    // File New: the open grid edits end first, then the save question and the new project.
    void OnFileNew();
    // Print Setup: the choice of printer, then the grids redrawn.
    void OnFilePrintSetup();
    // File Open: the project file dialog, then OpenDocumentFile; a cancelled dialog redraws the grids.
    void OnFileOpen();

    // The one entry for opening by name (File Open, the recent-file list, the command line): the
    // open grid edits end first; a file of a known import type starts a new project from its parts,
    // any other file opens as a project.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    // The save question, a new project and the file's parts imported into it; the main view's
    // document, or null without one.
    CDocument* ImportFileAsNewProject(const CString& path);
    // The project file dialog (open or save) with the title of titleId (0xF000 "Open", 0xF001
    // "Save As", else a string resource) and its filters; true when the user confirmed.
    BOOL PromptForProjectFile(CString& fileName, UINT titleId, DWORD flags, BOOL open,
                              CDocTemplate* docTemplate);
    // Every project file dialog of the framework (Save As among them) is the project file dialog.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;

    // IShellServices: the session's makers of the main tabs' windows and its banding pens.
    const MainPanelFactories* GetMainPanelFactories() override;
    IBandingPens* GetBandingPens() override;

private:
    void RegisterFactories();
    void RegisterViewFactories();
    void LoadMaterials();

    std::unique_ptr<SingleInstanceLock> m_instance;
    bool m_refused = false;
    CpkrCmdLineInfo m_cmdInfo;
    std::unique_ptr<PlankoraSession> m_session;
};
