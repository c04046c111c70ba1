#pragma once

#include "optimize_manager/IOptimizationMgr.h"

#include <boost/noncopyable.hpp>

#include <memory>
#include <vector>

class ITargetResultsReceiver;
class OptimizationResults;
class OptimizationTarget;
namespace optimization
{
class IParallelOptimizer;
class PartProxy;
class StockProxy;
} // namespace optimization

// The job of one sheet-good or dimensioned-lumber target: runs the engine, turns its layouts into
// diagram stacks on the target's bill, and gives the parts their placed counts and skip reasons.
class OptimizationManager : public IOptimizationMgr, private boost::noncopyable
{
public:
    using StockProxies = std::vector<std::shared_ptr<optimization::StockProxy>>;
    using PartProxies = std::vector<std::shared_ptr<optimization::PartProxy>>;

    OptimizationManager(std::shared_ptr<ITargetResultsReceiver> materialBill,
                        std::shared_ptr<OptimizationTarget> target, StockProxies stocks, PartProxies parts,
                        std::unique_ptr<optimization::IParallelOptimizer> optimizer);
    // The optimizer goes first: it points at the proxies.
    ~OptimizationManager() override;

    bool Run() override;

    std::shared_ptr<OptimizationResults> BuildResults() const;
    void StoreResults(const std::shared_ptr<OptimizationResults>& results);
    void UpdateParts() const;

private:
    std::shared_ptr<ITargetResultsReceiver> m_materialBill;
    std::shared_ptr<OptimizationTarget> m_target;
    StockProxies m_stocks;
    PartProxies m_parts;
    std::unique_ptr<optimization::IParallelOptimizer> m_optimizer;
};
