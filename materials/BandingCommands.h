#pragma once

#include "materials/IBandingMaterial.h"
#include "materials/MaterialCommands.h"
#include "materials/MaterialHintWords.h"

// The database's banding collection, for the material commands of banding.
struct BandingMaterialFactory
{
};

template <>
struct MaterialListOps<BandingMaterialFactory>
{
    static void Append(const std::shared_ptr<IBandingMaterial>& banding);
    // Marks the banding deleted and erases every entry of the collection that is that banding.
    static void Remove(const std::shared_ptr<IBandingMaterial>& banding);
    static void Restore(const std::shared_ptr<IBandingMaterial>& banding);
};

template <>
struct MaterialKindTraits<IBandingMaterial>
{
    using Info = MaterialUpdateInfo<IBandingMaterial>;

    static constexpr MaterialBill Bill = MaterialBill::Banding;
    static constexpr bool RemovalAffectsParts = true;
    static constexpr bool AnswersByObject = false;
    static constexpr uint64_t NewHintWord = HintFlags::BandingMaterials | HintFlags::RawMaterials;
    static constexpr uint64_t RemovalWordA = IBandingMaterial::DeleteHintBits;
    static constexpr uint64_t RemovalWordB = IBandingMaterial::DeleteExtraHintBits;

    static bool IsTargetOf(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    // Whether a part of the target carries the banding on an edge; the optimization targets do
    // not list their parts to this model yet, so no target is reported.
    static bool PartsOfTargetUse(const Info&, const std::shared_ptr<OptimizationTarget>&) { return false; }
    static bool IsSameObject(const std::shared_ptr<IBandingMaterial>&, const std::shared_ptr<CMaterialEx>&)
    {
        return false;
    }
    static void PrepareForDatabase(IBandingMaterial& banding) { banding.PrepareForInsert(); }
    static void ListInGrid(UpdateHint&, const std::shared_ptr<IBandingMaterial>&) {}
    static std::shared_ptr<IBandingMaterial> Snapshot(const IBandingMaterial& banding);
    static void Assign(IBandingMaterial& target, const IBandingMaterial& source) { target.CopyFrom(source); }
    static Info::Flags EditFlags(const IBandingMaterial& before, const IBandingMaterial& after)
    {
        Info::Flags flags;
        const BandingInfo& old = before.GetBandingInfo();
        flags.refreshResultsByParts = old.DiffersInThicknessDecrement(after.GetBandingInfo());
        flags.refreshBandingBOM = old.DiffersInOverhangOrKind(after.GetBandingInfo());
        flags.refreshPrices = BandingStockDataDiffers(before.GetStockData(), after.GetStockData());
        return flags;
    }
};

using BandingMaterialEdit = CMaterialEdit<IBandingMaterial, BandingMaterialFactory>;
using BandingMaterialDelete = CMaterialDelete<IBandingMaterial, BandingMaterialFactory>;
