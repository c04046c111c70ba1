#pragma once

#include "Optimization/CSequenceLOCreator.h"

namespace optimization
{

// The sequence walk over the stock sorted by larger trimmed width first.
class CWidestFirstSequenceCreator : public CSequenceLOCreator
{
public:
    explicit CWidestFirstSequenceCreator(ParallelOptimizer* optimizer);
    ~CWidestFirstSequenceCreator() override;

    void OrderStocks() override;
    // Only when the stock comparer judges by size.
    bool TriesSmallerStock() const override;
};

} // namespace optimization
