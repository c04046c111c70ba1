#pragma once

#include "import/MaterialsImportFormat.h"

#include <map>
#include <memory>
#include <vector>

class CLaborMaterial;
class CNonMilledMaterial;
class MaterialsBase;

// What an import asks of one kind of items (items have no stock rows). Nothing reaches the
// database until the set is applied, so a declined import changes nothing.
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

struct PendingSimpleImportSet
{
    PendingImportsSimple<CNonMilledMaterial> otherItems;
    PendingImportsSimple<CLaborMaterial> labor;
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

// Applies the pending items to the database in one pass and marks it changed: Replace removals
// first, then new items, then updates.
void ApplyPendingImports(MaterialsBase& database, const PendingSimpleImportSet& pending,
                         const MaterialsImportOptions& options);
