#pragma once

// Brings the layouts a bill depends on up to date before the bill is shown, which may run an
// optimization behind its progress dialog. The mask names the targets: 1 sheet goods, 2
// dimensioned lumber, 4 rough lumber, -1 all. False when the user cancelled or nothing could run.

#include <functional>

class IViewMgr;

using LayoutsRunner = std::function<bool(int kindMask)>;

// The runner of the project window's document behind the view manager's view; without one, the
// layouts count as current only when nothing needs them.
LayoutsRunner MakeDocumentLayoutsRunner(IViewMgr* viewMgr);
