#pragma once

class ViewMgr;

// The keys that copy the Reports window's banding pages: Ctrl+R the banding parts recap, Ctrl+Q
// the banding requirements, each as text rows without their title.
namespace ReportsCommands
{
void CopyBandingPartDetails(ViewMgr& viewMgr);
void CopyBandingRequirements(ViewMgr& viewMgr);
// On the Reports tab, its Banding page shown and holding rows.
bool CanCopyBanding(ViewMgr& viewMgr);
} // namespace ReportsCommands
