#pragma once

#include "app/ICommandLineImport.h"
#include "app/MainViewLink.h"
#include "document/IBandingPens.h"
#include "document/ui/ProjectDocServices.h"
#include "legacy/LegacyReaders.h"
#include "platform/core/Tchar.h"
#include "shell/MainPanelFactories.h"

#include <functional>
#include <memory>

class CProjectDocTemplate;
class CTaskProgressDialog;
struct CRuntimeClass;

// The objects of one run of the program, made once at start-up and owned by the application: it
// makes the project's document template and is what every project document asks for its blocks,
// its lock's optimization and the database's locked-project mode, and what the settings edits of the
// windows ask to redraw banding in new colours.
class PlankoraSession : public IProjectSession, public IOptimizationRunner, public IBandingPens
{
public:
    // Each optimization runs behind a progress dialog the factory makes; without a factory the
    // dialog is owned by the main window.
    using ProgressFactory = std::function<std::unique_ptr<CTaskProgressDialog>()>;
    explicit PlankoraSession(ProgressFactory makeProgress = {});
    PlankoraSession(const PlankoraSession&) = delete;
    PlankoraSession& operator=(const PlankoraSession&) = delete;

    // The project's one template; the application owns it once it is added.
    CProjectDocTemplate* MakeDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass,
                                         CRuntimeClass* pViewClass);
    ProjectDocServices DocumentServices();
    // The import the command line asks for.
    ICommandLineImport& GetCommandLineImport() { return *m_commandLineImport; }
    // The main window's view, once it has started.
    MainViewLink& GetMainView() { return m_mainView; }
    // The makers of the main tabs' windows, registered when the session starts.
    MainPanelFactories& GetMainPanelFactories() { return m_panels; }

    bool OptimizeAsNeeded(CPKRDoc& project, int kindMask) override;
    void SetLockedProjectMode(bool locked) override;
    void CloseMaterialEdits() override;
    bool RunOptimization(CPKRDoc& project, int kindMask) override;
    void RecreateBandingPens() override;

private:
    ProgressFactory m_makeProgress;
    MainViewLink m_mainView;
    std::unique_ptr<ICommandLineImport> m_commandLineImport = MakeCommandLineImport(m_mainView);
    CProjectDocTemplate* m_template = nullptr;
    // Older projects and databases open for as long as the session lives.
    legacy::LegacyReaders m_legacyReaders;
    MainPanelFactories m_panels;
};
