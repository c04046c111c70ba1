#pragma once

#include "platform/core/CString.h"

// The inventory of a stock row: a count of pieces or an amount, or not tracked at all.
template <class T>
class IInventoryable
{
public:
    virtual ~IInventoryable() = default;

    // "*" while not tracked.
    virtual CString GetInventoryText() const = 0;
    // 2147483647 while not tracked.
    virtual T GetInventory() const = 0;
    virtual bool IsUnlimited() const = 0;
    // Never for an off-cut.
    virtual bool CanBuyMore() const = 0;
    virtual bool IsOffcut() const = 0;
    // Stores the inventory and starts tracking it.
    virtual void SetInventory(T value) = 0;
    // Stops tracking; more can be bought.
    virtual void SetUnlimited() = 0;
    virtual void SetCanBuyMore(bool canBuy) = 0;
    virtual void SetOffcut(bool offcut) = 0;
};
