/*
 * Tests the part's effective material as rough lumber, dimensioned lumber and sheet goods in turn
 * and builds a criteria object from it, which callers compare with those of existing targets.
 */
#include "optimize_bom/MakeOptimizationTarget.h"

#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "project/CMilledPart.h"

std::shared_ptr<ITargetCriteria> MakeOptimizationTarget(const CMilledPart& part)
{
    const auto material = part.GetEffectiveMaterial();
    const CDimension& thickness = part.GetThickness();
    if (auto rough = std::dynamic_pointer_cast<CRoughLumber>(material))
    {
        const auto row = rough->FindStockRowForThickness(thickness);
        // Parts that resolve to the same row share a key: 0.7 and 0.8 both served by a row of 1
        // give 1. With no row, the part's own thickness is used.
        return std::make_shared<RLTargetCriteria>(rough, row ? row->GetThickness() : thickness);
    }
    if (auto lumber = std::dynamic_pointer_cast<CDimLumber>(material))
    {
        const auto row = lumber->FindStockRowForPart(thickness, part.GetWidth(), part.GetLength());
        return std::make_shared<ThicknessBasedOptTarget>(lumber, row ? row->GetThickness() : thickness);
    }
    if (auto sheet = std::dynamic_pointer_cast<CSheetGoodEx>(material))
        return std::make_shared<ThicknessBasedOptTarget>(sheet, thickness);
    return nullptr;
}
