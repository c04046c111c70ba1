/*
 * Presents the quantity of the shared entry template as hours of labor, and answers the unit,
 * vendor and bin texts with empty strings.
 */
#pragma once

#include "materials/CLaborMaterial.h"
#include "reports/NamedQuantityBOM.h"

// The labor entry of one labor material: its hours.
class NamedLaborBOM : public NamedQuantityBOM<CLaborMaterial>
{
public:
    using NamedQuantityBOM::NamedQuantityBOM;

    void AddHours(double delta) { AddQuantity(delta); }
    CString GetLaborTypeName() const { return GetName(); }

    CString GetUnitsText() const override { return CString(); }
    CString GetVendorText() const override { return CString(); }
    CString GetBinText() const override { return CString(); }
};
