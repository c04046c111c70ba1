/*
 * Presents the database's banding list to the grid as generic rows. Reads go straight to that list
 * on each call, so no copy can fall out of step with it. The Make functions only build commands;
 * the list changes when such a command calls back into Add, Remove or Restore. The edit and delete
 * checks share one rule for pinned bandings, which a locked project switches off.
 */
#include "materials_edit/GridSourceCollectionAdaptor.h"

#include "commands/IDoc.h"
#include "materials/BandingCommands.h"
#include "materials/MaterialFactories.h"
#include "materials/MaterialTexts.h"
#include "materials/MaterialUpdateInfo.h"
#include "materials/MaterialsBase.h"
#include "materials_edit/GridRowCommands.h"
#include "platform/core/Prompt.h"

#include <algorithm>

namespace
{
constexpr int DeleteMaterialText = 4108;
constexpr int PinnedDecrementText = 223;
constexpr int PinnedDeleteText = 224;

// Null while there is no materials database. Callers then act as if the list were empty: count 0,
// index -1, no row, and nothing to sort.
MaterialsBase::BandingList* Bandings()
{
    MaterialsBase* database = GetMaterialsDatabase();
    return database ? &database->GetBandingList() : nullptr;
}

std::shared_ptr<IBandingMaterial> AsBanding(const std::shared_ptr<IGridSource>& row)
{
    return std::dynamic_pointer_cast<IBandingMaterial>(row);
}

std::shared_ptr<DomainUpdateInfo> NewBandingInfo(const std::shared_ptr<IBandingMaterial>& banding)
{
    return std::make_shared<MaterialUpdateInfo<IBandingMaterial>>(
        banding, MaterialUpdateInfo<IBandingMaterial>::NewMaterial);
}
} // namespace

IGridSourceCollection::Row GridSourceCollectionAdaptor::CreateRow()
{
    return CreateNewBandingMaterial();
}

std::shared_ptr<CommandBase>
GridSourceCollectionAdaptor::MakeNewRowCommand(const IGridSourceCollection::Row& row, int gridHintIndex)
{
    const auto banding = AsBanding(row);
    if (!banding)
        return nullptr;
    // The command shares ownership of this adaptor, so its undo still works after the grid has let
    // go of it. The adaptor must therefore itself be held by a shared_ptr, or shared_from_this
    // fails.
    return std::make_shared<GridMaterialNew>(row, gridHintIndex, NewBandingInfo(banding), shared_from_this());
}

std::shared_ptr<CommandBase>
GridSourceCollectionAdaptor::MakeDeleteCommand(const IGridSourceCollection::Row& row)
{
    const auto banding = AsBanding(row);
    return banding ? banding->CreateDeleteCommand() : nullptr;
}

std::shared_ptr<CommandBase>
GridSourceCollectionAdaptor::MakeEditCommand(const IGridSourceCollection::Row& row,
                                             const IGridSourceCollection::Row& copy)
{
    const auto banding = AsBanding(row);
    const auto edited = AsBanding(copy);
    // Both the row and its edited copy must be bandings; otherwise there is no command.
    return banding && edited ? banding->CreateEditCommand(edited) : nullptr;
}

std::shared_ptr<CommandBase> GridSourceCollectionAdaptor::MakePasteCommand(const Rows& rows,
                                                                           int gridHintIndex)
{
    if (rows.empty())
        return nullptr;
    // Only the first row goes into the update info. Rows that are not bandings are not filtered
    // here; Add skips them later.
    return std::make_shared<GridRowPaste>(rows, gridHintIndex, NewBandingInfo(AsBanding(rows.front())),
                                          shared_from_this());
}

int GridSourceCollectionAdaptor::GetDeleteTextId() const
{
    return DeleteMaterialText;
}

int GridSourceCollectionAdaptor::GetKeyFieldId() const
{
    return IBandingMaterial::NameField;
}

long GridSourceCollectionAdaptor::GetCount() const
{
    const auto* list = Bandings();
    return list ? static_cast<long>(list->size()) : 0;
}

long GridSourceCollectionAdaptor::IndexOf(const IGridSourceCollection::Row& row) const
{
    const auto* list = Bandings();
    if (!list || !row)
        return -1;
    // Compares addresses, not contents: a second banding with equal values is a different row.
    const auto it = std::find_if(list->begin(), list->end(),
                                 [&row](const auto& banding) { return banding.get() == row.get(); });
    return it == list->end() ? -1 : static_cast<long>(it - list->begin());
}

IGridSourceCollection::Row GridSourceCollectionAdaptor::GetRow(long index) const
{
    const auto* list = Bandings();
    if (!list || index < 0 || index >= static_cast<long>(list->size()))
        return nullptr;
    return (*list)[static_cast<size_t>(index)];
}

void GridSourceCollectionAdaptor::Sort(const Columns& columns, bool ascending)
{
    // The list handed over is the database's own, so a row index taken before the sort may name
    // another row after it.
    if (auto* list = Bandings())
        SortGridSources(*list, columns, ascending);
}

bool GridSourceCollectionAdaptor::IsPinned(const IGridSourceCollection::Row& row, IDoc* doc) const
{
    // The lock is tested first, so in a locked project nothing counts as pinned. Without a project
    // this test is passed over and the row is still asked.
    if (!row || (doc && doc->IsLocked()))
        return false;
    if (row->IsPinned(doc))
        return true;
    const auto banding = AsBanding(row);
    // The query is optional, and calling an empty std::function would throw, so it is tested
    // before the call.
    return banding && m_pinned && m_pinned(*banding);
}

bool GridSourceCollectionAdaptor::CanEditField(int fieldId, long index, IDoc* doc, bool tellUser)
{
    // An index outside the list is editable without further checks: with 5 rows, 0 to 4 are
    // checked, while -1 and 5 return true.
    if (index < 0 || index >= GetCount())
        return true;
    const auto row = GetRow(index);
    // Pinning blocks only the thickness decrement; other fields of a pinned banding go on to the
    // base class check.
    if (fieldId == IBandingMaterial::ThicknessDecrementField && IsPinned(row, doc))
    {
        if (tellUser)
            AfxMessageBox(MaterialText(PinnedDecrementText), MB_OK);
        return false;
    }
    return IGridSourceCollection::CanEditField(fieldId, index, doc, tellUser);
}

bool GridSourceCollectionAdaptor::CanDeleteAll(const Rows& rows, IDoc* doc)
{
    // The first row that refuses ends the check, so at most one pinned message appears and one row
    // blocks the whole deletion. Null rows are passed over.
    for (const auto& row : rows)
    {
        if (IsPinned(row, doc))
        {
            AfxMessageBox(MaterialText(PinnedDeleteText), MB_OK);
            return false;
        }
        if (row && !row->CanDelete(doc))
            return false;
    }
    return true;
}

bool GridSourceCollectionAdaptor::IsRowPinned(const IGridSourceCollection::Row& row, IDoc* doc)
{
    return IsPinned(row, doc);
}

void GridSourceCollectionAdaptor::Add(const Row& row)
{
    // A row that is not a banding is ignored without notice, here and in the two methods below.
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Append(banding);
}

void GridSourceCollectionAdaptor::Remove(const Row& row)
{
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Remove(banding);
}

void GridSourceCollectionAdaptor::Restore(const Row& row)
{
    if (auto banding = AsBanding(row))
        MaterialListOps<BandingMaterialFactory>::Restore(banding);
}
