/*
 * Answers what a grid's rows permit by asking the rows themselves; a null row forbids neither an
 * edit nor a delete.
 */
#include "grids/IGridSourceCollection.h"

#include "commands/IDoc.h"

bool IGridSourceCollection::CanEditField(int fieldId, long index, IDoc* doc, bool tellUser)
{
    if (index < 0 || index >= GetCount())
        return true;
    const Row row = GetRow(index);
    return !row || row->CanEditField(fieldId, doc, tellUser);
}

bool IGridSourceCollection::CanDeleteAll(const Rows& rows, IDoc* doc)
{
    // An empty list passes.
    return std::all_of(rows.begin(), rows.end(),
                       [doc](const Row& row) { return !row || row->CanDelete(doc); });
}

bool IGridSourceCollection::IsRowPinned(const Row& row, IDoc* doc)
{
    // With a null doc, the row alone decides.
    if (!row || (doc && doc->IsLocked()))
        return false;
    return row->IsPinned(doc);
}
