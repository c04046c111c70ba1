#pragma once

#include <memory>

class IGridSource;

// The database list behind a grid of generic rows: where new and pasted rows go, and where undo
// takes them from.
class IGridSourceCollection
{
public:
    virtual ~IGridSourceCollection() = default;

    // Appends the row at the end.
    virtual void Add(const std::shared_ptr<IGridSource>& row) = 0;
    // Marks the row deleted and erases every entry that is that row.
    virtual void Remove(const std::shared_ptr<IGridSource>& row) = 0;
    // Clears the mark and appends the row at the end again.
    virtual void Restore(const std::shared_ptr<IGridSource>& row) = 0;
};

// The database's banding materials as a collection of grid rows.
class BandingMaterialsCollection : public IGridSourceCollection
{
public:
    void Add(const std::shared_ptr<IGridSource>& row) override;
    void Remove(const std::shared_ptr<IGridSource>& row) override;
    void Restore(const std::shared_ptr<IGridSource>& row) override;
};
