#pragma once

#include "platform/core/Tchar.h"
#include "shell/CommandIds.h"

class CCmdUI;
class ViewMgr;

// The main window's commands that the layouts window carries out or that reach its diagrams: the
// Layouts menu, the take-off list options, Jump to (Next) Diagram, large screen mode and the
// re-optimization of unplaced parts.
namespace LayoutsCommands
{
// Pin Diagram, Pin All, Unpin All, Remove Empty Diagram and the three take-off list options.
void Run(ViewMgr& viewMgr, UINT command);
void Update(ViewMgr& viewMgr, UINT command, CCmdUI* ui);
inline constexpr UINT LayoutsWindowCommands[] = {
    CmdId::PinDiagram,      CmdId::PinAll,       CmdId::UnpinAll,   CmdId::RemoveEmptyDiagram,
    CmdId::TakeOffFinalCut, CmdId::TakeOffRough, CmdId::TakeOffInfo};

// A drag on a diagram is under way on the Layouts tab: F9 and F10 wait for it.
bool IsLayoutsBusy(ViewMgr& viewMgr);
// Large screen mode: the preference, then the layouts window in its other arrangement.
void ToggleLargeScreenMode(ViewMgr& viewMgr);
// The labels of the layouts window's tool bar buttons: the preference, then the bar.
void ToggleLayoutLabels(ViewMgr& viewMgr);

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
