#pragma once

class ViewMgr;

// How the main window reaches the shared raw-materials file: every change of the database asks
// the raw-materials window first, and closing the window lets the master go.
namespace SharedMaterialsLinks
{
// Whether the database may be changed now. The raw-materials window answers: it may ask to check
// the shared file out, and it tells the user why not (another user holding it: text 351).
bool MayChangeMaterials(ViewMgr& viewMgr);
// The open edits committed, the watch of the shared file stopped, and the master checked in when
// this user holds it. False only when this user held it and the check-in failed.
bool Close(ViewMgr& viewMgr);
// The shared file worked on offline, after the check-in of this user's check-out.
void WorkOffline(ViewMgr& viewMgr);
} // namespace SharedMaterialsLinks
