#pragma once

#include "materials/CNonMilledMaterial.h"
#include "reports/NamedQuantityBOM.h"

// The other-items entry of one non-milled material: its quantity.
class NamedNonMilledBOM : public NamedQuantityBOM<CNonMilledMaterial>
{
public:
    using NamedQuantityBOM::NamedQuantityBOM;

    CString GetCategoryName() const;

    CString GetUnitsText() const override { return GetMaterial()->GetUnits(); }
    // The vendor's name, or "<Deleted>" for a vendor marked deleted.
    CString GetVendorText() const override;
    CString GetBinText() const override { return GetMaterial()->GetBin(); }
};
