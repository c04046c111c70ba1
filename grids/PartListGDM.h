#pragma once

// What every project part list (milled parts, other items, labor) does alike over the document's own
// part vector: the rows, the locked-project rule, the row edit as one part edit command, sorting and
// moving rows in the document's order, new rows, delete, paste and renumbering, each a command.

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/PartKinds.h"
#include "document/PartListCommands.h"
#include "grids/CGDMRowCopy.h"
#include "grids/CGDMRowPaste.h"
#include "grids/CGridDisplayManager.h"
#include "grids/CPartsMoveRow.h"
#include "grids/CPartsRenumber.h"
#include "grids/IPartsListHost.h"
#include "grids/IUGListMgr.h"
#include "grids/PartListColumns.h"
#include "grids/PendingAdditions.h"
#include "platform/core/Prompt.h"
#include "project/CPartEdit.h"

#include <algorithm>

class IPartsListHost;

// The row menu's items (the column heading menu is the template's).
namespace PartRowMenu
{
inline constexpr int Status = 2000;
inline constexpr int EditNote = 2001;
inline constexpr int DeleteNote = 2002;
inline constexpr int InsertRow = 2003;
inline constexpr int InsertDuplicate = 2004;
inline constexpr int InsertPanel = 2005;
inline constexpr int EditPanel = 2006;
inline constexpr int ConvertToPanel = 2007;
inline constexpr int Delete = 2008;
inline constexpr int Cut = 2009;
inline constexpr int Copy = 2010;
inline constexpr int Paste = 2011;
inline constexpr int GroupEdit = 2012;
inline constexpr int SwapLengthAndWidth = 2013;
inline constexpr int TurnPartAndBanding = 2014;
inline constexpr int RemoveDxf = 2015;
inline constexpr int JumpToDiagram = 2016;
inline constexpr int Separator = -1;
} // namespace PartRowMenu

namespace PartRowMenuText
{
inline constexpr int EditNote = 4199;
inline constexpr int DeleteNote = 4198;
inline constexpr int InsertRow = 4201;
inline constexpr int InsertDuplicate = 5122;
inline constexpr int InsertPanel = 129;
inline constexpr int EditPanel = 131;
inline constexpr int ConvertToPanel = 133;
inline constexpr int GroupEdit = 4200;
inline constexpr int JumpToDiagram = 441;
inline constexpr int Delete = 4197;
inline constexpr int Cut = 4196;
inline constexpr int Copy = 4195;
inline constexpr int Paste = 4202;
inline constexpr int SwapLengthAndWidth = 4203;
inline constexpr int TurnPartAndBanding = 4204;
} // namespace PartRowMenuText

namespace PartListMessage
{
inline constexpr int LockedProject = 4235;
inline constexpr int BadEntry = 4337;
} // namespace PartListMessage

// ListMgr: the list's interface to the view side (IUGListMgr or one derived from it).
template <class T, class ListMgr = IUGListMgr>
class PartListGDM : public CGridDisplayManager<T, GDMStorageRawPtr<T>>, public ListMgr
{
public:
    using Base = CGridDisplayManager<T, GDMStorageRawPtr<T>>;
    using Row = typename Base::Row;
    using Column = typename Base::Column;
    using Comparers = typename Base::Comparers;

    PartListGDM(CPKRDoc& doc, IPartsListHost* host) : m_doc(doc), m_host(host) {}

    // The document's list of this kind of part.
    virtual PartContainer<T>& Parts() const = 0;
    // The one column a locked project still lets the user edit.
    virtual int GetInfoColumn() const = 0;
    virtual int GetNotesColumn() const = 0;
    // More row-menu items of one list, after the shared ones.
    virtual void AddRowMenuItems(IGridControl& /*grid*/, bool /*oneRow*/) {}
    // More items after the shared insert items.
    virtual void AddInsertMenuItems(IGridControl& /*grid*/) {}
    virtual void OnRowMenuItem(int /*item*/, long /*row*/) {}
    // What the row menu shows above its items (the parts list: the part's status).
    virtual void AddRowMenuHead(IGridControl& /*grid*/, long /*clickedRow*/) {}
    // The text of the row menu's insert item: the list's own noun.
    virtual int GetInsertRowTextId() const { return PartRowMenuText::InsertRow; }
    // A new part for a new row at that index (the part still gets its number and component).
    virtual T* MakeNewPart(long index) = 0;

    // Every list begins with its own number, the component and the component's quantity.
    static constexpr int IdColumn = 0;
    static constexpr int ComponentColumn = 1;
    static constexpr int ComponentQtyColumn = 2;
    // The total the component's quantity gives.
    virtual int GetTotalColumn() const = 0;

    // The component columns (the component, its quantity and the total): hidden, or shown (all
    // three, or the first alone).
    void HideComponentColumns()
    {
        for (const int column : {ComponentColumn, ComponentQtyColumn, GetTotalColumn()})
            this->ToggleColumn(column, true);
        this->ApplyColumnPositions();
    }
    void ShowComponentColumns(bool all)
    {
        this->ToggleColumn(ComponentColumn, false);
        if (all)
        {
            this->ToggleColumn(ComponentQtyColumn, false);
            this->ToggleColumn(GetTotalColumn(), false);
        }
        this->ApplyColumnPositions();
    }
    void SortByComponentAndId()
    {
        int columns[] = {ComponentColumn, IdColumn};
        this->SortBy(columns, 2, UG_SORT_ASCENDING);
    }
    // The number column carries the note mark.
    void OnNoteTypeChanged() override
    {
        static_cast<PartListColumns::CColInfoPartID<T>*>(this->GetColumn(IdColumn))
            ->SetNoteType(this->GetNoteType());
    }

    Row GetRow(long index) const override { return Parts().GetParts()[static_cast<size_t>(index)]; }
    long FindRow(const Row& row) const override
    {
        const auto& parts = Parts().GetParts();
        const auto it = std::find(parts.begin(), parts.end(), row);
        return it == parts.end() ? -1 : static_cast<long>(it - parts.begin());
    }
    long GetRowCount() const override { return static_cast<long>(Parts().GetCount()); }
    bool CanEditCell(int column, long /*row*/) override
    {
        if (!IsLocked() || column == GetInfoColumn())
            return true;
        AfxMessageBox(PartListMessage::LockedProject, MB_OK);
        return false;
    }
    bool CanAddRow() override { return CanEditCell(-1, 0); }
    bool CommitRowEdit() override
    {
        if (!this->IsRowEditOpen())
            return true;
        T* part = this->GetRow(this->GetEditedRow());
        const bool changed = this->WasRowChanged();
        T* edited = this->TakeEditCopy();
        if (!changed)
        {
            // Nothing changed: no undo step.
            delete edited;
            return true;
        }
        GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, edited));
        return true;
    }
    void SortRows(const Comparers& comparers, bool ascending) override
    {
        Base::StableSortRows(*Parts().GetSharedParts(), comparers, ascending);
    }
    // Move Up and Move Down: row a changes places with its neighbour b, as one undoable step.
    void SwapRows(long a, long b) override
    {
        const auto& parts = Parts().GetSharedParts();
        const long count = static_cast<long>(parts->size());
        if (a < 0 || b < 0 || a >= count || b >= count || a == b || !CheckNotLocked())
            return;
        GetCmdHistory().Execute(std::make_shared<CPartsMoveRow<T>>(parts, (*parts)[static_cast<size_t>(a)],
                                                                   (*parts)[static_cast<size_t>(b)], b < a));
    }
    void AddNewRow(long index) override
    {
        this->ClearSortColumn();
        const long count = GetRowCount();
        const long at = std::clamp(index, 0L, count);
        T* part = MakeNewPart(index);
        part->SetComponent(m_doc.GetRootComponent());
        part->GetPartID().SetNumber(static_cast<int>(at) + 1);
        GetCmdHistory().Execute(std::make_shared<CPartInsert<T>>(part, static_cast<size_t>(at)));
    }
    void DeleteSelectedRows() override
    {
        // The refusal comes before anything happens to a pending edit, and an edit of a row that is
        // not deleted is kept, not thrown away.
        if (!CheckNotLocked())
            return;
        // The rows are taken before the commit, whose update may change the selection.
        const typename Base::Rows chosen = this->GetSelectedRows();
        this->EndEditAndCommit();
        std::vector<std::pair<T*, size_t>> removed = CollectSelectedParts(chosen);
        if (removed.empty())
            return;
        GetCmdHistory().Execute(std::make_shared<CPartDelete<T>>(std::move(removed)));
    }
    // The chosen parts still in the list, each with its row.
    std::vector<std::pair<T*, size_t>> CollectSelectedParts(const typename Base::Rows& chosen) const
    {
        std::vector<std::pair<T*, size_t>> pairs;
        for (T* part : chosen)
        {
            const long r = FindRow(part);
            if (r >= 0)
                pairs.emplace_back(part, static_cast<size_t>(r));
        }
        return pairs;
    }
    Row MakeRowForRecord(int /*tag*/) override
    {
        T* part = MakeNewPart(GetRowCount());
        part->SetComponent(m_doc.GetRootComponent());
        return part;
    }
    void OnCellEditResult(int result) override
    {
        if (result == CellResultCode::Invalid)
            ReportBadEntry(this->GetLastEditText());
    }
    bool OnContextMenuStart(int column, long row, int section) override
    {
        if (section == UG_TOPHEADING)
            return this->OnHeadingMenuStart();
        IGridControl* grid = this->GetGridControl();
        if (section != UG_GRID || !grid)
            return false;
        (void)column;
        this->EndEditAndCommit();
        // A right click on a row outside the selection makes that row the selection.
        if (row >= 0 && row < GetRowCount() && !grid->IsRowSelected(row))
        {
            grid->ClearRowSelection();
            grid->SelectWholeRow(row);
            grid->MoveCurrentCell(0, row, GridMove::CtrlClick, GridMove::CtrlKey);
        }
        BuildRowMenu(*grid, row);
        return true;
    }
    // The row menu, made again on every right click on a row.
    void BuildRowMenu(IGridControl& grid, long row)
    {
        const std::vector<long> selected = grid.SelectedRows();
        const bool one = selected.size() == 1 && selected.front() < GetRowCount();
        const bool any = !selected.empty() && selected.front() < GetRowCount();
        const bool hasNote = one && !GetRow(selected.front())->GetNotes().IsEmpty();
        grid.ClearMenu();
        AddRowMenuHead(grid, row);
        auto add = [&](int id, int text, bool enabled) {
            grid.AddMenuEntry(id, GetResourceText(text), enabled, false);
        };
        add(PartRowMenu::EditNote, PartRowMenuText::EditNote, one);
        add(PartRowMenu::DeleteNote, PartRowMenuText::DeleteNote, hasNote);
        grid.AddMenuEntry(PartRowMenu::Separator, CString(), true, false);
        add(PartRowMenu::InsertRow, GetInsertRowTextId(), true);
        add(PartRowMenu::InsertDuplicate, PartRowMenuText::InsertDuplicate, one);
        AddInsertMenuItems(grid);
        grid.AddMenuEntry(PartRowMenu::Separator, CString(), true, false);
        add(PartRowMenu::Delete, PartRowMenuText::Delete, any);
        add(PartRowMenu::Cut, PartRowMenuText::Cut, any);
        add(PartRowMenu::Copy, PartRowMenuText::Copy, any);
        add(PartRowMenu::Paste, PartRowMenuText::Paste, true);
        AddRowMenuItems(grid, one);
    }
    void OnContextMenuCommand(int column, long /*row*/, int section, int item) override
    {
        if (section == UG_TOPHEADING)
        {
            this->OnHeadingMenuCommand(item);
            return;
        }
        (void)column;
        IGridControl* grid = this->GetGridControl();
        const long first = grid ? grid->FirstSelectedRow() : -1;
        switch (item)
        {
        case PartRowMenu::EditNote:
        case PartRowMenu::DeleteNote:
            EditNote(first, item == PartRowMenu::DeleteNote);
            break;
        case PartRowMenu::InsertRow:
            InsertNewRow();
            break;
        case PartRowMenu::InsertDuplicate:
            if (CheckNotLocked() && CopyRows())
                Paste();
            break;
        case PartRowMenu::Delete:
            DeleteSelectedRows();
            break;
        case PartRowMenu::Cut:
            if (CheckNotLocked() && CopyRows())
                DeleteSelectedRows();
            break;
        case PartRowMenu::Copy:
            CopyRows();
            break;
        case PartRowMenu::Paste:
            Paste();
            break;
        default:
            OnRowMenuItem(item, first);
        }
    }
    // Edits (or clears) the note of a row in the host's note editor; one command.
    void EditNote(long row, bool clear)
    {
        if (row < 0 || row >= GetRowCount() || !CanEditCell(GetNotesColumn(), row))
            return;
        CString note = GetRow(row)->GetNotes();
        if (!clear && !(m_host && m_host->EditNote(note, GetNoteHeading(row))))
            return;
        this->SetCellText(row, GetNotesColumn(), clear ? CString() : note);
        this->EndEditAndCommit();
    }
    // The line the notes editor shows under the note: what the part's kind says of itself (a
    // glued-up panel its finished size and quantity), empty for plain rows.
    CString GetNoteHeading(long row) const
    {
        CString line = GetRow(row)->GetNotePrefix();
        line.Trim();
        return line;
    }
    bool HasNotes() const override { return true; }
    CString GetNotes(long row) const override { return GetRow(row)->GetNotesText(); }

    // IUGListMgr
    void RefreshList() override { this->RefreshRowCount(); }
    bool Paste() override
    {
        this->EndEditAndCommit();
        m_lastPasteFailure = 0;
        if (!CheckNotLocked())
            return false;
        // What the rows name that project and database lack joins them only when the rows go in.
        m_additions.Hold();
        typename Base::PastedRows pasted = this->ReadClipboardRows();
        if (pasted.failedLine || pasted.rows.empty())
            m_additions.Discard();
        if (pasted.failedLine)
        {
            m_lastPasteFailure = pasted.failedLine;
            ReportBadEntry(pasted.failedText);
            return false;
        }
        if (pasted.rows.empty())
            return false;
        m_additions.Commit();
        const long insertRow = this->GetInsertRow();
        const int firstNumber = static_cast<int>(GetRowCount()) + 1;
        GetCmdHistory().Execute(std::make_shared<CGDMRowPaste<T>>(
            std::move(pasted.rows), static_cast<size_t>(insertRow), firstNumber));
        return true;
    }
    void ApplyUpdateHint(const UpdateHint& hint) override { this->ApplyGridHint(hint); }
    void CommitPendingEdit() override { this->EndEditAndCommit(); }
    void CancelPendingEdit() override { this->AbandonRowEdit(); }
    void InsertNewRow() override
    {
        this->EndEditAndCommit();
        if (!CanAddRow())
            return;
        const long first = this->GetGridControl() ? this->GetGridControl()->FirstSelectedRow() : -1;
        AddNewRow(first >= 0 && first < GetRowCount() ? first : GetRowCount());
    }
    void DeleteRows() override { DeleteSelectedRows(); }
    bool CopyRows() override { return CGDMRowCopy<T, GDMStorageRawPtr<T>>(*this, false).Copy(); }

    void RenumberParts()
    {
        this->EndEditAndCommit();
        if (!CheckNotLocked())
            return;
        GetCmdHistory().Execute(std::make_shared<CPartsRenumber<T>>(Parts().GetParts()));
    }
    // Also the list interface's operation, where it has one.
    void SetSubAssemblyChoices(const CString& choices) { m_subAssemblyChoices = choices; }
    // Why the last paste took nothing: the first line that failed (1-based), 0 when none did.
    int GetLastPasteFailure() const { return m_lastPasteFailure; }

protected:
    bool IsLocked() const { return m_doc.IsLocked() != 0; }
    bool CheckNotLocked()
    {
        if (!IsLocked())
            return true;
        AfxMessageBox(PartListMessage::LockedProject, MB_OK);
        return false;
    }
    void ReportBadEntry(const CString& text)
    {
        CString message;
        message.FormatMessage(GetResourceText(PartListMessage::BadEntry), static_cast<LPCTSTR>(text));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    }
    // Keeps the columns and hands them to the template.
    void TakeColumns(std::vector<std::unique_ptr<Column>> columns)
    {
        m_ownedColumns = std::move(columns);
        std::vector<Column*> raw;
        for (const auto& column : m_ownedColumns)
        {
            if (auto* field = dynamic_cast<PartListColumns::TypedColumn<T>*>(column.get()))
                field->SetImportTarget(IsPartImportField(field->GetFieldId()));
            raw.push_back(column.get());
        }
        this->InitColumns(raw);
    }
    std::function<CString()> SubAssemblyChoices()
    {
        return [this] { return m_subAssemblyChoices; };
    }
    std::function<const SubAssemblyList&()> SubAssemblies()
    {
        return [this]() -> const SubAssemblyList& { return m_doc.GetSubAssemblies(); };
    }
    PendingAdditions* Additions() { return &m_additions; }

    CPKRDoc& m_doc;
    IPartsListHost* m_host;

private:
    PendingAdditions m_additions;
    std::vector<std::unique_ptr<Column>> m_ownedColumns;
    CString m_subAssemblyChoices;
    int m_lastPasteFailure = 0;
};
