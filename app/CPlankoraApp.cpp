#include "app/CPlankoraApp.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/PlankoraSession.h"
#include "document/ui/CProjectDoc.h"
#include "document/ui/CProjectDocTemplate.h"
#include "optimize_bom/ui/COptOptionsPP.h"

namespace
{
constexpr int MainWidth = 1024;
constexpr int MainHeight = 700;
// Window title, document name, new-file name, filter, extension and file type of the project.
constexpr LPCTSTR ProjectDocStrings =
    L"\nProject\nUntitled\nPlankora Projects (*.pkd)\n.pkd\nPlankora.Project\nPlankora Project";
} // namespace

CPlankoraApp::CPlankoraApp() : CWinApp(L"Plankora") {}

CPlankoraApp::~CPlankoraApp() = default;

BOOL CPlankoraApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    m_session = std::make_unique<PlankoraSession>();
    CProjectDocTemplate* projectTemplate =
        m_session->MakeDocTemplate(0, RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPKRView));
    projectTemplate->SetDocStrings(ProjectDocStrings);
    AddDocTemplate(projectTemplate);
    COptOptionsPP::Register();
    // The first, empty project makes the main window.
    OnFileNew();
    CWnd* frame = AfxGetMainWnd();
    if (!frame)
        return FALSE;
    frame->MoveWindow(0, 0, MainWidth, MainHeight);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

int CPlankoraApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
