/*
 * Groups the bill's entries by category name and sums each group, once as cost and price together
 * and once as cost alone. Both methods collect in a map sorted by NameLess, so their lists share
 * one order, and a bill without entries gives an empty list.
 */
#include "reports/NonMilledBOM.h"

#include <map>

namespace
{
struct NameLess
{
    bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
};
}

NonMilledBOM::CategoryCosts NonMilledBOM::GetCategoryCosts() const
{
    std::map<CString, std::shared_ptr<CostPriceDTO>, NameLess> byName;
    for (const auto& entry : GetEntries())
    {
        // A new name starts as a null pointer here, so its total is created before the first
        // addition.
        auto& sum = byName[entry->GetCategoryName()];
        if (!sum)
            sum = std::make_shared<CostPriceDTO>();
        *sum += *entry->GetCostPrice();
    }
    return CategoryCosts(byName.begin(), byName.end());
}

std::vector<CategoryTotal> NonMilledBOM::GetCategoryTotals() const
{
    std::map<CString, CMoney, NameLess> byName;
    for (const auto& entry : GetEntries())
    {
        const CString name = entry->GetCategoryName();
        auto found = byName.find(name);
        if (found == byName.end())
            byName.emplace(name, entry->GetCost());
        else
            found->second = found->second + entry->GetCost();
    }
    std::vector<CategoryTotal> totals;
    for (const auto& [name, cost] : byName)
        totals.push_back({name, cost});
    return totals;
}
