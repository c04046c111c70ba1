#pragma once

#include "tests/common/CancelledSetupWizard.h"
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "document/ui/CProjectDoc.h"
#include "platform/ui/CCmdUI.h"

// The program as a person starts it: the application object, its main frame and main view, over
// the empty first project. Closed at the end without the save question.
template <class App = CPlankoraApp>
struct BasicRunningProgram
{
    BasicRunningProgram()
    {
        started = app.InitInstance() != FALSE;
        frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        view = app.GetMainView();
    }
    ~BasicRunningProgram()
    {
        if (AfxGetMainWnd() != nullptr)
        {
            if (auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()))
                doc->SetModifiedFlag(FALSE);
            frame->SendMessage(WM_CLOSE);
        }
    }
    struct CommandState
    {
        bool m_bEnabled;
        int m_nCheck;
        CString m_strText;
    };
    CommandState State(UINT command)
    {
        CCmdUI ui;
        ui.m_nID = command;
        ui.DoUpdate(view, TRUE);
        return {ui.m_bEnabled != FALSE, ui.m_nCheck, ui.m_strText};
    }
    App app;
    bool started = false;
    CMainFrame* frame = nullptr;
    CPKRView* view = nullptr;

    CProjectDoc* Document() const
    {
        return frame != nullptr ? dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()) : nullptr;
    }
    // Runs a command as a menu item or key does.
    void Run(UINT command) { frame->SendMessage(WM_COMMAND, command); }
};
using RunningProgram = BasicRunningProgram<>;
