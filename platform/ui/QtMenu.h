#pragma once

// The Qt side of menus, for the command-bar layer: a QMenu shows a CMenu's items as they are
// when it opens.

#include "platform/ui/CMenu.h"

#include <functional>

class QMenu;

namespace pkui
{

// Each time the Qt menu opens, the owner gets WM_INITMENUPOPUP for the menu (its update
// handlers run) and the Qt menu is rebuilt from the menu's items; sub-menus work the same way.
// A chosen command goes to onCommand.
void BindQMenu(QMenu* qmenu, HMENU hMenu, HWND hOwner, std::function<void(UINT)> onCommand);
// Tells the owner and rebuilds the Qt menu now.
void RefreshQMenu(QMenu* qmenu, HMENU hMenu, HWND hOwner, const std::function<void(UINT)>& onCommand);

} // namespace pkui
