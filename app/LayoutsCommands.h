#pragma once

#include "platform/core/Tchar.h"
#include "shell/CommandIds.h"

class CCmdUI;
class ViewMgr;

// The main window's commands that reach the layouts window from the view: Jump to (Next) Diagram,
// large screen mode and the re-optimization of unplaced parts. The layouts window's own commands
// are in its panel's command set.
namespace LayoutsCommands
{
// A drag on a diagram is under way on the Layouts tab: F9 and F10 wait for it.
bool IsLayoutsBusy(ViewMgr& viewMgr);
// Large screen mode: the preference, then the layouts window in its other arrangement.
void ToggleLargeScreenMode(ViewMgr& viewMgr);

// From the Parts tab the layouts window shows the selected part's first diagram and the Layouts
// tab comes up; on the Layouts tab it moves to the next diagram holding its selected part.
void JumpToDiagram(ViewMgr& viewMgr);
bool CanJumpToDiagram(ViewMgr& viewMgr);

// The copies dragged off diagrams go back to their targets as one undoable step, then the project
// is optimized behind the progress dialog.
void ReoptimizeUnplacedParts(ViewMgr& viewMgr);
// Not on a locked project, and only when some layouts are out of date or copies were dragged off.
bool CanReoptimizeUnplacedParts(ViewMgr& viewMgr);
} // namespace LayoutsCommands
