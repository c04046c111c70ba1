/*
 * Gives the sequence walk its stock order, larger area first, and lets the job's stock comparer
 * decide whether smaller stock is tried, so that answer follows the job's settings and not the
 * sorted list.
 */
#include "Optimization/CLargestFirstSequenceCreator.h"

#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/StockOrders.h"

namespace optimization
{

CLargestFirstSequenceCreator::CLargestFirstSequenceCreator(ParallelOptimizer* optimizerToFill)
    : CSequenceLOCreator(optimizerToFill)
{
}

CLargestFirstSequenceCreator::~CLargestFirstSequenceCreator() = default;

void CLargestFirstSequenceCreator::OrderStocks()
{
    SortStocks(stocks, StockOrder::AreaLargerFirst);
}

bool CLargestFirstSequenceCreator::TriesSmallerStock() const
{
    return job->GetStockComparer().IsSizeBased();
}

} // namespace optimization
