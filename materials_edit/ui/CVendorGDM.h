#pragma once

#include "commands/GDMStorage.h"
#include "grids/CGridDisplayManager.h"
#include "materials/CVendor.h"
#include "materials_edit/MayEditMaterials.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CommandBase;

// GDM: grid display manager. The Vendors dialog's one-column grid over copies of the database's
// vendors; every change becomes a vendor command in the dialog's queue, run only on OK.
class CVendorGDM : public CGridDisplayManager<CVendor, GDMStorageSP<CVendor>>
{
public:
    using Base = CGridDisplayManager<CVendor, GDMStorageSP<CVendor>>;
    using Queue = std::vector<std::shared_ptr<CommandBase>>;

    static constexpr int NameField = 5;
    static constexpr int DeleteItem = 2000;

    CVendorGDM(Queue& queue, MayEditMaterials mayEdit);

    // Told when the current row may have changed (the dialog enables its Delete button).
    void SetCurrentRowListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The name, or the name with " (n)" after it, that no other row shows (ignoring case).
    CString MakeUniqueVendorName(const CString& name, const CVendor* row) const;
    // Deletes the grid's current row; nothing without one.
    void DeleteCurrentRow();
    bool HasCurrentRow() const;
    // The row markers in the grid's side heading.
    void ShowRowMarkers() { SetRowHeadings(true); }
    const std::vector<std::shared_ptr<CVendor>>& GetWorkingRows() const { return m_rows; }

    Row GetRow(long index) const override { return m_rows[static_cast<size_t>(index)]; }
    long FindRow(const Row& row) const override;
    long GetRowCount() const override { return static_cast<long>(m_rows.size()); }
    bool CanEditCell(int column, long row) override;
    bool CanAddRow() override;
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    void AddNewRow(long index) override;
    void DeleteSelectedRows() override { DeleteCurrentRow(); }
    CString GetClipboardFormatName() const override { return CString(); }
    uint64_t GetUpdateFlags() const override;
    bool OnContextMenuStart(int column, long row, int section) override;
    void OnContextMenuCommand(int column, long row, int section, int item) override;
    void OnSelectionChanged(long first, long last) override;

private:
    std::vector<std::unique_ptr<Column>> m_columnsOwned;
    Queue& m_queue;
    MayEditMaterials m_mayEdit;
    std::vector<std::shared_ptr<CVendor>> m_rows;
    std::map<const CVendor*, std::shared_ptr<CVendor>> m_database;
    std::function<void()> m_listener;
};
