#include "app/CPKRView.h"

#include "platform/ui/CWinApp.h"
#include "project/commands/CmdHistory.h"

IMPLEMENT_DYNCREATE(CPKRView, CView)

void CPKRView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_initialUpdateDone = true;
}

void CPKRView::ResetForDocumentChange()
{
    // The commands of the old project hold its parts.
    GetCmdHistory().Clear();
}

void CPKRView::StartNewDocument()
{
    if (CWinApp* app = AfxGetApp())
        app->OnFileNew();
}
