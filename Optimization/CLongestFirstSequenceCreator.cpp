/*
 * Sorts the stock by trimmed length for the inherited sequence walk, which calls back into both
 * overrides: the ordering once at its start, the smaller-stock question for each sheet that holds
 * parts.
 */
#include "Optimization/CLongestFirstSequenceCreator.h"

#include "Optimization/OptimizationJob.h"
#include "Optimization/ParStockComparer.h"
#include "Optimization/StockOrders.h"

namespace optimization
{

CLongestFirstSequenceCreator::CLongestFirstSequenceCreator(ParallelOptimizer* optimizerToFill)
    : CSequenceLOCreator(optimizerToFill)
{
}

CLongestFirstSequenceCreator::~CLongestFirstSequenceCreator() = default;

void CLongestFirstSequenceCreator::OrderStocks()
{
    SortStocks(stocks, StockOrder::Length);
}

bool CLongestFirstSequenceCreator::TriesSmallerStock() const
{
    return job->GetStockComparer().IsSizeBased();
}

} // namespace optimization
