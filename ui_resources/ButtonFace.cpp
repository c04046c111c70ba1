/*
 * Gives a window the system's button-face colour, either by filling it once through a device
 * context or by a palette that Qt applies at each paint.
 */
#include "ui_resources/ButtonFace.h"

#include "platform/ui/CDC.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QPalette>
#include <QWidget>

void FillWithButtonFace(CWnd& window, CDC& dc)
{
    CRect client;
    window.GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void UseButtonFaceBackground(CWnd& window)
{
    // Without a widget nothing is set, so the window must exist first.
    QWidget* widget = pkui::GetWidget(&window);
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, pkui::ToQColor(GetSysColor(COLOR_BTNFACE)));
    widget->setPalette(palette);
    // Without this the palette colour would not be painted.
    widget->setAutoFillBackground(true);
}
