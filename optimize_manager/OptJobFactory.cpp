/*
 * Prepares the layout engine's run for one target and wraps it in a job. CreateJob first turns
 * away a material that fails the cutting rules check, then has FillFactoryArgs translate the
 * options, stock and parts into the engine's arguments. It creates the optimizer from those
 * arguments and hands it, with the proxies, to an OptimizationManager that runs it later.
 */
#include "optimize_manager/OptJobFactory.h"

#include "foundation/SessionLog.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "optimize_manager/EngineInput.h"
#include "optimize_manager/OptJobSettings.h"
#include "optimize_manager/OptimizationManager.h"
#include "optimize_manager/OptimizationTarget.h"

#include "Optimization/IParallelOptFactory.h"
#include "Optimization/IParallelOptimizer.h"

namespace
{
constexpr int ObjectiveWaste = 0;
constexpr int ObjectiveTotalCost = 1;
constexpr int StockBySize = 0;
constexpr int StockByCost = 1;
constexpr int StockByProRatedCost = 2;
constexpr int BalancedPacking = 1;
constexpr int AlignedPacking = 2;
constexpr int AlignmentFirstPacking = 3;
constexpr int ErrorLevel = 3;

// An objective other than 0 or 1 falls through to the last line, so 2 and an out-of-range value
// both select comparer 2.
int StockComparerFor(int primaryObjective)
{
    if (primaryObjective == ObjectiveWaste)
        return StockBySize;
    if (primaryObjective == ObjectiveTotalCost)
        return StockByCost;
    return StockByProRatedCost;
}
} // namespace

std::shared_ptr<IOptimizationMgr>
OptJobFactory::CreateJob(std::shared_ptr<ITargetResultsReceiver> materialBill,
                         const PinnedItemsRegistry& registry, const OptJobSettings& settings)
{
    const auto material = m_target->GetMaterial();
    // A target without material skips this check and goes on with the cutting rules that args was
    // constructed with.
    if (material && !HonoursCuttingRules(*material))
    {
        // A negative kerf or padding, from a damaged file, would overflow the engine's edges.
        CString line;
        line.Format(L"The saw setup of \"%s\" has a negative kerf or padding; it was not optimized.",
                    material->GetMaterialData().GetDisplayName().GetString());
        SessionLog::Instance().Log(ErrorLevel, line);
        return nullptr;
    }
    optimization::OptFactoryArgs args;
    FillFactoryArgs(args, registry, settings);
    args.progressDialog = settings.progressDialog;
    std::unique_ptr<optimization::IParallelOptimizer> optimizer(
        optimization::IParallelOptFactory::CreateOptimizer(&args));
    // The manager keeps the proxies alive: the optimizer holds raw pointers to them.
    return std::make_shared<OptimizationManager>(std::move(materialBill), m_target, args.stocks, args.parts,
                                                 std::move(optimizer));
}

void OptJobFactory::FillFactoryArgs(optimization::OptFactoryArgs& args, const PinnedItemsRegistry& registry,
                                    const OptJobSettings& settings) const
{
    const OptimizationOptions& options = settings.options;
    const auto material = m_target->GetMaterial();
    // The material's role selects the strategy, so two targets can be packed differently under the
    // same options.
    const int strategy = options.GetPackingStrategy(settings.GetMaterialRole(material.get()));

    args.objective =
        strategy == AlignmentFirstPacking ? optimization::PartDistribution : optimization::StockSelection;
    args.stockComparer = StockComparerFor(options.primaryObjective);
    args.useOffCutsFirst = options.useOffCutsFirst;
    args.useInventoryFirst = options.useInventoryFirst;
    // Strategy 1 gives mode 1 with the flag set; 2 and 3 give mode 0 without it; another value
    // gives mode 1 without it. Strategies 2 and 3 therefore differ only in the objective set
    // above.
    args.localOptMode = (strategy == AlignedPacking || strategy == AlignmentFirstPacking) ? 0 : 1;
    args.localOptFlag = strategy == BalancedPacking;
    if (material)
        args.rules = MakeCuttingRules(*material);
    args.stocks = StockProxyBuilder(registry).MakeStockProxies(*m_target);
    // This has to follow the filling of args.rules, because the part proxies are made from them.
    args.parts = MakePartProxies(*m_target, args.rules, options.rotationMode);
    // The last argument is true for a target without material too; the null test comes first so
    // that a missing material is not dereferenced.
    args.target = optimization::OptTargetProxy(m_target.get(), m_target->GetIdentity(),
                                               !material || material->IsUnavailable());
}
