#pragma once

#include "document/ui/IProjectMainView.h"
#include "platform/ui/CView.h"

// CPKR: Plankora. The program's main view over the project document; its grids, tabs and panels
// grow here.
class CPKRView : public CView, public IProjectMainView
{
    DECLARE_DYNCREATE(CPKRView)

public:
    CPKRView();

    void OnInitialUpdate() override;

    bool GetStateFlag() const override { return m_initialUpdateDone; }
    void ClearGrids() override {}
    void ResetForDocumentChange() override;
    void FinishPendingEdits() override {}
    void PrepareSave() override {}
    void RefreshAfterOpen() override {}
    void OnDocumentSaved() override {}
    void StartNewDocument() override;
    HWND GetMainViewWindow() const override { return m_hWnd; }

private:
    bool m_initialUpdateDone = false;
};
