#pragma once

// The Qt side of the command bars, for this layer and for tests that look at what is shown.

#include "platform/commandbars/CXTPCommandBar.h"
#include "platform/commandbars/CXTPControl.h"
#include "platform/commandbars/CXTPImageManager.h"

#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <map>
#include <tuple>

class QAction;

class QWidget;

// What shows a control: its action on the bar and, for combo boxes and drop-down buttons, the
// widget.
struct CXTPControlView
{
    QPointer<QAction> action;
    QPointer<QWidget> widget;
};

// What shows a bar: a tool bar, or the menu bar of the frame's main window.
struct CXTPCommandBarView
{
    QPointer<QToolBar> toolBar;
    QPointer<QMenuBar> menuBar;
};

class CXTPImageManagerPrivate
{
public:
    // (icon id, width, state) -> picture
    std::map<std::tuple<UINT, int, int>, QImage> images;
    // The icon for a width: its own picture, else the nearest other width scaled.
    QIcon Icon(UINT nCommand, int nWidth) const;
};

class CBitmap;

namespace pkui
{

// A bitmap's picture with alpha: a wholly opaque one loses its mask colour (magenta,
// RGB 255, 0, 255), the background of tool-bar pictures. Null for an empty bitmap.
QImage MaskedBitmapImage(const CBitmap& bitmap);

QToolBar* GetToolBarWidget(const CXTPCommandBar* bar);
QMenuBar* GetMenuBarWidget(const CXTPCommandBar* bar);
QAction* GetControlAction(const CXTPControl* control);
// The tool button, combo box or menu-bar entry that shows the control.
QWidget* GetControlWidget(const CXTPControl* control);

} // namespace pkui
