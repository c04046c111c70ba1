#pragma once

// The database's banding materials as the rows of the banding grid. One object serves the grid
// (ISimpleGridCollection: rows, order, checks and the commands it makes) and the database commands
// it makes (their store of the banding list).

#include "grids/ISimpleGridCollection.h"
#include "materials_edit/GridSourceCollection.h"

#include <functional>
#include <memory>

class IBandingMaterial;

class GridSourceCollectionAdaptor : public ISimpleGridCollection,
                                    public BandingMaterialsCollection,
                                    public std::enable_shared_from_this<GridSourceCollectionAdaptor>
{
public:
    // Whether a pinned layout diagram of the open project uses the banding.
    using PinnedQuery = std::function<bool(const IBandingMaterial&)>;

    explicit GridSourceCollectionAdaptor(PinnedQuery pinned = {}) : m_pinned(std::move(pinned)) {}

    ISimpleGridCollection::Row CreateRow() override;
    std::shared_ptr<CommandBase> MakeNewRowCommand(const ISimpleGridCollection::Row& row,
                                                   int gridHintIndex) override;
    std::shared_ptr<CommandBase> MakeDeleteCommand(const ISimpleGridCollection::Row& row) override;
    std::shared_ptr<CommandBase> MakeEditCommand(const ISimpleGridCollection::Row& row,
                                                 const ISimpleGridCollection::Row& copy) override;
    std::shared_ptr<CommandBase> MakePasteCommand(const Rows& rows, int gridHintIndex) override;
    int GetDeleteTextId() const override;
    int GetKeyFieldId() const override;
    long GetCount() const override;
    long IndexOf(const ISimpleGridCollection::Row& row) const override;
    ISimpleGridCollection::Row GetRow(long index) const override;
    void Sort(const Columns& columns, bool ascending) override;
    bool CanEditField(int fieldId, long index, IDoc* doc, bool tellUser) override;
    bool CanDeleteAll(const Rows& rows, IDoc* doc) override;
    bool IsRowPinned(const ISimpleGridCollection::Row& row, IDoc* doc) override;

private:
    // Pinned for the banding itself or for the project's pinned diagrams, unless the project is locked.
    bool IsPinned(const ISimpleGridCollection::Row& row, IDoc* doc) const;

    PinnedQuery m_pinned;
};
