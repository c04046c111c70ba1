/*
 * Translates a target's material, stock rows and parts into the descriptors and proxies that the
 * optimization engine takes as input. Saw settings become cutting rules, which every stock proxy
 * carries and which supply the kerf for the part descriptors. Stock rows that leave nothing to cut
 * are dropped and pinned pieces are subtracted, while every part gets a proxy even with no copies
 * left to place. HonoursCuttingRules is a separate question for the caller, as MakeCuttingRules
 * converts negative values unchecked.
 */
#include "optimize_manager/EngineInput.h"

#include "foundation/CMoney.h"
#include "materials/CSawSetupEx.h"
#include "materials/GrainInfo.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CMilledPart.h"

#include "Optimization/CanvasDescriptor.h"
#include "Optimization/InitialInventory.h"
#include "Optimization/PartProxy.h"
#include "Optimization/StockProxy.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
using optimization::OptDim;

OptDim ToOptDim(const CDimension& length)
{
    return OptDim::FromInternalRep(length.GetFixedValue());
}

optimization::FirstCutSpecification FirstCutFrom(int direction)
{
    if (direction == 0)
        return optimization::FirstCutAny;
    if (direction == 1)
        return optimization::FirstCutWithGrain;
    // Every value other than 0 and 1 counts as against the grain.
    return optimization::FirstCutAgainstGrain;
}

// Copies left to place: never below zero (more copies pinned or dragged off than required) and
// never beyond what the engine's count holds.
std::uint32_t ClampCopies(PartCount copies)
{
    // The limit is held as a PartCount so that the clamp compares in that type; narrowing comes
    // last, since -2 cast first would become 4294967294 instead of 0.
    const PartCount most = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::clamp<PartCount>(copies, 0, most));
}
} // namespace

optimization::CuttingRules MakeCuttingRules(const IOptimizableMaterial& material)
{
    const IMaterialData& data = material.GetMaterialData();
    const CSawSetupEx& setup = data.GetSawSetup();
    return optimization::CuttingRules(ToOptDim(setup.GetKerf()), FirstCutFrom(setup.GetFirstCutDirection()),
                                      data.GetGrainInfo().HasGrain(), ToOptDim(setup.GetPadding()),
                                      static_cast<optimization::GeometryStyle>(setup.GetGeometryStyle()));
}

bool HonoursCuttingRules(const IOptimizableMaterial& material)
{
    const CSawSetupEx& setup = material.GetMaterialData().GetSawSetup();
    return setup.GetKerf().GetFixedValue() >= 0 && setup.GetPadding().GetFixedValue() >= 0;
}

bool IsUsableStockRow(const IOptimizableSize& row)
{
    // Zero trim is allowed, but a net width or length of zero is not, because no sheet would
    // remain.
    return row.GetWidthTrim().GetFixedValue() >= 0 && row.GetLengthTrim().GetFixedValue() >= 0 &&
           row.GetNetWidth().GetFixedValue() > 0 && row.GetNetLength().GetFixedValue() > 0;
}

StockProxyBuilder::Proxies StockProxyBuilder::MakeStockProxies(const OptimizationTarget& target) const
{
    Proxies proxies;
    const auto material = target.GetMaterial();
    if (!material)
        return proxies;
    // An upper bound, since unusable rows are left out below.
    proxies.reserve(target.GetStock().size());
    // A row the engine could not cut is left out: its parts go to other rows, or are skipped.
    for (const auto& row : target.GetStock())
        if (IsUsableStockRow(*row))
            proxies.push_back(MakeStockProxy(*row, *material));
    return proxies;
}

std::shared_ptr<optimization::StockProxy>
StockProxyBuilder::MakeStockProxy(const IOptimizableSize& row, const IOptimizableMaterial& material) const
{
    optimization::CanvasDescriptorArgs canvasArgs;
    canvasArgs.trimmedWidth = ToOptDim(row.GetNetWidth());
    canvasArgs.trimmedLength = ToOptDim(row.GetNetLength());
    canvasArgs.roughWidth = ToOptDim(row.GetWidth());
    canvasArgs.roughLength = ToOptDim(row.GetLength());
    canvasArgs.fullStockCost = row.GetStockCost().GetAmount();
    canvasArgs.tbTrim = ToOptDim(row.GetWidthTrim());
    canvasArgs.lrTrim = ToOptDim(row.GetLengthTrim());

    optimization::InitialInventory inventory;
    inventory.unlimited = row.IsUnlimited() ? 1 : 0;
    // For unlimited stock neither the held nor the pinned count is looked up, and inventory.count
    // keeps its initial value.
    if (!row.IsUnlimited())
    {
        const unsigned held = row.GetInventoryCount();
        const unsigned pinned = m_registry.GetPinnedStockCount(&row);
        // Both counts are unsigned, so the comparison guards the subtraction: 5 held and 2 pinned
        // leave 3, while 2 held and 5 pinned give 0 instead of wrapping to a huge number.
        inventory.count = held > pinned ? held - pinned : 0;
    }
    inventory.purchasable = row.CanBuyMore();
    inventory.offCut = row.IsOffcut();

    return std::make_shared<optimization::StockProxy>(
        &row, &material, optimization::CanvasDescriptor(canvasArgs), inventory, MakeCuttingRules(material));
}

std::vector<std::shared_ptr<optimization::PartProxy>>
MakePartProxies(const OptimizationTarget& target, const optimization::CuttingRules& rules, int rotationPolicy)
{
    std::vector<std::shared_ptr<optimization::PartProxy>> proxies;
    proxies.reserve(target.GetParts().size());
    for (CMilledPart* part : target.GetParts())
        proxies.push_back(std::make_shared<optimization::PartProxy>(
            part, MakePartDescriptor(*part, rules, rotationPolicy)));
    return proxies;
}

optimization::PartDescriptor MakePartDescriptor(CMilledPart& part, const optimization::CuttingRules& rules,
                                                int rotationPolicy)
{
    // Comes first because the sizes and areas below are read from the rough cut size it refreshes.
    part.UpdateRoughCutSize();
    optimization::PartDescriptor descriptor;
    descriptor.partNumber = static_cast<std::uint32_t>(part.GetPartID().GetNumber());
    descriptor.copies = ClampCopies(part.GetCopiesToOptimize());
    descriptor.width = ToOptDim(part.GetRoughCutWidth());
    descriptor.length = ToOptDim(part.GetRoughCutLength());
    descriptor.bandingConflict = part.BandingConsumesPart();
    // Widened before multiplying: 24 by 48 inches is 393216 by 786432 counts, and the product
    // 309237645312 does not fit in 32 bits.
    descriptor.areaCounts = static_cast<std::int64_t>(part.GetRoughCutWidth().GetFixedValue()) *
                            static_cast<std::int64_t>(part.GetRoughCutLength().GetFixedValue());
    // Permission to rotate is asked first, so a part that may rotate is free even if
    // ForcesRotation would also hold.
    if (part.MayRotate(rotationPolicy))
        descriptor.rotation = optimization::RotationFree;
    else if (part.ForcesRotation())
        descriptor.rotation = optimization::RotationAlways;
    else
        descriptor.rotation = optimization::RotationNever;
    // One kerf is added to each side to allow for the saw's waste: 10 by 20 inches with a 0.125
    // inch kerf gives 10.125 * 20.125 = 203.765625 square inches, against a plain area of 200.
    const double kerf = rules.GetKerf().GetInches();
    descriptor.kerfedArea =
        (part.GetRoughCutWidth().GetInches() + kerf) * (part.GetRoughCutLength().GetInches() + kerf);
    descriptor.area = part.GetRoughCutWidth().GetInches() * part.GetRoughCutLength().GetInches();
    descriptor.finishedWidth = ToOptDim(part.GetBanding().GetFinalCutWidth(part));
    return descriptor;
}
