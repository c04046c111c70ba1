#pragma once

#include "foundation/ManagedIdentity.h"
#include "materials/PinnableID.h"

#include <functional>
#include <memory>
#include <vector>

class IMaterialData;
class IOptimizableSize;

// A sheet good or a dimensioned lumber as optimization, bills of materials and diagrams see it.
class IOptimizableMaterial : public virtual IManagedIdentity, public PinnableID
{
public:
    using RowPredicate = std::function<bool(const IOptimizableSize&)>;
    using Rows = std::vector<std::shared_ptr<IOptimizableSize>>;

    ~IOptimizableMaterial() override = default;

    // Appends, in row order, every stock row the predicate accepts.
    virtual void CollectStockRows(Rows& out, const RowPredicate& accept) const = 0;
    // Deleted, or the "Not Specified" stand-in.
    virtual bool IsUnavailable() const = 0;
    virtual bool IsSheetStock() const = 0;
    virtual const IMaterialData& GetMaterialData() const = 0;
    // The material's own shared reference to that row object; none for another object.
    virtual std::shared_ptr<IOptimizableSize> FindStockRow(const IOptimizableSize* row) const = 0;
    // The first own row equal in every user value; none for a row of another kind.
    virtual std::shared_ptr<IOptimizableSize>
    FindOwnStockRow(const std::shared_ptr<IOptimizableSize>& row) const = 0;
    virtual std::shared_ptr<IOptimizableSize> FindStockRowByPinId(const PinId& pinId) const = 0;

protected:
    IOptimizableMaterial() = default;
    IOptimizableMaterial(const IOptimizableMaterial&) : IManagedIdentity(), PinnableID() {}
};
