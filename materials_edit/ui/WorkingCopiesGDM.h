#pragma once

#include "commands/GDMStorage.h"
#include "foundation/ResourceText.h"
#include "grids/CGridDisplayManager.h"
#include "materials_edit/MayEditMaterials.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

class CommandBase;

// GDM: grid display manager. The grid of a database list's dialog over working copies of the
// list's entries: each copy knows the entry it was made from, every change becomes a command in
// the dialog's queue, run only on OK, and the cells' right-click menu offers Delete.
template <class T>
class WorkingCopiesGDM : public CGridDisplayManager<T, GDMStorageSP<T>>
{
public:
    using Base = CGridDisplayManager<T, GDMStorageSP<T>>;
    using Row = typename Base::Row;
    using Column = typename Base::Column;
    using Comparers = typename Base::Comparers;
    using Queue = std::vector<std::shared_ptr<CommandBase>>;

    static constexpr int DeleteItem = 2000;

    const std::vector<std::shared_ptr<T>>& GetWorkingRows() const { return m_rows; }
    // Deletes the grid's current row; nothing without one.
    virtual void DeleteCurrentRow() = 0;
    bool HasCurrentRow() const
    {
        const IGridControl* grid = this->GetGridControl();
        const long row = grid ? grid->CurrentRow() : -1;
        return row >= 0 && row < GetRowCount();
    }

    Row GetRow(long index) const override { return m_rows[static_cast<size_t>(index)]; }
    long FindRow(const Row& row) const override
    {
        const auto it = std::find(m_rows.begin(), m_rows.end(), row);
        return it == m_rows.end() ? -1 : static_cast<long>(it - m_rows.begin());
    }
    long GetRowCount() const override { return static_cast<long>(m_rows.size()); }
    bool CanAddRow() override { return MayEdit(m_mayEdit); }
    void SortRows(const Comparers& comparers, bool ascending) override
    {
        Base::StableSortRows(m_rows, comparers, ascending);
    }
    void DeleteSelectedRows() override { DeleteCurrentRow(); }
    CString GetClipboardFormatName() const override { return CString(); }
    bool OnContextMenuStart(int column, long row, int section) override
    {
        if (section != UG_GRID)
            return Base::OnContextMenuStart(column, row, section);
        if (IGridControl* grid = this->GetGridControl())
        {
            grid->ClearMenu();
            grid->AddMenuEntry(DeleteItem, GetResourceText(m_deleteTextId), HasCurrentRow(), false);
        }
        return true;
    }
    void OnContextMenuCommand(int column, long row, int section, int item) override
    {
        if (section == UG_GRID && item == DeleteItem)
            DeleteCurrentRow();
        else
            Base::OnContextMenuCommand(column, row, section, item);
    }

protected:
    // The menu's Delete item says the text of that id.
    WorkingCopiesGDM(Queue& queue, MayEditMaterials mayEdit, int deleteTextId)
        : m_queue(queue), m_mayEdit(std::move(mayEdit)), m_deleteTextId(deleteTextId)
    {
    }

    std::vector<std::unique_ptr<Column>> m_columnsOwned;
    Queue& m_queue;
    MayEditMaterials m_mayEdit;
    std::vector<std::shared_ptr<T>> m_rows;
    // Each working copy to the database entry it was made from.
    std::map<const T*, std::shared_ptr<T>> m_database;

private:
    int m_deleteTextId;
};
