#pragma once

#include "Optimization/CSequenceLOCreator.h"

namespace optimization
{

// The sequence walk over the stock sorted by larger trimmed length first.
class CLongestFirstSequenceCreator : public CSequenceLOCreator
{
public:
    explicit CLongestFirstSequenceCreator(ParallelOptimizer* optimizer);
    ~CLongestFirstSequenceCreator() override;

    void OrderStocks() override;
    // Only when the stock comparer judges by size.
    bool TriesSmallerStock() const override;
};

} // namespace optimization
