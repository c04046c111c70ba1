#pragma once

#include "foundation/CMarkup.h"
#include "materials/CVendor.h"
#include "materials/IBasicStockInfo.h"
#include "platform/core/CString.h"

// Copying and comparing the purchasing details every kind of stock row keeps alike.

// The count and whether more can be bought, or the unlimited state.
template <class Row>
void AssignInventoryFrom(Row& row, const Row& other)
{
    if (other.IsUnlimited())
        row.SetUnlimited();
    else
    {
        row.SetInventory(other.GetInventory());
        row.SetCanBuyMore(other.CanBuyMore());
    }
}

// Vendor, notes, bin, both taxes and the markup.
inline void AssignStockInfoFrom(IBasicStockInfo& row, const IBasicStockInfo& other)
{
    row.SetVendor(other.GetVendor());
    row.SetSpecialNotes(other.GetSpecialNotes());
    row.SetBin(other.GetBin());
    row.SetTaxable1(other.IsTaxable1());
    row.SetTaxable2(other.IsTaxable2());
    row.SetMarkup(other.GetMarkup());
}

// The terms that turn a cost into a price: the markup and both taxes.
inline bool PriceTermsDiffer(const IBasicStockInfo& before, const IBasicStockInfo& after)
{
    return before.GetMarkup() != after.GetMarkup() || before.IsTaxable1() != after.IsTaxable1() ||
           before.IsTaxable2() != after.IsTaxable2();
}

inline CString VendorNameOf(const IBasicStockInfo& row)
{
    const auto vendor = row.GetVendor();
    return vendor ? vendor->GetDisplayName() : CString();
}
