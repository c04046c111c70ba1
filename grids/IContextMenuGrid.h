#pragma once

// What the row commands of a grid's right-click menu ask of the grid they serve. The grid's display
// manager answers; the commands hold it only weakly, so a grid that is gone is simply not served.

#include "platform/core/CString.h"

class IContextMenuGrid
{
public:
    virtual ~IContextMenuGrid() = default;

    // The host's edit check, which shows its own messages when it refuses.
    virtual bool CanEditNow() = 0;
    // -1 when no row is selected.
    virtual long GetFirstSelectedRow() const = 0;
    virtual bool IsSingleRowSelected() const = 0;
    // The note (field 61) of a row.
    virtual CString GetRowNote(long row) const = 0;
    // The host's note editor over a copy of the note; true with the edited text when confirmed.
    virtual bool EditNoteText(CString& note) = 0;
    // Sets the Notes column of the row as if typed, and commits the row edit as one command.
    virtual void SetRowNoteAndCommit(long row, const CString& note) = 0;
    virtual bool CopySelectedRows() = 0;
    virtual void DeleteSelectedRows() = 0;
    virtual void PasteRows() = 0;
    // Whether the clipboard holds rows in the grid's own registered format.
    virtual bool ClipboardHasOwnRows() const = 0;
};
