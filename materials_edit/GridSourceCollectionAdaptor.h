#pragma once

// The database's banding materials as the rows of the banding grid: their order, checks and
// commands, and the banding list those commands put rows into and take them from.

#include "grids/IGridSourceCollection.h"

#include <functional>
#include <memory>

class IBandingMaterial;

class GridSourceCollectionAdaptor : public IGridSourceCollection,
                                    public std::enable_shared_from_this<GridSourceCollectionAdaptor>
{
public:
    // Whether a pinned layout diagram of the open project uses the banding.
    using PinnedQuery = std::function<bool(const IBandingMaterial&)>;

    explicit GridSourceCollectionAdaptor(PinnedQuery pinned = {}) : m_pinned(std::move(pinned)) {}

    IGridSourceCollection::Row CreateRow() override;
    std::shared_ptr<CommandBase> MakeNewRowCommand(const IGridSourceCollection::Row& row,
                                                   int gridHintIndex) override;
    std::shared_ptr<CommandBase> MakeDeleteCommand(const IGridSourceCollection::Row& row) override;
    std::shared_ptr<CommandBase> MakeEditCommand(const IGridSourceCollection::Row& row,
                                                 const IGridSourceCollection::Row& copy) override;
    std::shared_ptr<CommandBase> MakePasteCommand(const Rows& rows, int gridHintIndex) override;
    int GetDeleteTextId() const override;
    int GetKeyFieldId() const override;
    long GetCount() const override;
    long IndexOf(const IGridSourceCollection::Row& row) const override;
    IGridSourceCollection::Row GetRow(long index) const override;
    void Sort(const Columns& columns, bool ascending) override;
    bool CanEditField(int fieldId, long index, IDoc* doc, bool tellUser) override;
    bool CanDeleteAll(const Rows& rows, IDoc* doc) override;
    bool IsRowPinned(const IGridSourceCollection::Row& row, IDoc* doc) override;
    void Add(const Row& row) override;
    void Remove(const Row& row) override;
    void Restore(const Row& row) override;

private:
    // Pinned for the banding itself or for the project's pinned diagrams, unless the project is locked.
    bool IsPinned(const IGridSourceCollection::Row& row, IDoc* doc) const;

    PinnedQuery m_pinned;
};
