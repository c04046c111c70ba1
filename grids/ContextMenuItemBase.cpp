/*
 * Runs the row commands of a simple grid, each item locking its weak grid pointer for the length
 * of one call. The menu asks IsEnabled, while Execute makes its own checks, since commands can
 * also arrive from outside the menu. The note items write to the row they are given through
 * SetNote; delete, cut, copy and paste leave that row unused and rely on the grid itself.
 */
#include "grids/ContextMenuItemBase.h"

#include "foundation/ResourceText.h"
#include "grids/SimpleGDMsp.h"

namespace
{
namespace Text
{
constexpr int EditNote = 5014;
constexpr int DeleteNote = 5013;
constexpr int Delete = 8;
constexpr int Cut = 6;
constexpr int Copy = 5;
constexpr int Paste = 7;
} // namespace Text

// The note of the row, set as if typed and committed as one undoable row edit.
void SetNote(SimpleGDMsp& grid, long row, const CString& note)
{
    // The column is found by field id, not by position; a grid without a notes column is left
    // unchanged.
    const int column = grid.FindColumnIndexByFieldId(IGridSource::NotesField);
    if (column < 0 || row < 0 || row >= grid.GetRowCount())
        return;
    // Typing still open is committed first, so it does not become part of the note's own edit.
    grid.EndEditAndCommit();
    // Any result but Changed drops the row edit, so a refused or unchanged note is not committed.
    if (grid.SetCellText(row, column, note) == CellResultCode::Changed)
        grid.EndEditAndCommit();
    else
        grid.AbandonRowEdit();
}
} // namespace

CString ContextMenuItemBase::GetText() const
{
    // Text id 0 means no text, and no resource is looked up for it.
    return m_textId ? GetResourceText(m_textId) : CString();
}

bool ContextMenuItemBase::AnyRowSelected() const
{
    const auto grid = Grid();
    return grid && grid->GetFirstSelectedRow() >= 0;
}

bool ContextMenuItemBase::OneRowSelected() const
{
    const auto grid = Grid();
    return grid && grid->IsSingleRowSelected();
}

EditNoteContextMenuItem::EditNoteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::EditNote, Text::EditNote, std::move(grid))
{
}

void EditNoteContextMenuItem::Execute(long row)
{
    const auto grid = Grid();
    if (!grid || !grid->CanEdit() || !grid->GetHost())
        return;
    const auto source = grid->GetRow(grid->GetFirstSelectedRow());
    if (!source)
        return;
    // The host edits this local text in place. Only when it returns true is the text written to
    // the row, so a cancelled edit changes nothing.
    CString note = source->GetText(IGridSource::NotesField);
    if (grid->GetHost()->EditNote(note))
        SetNote(*grid, row, note);
}

DeleteNoteContextMenuItem::DeleteNoteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::DeleteNote, Text::DeleteNote, std::move(grid))
{
}

// Needs exactly one selected row, and that row must have a note to delete.
bool DeleteNoteContextMenuItem::IsEnabled() const
{
    const auto grid = Grid();
    if (!grid || !grid->IsSingleRowSelected())
        return false;
    const auto source = grid->GetRow(grid->GetFirstSelectedRow());
    return source && !source->GetText(IGridSource::NotesField).IsEmpty();
}

// Deleting is storing an empty note, so it takes the same commit path as an edited one.
void DeleteNoteContextMenuItem::Execute(long row)
{
    const auto grid = Grid();
    if (grid && grid->CanEdit())
        SetNote(*grid, row, CString());
}

DeleteContextMenuItem::DeleteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::Delete, Text::Delete, std::move(grid))
{
}

void DeleteContextMenuItem::Execute(long /*row*/)
{
    if (const auto grid = Grid())
        grid->DeleteSelectedRows();
}

CutContextMenuItem::CutContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::Cut, Text::Cut, std::move(grid))
{
}

// The rows are deleted only when CopyRows returns true, so a failed copy does not lose them.
void CutContextMenuItem::Execute(long /*row*/)
{
    const auto grid = Grid();
    if (grid && grid->CopyRows(false))
        grid->DeleteSelectedRows();
}

CopyContextMenuItem::CopyContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::Copy, Text::Copy, std::move(grid))
{
}

void CopyContextMenuItem::Execute(long /*row*/)
{
    if (const auto grid = Grid())
        grid->CopyRows(false);
}

PasteContextMenuItem::PasteContextMenuItem(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::Paste, Text::Paste, std::move(grid))
{
}

// Depends on the clipboard alone; no row has to be selected.
bool PasteContextMenuItem::IsEnabled() const
{
    const auto grid = Grid();
    return grid && grid->HasClipboardRows();
}

void PasteContextMenuItem::Execute(long /*row*/)
{
    if (const auto grid = Grid())
        grid->Paste();
}

ContextMenuItemSeparator::ContextMenuItemSeparator(std::weak_ptr<SimpleGDMsp> grid)
    : ContextMenuItemBase(RowCommandKind::Separator, 0, std::move(grid))
{
}
