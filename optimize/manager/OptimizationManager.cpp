/*
 * Runs the layout engine for one target and carries its output back: layouts become diagram
 * stacks, the stacks become results for the material bill, and usage figures go to the parts. Run
 * fixes that order, and when the engine is absent or reports failure it stores nothing and leaves
 * target and parts alone.
 */
#include "optimize/manager/OptimizationManager.h"

#include "diagrams/DiagramBuilder.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/CSawSetupEx.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize/manager/ITargetResultsReceiver.h"
#include "optimize/manager/OptimizationResults.h"
#include "optimize/manager/OptimizationTarget.h"
#include "project/CMilledPart.h"

#include "Optimization/IParallelOptimizer.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/StockProxy.h"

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
    // The engine goes before any member is destroyed, so the stock and part proxies outlive it
    // whatever the order of the members.
    m_optimizer.reset();
}

bool OptimizationManager::Run()
{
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
    // Taken before the pinned stacks are appended: with 3 new and 2 pinned stacks it is 3, and the
    // style loop below visits indexes 0 to 2 of 5.
    const auto newCount = stacks.size();
    stacks.insert(stacks.end(), m_target->GetStacks().begin(), m_target->GetStacks().end());

    auto results = std::make_shared<OptimizationResults>(m_target, std::move(stacks));

    const auto material = m_target->GetMaterial();
    // The geometry style comes from the material's saw setup, so without a material the new stacks
    // keep the style they were built with.
    if (material)
    {
        const int style = material->GetMaterialData().GetSawSetup().GetGeometryStyle();
        for (std::size_t i = 0; i < newCount; ++i)
        {
            // Indexing by newCount relies on the results keeping the stacks in the order they were
            // given.
            const auto& stack = results->GetStacks()[i];
            // A style the diagram has no geometry for is not selected; the stack then keeps its
            // current one.
            if (!stack->IsPinned() && stack->GetDiagram()->HasGeometry(style))
                stack->SetCurrentGeoStyle(style);
        }
    }
    return results;
}

void OptimizationManager::StoreResults(const std::shared_ptr<OptimizationResults>& results)
{
    // A target without a bill is still marked optimized. The flag is set after the bill has the
    // results, so an exception there leaves it unchanged.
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
        // Entries lacking a part or a tracker are passed over, and such a part keeps its earlier
        // figures.
        if (!part || !tracker)
            continue;
        part->SetSkipReason(static_cast<int>(tracker->GetSkipReason()));
        // The count replaces the one of an earlier run and is not added to it.
        part->SetPlacedCopies(static_cast<int>(tracker->GetPlacedCopiesCount()));
    }
}
