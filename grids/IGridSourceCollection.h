#pragma once

// The rows behind a simple grid: their number and order, their factory, what the rows allow, the
// undoable commands that change them, and the store those commands put rows into and take them
// from. Everything the rows' kind decides lives here and in the rows; the grid only routes.

#include "commands/GDMStorage.h"
#include "commands/IGridSource.h"
#include "grids/CGridColumnInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

class CommandBase;
class IDoc;

// A column of a simple grid.
using SimpleColumn = CGridColumnInfo<IGridSource, GDMStorageSP<IGridSource>>;

class IGridSourceCollection
{
public:
    using Row = std::shared_ptr<IGridSource>;
    using Rows = std::vector<Row>;
    using Columns = std::vector<const SimpleColumn*>;

    virtual ~IGridSourceCollection() = default;

    // A new default row, not yet added.
    virtual Row CreateRow() = 0;
    virtual std::shared_ptr<CommandBase> MakeNewRowCommand(const Row& row, int gridHintIndex) = 0;
    virtual std::shared_ptr<CommandBase> MakeDeleteCommand(const Row& row) = 0;
    // Gives the row the values of the editing copy.
    virtual std::shared_ptr<CommandBase> MakeEditCommand(const Row& row, const Row& copy) = 0;
    virtual std::shared_ptr<CommandBase> MakePasteCommand(const Rows& rows, int gridHintIndex) = 0;
    // The name of a delete of several rows, one undo step.
    virtual int GetDeleteTextId() const = 0;
    // The field of the default sort.
    virtual int GetKeyFieldId() const = 0;
    virtual long GetCount() const = 0;
    // -1 when the row is not there.
    virtual long IndexOf(const Row& row) const = 0;
    virtual Row GetRow(long index) const = 0;
    // Stable: the first column is the primary key, the later ones break ties.
    virtual void Sort(const Columns& columns, bool ascending) = 0;

    // The store, for the commands: appends the row at the end.
    virtual void Add(const Row& row) = 0;
    // Marks the row deleted and erases every entry that is that row.
    virtual void Remove(const Row& row) = 0;
    // Clears the mark and appends the row at the end again.
    virtual void Restore(const Row& row) = 0;

    // An index past the rows (the new row) may always be edited; a row answers for itself.
    virtual bool CanEditField(int fieldId, long index, IDoc* doc, bool tellUser);
    // Every row in order; the first refusal (which explains itself) refuses them all.
    virtual bool CanDeleteAll(const Rows& rows, IDoc* doc);
    // A locked project pins nothing.
    virtual bool IsRowPinned(const Row& row, IDoc* doc);
};

// The collections' stable sort of their own sequence, one pass per column from the last to the
// first, so that rows that compare equal keep their order.
template <class Sequence>
void SortGridSources(Sequence& rows, const IGridSourceCollection::Columns& columns, bool ascending)
{
    for (auto column = columns.rbegin(); column != columns.rend(); ++column)
    {
        const SimpleColumn* by = *column;
        std::stable_sort(rows.begin(), rows.end(), [by, ascending](const auto& a, const auto& b) {
            const int result = by->Compare(IGridSourceCollection::Row(a), IGridSourceCollection::Row(b));
            return ascending ? result < 0 : result > 0;
        });
    }
}
