#pragma once

#include <memory>

class IAdjustableInventory;

// What the inventory adjustment of the raw-materials editing sees of a stock row of a bill: the
// stock row whose inventory it adjusts and how much of it the project uses.
class IAdjustableInventoryBOMLineItem
{
public:
    virtual ~IAdjustableInventoryBOMLineItem() = default;

    virtual std::shared_ptr<IAdjustableInventory> GetAdjustableInventory() const = 0;
    // Sheet goods and dimensioned lumber: whole pieces cut; rough lumber: the quantity.
    virtual double GetPieceCount() const = 0;

protected:
    IAdjustableInventoryBOMLineItem() = default;
    IAdjustableInventoryBOMLineItem(const IAdjustableInventoryBOMLineItem&) = default;
    IAdjustableInventoryBOMLineItem& operator=(const IAdjustableInventoryBOMLineItem&) = default;
};
