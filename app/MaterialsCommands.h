#pragma once

#include "platform/core/Tchar.h"

class CCmdUI;
class CWnd;
class ViewMgr;

// The main window's commands on the raw-materials database: backup, and the captions the main view
// gives the shared file's check-in, check-out and get-latest (their states are the raw materials
// window's).
namespace MaterialsCommands
{
void Backup(ViewMgr& viewMgr, CWnd* parent, bool reducedCopy);

// Check In Changes, Check Out For Editing and Get Latest Revisions have their captions in every
// language; other commands are left alone.
void SetSharedStepCaption(UINT command, CCmdUI& cmdUI);
} // namespace MaterialsCommands
