/*
 * Adapts other items to the generic new, edit and delete material commands. The two
 * specializations supply what differs by kind: one reaches the database's list, the other gives
 * the hint words, copies items and works out what an edit must refresh. The commands themselves
 * are just aliases of the templates with these types filled in.
 */
#pragma once

#include "commands/UpdateHint.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/MaterialCommands.h"

// The database's other-items list, for the material commands of other items.
struct NonMilledMaterialFactory
{
};

// Must be declared before anything instantiates the command templates for this factory; a
// specialization that follows its first use is ill-formed.
template <>
struct MaterialListOps<NonMilledMaterialFactory>
{
    static void Append(const std::shared_ptr<CNonMilledMaterial>& item)
    {
        GetNonMilledMaterials().push_back(item);
    }
    static void Remove(const std::shared_ptr<CNonMilledMaterial>& item) { RemoveNonMilledMaterial(item); }
    static void Restore(const std::shared_ptr<CNonMilledMaterial>& item) { RestoreNonMilledMaterial(item); }
};

template <>
struct MaterialKindTraits<CNonMilledMaterial>
{
    using Info = MaterialUpdateInfo<CNonMilledMaterial>;

    static constexpr MaterialBill Bill = MaterialBill::OtherItems;
    // Agrees with the two target tests below, which answer false whatever the arguments.
    static constexpr bool RemovalAffectsParts = false;
    static constexpr bool AnswersByObject = true;
    static constexpr uint64_t NewHintWord = CNonMilledMaterial::NewHintFlags;
    static constexpr uint64_t RemovalWordA = CNonMilledMaterial::DeleteHintFlags;
    static constexpr uint64_t RemovalWordB = CNonMilledMaterial::DeleteExtraHintFlags;

    static bool IsTargetOf(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    static bool PartsOfTargetUse(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    static bool IsSameObject(const std::shared_ptr<CNonMilledMaterial>& item,
                             const std::shared_ptr<CMaterialEx>& other)
    {
        // A null item matches nothing, not even a null other. The cast brings both sides to the
        // same base type, so addresses are compared and two items with equal values still differ.
        return item && static_cast<const CMaterialEx*>(item.get()) == other.get();
    }
    // Changes the item passed in, not a copy, so its pin ids are gone for every holder of it.
    static void PrepareForDatabase(CNonMilledMaterial& item) { item.ClearPinIds(); }
    static void ListInGrid(UpdateHint& hint, const std::shared_ptr<CNonMilledMaterial>& item)
    {
        hint.GetGridHint<CNonMilledMaterial>()->SelectRows({item});
    }
    // Gives the caller an object of its own, so assigning to the item later does not replace the
    // snapshot.
    static std::shared_ptr<CNonMilledMaterial> Snapshot(const CNonMilledMaterial& item)
    {
        return item.Clone();
    }
    static void Assign(CNonMilledMaterial& target, const CNonMilledMaterial& source)
    {
        target.AssignFrom(source);
    }
    // Compares the item before and after an edit; flags not assigned here keep the defaults of
    // Info::Flags. The four tests are independent, so one edit can set several.
    static Info::Flags EditFlags(const CNonMilledMaterial& before, const CNonMilledMaterial& after)
    {
        Info::Flags flags;
        flags.refreshBOM = before.UnitCostDiffers(after);
        flags.refreshResultsByParts = before.BandingThicknessDiffers(after);
        flags.refreshBandingBOM = before.BandingCostDiffers(after);
        // One difference is enough: a markup going from 10 to 12 sets the flag even if both tax
        // settings stay the same.
        flags.refreshPrices = before.GetMarkup() != after.GetMarkup() ||
                              before.IsTaxable1() != after.IsTaxable1() ||
                              before.IsTaxable2() != after.IsTaxable2();
        return flags;
    }
};

using CNonMilledMaterialNew = CMaterialNew<CNonMilledMaterial, NonMilledMaterialFactory>;
using CNonMilledMaterialEdit = CMaterialEdit<CNonMilledMaterial, NonMilledMaterialFactory>;
using CNonMilledMaterialDelete = CMaterialDelete<CNonMilledMaterial, NonMilledMaterialFactory>;

// The edit that gives the database item the values of the edited copy, with the hint words of
// the differences; not yet run.
std::shared_ptr<CNonMilledMaterialEdit>
CreateNonMilledMaterialEditCmd(const std::shared_ptr<CNonMilledMaterial>& item,
                               const std::shared_ptr<CNonMilledMaterial>& edited);
std::shared_ptr<CNonMilledMaterialDelete>
CreateNonMilledMaterialDeleteCmd(const std::shared_ptr<CNonMilledMaterial>& item);
// The edit of the special notes alone, not yet run.
std::shared_ptr<CNonMilledMaterialEdit>
CreateNonMilledNotesEditCmd(const std::shared_ptr<CNonMilledMaterial>& item, const CString& notes);
