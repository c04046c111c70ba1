#include "app/CPlankoraApp.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/ProjectBlocks.h"
#include "document/ui/CProjectDoc.h"
#include "optimize_bom/ui/COptOptionsPP.h"
#include "platform/ui/CDocTemplate.h"

namespace
{
constexpr int MainWidth = 1024;
constexpr int MainHeight = 700;
// Window title, document name, new-file name, filter, extension and file type of the project.
constexpr LPCTSTR ProjectDocStrings =
    L"\nProject\nUntitled\nPlankora Projects (*.pkd)\n.pkd\nPlankora.Project\nPlankora Project";
} // namespace

CPlankoraApp::CPlankoraApp() : CWinApp(L"Plankora") {}

BOOL CPlankoraApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    auto* projectTemplate = new CSingleDocTemplate(0, RUNTIME_CLASS(CProjectDoc), RUNTIME_CLASS(CMainFrame),
                                                   RUNTIME_CLASS(CPKRView));
    projectTemplate->SetDocStrings(ProjectDocStrings);
    AddDocTemplate(projectTemplate);
    COptOptionsPP::Register();
    // The first, empty project makes the main window.
    OnFileNew();
    CWnd* frame = AfxGetMainWnd();
    if (!frame)
        return FALSE;
    // One project document serves every New and Open of the window.
    if (auto* document = dynamic_cast<CProjectDoc*>(
            dynamic_cast<CFrameWnd*>(frame) ? dynamic_cast<CFrameWnd*>(frame)->GetActiveDocument() : nullptr))
        InstallProjectBlocks(*document);
    frame->MoveWindow(0, 0, MainWidth, MainHeight);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

int CPlankoraApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
