#include "import/PendingMaterialImports.h"

#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CVendor.h"
#include "materials/MaterialsBase.h"

#include <algorithm>
#include <set>

namespace
{
template <class M>
std::set<std::shared_ptr<M>> MatchedItems(const PendingImportsSimple<M>& pending)
{
    std::set<std::shared_ptr<M>> matched;
    for (const auto& [existing, imported] : pending.itemUpdates)
        matched.insert(existing);
    return matched;
}

template <class M, class Replaceable>
void RemoveUnmatched(std::vector<std::shared_ptr<M>>& list, const PendingImportsSimple<M>& pending,
                     Replaceable replaceable)
{
    const auto matched = MatchedItems(pending);
    std::erase_if(list,
                  [&](const std::shared_ptr<M>& item) { return !matched.count(item) && replaceable(*item); });
}

bool HasVendor(const CNonMilledMaterial& item, const CString& vendor)
{
    const auto& own = item.GetVendor();
    return (own ? own->GetName() : CString()).CompareNoCase(vendor) == 0;
}
} // namespace

void ApplyPendingImports(MaterialsBase& database, const PendingSimpleImportSet& pending,
                         const MaterialsImportOptions& options)
{
    if (options.method == MaterialsImportOptions::Replace)
    {
        if (options.materialTypes & MaterialKindBit::OtherItem)
            RemoveUnmatched(database.GetNonMilledList(), pending.otherItems,
                            [&](const CNonMilledMaterial& item) {
                                return !options.onlyThisVendor || HasVendor(item, options.vendor);
                            });
        // Labor has no vendor: a Replace limited to one vendor's items is not about labor, and
        // removing every labor item the file did not name would throw away the shop's rates.
        if ((options.materialTypes & MaterialKindBit::Labor) && !options.onlyThisVendor)
            RemoveUnmatched(database.GetLaborList(), pending.labor,
                            [](const CLaborMaterial&) { return true; });
    }
    // Clearing the pins also puts the database's own category and vendor of the same name in
    // place, so an imported name never becomes a second record.
    for (const auto& item : pending.otherItems.newItems)
    {
        item->ClearPinIds();
        database.GetNonMilledList().push_back(item);
    }
    for (const auto& item : pending.labor.newItems)
        database.GetLaborList().push_back(item);
    for (const auto& [existing, imported] : pending.otherItems.itemUpdates)
    {
        existing->AssignFrom(*imported);
        existing->ClearPinIds();
    }
    for (const auto& [existing, imported] : pending.labor.itemUpdates)
        existing->AssignFrom(*imported);
    database.SetDirty(true);
}
