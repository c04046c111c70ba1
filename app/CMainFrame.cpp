#include "app/CMainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)
