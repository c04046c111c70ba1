/*
 * Holds what one layout target needs: its criteria, the usable stock rows and the pinned stacks.
 * Questions about material, thickness and kind go to the criteria. The stock list is a snapshot
 * that only RefreshStock renews, so it must be called again when rows, inventory or pinned counts
 * change.
 */
#include "optimize/manager/OptimizationTarget.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize/manager/OptJobFactory.h"

#include <algorithm>
#include <stdexcept>

OptimizationTarget::OptimizationTarget() : m_criteria(std::make_shared<ThicknessBasedOptTarget>()) {}

OptimizationTarget::OptimizationTarget(std::shared_ptr<OptTargetCriteria> criteria,
                                       const PinnedItemsRegistry& registry)
    : m_criteria(std::move(criteria))
{
    RefreshStock(registry, true);
}

std::shared_ptr<IOptimizableMaterial> OptimizationTarget::GetMaterial() const
{
    return m_criteria ? m_criteria->GetMaterial() : nullptr;
}

void OptimizationTarget::GetThicknessText(CString& text) const
{
    // Emptied first, so without criteria the caller does not keep its old text.
    text = CString();
    if (m_criteria)
        m_criteria->GetThicknessText(text);
}

void OptimizationTarget::RefreshStock(const PinnedItemsRegistry& registry, bool invalidate)
{
    // Cleared before the material is looked up, so a target without one ends with no rows instead
    // of outdated ones.
    m_stock.clear();
    const auto material = GetMaterial();
    if (material)
    {
        material->CollectStockRows(m_stock, [&](const IOptimizableSize& row) {
            // The criteria cannot be null here, because the material came from them.
            if (!m_criteria->AcceptsStock(row))
                return false;
            // A limited row that cannot be bought again needs more pieces than are pinned: with 5
            // in inventory, 4 pinned keeps it and 5 pinned drops it.
            return row.IsUnlimited() || row.CanBuyMore() ||
                   row.GetInventoryCount() > registry.GetPinnedStockCount(&row);
        });
    }
    // With false, the rows change but the target keeps its optimized state.
    if (invalidate)
        SetOptimized(false);
}

void OptimizationTarget::RemoveStack(const std::shared_ptr<IdenticalDiagramStack>& stack)
{
    // Matches by pointer; a stack that is not in the list changes nothing, and the others keep
    // their order.
    m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), stack), m_stacks.end());
}

void OptimizationTarget::GetMaterialName(CString& name) const
{
    const auto material = GetMaterial();
    name = material ? material->GetMaterialData().GetDisplayName() : CString();
}

int OptimizationTarget::GetMaterialKind() const
{
    return m_criteria ? m_criteria->GetMaterialKind() : 0;
}

std::shared_ptr<ITargetCriteria> OptimizationTarget::GetCriteria() const
{
    return m_criteria;
}

std::shared_ptr<IOptJobFactory> OptimizationTarget::CreateJobFactory()
{
    // shared_from_this needs a shared pointer already owning the target; on a target held
    // otherwise it throws std::bad_weak_ptr.
    return std::make_shared<OptJobFactory>(shared_from_this());
}

void OptimizationTarget::SerializeBody(ArchiveWrapper&, std::shared_ptr<IdentityMapper>)
{
    // Targets are not yet part of the project file; failing loudly keeps a save from dropping them.
    throw std::logic_error("optimization targets are not stored in the project file yet");
}
