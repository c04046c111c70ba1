/*
 * The row commands reach their grid through a weak pointer that they lock afresh for each update
 * and each execution, so a command that outlives its grid shows as disabled and does nothing. The
 * enabled state follows the row selection, or the clipboard for pasting, and the work itself is
 * handed to the grid. The two note commands also ask whether the grid can be edited now, but only
 * at execution.
 */
#include "grids/ui/ContextMenuItemBase.h"

#include "foundation/ResourceText.h"
#include "grids/IContextMenuGrid.h"
#include "platform/ui/CCmdUI.h"

namespace
{
// With this id GetText answers an empty string and looks up no resource.
constexpr int SeparatorTextId = 0;

// Row 0 is a valid selection; a negative first row means that none is selected.
bool AnyRowSelected(const IContextMenuGrid& grid)
{
    return grid.GetFirstSelectedRow() >= 0;
}

void EnableWhen(CCmdUI& cmdUI, bool on)
{
    cmdUI.Enable(on ? TRUE : FALSE);
}
} // namespace

ContextMenuItemBase::ContextMenuItemBase(int kind, int textId, std::weak_ptr<IContextMenuGrid> grid)
    : m_kind(kind), m_textId(textId), m_grid(std::move(grid))
{
}

void ContextMenuItemBase::GetText(CString& text) const
{
    text = m_textId == SeparatorTextId ? CString() : GetResourceText(m_textId);
}

EditNoteContextMenuItem::EditNoteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::EditNote, TextId, std::move(grid))
{
}

void EditNoteContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    EnableWhen(cmdUI, grid && grid->IsSingleRowSelected());
}

void EditNoteContextMenuItem::Execute(int row)
{
    // The local shared pointer keeps the grid alive until the method returns, even while the note
    // editor is open.
    const auto grid = LockGrid();
    if (!grid || !grid->CanEditNow())
        return;
    const long selected = grid->GetFirstSelectedRow();
    if (selected < 0)
        return;
    CString note = grid->GetRowNote(selected);
    // A cancelled editor leaves the row alone and records nothing.
    if (!grid->EditNoteText(note))
        return;
    grid->SetRowNoteAndCommit(row, note);
}

DeleteNoteContextMenuItem::DeleteNoteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::DeleteNote, TextId, std::move(grid))
{
}

void DeleteNoteContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    // The order of the tests matters: the note is read only once a single selected row is known,
    // so GetRowNote gets a real row number.
    EnableWhen(cmdUI, grid && grid->IsSingleRowSelected() &&
                          !grid->GetRowNote(grid->GetFirstSelectedRow()).IsEmpty());
}

// Deleting stores an empty note, the same state that makes UpdateCmdUI disable this entry.
void DeleteNoteContextMenuItem::Execute(int row)
{
    const auto grid = LockGrid();
    if (grid && grid->CanEditNow())
        grid->SetRowNoteAndCommit(row, CString());
}

DeleteContextMenuItem::DeleteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::Delete, TextId, std::move(grid))
{
}

void DeleteContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    EnableWhen(cmdUI, grid && AnyRowSelected(*grid));
}

// Works on the whole selection, so the row passed in is ignored.
void DeleteContextMenuItem::Execute(int /*row*/)
{
    if (const auto grid = LockGrid())
        grid->DeleteSelectedRows();
}

CutContextMenuItem::CutContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::Cut, TextId, std::move(grid))
{
}

void CutContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    EnableWhen(cmdUI, grid && AnyRowSelected(*grid));
}

// Copying comes first and must succeed; otherwise the rows would be deleted with no copy to paste
// back.
void CutContextMenuItem::Execute(int /*row*/)
{
    // The rows stay on the clipboard when the deletion is refused.
    if (const auto grid = LockGrid(); grid && grid->CopySelectedRows())
        grid->DeleteSelectedRows();
}

CopyContextMenuItem::CopyContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::Copy, TextId, std::move(grid))
{
}

void CopyContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    EnableWhen(cmdUI, grid && AnyRowSelected(*grid));
}

void CopyContextMenuItem::Execute(int /*row*/)
{
    if (const auto grid = LockGrid())
        grid->CopySelectedRows();
}

PasteContextMenuItem::PasteContextMenuItem(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::Paste, TextId, std::move(grid))
{
}

// Depends on the clipboard alone, so the entry can be enabled with no row selected.
void PasteContextMenuItem::UpdateCmdUI(CCmdUI& cmdUI)
{
    const auto grid = LockGrid();
    EnableWhen(cmdUI, grid && grid->ClipboardHasOwnRows());
}

void PasteContextMenuItem::Execute(int /*row*/)
{
    if (const auto grid = LockGrid())
        grid->PasteRows();
}

ContextMenuItemSeparator::ContextMenuItemSeparator(std::weak_ptr<IContextMenuGrid> grid)
    : ContextMenuItemBase(ContextMenuKind::Separator, SeparatorTextId, std::move(grid))
{
}
