#pragma once

#include "Optimization/CInitialLayoutsCreator.h"

namespace optimization
{

// Walks the stock list in one order and cuts sheet after sheet from the current size until it is
// used up or yields an empty sheet.
class CSequenceLOCreator : public CInitialLayoutsCreator
{
public:
    explicit CSequenceLOCreator(ParallelOptimizer* optimizer);
    ~CSequenceLOCreator() override;

    void CreateLayouts() override;
    // Whether each new sheet moves on to a smaller later size that still holds all its parts.
    virtual bool TriesSmallerStock() const;

private:
    void MoveToSmallerStock(OptTopLevelLayout*& sheet, std::size_t position);
};

} // namespace optimization
