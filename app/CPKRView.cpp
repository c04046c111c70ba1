#include "app/CPKRView.h"

#include "commands/CmdHistory.h"
#include "document/ui/CProjectDoc.h"
#include "optimize_bom/ui/CTooBigDlg.h"
#include "platform/ui/CWinApp.h"

IMPLEMENT_DYNCREATE(CPKRView, CView)

CPKRView::CPKRView()
{
    // The document posts this after a run that left parts unplaced, once the run is over.
    MapMessage(CProjectDoc::WM_SHOW_SKIPPED_PARTS, [](WPARAM, LPARAM) {
        CTooBigDlg warning;
        warning.DoModal();
        return LRESULT(1);
    });
}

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
