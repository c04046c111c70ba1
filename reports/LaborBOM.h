#pragma once

#include "reports/NamedLaborBOM.h"
#include "reports/QuantityBOM.h"

// LaborBOM: the bill of the project's labor, one entry of hours per labor material.
class LaborBOM : public QuantityBOM<NamedLaborBOM>
{
public:
    std::shared_ptr<NamedLaborBOM> FindOrAddLaborItem(const std::shared_ptr<CLaborMaterial>& material)
    {
        return FindOrAddEntry(material);
    }
    std::shared_ptr<NamedLaborBOM> GetItemAt(size_t index) const { return GetEntryAt(index); }
    double GetTotalHours() const { return GetTotalQuantity(); }
};
