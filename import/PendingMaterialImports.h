#pragma once

#include "import/MaterialsImportFormat.h"

#include <map>
#include <memory>
#include <vector>

class CDimLumber;
class CLaborMaterial;
class CNonMilledMaterial;
class CRoughLumber;
class CSheetGoodEx;
class IBandingMaterial;
class IDLSC;
class IRLSC;
class ISGSC;
class MaterialsBase;

// What an import asks of one kind with stock rows. Nothing reaches the database until the set is
// applied, so a declined import changes nothing.
template <class M, class SC>
struct PendingImports
{
    // Materials the database lacks, each already holding its imported rows; in import order.
    std::vector<std::shared_ptr<M>> newMaterials;
    // An existing material -> its imported copy, whose material-level values it takes.
    std::map<std::shared_ptr<M>, std::shared_ptr<M>> materialUpdates;
    // An existing material -> rows to append to it, in import order.
    std::map<std::shared_ptr<M>, std::vector<std::shared_ptr<SC>>> newRows;
    // An existing row -> its imported copy; in Replace mode also the rows matched.
    std::map<std::shared_ptr<SC>, std::shared_ptr<SC>> rowUpdates;
    // An existing row with zero inventory -> the material that owns it.
    std::map<std::shared_ptr<SC>, std::shared_ptr<M>> rowRemovals;

    // A later line of a material already pending as new joins it as one more row.
    void RecordNewMaterial(const std::shared_ptr<M>& material, const std::shared_ptr<SC>& row)
    {
        for (const auto& pending : newMaterials)
            if (pending->GetName().CompareNoCase(material->GetName()) == 0)
            {
                pending->GetStockRows().push_back(row);
                return;
            }
        material->GetStockRows().push_back(row);
        newMaterials.push_back(material);
    }
    void RecordNewRow(const std::shared_ptr<M>& existing, const std::shared_ptr<M>& imported,
                      const std::shared_ptr<SC>& row)
    {
        materialUpdates[existing] = imported;
        newRows[existing].push_back(row);
    }
    void RecordRowUpdate(const std::shared_ptr<M>& existing, const std::shared_ptr<M>& imported,
                         const std::shared_ptr<SC>& row, const std::shared_ptr<SC>& values)
    {
        materialUpdates[existing] = imported;
        rowUpdates[row] = values;
    }
    void RecordRowRemoval(const std::shared_ptr<M>& existing, const std::shared_ptr<M>& imported,
                          const std::shared_ptr<SC>& row)
    {
        materialUpdates[existing] = imported;
        rowRemovals[row] = existing;
    }
};

// What an import asks of one kind of items (items have no stock rows).
template <class M>
struct PendingImportsSimple
{
    std::vector<std::shared_ptr<M>> newItems;
    // An existing database item -> its imported copy; in Replace mode also the items matched.
    std::map<std::shared_ptr<M>, std::shared_ptr<M>> itemUpdates;

    // A later line of a name already pending as new is dropped; false then.
    bool RecordNew(const std::shared_ptr<M>& item)
    {
        for (const auto& pending : newItems)
            if (pending->GetName().CompareNoCase(item->GetName()) == 0)
                return false;
        newItems.push_back(item);
        return true;
    }
    // A later line for the same item replaces the earlier one.
    void RecordUpdate(const std::shared_ptr<M>& existing, const std::shared_ptr<M>& imported)
    {
        itemUpdates[existing] = imported;
    }
};

using PendingSheetGoods = PendingImports<CSheetGoodEx, ISGSC>;
using PendingDimLumber = PendingImports<CDimLumber, IDLSC>;
using PendingRoughLumber = PendingImports<CRoughLumber, IRLSC>;
using PendingOtherItems = PendingImportsSimple<CNonMilledMaterial>;
using PendingLabor = PendingImportsSimple<CLaborMaterial>;
using PendingBanding = PendingImportsSimple<IBandingMaterial>;

// Everything one materials import collected, by kind.
struct PendingImportSet
{
    PendingSheetGoods sheetGoods;
    PendingDimLumber dimLumber;
    PendingRoughLumber roughLumber;
    PendingOtherItems otherItems;
    PendingLabor labor;
    PendingBanding banding;
};

// The kinds-mask bits of a Replace.
namespace MaterialKindBit
{
inline constexpr int RoughLumber = 0x1;
inline constexpr int DimLumber = 0x2;
inline constexpr int SheetGood = 0x4;
inline constexpr int Banding = 0x8;
inline constexpr int Labor = 0x10;
inline constexpr int OtherItem = 0x20;
} // namespace MaterialKindBit

// Applies everything pending to the database in one pass and marks it changed: Replace removals
// first, then new materials, new rows, material updates, row updates and row removals. Vendors,
// nominal sizes and categories the imported values name become the database's own here, and
// only here.
void ApplyPendingImports(MaterialsBase& database, const PendingImportSet& pending,
                         const MaterialsImportOptions& options);
