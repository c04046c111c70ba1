#pragma once

class CWnd;
class ViewMgr;

// The main window's commands that edit the raw-materials database through the editing dialogs:
// the inventory adjustment from the project's bills, nominal sizes and vendors.
namespace MaterialsEditCommands
{
// Locks the project first when it is not; a lock made here is undone when the user cancels.
void AdjustInventory(ViewMgr& viewMgr, CWnd* parent);
void EditNominalSizes(ViewMgr& viewMgr, CWnd* parent);
void EditVendors(ViewMgr& viewMgr, CWnd* parent);
} // namespace MaterialsEditCommands
