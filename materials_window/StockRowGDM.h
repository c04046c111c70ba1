#pragma once

// GDM: grid display manager. What the five grids of the Raw Materials tab do alike over rows that
// live in the raw-materials database: the columns of the kind, the rule that every change first asks
// whether the database may be edited now, a refused entry with its message and the editor kept open,
// the stable sort of the stored sequence, the note mark and the row menu.

#include "commands/CmdHistory.h"
#include "grids/CGridDisplayManager.h"
#include "materials_window/IRawMaterialsHost.h"
#include "materials_window/StockRowColumnSets.h"
#include "platform/core/Prompt.h"

#include <algorithm>

namespace StockRowMenu
{
inline constexpr int EditNote = 2000;
inline constexpr int DeleteNote = 2001;
inline constexpr int DeleteRows = 2002;
inline constexpr int Cut = 2003;
inline constexpr int Copy = 2004;
inline constexpr int Paste = 2005;
inline constexpr int AddToProject = 2020;
inline constexpr int Separator = -1;
} // namespace StockRowMenu

namespace StockRowMenuText
{
inline constexpr int EditNote = 5014;
inline constexpr int DeleteNote = 5013;
inline constexpr int DeleteRows = 5012;
inline constexpr int Cut = 5011;
inline constexpr int Copy = 5010;
inline constexpr int Paste = 5015;
inline constexpr int AddToProject = 5009;
} // namespace StockRowMenuText

namespace StockRowMessage
{
inline constexpr int BadEntry = 4337;
inline constexpr int PinnedSize = 219;
inline constexpr int PinnedDelete = 220;
inline constexpr int NoNominalSizes = 4238;
} // namespace StockRowMessage

// The update flag every stock-row grid answers: materials and stock rows.
inline constexpr uint64_t StockRowUpdateFlags = 0x40;

template <class T>
class StockRowGDM : public CGridDisplayManager<T, GDMStorageSP<T>>
{
public:
    using Base = CGridDisplayManager<T, GDMStorageSP<T>>;
    using Row = typename Base::Row;
    using Rows = typename Base::Rows;
    using Comparers = typename Base::Comparers;

    explicit StockRowGDM(IRawMaterialsHost* host) : m_host(host) {}

    IRawMaterialsHost* GetHost() const { return m_host; }

    // ---- the sequence shown; none until a material is shown
    virtual Rows* GetSequence() const = 0;
    virtual int GetDefaultSortColumn() const = 0;
    virtual int GetNoteMarkColumn() const = 0;

    long GetRowCount() const override
    {
        const Rows* rows = GetSequence();
        return rows ? static_cast<long>(rows->size()) : 0;
    }
    Row GetRow(long index) const override
    {
        const Rows* rows = GetSequence();
        if (!rows || index < 0 || index >= static_cast<long>(rows->size()))
            return Row();
        return (*rows)[static_cast<size_t>(index)];
    }
    long FindRow(const Row& row) const override
    {
        const Rows* rows = GetSequence();
        if (!rows)
            return -1;
        const auto it = std::find(rows->begin(), rows->end(), row);
        return it == rows->end() ? -1 : static_cast<long>(it - rows->begin());
    }
    void SortRows(const Comparers& comparers, bool ascending) override
    {
        if (Rows* rows = GetSequence())
            Base::StableSortRows(*rows, comparers, ascending);
    }
    bool MayEdit() const { return m_host && m_host->EnsureEditable(); }
    bool CanEditCell(int /*column*/, long /*row*/) override { return MayEdit(); }
    bool CanAddRow() override { return MayEdit(); }
    CString GetClipboardFormatName() const override = 0;
    uint64_t GetUpdateFlags() const override { return StockRowUpdateFlags; }

    void OnCellEditResult(int result) override
    {
        if (result != CellResultCode::Invalid)
            return;
        CString message;
        message.FormatMessage(GetResourceText(StockRowMessage::BadEntry),
                              static_cast<LPCTSTR>(this->GetLastEditText()));
        AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    }
    void OnNoteTypeChanged() override
    {
        m_columns[static_cast<size_t>(GetNoteMarkColumn())]->SetNoteCellType(this->GetNoteType());
    }

    // The grid is shown sorted by its first key column.
    int SortByDefaultColumn()
    {
        this->ClearSortColumn();
        int column = GetDefaultSortColumn();
        return this->SortBy(&column, 1, 1);
    }
    Row GetSelectedRow() const { return Base::GetSelectedRow(); }
    std::shared_ptr<IBasicStockInfo> GetSelectedStockInfo() const
    {
        const Row row = GetSelectedRow();
        return row ? std::shared_ptr<IBasicStockInfo>(row, static_cast<IBasicStockInfo*>(row.get()))
                   : nullptr;
    }
    void CollectSelectedRows(Rows& rows) const { rows = this->GetSelectedRows(); }

    // ---- the row menu
    bool OnContextMenuStart(int column, long row, int section) override
    {
        IGridControl* grid = this->GetGridControl();
        if (section == UG_TOPHEADING)
            return this->OnHeadingMenuStart();
        if (!grid)
            return false;
        (void)column;
        this->EndEditAndCommit();
        if (row >= 0 && row < GetRowCount() && !grid->IsRowSelected(row))
        {
            grid->ClearRowSelection();
            grid->SelectWholeRow(row);
            grid->MoveCurrentCell(0, row, GridMove::CtrlClick, GridMove::CtrlKey);
        }
        const std::vector<long> selected = grid->SelectedRows();
        const bool any = !selected.empty() && selected.front() < GetRowCount();
        const bool one = any && selected.size() == 1;
        const bool hasNote =
            one &&
            !static_cast<const IBasicStockInfo&>(*GetRow(selected.front())).GetSpecialNotes().IsEmpty();
        grid->ClearMenu();
        auto add = [&](int id, int text, bool enabled) {
            grid->AddMenuEntry(id, GetResourceText(text), enabled, false);
        };
        add(StockRowMenu::EditNote, StockRowMenuText::EditNote, one);
        add(StockRowMenu::DeleteNote, StockRowMenuText::DeleteNote, hasNote);
        grid->AddMenuEntry(StockRowMenu::Separator, CString(), true, false);
        add(StockRowMenu::DeleteRows, StockRowMenuText::DeleteRows, any);
        add(StockRowMenu::Cut, StockRowMenuText::Cut, any);
        add(StockRowMenu::Copy, StockRowMenuText::Copy, any);
        add(StockRowMenu::Paste, StockRowMenuText::Paste, true);
        AddMoreMenuItems(*grid, any);
        return true;
    }
    void OnContextMenuCommand(int column, long row, int section, int item) override
    {
        if (section == UG_TOPHEADING)
        {
            this->OnHeadingMenuCommand(item);
            return;
        }
        (void)column;
        (void)row;
        switch (item)
        {
        case StockRowMenu::Copy:
            this->CopyRows(false);
            break;
        case StockRowMenu::EditNote:
        case StockRowMenu::DeleteNote:
        case StockRowMenu::DeleteRows:
        case StockRowMenu::Cut:
        case StockRowMenu::Paste:
            if (m_host)
                m_host->RunRowMenuCommand(item);
            break;
        default:
            OnMoreMenuItem(item);
            break;
        }
    }
    virtual void AddMoreMenuItems(IGridControl& /*grid*/, bool /*any*/) {}
    virtual void OnMoreMenuItem(int /*item*/) {}

    Row CopyRow(const Row& row) const override { return Row(row->Clone()); }

    StockRowColumn<T>* GetStockColumn(int index) const { return m_columns[static_cast<size_t>(index)].get(); }

protected:
    void TakeColumns(StockColumns<T> columns)
    {
        m_columns = std::move(columns);
        std::vector<typename Base::Column*> raw;
        for (auto& column : m_columns)
            raw.push_back(column.get());
        this->InitColumns(std::move(raw));
        this->SetReapplyPositions(true);
    }
    // The row just before the new-row line in the current order, when a row is added there.
    Row RowAbove(long index) const
    {
        if (index == GetRowCount() && index > 0)
            return GetRow(index - 1);
        return Row();
    }
    void ShowMessage(int textId) const { AfxMessageBox(static_cast<UINT>(textId), MB_OK); }

    IRawMaterialsHost* m_host;
    StockColumns<T> m_columns;
};

// Takes the purchasing terms of the row above into a new row: taxes, markup and, where the kind has
// one, the vendor.
inline void CopyPurchasingTerms(const IBasicStockInfo& from, IBasicStockInfo& to, bool withVendor)
{
    to.SetTaxable1(from.IsTaxable1());
    to.SetTaxable2(from.IsTaxable2());
    to.SetMarkup(from.GetMarkup());
    if (withVendor)
        to.SetVendor(from.GetVendor());
}
