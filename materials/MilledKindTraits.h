/*
 * Adapts sheet goods, dimensioned lumber and rough lumber to the shared new, edit and delete
 * command templates. For each kind, a MaterialListOps specialization picks the matching list of
 * the installed database and keeps list membership and the deleted mark in step. A
 * MaterialKindTraits specialization supplies the kind's constants and compares the states before
 * and after an edit to tell what must be refreshed. Behaviour common to the three kinds sits in
 * two base templates, so a specialization holds only what differs. The aliases at the end bind the
 * command templates to the concrete kinds.
 */
#pragma once

#include "commands/UpdateHint.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/MaterialCommands.h"
#include "materials/MaterialsBase.h"
#include "materials/TargetInspection.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// What the material commands and their update information need of the three milled kinds.
namespace MilledKindDetail
{
// A target belongs to a material by object identity; until the optimization manager installs
// its inspection every target counts as touched.
template <class M>
bool IsTargetOfMaterial(const std::shared_ptr<M>& material, const std::shared_ptr<OptimizationTarget>& target)
{
    const auto& inspection = TargetInspection::Get();
    if (!material)
        return false;
    // The missing material is ruled out first, so it answers false even while no inspection is
    // installed. After that, an unknown target or a missing inspection counts as a match, which
    // errs towards refreshing too much.
    if (!target || !inspection.materialOf)
        return true;
    // Both sides are compared as IOptimizableMaterial pointers, so another object with the same
    // name or values does not match.
    return inspection.materialOf(*target) == static_cast<const IOptimizableMaterial*>(material.get());
}

// Two empty references are not the same material: both must be set before their addresses are
// compared as CMaterialEx pointers.
template <class M>
bool IsSame(const std::shared_ptr<M>& own, const std::shared_ptr<CMaterialEx>& other)
{
    return own && other && static_cast<const CMaterialEx*>(own.get()) == other.get();
}

// Takes out every entry of the material, so A, B, A without A leaves B, and marks it deleted even
// when the list did not hold it. The material must not be empty, nor a reference to an element of
// this same list, since the erase shifts the elements and the reference is used again afterwards.
template <class List, class M>
void Remove(List& list, const std::shared_ptr<M>& material)
{
    list.erase(std::remove(list.begin(), list.end(), material), list.end());
    material->SetDeleted(true);
}

// Appends at the end without looking for an existing entry. Removing B from A, B, C and restoring
// it gives A, C, B, so the former position is lost.
template <class List, class M>
void Restore(List& list, const std::shared_ptr<M>& material)
{
    material->SetDeleted(false);
    list.push_back(material);
}

// ListOf chooses the database list at compile time through its static Get. Without an installed
// database Append does nothing, while Remove and Restore still set the deleted mark, so the
// material's own state stays right.
template <class M, class ListOf>
struct ListOps
{
    static void Append(const std::shared_ptr<M>& material)
    {
        if (MaterialsBase* database = GetMaterialsDatabase())
            ListOf::Get(*database).push_back(material);
    }
    static void Remove(const std::shared_ptr<M>& material)
    {
        // The namespace must be spelled out: inside this struct the member Remove hides the free
        // template of the same name. Restore below needs the same.
        if (MaterialsBase* database = GetMaterialsDatabase())
            MilledKindDetail::Remove(ListOf::Get(*database), material);
        else
            material->SetDeleted(true);
    }
    static void Restore(const std::shared_ptr<M>& material)
    {
        if (MaterialsBase* database = GetMaterialsDatabase())
            MilledKindDetail::Restore(ListOf::Get(*database), material);
        else
            material->SetDeleted(false);
    }
};

// This and the two structs after it carry no data; each only names one list getter for use as the
// ListOf argument.
struct SheetGoods
{
    static MaterialsBase::SheetGoodList& Get(MaterialsBase& database) { return database.GetSheetGoodList(); }
};
struct DimLumbers
{
    static MaterialsBase::DimLumberList& Get(MaterialsBase& database) { return database.GetDimLumberList(); }
};
struct RoughLumbers
{
    static MaterialsBase::RoughLumberList& Get(MaterialsBase& database)
    {
        return database.GetRoughLumberList();
    }
};
}

template <>
struct MaterialListOps<CSheetGoodEx> : MilledKindDetail::ListOps<CSheetGoodEx, MilledKindDetail::SheetGoods>
{
};
template <>
struct MaterialListOps<CDimLumber> : MilledKindDetail::ListOps<CDimLumber, MilledKindDetail::DimLumbers>
{
};
template <>
struct MaterialListOps<CRoughLumber> : MilledKindDetail::ListOps<CRoughLumber, MilledKindDetail::RoughLumbers>
{
};

// What the milled kinds' traits answer alike.
template <class M>
struct MilledKindCommonTraits
{
    static bool PartsOfTargetUse(const MaterialUpdateInfo<M>&, const std::shared_ptr<OptimizationTarget>&)
    {
        return false;
    }
    static bool IsSameObject(const std::shared_ptr<M>& own, const std::shared_ptr<CMaterialEx>& other)
    {
        return MilledKindDetail::IsSame(own, other);
    }
    static void PrepareForDatabase(M& material) { material.ClearPinIds(); }
    static void ListInGrid(UpdateHint& hint, const std::shared_ptr<M>& material)
    {
        hint.GetGridHint<M>()->SelectRows({material});
    }
    static std::shared_ptr<M> Snapshot(const M& material)
    {
        // Clone returns a bare pointer that the new shared_ptr takes over. The downcast is
        // unchecked, so cloning an M must give an M.
        return std::shared_ptr<M>(static_cast<M*>(material.Clone()));
    }
    static void Assign(M& target, const M& source) { target.AssignFrom(source); }
};

template <>
struct MaterialKindTraits<CSheetGoodEx> : MilledKindCommonTraits<CSheetGoodEx>
{
    using Info = MaterialUpdateInfo<CSheetGoodEx>;

    static constexpr MaterialBill Bill = MaterialBill::OptimizedResults;
    static constexpr bool RemovalAffectsParts = false;
    static constexpr bool AnswersByObject = true;
    static constexpr uint64_t NewHintWord = CSheetGoodEx::NewHintFlags;
    static constexpr uint64_t RemovalWordA = CSheetGoodEx::DeleteHintFlags;
    static constexpr uint64_t RemovalWordB = 1;

    static bool IsTargetOf(const Info& info, const std::shared_ptr<OptimizationTarget>& target)
    {
        return MilledKindDetail::IsTargetOfMaterial(info.GetMaterial(), target);
    }
    // Only the bill refresh depends on the edit here; the other flags keep their initial values.
    static Info::Flags EditFlags(const CSheetGoodEx& before, const CSheetGoodEx& after)
    {
        Info::Flags flags;
        flags.refreshBOM = SheetGoodCuttingDiffers(before, after);
        return flags;
    }
};

template <>
struct MaterialKindTraits<CDimLumber> : MilledKindCommonTraits<CDimLumber>
{
    using Info = MaterialUpdateInfo<CDimLumber>;

    static constexpr MaterialBill Bill = MaterialBill::OptimizedResults;
    static constexpr bool RemovalAffectsParts = false;
    static constexpr bool AnswersByObject = true;
    static constexpr uint64_t NewHintWord = CDimLumber::NewHintFlags;
    static constexpr uint64_t RemovalWordA = CDimLumber::DeleteHintFlags;
    static constexpr uint64_t RemovalWordB = CDimLumber::DeleteExtraHintFlags;

    static bool IsTargetOf(const Info& info, const std::shared_ptr<OptimizationTarget>& target)
    {
        return MilledKindDetail::IsTargetOfMaterial(info.GetMaterial(), target);
    }
    // The cutting and, through the part padding, the rough sizes of the parts.
    static Info::Flags EditFlags(const CDimLumber& before, const CDimLumber& after)
    {
        Info::Flags flags;
        flags.refreshBOM = SawSetupCuttingDiffers(before.GetSawSetup(), after.GetSawSetup());
        // Follows the padding alone: going from 0.5 to 0.75 sets the flag, while an edit that
        // leaves the padding equal clears it, whatever else in the saw setup changed.
        flags.affectsParts = before.GetSawSetup().GetPadding() != after.GetSawSetup().GetPadding();
        return flags;
    }
};

template <>
struct MaterialKindTraits<CRoughLumber> : MilledKindCommonTraits<CRoughLumber>
{
    using Info = MaterialUpdateInfo<CRoughLumber>;

    static constexpr MaterialBill Bill = MaterialBill::RoughLumber;
    static constexpr bool RemovalAffectsParts = false;
    static constexpr bool AnswersByObject = true;
    static constexpr uint64_t NewHintWord = CRoughLumber::NewHintFlags;
    static constexpr uint64_t RemovalWordA = CRoughLumber::DeleteHintFlags;
    static constexpr uint64_t RemovalWordB = 0;

    // Rough lumber never claims a target, so the fallback that counts every target as touched does
    // not apply to it.
    static bool IsTargetOf(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    // A new name asks for no re-targeting.
    static Info::Flags EditFlags(const CRoughLumber&, const CRoughLumber&) { return Info::Flags(); }
};

using CSheetGoodNew = CMaterialNew<CSheetGoodEx, CSheetGoodEx>;
using CSheetGoodEdit = CMaterialEdit<CSheetGoodEx, CSheetGoodEx>;
using CSheetGoodDelete = CMaterialDelete<CSheetGoodEx, CSheetGoodEx>;
using CDimLumberNew = CMaterialNew<CDimLumber, CDimLumber>;
using CDimLumberEdit = CMaterialEdit<CDimLumber, CDimLumber>;
using CDimLumberDelete = CMaterialDelete<CDimLumber, CDimLumber>;
using CRoughLumberNew = CMaterialNew<CRoughLumber, CRoughLumber>;
using CRoughLumberEdit = CMaterialEdit<CRoughLumber, CRoughLumber>;
using CRoughLumberDelete = CMaterialDelete<CRoughLumber, CRoughLumber>;
