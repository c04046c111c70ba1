/*
 * Turns a static into a plain panel, filled when the background is erased.
 */
#include "ui_resources/CuxPanel.h"

#include "platform/ui/QtWnd.h"
#include "ui_resources/ButtonFace.h"

int CuxPanel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int result = CStatic::OnCreate(lpCreateStruct);
    // Set here and in PreSubclassWindow, for created and attached controls alike.
    GetPrivate()->ownPaint = true;
    return result;
}

void CuxPanel::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    GetPrivate()->ownPaint = true;
    Invalidate();
}

BOOL CuxPanel::OnEraseBkgnd(CDC* pDC)
{
    if (pDC)
        FillWithButtonFace(*this, *pDC);
    // Reports the background as done.
    return TRUE;
}
