/*
 * Lets the user rename, add and delete working copies of sub-assemblies, and queues a command for
 * each change. The map m_sources leads from a working row's address to the object its commands act
 * on, so rows and map entries have to be added and removed together. Names are made unique when a
 * row is added and when an edit is committed. The listener is told after rows are added or deleted
 * and when the selection moves.
 */
#include "grids/CSubAssyGDM.h"

#include "commands/UpdateHint.h"
#include "document/SubAssemblyCommands.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"

#include <algorithm>

CString CColInfoSAName::GetHeaderText() const
{
    return GetResourceText(HeadingTextId);
}

void CColInfoSAName::FillCell(const Row& row, CUGCell* cell) const
{
    cell->SetText(row->GetName());
    cell->SetCellTypeEx(UGCT_NORMALELLIPSIS);
    cell->SetAlignment(CellLooks::TextAlignment);
}

int CColInfoSAName::Compare(const Row& a, const Row& b) const
{
    return CellLooks::CompareTexts(a->GetName(), b->GetName());
}

// Line feeds go first, so text made of nothing else counts as empty and leaves the name alone. A
// name already in use is accepted here; CommitRowEdit makes it unique.
int CColInfoSAName::SetFromText(const Row& copy, const CString& text, CWnd* /*editor*/, const Row& /*stored*/)
{
    const CString name = CellLooks::WithoutLineFeeds(text);
    if (name.IsEmpty())
        return CellResultCode::Unchanged;
    copy->SetName(name);
    return CellResultCode::Changed;
}

CSubAssyGDM::CSubAssyGDM(Queue& pending, const SubAssemblyList& projectSubAssemblies) : m_pending(pending)
{
    for (const auto& subAssembly : projectSubAssemblies)
    {
        auto copy = std::make_shared<CSubAssembly>(*subAssembly);
        // The key is the copy's address, which stays valid because m_rows keeps the copy alive.
        m_sources[copy.get()] = subAssembly;
        m_rows.push_back(copy);
    }
    InitColumns({&m_nameColumn});
    SetNewRowShown(true);
}

CSubAssyGDM::~CSubAssyGDM() = default;

// Without a grid, or with a selected index beyond the working rows, nothing counts as selected.
bool CSubAssyGDM::HasSelectedRow() const
{
    const IGridControl* grid = GetGridControl();
    const long row = grid ? grid->FirstSelectedRow() : -1;
    return row >= 0 && row < GetRowCount();
}

// Compares pointers, not names: an equal copy of a row is not found and gives -1.
long CSubAssyGDM::FindRow(const Row& row) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : static_cast<long>(it - m_rows.begin());
}

// Each try is built from the original name, so suffixes do not pile up: with "Door" and "door (1)"
// taken, "Door" becomes "Door (2)". The given row is left out, so a row can keep its own name;
// null checks against every row.
CString CSubAssyGDM::MakeUniqueName(const CString& name, const CSubAssembly* row) const
{
    const auto takenByOther = [&](const CString& candidate) {
        return std::any_of(m_rows.begin(), m_rows.end(), [&](const std::shared_ptr<CSubAssembly>& other) {
            return other.get() != row && other->GetName().CompareNoCase(candidate) == 0;
        });
    };
    CString candidate = name;
    for (int n = 1; takenByOther(candidate); ++n)
        candidate.Format(L"%s (%d)", static_cast<LPCTSTR>(name), n);
    return candidate;
}

// Takes the edit copy, queues its values for the source object and then copies them into the
// working row. It never refuses: a clashing name is altered instead.
bool CSubAssyGDM::CommitRowEdit()
{
    if (!IsRowEditOpen())
        return true;
    // Fetched while the edit is still open and its row index is known.
    const auto row = GetRow(GetEditedRow());
    const auto copy = TakeEditCopy();
    copy->SetName(MakeUniqueName(copy->GetName(), row.get()));
    const auto source = m_sources.find(row.get());
    // For a row added on this page the source is the row itself, so the command is made before the
    // row takes the new values.
    if (source != m_sources.end())
        m_pending.push_back(std::make_shared<CSAEdit>(source->second, *copy));
    row->Assign(*copy);
    return true;
}

void CSubAssyGDM::SortRows(const Comparers& comparers, bool ascending)
{
    StableSortRows(m_rows, comparers, ascending);
}

void CSubAssyGDM::AddNewRow(long /*index*/)
{
    // The new row goes to the end whatever its name, so the rows would no longer match a sorted
    // column.
    ClearSortColumn();
    auto subAssembly = std::make_shared<CSubAssembly>();
    subAssembly->SetName(MakeUniqueName(GetResourceText(NewNameTextId), nullptr));
    m_pending.push_back(std::make_shared<CSANew>(subAssembly));
    // The queued command, the map and the row list share this one object, so later edits and
    // deletion of the row refer to what CSANew was given.
    m_sources[subAssembly.get()] = subAssembly;
    m_rows.push_back(subAssembly);
    RefreshRowCount();
    IGridControl* grid = GetGridControl();
    if (!grid)
    {
        Notify();
        return;
    }
    const long row = GetRowCount() - 1;
    // Makes the new row current. It also runs later as a posted task, when the row may have been
    // deleted again, hence the range test.
    const auto place = [this, grid, row] {
        if (row < GetRowCount())
            grid->MoveCurrentCell(0, row, GridMove::CtrlClick, 0);
        grid->ApplyColumnSizing();
        Notify();
    };
    place();
    // A row made during the grid's own move reaches the grid after that move, and the grid then
    // forgets its current cell: it is put back once the grid has the new count.
    grid->PostTask([grid, place] { grid->PostTask(place); });
}

// Deletes one row, the first selected one. With no valid row the listener is still told.
void CSubAssyGDM::DeleteSelectedRows()
{
    IGridControl* grid = GetGridControl();
    const long row = grid ? grid->FirstSelectedRow() : -1;
    if (row < 0 || row >= GetRowCount())
    {
        Notify();
        return;
    }
    // The typing of the row that goes is dropped with it; an edit of another row is kept.
    if (IsRowEditOpen() && GetEditedRow() != row)
        EndEditAndCommit();
    else
        AbandonRowEdit();
    // Holds the row until the end, so that its address remains good for the map lookup and the
    // object outlives its removal from the list.
    const auto gone = GetRow(row);
    const auto source = m_sources.find(gone.get());
    if (source != m_sources.end())
    {
        // A row added on this page is also deleted by a command, which follows its CSANew in the
        // queue.
        m_pending.push_back(std::make_shared<CSADelete>(source->second));
        m_sources.erase(source);
    }
    m_rows.erase(m_rows.begin() + row);
    RefreshRowCount();
    if (grid)
    {
        grid->ApplyColumnSizing();
        // The last remaining row becomes the current one, wherever the deleted row stood.
        if (GetRowCount() > 0)
            grid->MoveCurrentCell(0, GetRowCount() - 1, GridMove::CtrlClick, 0);
        grid->RedrawGrid();
    }
    Notify();
}

uint64_t CSubAssyGDM::GetUpdateFlags() const
{
    return HintFlags::SubAssemblies;
}

// Only the grid's body gets the Delete menu; a click in another section is left to the base class.
bool CSubAssyGDM::OnContextMenuStart(int column, long row, int section)
{
    if (section != UG_GRID)
        return Base::OnContextMenuStart(column, row, section);
    IGridControl* grid = GetGridControl();
    if (!grid)
        return false;
    grid->ClearMenu();
    grid->AddMenuEntry(DeleteItem, GetResourceText(DeleteItemTextId), HasSelectedRow(), false);
    return true;
}

void CSubAssyGDM::OnContextMenuCommand(int column, long row, int section, int item)
{
    if (section == UG_GRID && item == DeleteItem)
        DeleteSelectedRows();
    else
        Base::OnContextMenuCommand(column, row, section, item);
}

void CSubAssyGDM::OnRowChange(long oldRow, long newRow)
{
    // The base class handles the move first, so the listener is told only afterwards.
    Base::OnRowChange(oldRow, newRow);
    Notify();
}

void CSubAssyGDM::OnSelectionChanged(long /*first*/, long /*last*/)
{
    Notify();
}
