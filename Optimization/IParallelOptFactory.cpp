#include "Optimization/IParallelOptFactory.h"

#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CStockCompByCost.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/OptFactoryArgs.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/ParallelOptimizer.h"

#include <memory>
#include <vector>

namespace optimization
{

namespace
{

std::unique_ptr<ParStockComparer> MakeStockComparer(const OptFactoryArgs& args)
{
    switch (args.stockComparer)
    {
    case 1:
        return std::make_unique<CStockCompByCost>(args.useOffCutsFirst, args.useInventoryFirst, false);
    case 2:
        return std::make_unique<CStockCompByCost>(args.useOffCutsFirst, args.useInventoryFirst, true);
    default:
        // Kind 0, and any kind the engine does not know, compares by size.
        return std::make_unique<CStockCompBySize>(args.useOffCutsFirst, args.useInventoryFirst);
    }
}

} // namespace

IParallelOptimizer* IParallelOptFactory::CreateOptimizer(const OptFactoryArgs* args)
{
    // Without arguments the run has nothing to do, which Optimize reports as a finished run.
    static const OptFactoryArgs noArgs;
    const OptFactoryArgs& in = args ? *args : noArgs;

    // The proxies stay the caller's; empty handles are left out rather than dereferenced.
    std::vector<const StockProxy*> stocks;
    stocks.reserve(in.stocks.size());
    for (const auto& stock : in.stocks)
        if (stock)
            stocks.push_back(stock.get());
    std::vector<const PartProxy*> parts;
    parts.reserve(in.parts.size());
    for (const auto& part : in.parts)
        if (part)
            parts.push_back(part.get());

    const std::unique_ptr<ParStockComparer> stockComparer = MakeStockComparer(in);
    const ParLocalOpt localOpt(in.localOptMode, in.localOptFlag);
    CLayoutsComparer comparer;
    comparer.SetWasteConstraint(0.1);
    comparer.SetPrimaryObjective(in.objective == PartDistribution ? PartDistribution : StockSelection);

    auto job = std::make_unique<OptimizationJob>(localOpt, *stockComparer, comparer, in.target, in.rules,
                                                 stocks, parts);
    return new ParallelOptimizer(std::move(job), in.progressDialog);
}

} // namespace optimization
