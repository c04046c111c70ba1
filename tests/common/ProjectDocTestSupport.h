#pragma once

#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "document/ui/CProjectDoc.h"
#include "document/ui/CProjectDocTemplate.h"
#include "document/ui/IProjectMainView.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CRecentFileList.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/RecordingProjectSession.h"

#include <string>
#include <vector>

// A main view that records what the document asked of it, with the number of milled parts the
// project held at that moment.
class CRecordingMainView : public CView, public IProjectMainView
{
    DECLARE_DYNCREATE(CRecordingMainView)

public:
    CRecordingMainView();
    void OnInitialUpdate() override
    {
        CView::OnInitialUpdate();
        initialised = true;
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    bool GetStateFlag() const override { return initialised; }
    void ClearGrids() override { Record("ClearGrids"); }
    void ResetForNewDocument() override
    {
        Record("Reset");
        GetCmdHistory().Clear();
    }
    void FinishPendingEdits() override { Record("FinishPendingEdits"); }
    void PrepareSave() override { Record("PrepareSave"); }
    void AfterDocumentOpened() override { Record("AfterDocumentOpened"); }
    void OnDocumentSaved() override { Record("Saved"); }
    void StartNewDocument() override { Record("StartNewDocument"); }
    bool CanEditMaterials() override
    {
        Record("CanEditMaterials");
        return materialsEditable;
    }
    HWND GetMainViewWindow() const override { return m_hWnd; }

    void Record(const char* what);

    bool initialised = false;
    bool materialsEditable = true;
    std::vector<std::string> calls;
    // Parts of the project when each call came.
    std::vector<int> partsAtCall;
    // Flag words of the hint objects the views heard; 0 for a plain refresh.
    std::vector<uint64_t> hints;
    // Skipped-parts warnings the document posted.
    int skippedPartsWarnings = 0;
};

class CProjectTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CProjectTestFrame)
};

class CProjectTestApp : public CWinApp
{
public:
    CProjectTestApp() : CWinApp(L"Plankora") {}
};

// Preferences in memory for the life of a test.
struct FakePrefsScope
{
    FakePrefsScope() { UserPrefsBase::SetInstance(prefs); }
    ~FakePrefsScope() { UserPrefsBase::SetInstance(nullptr); }
    FakePrefs* prefs = new FakePrefs; // owned by the preferences once installed
};

// A session whose optimization runs answer through `run`; without one a run fails as one that
// could not be made. A lock optimizes as the program's session does, through the document's run.
class ProjectDocTestSession : public RecordingProjectSession, public IOptimizationRunner
{
public:
    bool RunOptimization(CPKRDoc&, int kindMask) override { return run ? run(kindMask) : false; }

    std::function<bool(int kindMask)> run;
    std::function<std::unique_ptr<IOptimizationBlock>()> makeOptimization;
    std::function<std::unique_ptr<ProposalSettings>()> makeProposal;
};

// The program object with the project document's template, scripted prompts and preferences.
struct ProjectDocFixture
{
    ProjectDocFixture();
    // Over a template made elsewhere (as the program's session makes it), owned from now on.
    explicit ProjectDocFixture(CProjectDocTemplate* projectTemplate);
    ~ProjectDocFixture();

    void Install(CProjectDocTemplate* projectTemplate);
    CProjectDoc* NewDocument();
    CRecordingMainView& View();
    CMilledPart* AddPart(const wchar_t* description);
    std::vector<CString> PartDescriptions();
    std::vector<CString> PromptTexts() const;

    FakePrefsScope prefsScope;
    FakePrefs& prefs = *prefsScope.prefs;
    ProjectDocTestSession session;
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    CProjectTestApp app;
    CRecentFileList recent{0, L"Recent File List", L"File%d", 4};
    CProjectDocTemplate* templ = nullptr;
    CProjectDoc* doc = nullptr;
    TempFolder folder;
};
