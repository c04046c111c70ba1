/*
 * Gives a group box its own background, through the widget's palette and again on erasing.
 */
#include "ui_resources/FHGroupbox.h"

#include "ui_resources/ButtonFace.h"

int FHGroupbox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int result = CButton::OnCreate(lpCreateStruct);
    // Needs the widget, so it follows the base call; PreSubclassWindow repeats it for attached
    // controls.
    UseButtonFaceBackground(*this);
    return result;
}

void FHGroupbox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    UseButtonFaceBackground(*this);
}

BOOL FHGroupbox::OnEraseBkgnd(CDC* pDC)
{
    if (pDC)
        FillWithButtonFace(*this, *pDC);
    return TRUE;
}
