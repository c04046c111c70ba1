#pragma once

#include "foundation/CMoney.h"
#include "platform/core/CString.h"

// BOMLineItemDTO: bill-of-materials row data transfer object. What the grids and exports show of
// one row.
struct BOMLineItemDTO
{
    CString UnitsText;
    double Quantity = 0;
    double FromInventory = 0;
    double ToBuy = 0;
    CString VendorText;
    CString BinText;
    CString SizeText;
    double Thickness = 0;
    CMoney UnitCost;
};
