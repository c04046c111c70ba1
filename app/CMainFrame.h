#pragma once

#include "platform/ui/CFrameWnd.h"

// The program's main window; its command bars, tabs and panes grow here.
class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame() = default;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
};
