/*
 * Runs the layout engine for one target and carries its outcome back into the project. Run drives
 * the steps in order: the optimizer computes, BuildResults turns the engine's layouts and the
 * target's own stacks into results with bill rows, StoreResults hands these to the bill and marks
 * the target optimized, and UpdateParts writes the counts into the parts. The later steps read
 * from the optimizer, so they need a finished run.
 */
#include "optimize_manager/OptimizationManager.h"

#include "diagrams/DiagramBuilder.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/CSawSetupEx.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/ITargetResultsReceiver.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "project/CMilledPart.h"

#include "Optimization/IParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"

#include <algorithm>

OptimizationManager::OptimizationManager(std::shared_ptr<ITargetResultsReceiver> materialBill,
                                         std::shared_ptr<OptimizationTarget> target, StockProxies stocks,
                                         PartProxies parts,
                                         std::unique_ptr<optimization::IParallelOptimizer> optimizer)
    : m_materialBill(std::move(materialBill)), m_target(std::move(target)), m_stocks(std::move(stocks)),
      m_parts(std::move(parts)), m_optimizer(std::move(optimizer))
{
}

OptimizationManager::~OptimizationManager()
{
    // Reverse member order would destroy the optimizer first anyway; the explicit reset keeps that
    // true if the members are ever rearranged.
    m_optimizer.reset();
}

bool OptimizationManager::Run()
{
    // On failure nothing has been stored yet: the bill, the target's optimized state and the
    // parts' counts are left as this method found them.
    if (!m_optimizer || !m_optimizer->Optimize())
        return false;
    StoreResults(BuildResults());
    UpdateParts();
    return true;
}

std::shared_ptr<OptimizationResults> OptimizationManager::BuildResults() const
{
    const auto engineLayouts = m_optimizer->GetLayouts();
    // The builder reads the layouts only; it takes them as the engine's own type.
    DiagramBuilder::Layouts layouts;
    layouts.reserve(engineLayouts.size());
    for (const auto* layout : engineLayouts)
        layouts.push_back(const_cast<optimization::ITopLevelLayout*>(layout));
    DiagramBuilder::Stacks stacks;
    DiagramBuilder(m_target).Build(layouts, stacks);
    // The target's own stacks come after the new ones, so the stock they use is counted in the
    // bill rows as well.
    stacks.insert(stacks.end(), m_target->GetStacks().begin(), m_target->GetStacks().end());

    // One bill row per stock row, in the order of each row's first stack.
    OptimizationResults::LineItems lineItems;
    for (const auto& stack : stacks)
    {
        const auto& spec = stack->GetStockSpec();
        // Stacks on rows A, B, A make two line items: the third stack finds A's item and joins it.
        auto item = std::find_if(lineItems.begin(), lineItems.end(),
                                 [&](const auto& made) { return spec.HasId(made->GetSizeRow()); });
        if (item == lineItems.end())
        {
            auto made = m_materialBill ? m_materialBill->CreateLineItem(spec.GetStockSize()) : nullptr;
            // Without a bill, or when it makes no row, the stack still goes into the results but
            // is counted by no line item.
            if (!made)
                continue;
            // The insertion may reallocate the vector, so the iterator is taken anew from its
            // return value before it is used below.
            item = lineItems.insert(lineItems.end(), std::move(made));
        }
        (*item)->AddStack(stack);
    }

    auto results = std::make_shared<OptimizationResults>(m_target, std::move(stacks), std::move(lineItems));
    if (const auto material = m_target->GetMaterial())
        results->ApplyPreferredStyle(material->GetMaterialData().GetSawSetup().GetGeometryStyle());
    return results;
}

void OptimizationManager::StoreResults(const std::shared_ptr<OptimizationResults>& results)
{
    // The target counts as optimized even when there is no bill to receive the results.
    if (m_materialBill)
        m_materialBill->AddResults(results);
    m_target->SetOptimized(true);
}

void OptimizationManager::UpdateParts() const
{
    for (const auto& [proxy, tracker] : m_optimizer->GetPartUsageTrackers())
    {
        // The proxy hands back the target's own part, which the target holds for writing.
        auto* part = const_cast<CMilledPart*>(proxy->part);
        // A part without a tracker is passed over and keeps its earlier skip reason and placed
        // count.
        if (!part || !tracker)
            continue;
        part->SetSkipReason(static_cast<int>(tracker->GetSkipReason()));
        part->SetPlacedCopies(static_cast<int>(tracker->GetPlacedCopiesCount()));
    }
}
