#pragma once

// What a printing copy of a grid takes from the grid on screen: the column layout, the note mark
// and the clipboard form; it is drawn without a host, so nothing on paper is coloured as pinned.

#include "grids/CGridDisplayManager.h"

template <class Manager>
void CopyViewStateForPrinting(const Manager& screen, Manager& copy)
{
    copy.SetColumnLayout(screen.GetColumnLayout());
    copy.SetClipboardFormat(screen.GetClipboardFormat());
    copy.SetOption(GridNotify::Redraw, 1, 0);
    copy.SetOption(GridNotify::NoteType, screen.GetNoteType(), 0);
}
