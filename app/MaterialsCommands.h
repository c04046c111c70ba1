#pragma once

#include "platform/core/CString.h"

class CCmdUI;
class CWnd;
class ViewMgr;

// The main window's commands on the raw-materials database and its shared file: backup, the
// shared-materials settings and check-in, and the states of check-out, check-in and get latest.
namespace MaterialsCommands
{
// The shared file's state; sharing is off while there is no shared-materials client.
int GetSharedState();

void Backup(ViewMgr& viewMgr, CWnd* parent, bool reducedCopy);
void EditSharedSettings(ViewMgr& viewMgr, CWnd* parent);
void CheckIn(ViewMgr& viewMgr);

// The message of a failed check-in (results 1 to 6); empty for 0 and unknown results.
CString CheckInFailureText(int result);

void UpdateGetLatest(CCmdUI* cmdUI);
void UpdateCheckOut(CCmdUI* cmdUI);
void UpdateCheckIn(CCmdUI* cmdUI);
} // namespace MaterialsCommands
