#include "app/CPlankoraApp.h"

#include "app/CMainFrame.h"

namespace
{
constexpr int MainWidth = 1024;
constexpr int MainHeight = 700;
} // namespace

CPlankoraApp::CPlankoraApp() : CWinApp(L"Plankora") {}

BOOL CPlankoraApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    auto* frame = new CMainFrame;
    if (!frame->Create(nullptr, m_pszAppName, WS_OVERLAPPEDWINDOW, CRect(0, 0, MainWidth, MainHeight)))
    {
        // A frame without a window is not deleted by its window.
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

int CPlankoraApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}
