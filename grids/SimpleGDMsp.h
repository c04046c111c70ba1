#pragma once

// GDM: grid display manager; sp: its rows held by shared pointer. The one manager of every simple
// grid: rows that describe themselves field by field (IGridSource), a collection that knows their
// kind, and generic columns over shared formatters. Every change is one undoable command that the
// collection makes.

#include "grids/CGridDisplayManager.h"
#include "grids/GridContextMenuMgr.h"
#include "grids/GridHost.h"
#include "grids/IGridSourceCollection.h"
#include "grids/SimpleColInfo.h"

#include <memory>
#include <vector>

class SimpleGDMsp : public CGridDisplayManager<IGridSource, GDMStorageSP<IGridSource>>,
                    public std::enable_shared_from_this<SimpleGDMsp>
{
public:
    using Base = CGridDisplayManager<IGridSource, GDMStorageSP<IGridSource>>;

    // The update flag of simple grids: materials.
    static constexpr uint64_t UpdateFlags = 0x40;
    // Rows a pinned layout diagram uses.
    static constexpr COLORREF PinnedRowColour = 0xF0D9AA;

    SimpleGDMsp(GridHost* host, std::shared_ptr<IGridSourceCollection> collection,
                std::shared_ptr<GridContextMenuMgr> menu, int gridHintIndex);
    // The print copy: no menu, no grid hint.
    SimpleGDMsp(GridHost* host, std::shared_ptr<IGridSourceCollection> collection);

    void AddColumn(const std::shared_ptr<SimpleColInfo>& column);
    void SetClipboardFormatName(const CString& name) { m_clipboardFormatName = name; }
    const std::shared_ptr<GridContextMenuMgr>& GetMenuMgr() const { return m_menu; }
    GridHost* GetHost() const { return m_host; }
    const std::shared_ptr<IGridSourceCollection>& GetCollection() const { return m_collection; }
    int GetGridHintIndex() const { return m_gridHintIndex; }
    bool CanEdit() const { return m_host && m_host->MayEditNow(); }

    // The menu item of that kind for the first selected row (the main window's note, delete and
    // copy commands while this grid is shown).
    void ExecuteRowCommand(int kind);
    bool UpdateRowCommand(int kind) const;
    void SortByKeyField();
    std::shared_ptr<SimpleColInfo> FindColumnByFieldId(int fieldId) const;
    int FindColumnIndexByFieldId(int fieldId) const;
    std::shared_ptr<SimpleGDMsp> CloneForPrinting() const;
    // The private rows of this grid's clipboard format as one undoable paste; rows a column refuses
    // are left out, and no row makes no command.
    void Paste();
    // The rows the last command asks this grid to select, and its order.
    void ApplyGridHint(const UpdateHint& hint);
    long GetFirstSelectedRow() const;
    bool IsSingleRowSelected() const;
    bool HasClipboardRows() const;

    // ---- the template's operations
    Row GetRow(long index) const override;
    long FindRow(const Row& row) const override;
    long GetRowCount() const override;
    bool CanEditCell(int column, long row) override;
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    bool CanAddRow() override { return CanEdit(); }
    void AddNewRow(long index) override;
    void DeleteSelectedRows() override;
    CString GetClipboardFormatName() const override { return m_clipboardFormatName; }
    uint64_t GetUpdateFlags() const override { return UpdateFlags; }
    int GetRecordTag(const IGridSource& row) const override { return row.GetRowTag(); }
    Row MakeRowForRecord(int tag) override;
    bool OnContextMenuStart(int column, long row, int section) override;
    void OnContextMenuCommand(int column, long row, int section, int item) override;
    void OnNoteTypeChanged() override;
    bool HasRowColour(const Row& row) const override;
    COLORREF GetRowColour(const Row& /*row*/) const override { return PinnedRowColour; }
    void OnCellEditResult(int result) override;
    int OnEditContinue(int oldCol, long oldRow, int* newCol, long* newRow) override;
    bool HasNotes() const override;
    CString GetNotes(long row) const override;
    int GetPrintOption() const override;

private:
    bool SetRowFromRecord(const Row& row, const GridRowRecord& record);
    void CopyStateFrom(const SimpleGDMsp& other);
    IDoc* Document() const { return m_host ? m_host->GetDocument() : nullptr; }

    GridHost* m_host;
    std::shared_ptr<IGridSourceCollection> m_collection;
    std::shared_ptr<GridContextMenuMgr> m_menu;
    CString m_clipboardFormatName;
    std::vector<std::shared_ptr<SimpleColInfo>> m_ownedColumns;
    int m_gridHintIndex;
};
