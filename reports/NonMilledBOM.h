#pragma once

#include "reports/CostPriceDTO.h"
#include "reports/NamedNonMilledBOM.h"
#include "reports/QuantityBOM.h"

#include <utility>
#include <vector>

// One row of the categories-only listing of other items.
struct CategoryTotal
{
    CString CategoryName;
    CMoney Cost;
};

// NonMilledBOM: the bill of the project's other items (bought ready-made, not milled), one
// entry of quantity per non-milled material.
class NonMilledBOM : public QuantityBOM<NamedNonMilledBOM>
{
public:
    using CategoryCosts = std::vector<std::pair<CString, std::shared_ptr<CostPriceDTO>>>;

    std::shared_ptr<NamedNonMilledBOM> FindOrAddItem(const std::shared_ptr<CNonMilledMaterial>& material)
    {
        return FindOrAddEntry(material);
    }
    // Per category name, ascending by character code: the sum of the entries' totals.
    CategoryCosts GetCategoryCosts() const;
    // Per category name, the same order: the sum of the entries' costs.
    std::vector<CategoryTotal> GetCategoryTotals() const;
};
