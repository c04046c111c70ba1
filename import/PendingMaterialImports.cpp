/*
 * Applies the changes collected by a materials import to the database in a single pass. A Replace
 * first removes unmatched rows and items of the selected kinds; after that, whatever the method,
 * new records are added, existing ones take their imported values and single rows are removed. The
 * removal has to come first: it recognises what to keep by the keys of the pending update maps,
 * and newly added rows and items are not in those maps. Existing objects are changed in place, not
 * exchanged for their imported copies.
 */
#include "import/PendingMaterialImports.h"

#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/MaterialsBase.h"

#include <algorithm>
#include <set>

namespace
{
CString VendorNameOf(const std::shared_ptr<CVendor>& vendor)
{
    return vendor ? vendor->GetName() : CString();
}

// Without the onlyThisVendor option every vendor is covered. With it, names are compared
// regardless of case, and a missing vendor counts as an empty name.
bool IsVendorCovered(const MaterialsImportOptions& options, const std::shared_ptr<CVendor>& vendor)
{
    return !options.onlyThisVendor || VendorNameOf(vendor).CompareNoCase(options.vendor) == 0;
}

template <class SC>
bool HasInventory(const SC& row)
{
    return row.GetInventory() != 0;
}

// Rough lumber has inventory only when the amount is above zero, where the general version accepts
// anything but zero.
template <>
bool HasInventory<IRLSC>(const IRLSC& row)
{
    return row.GetInventory() > 0.0;
}

// A row is protected only if the option is on, no more of it can be bought and it has inventory. A
// row with 4 in stock that can still be bought therefore goes on to the vendor test and may be
// removed.
template <class SC>
bool IsReplaceableRow(const SC& row, const MaterialsImportOptions& options)
{
    if (options.keepNonZeroInventory && !row.CanBuyMore() && HasInventory(row))
        return false;
    return IsVendorCovered(options, row.GetVendor());
}

template <class M, class SC>
void ReplaceStockRows(std::vector<std::shared_ptr<M>>& materials, const PendingImports<M, SC>& pending,
                      const MaterialsImportOptions& options)
{
    // Rows are matched by pointer, not by content, so the keys of rowUpdates must be the very
    // objects held by the database.
    std::set<std::shared_ptr<SC>> matched;
    for (const auto& [row, values] : pending.rowUpdates)
        matched.insert(row);
    // Materials stay even when they lose every row: parts and diagrams may name them.
    for (const auto& material : materials)
        std::erase_if(material->GetStockRows(), [&](const std::shared_ptr<SC>& row) {
            return !matched.count(row) && IsReplaceableRow(*row, options);
        });
}

// Here the item itself leaves the list, unlike a material with stock rows. A matched item is kept
// without asking the caller's predicate.
template <class M, class Replaceable>
void ReplaceSimpleItems(std::vector<std::shared_ptr<M>>& list, const PendingImportsSimple<M>& pending,
                        Replaceable replaceable)
{
    std::set<std::shared_ptr<M>> matched;
    for (const auto& [existing, imported] : pending.itemUpdates)
        matched.insert(existing);
    std::erase_if(list,
                  [&](const std::shared_ptr<M>& item) { return !matched.count(item) && replaceable(*item); });
}

template <class M, class SC>
void AddNew(std::vector<std::shared_ptr<M>>& list, const PendingImports<M, SC>& pending)
{
    for (const auto& material : pending.newMaterials)
    {
        // Clearing the pins also gives every row the database's vendor and nominal size.
        material->ClearPinIds();
        list.push_back(material);
    }
}

template <class M, class SC>
void ApplyStockChanges(PendingImports<M, SC> const& pending)
{
    // New rows are appended before the pins are cleared at the end, so that they take the
    // database's references as well. This relies on RecordNewRow also entering their material in
    // materialUpdates.
    for (const auto& [material, rows] : pending.newRows)
        for (const auto& row : rows)
            material->GetStockRows().push_back(row);
    for (const auto& [existing, imported] : pending.materialUpdates)
        existing->AssignFrom(*imported);
    for (const auto& [row, values] : pending.rowUpdates)
        row->AssignValues(*values);
    // A Replace may already have erased such a row, since removals do not count as matched;
    // std::erase then finds nothing and changes nothing.
    for (const auto& [row, material] : pending.rowRemovals)
        std::erase(material->GetStockRows(), row);
    // Every material that changed loses its pins; its rows take the database's references.
    for (const auto& [existing, imported] : pending.materialUpdates)
        existing->ClearPinIds();
}
} // namespace

void ApplyPendingImports(MaterialsBase& database, const PendingImportSet& pending,
                         const MaterialsImportOptions& options)
{
    if (options.method == MaterialsImportOptions::Replace)
    {
        // A kind whose bit is not set keeps all its entries. A mask of 0x5, for example, limits
        // the removal to rough lumber and sheet goods.
        const int kinds = options.materialTypes;
        if (kinds & MaterialKindBit::SheetGood)
            ReplaceStockRows(database.GetSheetGoodList(), pending.sheetGoods, options);
        if (kinds & MaterialKindBit::DimLumber)
            ReplaceStockRows(database.GetDimLumberList(), pending.dimLumber, options);
        if (kinds & MaterialKindBit::RoughLumber)
            ReplaceStockRows(database.GetRoughLumberList(), pending.roughLumber, options);
        if (kinds & MaterialKindBit::OtherItem)
            ReplaceSimpleItems(
                database.GetNonMilledList(), pending.otherItems,
                [&](const CNonMilledMaterial& item) { return IsVendorCovered(options, item.GetVendor()); });
        // Labor has no vendor: a Replace limited to one vendor's items is not about labor, and
        // removing every labor item the file did not name would throw away the shop's rates.
        if ((kinds & MaterialKindBit::Labor) && !options.onlyThisVendor)
            ReplaceSimpleItems(database.GetLaborList(), pending.labor,
                               [](const CLaborMaterial&) { return true; });
        if (kinds & MaterialKindBit::Banding)
            ReplaceSimpleItems(database.GetBandingList(), pending.banding,
                               [&](const IBandingMaterial& banding) {
                                   return IsVendorCovered(options, banding.GetVendor());
                               });
    }

    AddNew(database.GetSheetGoodList(), pending.sheetGoods);
    AddNew(database.GetDimLumberList(), pending.dimLumber);
    AddNew(database.GetRoughLumberList(), pending.roughLumber);
    // Clearing the pins also puts the database's own category and vendor of the same name in
    // place, so an imported name never becomes a second record.
    for (const auto& item : pending.otherItems.newItems)
    {
        item->ClearPinIds();
        database.GetNonMilledList().push_back(item);
    }
    // Labor has no vendor to link, so its items go in without the pin step, both here and in the
    // updates below.
    for (const auto& item : pending.labor.newItems)
        database.GetLaborList().push_back(item);
    for (const auto& banding : pending.banding.newItems)
    {
        database.GetBandingList().push_back(banding);
        banding->ClearPinIdLinkVendorAndRecode();
    }

    ApplyStockChanges(pending.sheetGoods);
    ApplyStockChanges(pending.dimLumber);
    ApplyStockChanges(pending.roughLumber);
    for (const auto& [existing, imported] : pending.otherItems.itemUpdates)
    {
        // The values are copied first, so that clearing the pins acts on the category and vendor
        // the import named and not on the old ones.
        existing->AssignFrom(*imported);
        existing->ClearPinIds();
    }
    for (const auto& [existing, imported] : pending.labor.itemUpdates)
        existing->AssignFrom(*imported);
    for (const auto& [existing, imported] : pending.banding.itemUpdates)
    {
        existing->CopyFrom(*imported);
        existing->ClearPinIdLinkVendorAndRecode();
    }
    // Runs once, when all lists have their final content.
    database.RefreshChoices();
    // Set unconditionally, so even an empty pending set marks the database as changed.
    database.SetDirty(true);
}
