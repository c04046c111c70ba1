/*
 * Connects the grid template to a collection of self-describing rows. For display the template
 * asks for rows by index and lets the columns show them; changes go back as commands that the
 * collection makes and the command history executes, while sorting acts on the collection
 * directly. A row edit works on a copy, and deleting, pasting or opening a menu settles an open
 * edit first. The host decides whether editing is allowed at the moment, and CanEdit is false
 * without one.
 */
#include "grids/SimpleGDMsp.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"

namespace
{
constexpr int BadEntryText = 4337;
// Grid hint indices count the simple grids from 1; the update hint's list from 0.
constexpr int FirstGridHint = 1;
} // namespace

SimpleGDMsp::SimpleGDMsp(GridHost* host, std::shared_ptr<IGridSourceCollection> collection,
                         std::shared_ptr<GridContextMenuMgr> menu, int gridHintIndex)
    : m_host(host), m_collection(std::move(collection)), m_menu(std::move(menu)),
      m_gridHintIndex(gridHintIndex)
{
}

SimpleGDMsp::SimpleGDMsp(GridHost* host, std::shared_ptr<IGridSourceCollection> collection)
    : SimpleGDMsp(host, std::move(collection), nullptr, 0)
{
}

void SimpleGDMsp::AddColumn(const std::shared_ptr<SimpleColInfo>& column)
{
    if (!column)
        return;
    // The template takes the whole list of plain pointers, so it is built again after each
    // addition. m_ownedColumns is what keeps those columns alive, and its index is the column
    // number used by the other methods here.
    m_ownedColumns.push_back(column);
    std::vector<Column*> columns;
    for (const auto& owned : m_ownedColumns)
        columns.push_back(owned.get());
    InitColumns(std::move(columns));
}

long SimpleGDMsp::GetFirstSelectedRow() const
{
    const IGridControl* grid = GetGridControl();
    return grid ? grid->FirstSelectedRow() : -1;
}

bool SimpleGDMsp::IsSingleRowSelected() const
{
    const IGridControl* grid = GetGridControl();
    if (!grid)
        return false;
    long rows = 0;
    // Selected numbers outside the collection do not count: with 5 rows, a selection of rows 4 and
    // 5 is a single row.
    for (const long r : grid->SelectedRows())
        rows += r >= 0 && r < GetRowCount() ? 1 : 0;
    return rows == 1;
}

bool SimpleGDMsp::HasClipboardRows() const
{
    // Tells only that private text of this grid's format is on the clipboard. The text is not
    // parsed here, so Paste can still find nothing usable in it.
    IGridControl* grid = GetGridControl();
    CString text;
    return grid && GetClipboardFormat() != 0 && grid->Clipboard().GetPrivate(GetClipboardFormat(), text);
}

void SimpleGDMsp::ExecuteRowCommand(int kind)
{
    if (m_menu)
        m_menu->ExecuteKind(kind, GetFirstSelectedRow());
}

bool SimpleGDMsp::UpdateRowCommand(int kind) const
{
    return m_menu && m_menu->UpdateKind(kind);
}

int SimpleGDMsp::FindColumnIndexByFieldId(int fieldId) const
{
    for (size_t i = 0; i < m_ownedColumns.size(); ++i)
        if (m_ownedColumns[i]->GetFieldId() == fieldId)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SimpleColInfo> SimpleGDMsp::FindColumnByFieldId(int fieldId) const
{
    const int index = FindColumnIndexByFieldId(fieldId);
    return index < 0 ? nullptr : m_ownedColumns[static_cast<size_t>(index)];
}

void SimpleGDMsp::SortByKeyField()
{
    ClearSortColumn();
    // A grid without a column for the key field is left with its sort column cleared and is not
    // sorted.
    int column = FindColumnIndexByFieldId(m_collection->GetKeyFieldId());
    if (column >= 0)
        SortBy(&column, 1, 1);
}

std::shared_ptr<SimpleGDMsp> SimpleGDMsp::CloneForPrinting() const
{
    auto copy = std::make_shared<SimpleGDMsp>(m_host, m_collection);
    for (const auto& column : m_ownedColumns)
    {
        std::unique_ptr<SimpleColumn> clone = column->Clone();
        // The cast relies on Clone returning a SimpleColInfo. A class derived from it has to
        // override Clone, or its columns turn into plain ones in the print copy.
        copy->AddColumn(std::shared_ptr<SimpleColInfo>(static_cast<SimpleColInfo*>(clone.release())));
    }
    // The columns have to be in place before the state is copied, since the layout describes them
    // and OnNoteTypeChanged passes the note type on to them.
    copy->CopyStateFrom(*this);
    return copy;
}

void SimpleGDMsp::CopyStateFrom(const SimpleGDMsp& other)
{
    m_clipboardFormatName = other.m_clipboardFormatName;
    SetClipboardFormat(other.GetClipboardFormat());
    SetEditable(other.IsEditable());
    SetNewRowShown(other.IsNewRowShown());
    SetOption(GridNotify::Redraw, 1, 0);
    SetColumnLayout(other.GetColumnLayout());
    SetOption(GridNotify::NoteType, other.GetNoteType(), 0);
}

SimpleGDMsp::Row SimpleGDMsp::GetRow(long index) const
{
    // An index outside the collection gives a null row, which callers such as AddNewRow,
    // CommitRowEdit and GetNotes test for.
    if (index < 0 || index >= GetRowCount())
        return Row();
    return m_collection->GetRow(index);
}

long SimpleGDMsp::FindRow(const Row& row) const
{
    return m_collection->IndexOf(row);
}

long SimpleGDMsp::GetRowCount() const
{
    return m_collection->GetCount();
}

bool SimpleGDMsp::CanEditCell(int column, long row)
{
    if (column < 0 || column >= static_cast<int>(m_ownedColumns.size()) || !CanEdit())
        return false;
    return m_collection->CanEditField(m_ownedColumns[static_cast<size_t>(column)]->GetFieldId(), row,
                                      Document(), true);
}

int SimpleGDMsp::OnEditContinue(int /*oldCol*/, long /*oldRow*/, int* newCol, long* newRow)
{
    if (!newCol || !newRow)
        return TRUE;
    // The new column arrives as a place in the displayed order, which differs from the index into
    // m_ownedColumns once columns have been moved, so it is translated first. A place without a
    // column answers TRUE without asking the collection.
    const int column = FindColumnAtPosition(*newCol);
    if (column < 0)
        return TRUE;
    return m_collection->CanEditField(m_ownedColumns[static_cast<size_t>(column)]->GetFieldId(), *newRow,
                                      Document(), false)
               ? TRUE
               : FALSE;
}

// Turns the edited copy into one command. With no open edit, no change, no row to apply it to or
// no command from the collection, nothing is executed and the result is still true.
bool SimpleGDMsp::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    const Row row = GetRow(GetEditedRow());
    const bool changed = WasRowChanged();
    const Row copy = TakeEditCopy();
    // A row left unchanged records nothing: the database is not marked modified for it.
    if (!row || !copy || !changed)
        return true;
    if (const auto command = m_collection->MakeEditCommand(row, copy))
        GetCmdHistory().Execute(command);
    return true;
}

void SimpleGDMsp::SortRows(const Comparers& comparers, bool ascending)
{
    IGridSourceCollection::Columns columns;
    for (const auto& comparer : comparers)
        columns.push_back(comparer.get());
    m_collection->Sort(columns, ascending);
}

void SimpleGDMsp::AddNewRow(long index)
{
    ClearSortColumn();
    Row row;
    // The row above serves as the pattern: index 3 makes a row like row 2. At index 0, or when the
    // row above is missing or makes none, the collection creates the row. The index serves for
    // nothing else, as the command is not given it.
    if (index > 0)
        if (const Row above = GetRow(index - 1))
            row = above->CreateLike();
    if (!row)
        row = m_collection->CreateRow();
    if (!row)
        return;
    if (const auto command = m_collection->MakeNewRowCommand(row, m_gridHintIndex))
        GetCmdHistory().Execute(command);
}

void SimpleGDMsp::DeleteSelectedRows()
{
    // The checks come first: a refused delete throws away nothing the user typed.
    if (!CanEdit())
        return;
    const Rows rows = GetSelectedRows();
    if (rows.empty() || !m_collection->CanDeleteAll(rows, Document()))
        return;
    // An edit open on a row about to be deleted is dropped, because committing it would record a
    // change to that row just before its deletion. An edit on another row is committed, and that
    // happens before the scope opens, so it stays a step apart from the delete.
    if (IsRowEditOpen() && std::find(rows.begin(), rows.end(), GetRow(GetEditedRow())) != rows.end())
        AbandonRowEdit();
    else
        EndEditAndCommit();
    // The scope joins the commands for the single rows into one undo step under the collection's
    // delete text. The rows are held by pointer, so indices that shift as rows go do not matter.
    const auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(m_collection->GetDeleteTextId()));
    for (const Row& row : rows)
        if (const auto command = m_collection->MakeDeleteCommand(row))
            GetCmdHistory().Execute(command);
}

SimpleGDMsp::Row SimpleGDMsp::MakeRowForRecord(int /*tag*/)
{
    return m_collection->CreateRow();
}

bool SimpleGDMsp::SetRowFromRecord(const Row& row, const GridRowRecord& record)
{
    // A record with fewer cells than the grid has columns is not this grid's own copy.
    const std::vector<Column*>& columns = GetColumns();
    if (!row || record.cells.size() < columns.size())
        return false;
    // Cells are matched to columns by index, and cells beyond the last column are ignored. The
    // first refused cell rejects the row, which may be partly filled by then, so a caller must not
    // use it after false.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!columns[i]->SetFromField(row, record.cells[i], PasteFieldFlag))
            return false;
    return true;
}

void SimpleGDMsp::Paste()
{
    if (!CanEdit())
        return;
    IGridControl* grid = GetGridControl();
    CString text;
    std::vector<GridRowRecord> records;
    if (!grid || GetClipboardFormat() == 0 || !grid->Clipboard().GetPrivate(GetClipboardFormat(), text) ||
        !GridRecordText::FromPrivate(text, records))
        return;
    // The open edit is settled only once the clipboard has given readable records, so a paste with
    // nothing to read leaves it open.
    EndEditAndCommit();
    Rows pasted;
    for (const GridRowRecord& record : records)
    {
        const Row row = m_collection->CreateRow();
        if (SetRowFromRecord(row, record))
            pasted.push_back(row);
    }
    if (pasted.empty())
        return;
    if (const auto command = m_collection->MakePasteCommand(pasted, m_gridHintIndex))
        GetCmdHistory().Execute(command);
}

void SimpleGDMsp::ApplyGridHint(const UpdateHint& hint)
{
    // Index 0, which the print copy has, means that no hint concerns this grid. Index 1 looks up
    // entry 0 of the hint's list.
    if (m_gridHintIndex < FirstGridHint)
        return;
    const auto gridHint = hint.FindSourceGridHint(m_gridHintIndex - FirstGridHint);
    if (!gridHint)
        return;
    if (gridHint->rowsGiven)
        SelectRows(gridHint->rows, true);
    // Action 2 sorts again by the current sort column, action 1 drops the sort column, and other
    // values leave the order as it is.
    if (gridHint->action == 2)
        Resort();
    else if (gridHint->action == 1)
        ClearSortColumn();
}

bool SimpleGDMsp::OnContextMenuStart(int column, long row, int section)
{
    // The edit is settled before the menu is filled, so the items and the command chosen later
    // meet the committed row.
    EndEditAndCommit();
    // The heading's menu belongs to the template. OnContextMenuCommand makes the same split, and
    // the two must agree, or an item number would be looked up in the wrong menu.
    if (section == UG_TOPHEADING)
        return Base::OnContextMenuStart(column, row, section);
    IGridControl* grid = GetGridControl();
    if (!m_menu || !grid)
        return false;
    grid->ClearMenu();
    m_menu->PopulateMenu(*grid);
    return true;
}

void SimpleGDMsp::OnContextMenuCommand(int column, long row, int section, int item)
{
    if (section == UG_TOPHEADING)
    {
        Base::OnContextMenuCommand(column, row, section, item);
        return;
    }
    if (m_menu)
        m_menu->ExecuteCommand(item, GetFirstSelectedRow());
}

void SimpleGDMsp::OnNoteTypeChanged()
{
    // Columns with a common formatter set the same type on it repeatedly, which changes nothing
    // after the first time.
    for (const auto& column : m_ownedColumns)
        column->SetNoteCellType(GetNoteType());
}

bool SimpleGDMsp::HasRowColour(const Row& row) const
{
    return m_collection->IsRowPinned(row, Document());
}

void SimpleGDMsp::OnCellEditResult(int result)
{
    // Other results pass without a message. The warning quotes the text the user typed last.
    if (result != CellResultCode::Invalid)
        return;
    CString message;
    message.FormatMessage(GetResourceText(BadEntryText), static_cast<LPCTSTR>(GetLastEditText()));
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
}

bool SimpleGDMsp::HasNotes() const
{
    // Notes exist for this grid when it has a column for the notes field, whether or not that
    // column is shown.
    return FindColumnIndexByFieldId(IGridSource::NotesField) >= 0;
}

CString SimpleGDMsp::GetNotes(long row) const
{
    const Row source = GetRow(row);
    return source ? source->GetText(IGridSource::NotesField) : CString();
}

int SimpleGDMsp::GetPrintOption() const
{
    const int column = FindColumnIndexByFieldId(IGridSource::NotesField);
    // The result is the notes column's place in the layout, not its index; -1 stands for a grid
    // without such a column.
    return column < 0 ? -1 : GetColumn(column)->GetPosition();
}
