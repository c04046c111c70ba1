/*
 * Supplies the inherited walk with stock sorted by trimmed width. The sort alone does not settle
 * the final order, since the walk applies the preference partitions after it.
 */
#include "Optimization/CWidestFirstSequenceCreator.h"

#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/StockOrders.h"

namespace optimization
{

CWidestFirstSequenceCreator::CWidestFirstSequenceCreator(ParallelOptimizer* optimizerToFill)
    : CSequenceLOCreator(optimizerToFill)
{
}

CWidestFirstSequenceCreator::~CWidestFirstSequenceCreator() = default;

void CWidestFirstSequenceCreator::OrderStocks()
{
    SortStocks(stocks, StockOrder::Width);
}

bool CWidestFirstSequenceCreator::TriesSmallerStock() const
{
    return job->GetStockComparer().IsSizeBased();
}

} // namespace optimization
