#pragma once

// The inventory change that Adjust Inventory works out before it applies it.
class IAdjustableInventory
{
public:
    virtual ~IAdjustableInventory() = default;

    virtual void SetAdjustment(double value) = 0;
    virtual void AddToAdjustment(double value) = 0;
    virtual double GetAdjustment() const = 0;
    virtual double GetInventoryAfterAdjustment() const = 0;
    virtual bool HasEnoughInventory() const = 0;
    // Adds the adjustment to the inventory, or takes it away.
    virtual void ApplyAdjustment(bool increase) = 0;
};
