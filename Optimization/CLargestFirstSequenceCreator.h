#pragma once

#include "Optimization/CSequenceLOCreator.h"

namespace optimization
{

// The sequence walk over the stock sorted by larger trimmed area first.
class CLargestFirstSequenceCreator : public CSequenceLOCreator
{
public:
    explicit CLargestFirstSequenceCreator(ParallelOptimizer* optimizer);
    ~CLargestFirstSequenceCreator() override;

    void OrderStocks() override;
    // Only when the stock comparer judges by size.
    bool TriesSmallerStock() const override;
};

} // namespace optimization
