#pragma once

class ViewMgr;

// The edit commands of the main window on the Raw Materials tab, carried out by the raw-materials
// window on the grid it shows: delete and cut the selected rows, paste rows of the grid's own kind,
// add, edit or delete the selected row's note; and the View menu's grid settings on that grid.
namespace MaterialsTabCommands
{
// A row of the shown grid is selected.
bool HasSelection(ViewMgr& viewMgr);
void DeleteSelection(ViewMgr& viewMgr);
// Rows of the shown grid's own kind are on the clipboard, for a grid that takes pasted rows (all
// but the banding grid).
bool CanPaste(ViewMgr& viewMgr);
void Paste(ViewMgr& viewMgr);
// Exactly one row of the shown grid is selected.
bool HasOneSelectedRow(ViewMgr& viewMgr);
// That one selected row has a note.
bool HasNote(ViewMgr& viewMgr);
void EditNote(ViewMgr& viewMgr, bool remove);
// The grid preferences (gridlines, column sizing) on the raw-materials window's grid, shown or not.
void ApplyGridSettings(ViewMgr& viewMgr, bool gridLines, int sizingMode);
} // namespace MaterialsTabCommands
