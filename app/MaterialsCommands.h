#pragma once

#include "platform/core/Tchar.h"

class CWnd;
class ViewMgr;

// The main window's command on the raw-materials database that the main view keeps: the backup.
namespace MaterialsCommands
{
void Backup(ViewMgr& viewMgr, CWnd* parent, bool reducedCopy);
} // namespace MaterialsCommands
