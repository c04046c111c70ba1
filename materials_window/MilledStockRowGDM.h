#pragma once

// The grid of the stock rows of one milled material (dimensioned lumber, rough lumber, sheet goods):
// the rows are the material's own vector; a new row, an edited row, pasted and deleted rows are each
// one command on the material. Rows of boards and sheets that a pinned layout diagram uses keep their
// dimensions and cannot be deleted while the project is not locked.

#include "materials/CNominalSize.h"
#include "materials/MaterialsBase.h"
#include "materials/SizeCostFactories.h"
#include "materials_window/StockFieldValues.h"
#include "materials_window/StockRowCommands.h"
#include "materials_window/StockRowGDM.h"

template <class M, class SC>
class MilledStockRowGDM : public StockRowGDM<SC>
{
public:
    using Base = StockRowGDM<SC>;
    using Row = typename Base::Row;
    using Rows = typename Base::Rows;
    // Boards and sheets are what layouts are cut from; rough lumber is estimated, never pinned.
    static constexpr bool Pinnable = !std::is_same_v<SC, IRLSC>;
    static constexpr bool NeedsNominalSize = !std::is_same_v<SC, ISGSC>;

    explicit MilledStockRowGDM(IRawMaterialsHost* host) : Base(host) {}

    void ShowMaterial(std::shared_ptr<M> material) { m_material = std::move(material); }
    const std::shared_ptr<M>& GetShownMaterial() const { return m_material; }
    Rows* GetSequence() const override { return m_material ? &m_material->GetStockRows() : nullptr; }
    void SetUnitChoices(const CString& choices) { m_unitChoices = choices; }
    const CString& GetUnitChoices() const { return m_unitChoices; }

    bool IsProtected(const Row& row) const
    {
        if constexpr (Pinnable)
        {
            IRawMaterialsHost* host = this->GetHost();
            return host && row && !host->IsProjectLocked() &&
                   host->IsSizeRowPinned(static_cast<const IOptimizableSize&>(*row));
        }
        (void)row;
        return false;
    }
    bool HasRowColour(const Row& row) const override { return IsProtected(row); }
    COLORREF GetRowColour(const Row& /*row*/) const override { return StockFieldValues::PinnedRowColour; }

    bool CanEditCell(int column, long row) override
    {
        if (!this->MayEdit())
            return false;
        if (row >= 0 && row < this->GetRowCount() && column >= 0 && IsProtected(this->GetRow(row)) &&
            !this->GetColumn(column)->IsEditableWhenPinned())
        {
            this->ShowMessage(StockRowMessage::PinnedSize);
            return false;
        }
        return true;
    }
    BOOL OnCanMove(int oldCol, long oldRow, int newCol, long newRow) override
    {
        // An edit moving on with Tab or Enter does not open a protected cell.
        if constexpr (Pinnable)
        {
            IGridControl* grid = this->GetGridControl();
            if (grid && grid->IsEditorOpen() && newRow >= 0 && newRow < this->GetRowCount() &&
                IsProtected(this->GetRow(newRow)))
            {
                const int column = grid->ColumnAt(newCol);
                if (column >= 0 && !this->GetColumn(column)->IsEditableWhenPinned())
                    return FALSE;
            }
        }
        return Base::OnCanMove(oldCol, oldRow, newCol, newRow);
    }
    bool CanAddRow() override
    {
        if (!this->MayEdit() || !m_material)
            return false;
        if constexpr (NeedsNominalSize)
        {
            MaterialsBase* db = GetMaterialsDatabase();
            if (!db || db->GetNominalSizeList().empty())
            {
                this->ShowMessage(StockRowMessage::NoNominalSizes);
                return false;
            }
        }
        return true;
    }
    void AddNewRow(long index) override
    {
        this->ClearSortColumn();
        if (!m_material)
            return;
        std::shared_ptr<SC> row = MakeNewRow();
        if (!row)
            return;
        if (const Row above = this->RowAbove(index))
        {
            CopyPurchasingTerms(*above, *row, true);
            if constexpr (Pinnable)
            {
                TrimmedSize size = row->GetTrimmedSize();
                size.SetTrimA(above->GetTrimmedSize().GetTrimA());
                size.SetTrimB(above->GetTrimmedSize().GetTrimB());
                row->SetTrimmedSize(size);
            }
        }
        GetCmdHistory().Execute(std::make_shared<CMaterialSCNew<M, SC>>(m_material, row));
    }
    std::shared_ptr<CommandBase> CreateEditCommand(const std::shared_ptr<SC>& row,
                                                   const std::shared_ptr<SC>& copy)
    {
        return std::make_shared<CMaterialSCEdit<M, SC>>(m_material, row, copy);
    }
    bool CommitRowEdit() override
    {
        if (!this->IsRowEditOpen())
            return true;
        const Row stored = this->GetRow(this->GetEditedRow());
        const bool changed = this->WasRowChanged();
        const Row copy = this->TakeEditCopy();
        if (!changed || !stored || !m_material)
            return true;
        GetCmdHistory().Execute(CreateEditCommand(stored, copy));
        return true;
    }
    // The caller has asked whether the database may be edited. Pinned rows are refused before any
    // open edit is touched, and an edit of a row that stays is committed, not thrown away.
    void DeleteSelectedRows() override
    {
        if (!m_material)
            return;
        Rows rows;
        this->CollectSelectedRows(rows);
        if (rows.empty())
            return;
        for (const Row& row : rows)
            if (IsProtected(row))
            {
                this->ShowMessage(StockRowMessage::PinnedDelete);
                return;
            }
        if (this->IsRowEditOpen() &&
            std::find(rows.begin(), rows.end(), this->GetRow(this->GetEditedRow())) != rows.end())
            this->AbandonRowEdit();
        else
            this->EndEditAndCommit();
        GetCmdHistory().Execute(std::make_shared<CMaterialSCDelete<M, SC>>(m_material, rows));
    }
    Row MakeRowForRecord(int /*tag*/) override { return MakeDefaultRow(); }

    // Pastes the rows of this grid's private clipboard form into the shown material, as one command.
    // A row a column refuses is left out; a paste that reads no row at all records nothing.
    bool PasteRows(const std::shared_ptr<M>& material)
    {
        IGridControl* grid = this->GetGridControl();
        if (!grid || !material)
            return false;
        CString text;
        std::vector<GridRowRecord> records;
        if (!grid->Clipboard().GetPrivate(this->GetClipboardFormat(), text) ||
            !GridRecordText::FromPrivate(text, records))
            return false;
        Rows rows;
        for (const GridRowRecord& record : records)
        {
            Row row = MakeDefaultRow();
            if (row && this->ReadRowFields(row, record))
                rows.push_back(row);
        }
        if (rows.empty())
            return false;
        GetCmdHistory().Execute(std::make_shared<CSCGDMRowPaste<M, SC>>(material, rows));
        return true;
    }

protected:
    virtual std::shared_ptr<SC> MakeDefaultRow() const = 0;
    // A new row of the kind with its first nominal size where the kind has one.
    virtual std::shared_ptr<SC> MakeNewRow() const = 0;

private:
    std::shared_ptr<M> m_material;
    CString m_unitChoices;
};
