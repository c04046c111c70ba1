/*
 * Reads a stock's inventory through an unowned pointer that clones share, while each clone counts
 * its own use.
 */
#include "Optimization/StockUsageTracker.h"

#include "Optimization/StockProxy.h"

namespace optimization
{

std::shared_ptr<StockUsageTracker> StockUsageTracker::Clone() const
{
    return std::make_shared<StockUsageTracker>(*this);
}

bool StockUsageTracker::HasInventoryLeft() const
{
    // With a limited count of 3, the third use ends it.
    return m_stock->inventory.unlimited != 0 || m_used < m_stock->inventory.count;
}

bool StockUsageTracker::IsOffCut() const
{
    return m_stock->inventory.offCut;
}

} // namespace optimization
