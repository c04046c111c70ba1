#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace optimization {

class StockProxy;

// How many pieces of one stock size the current solution uses.
class StockUsageTracker
{
public:
    // runIndex is the stock's position in the run's stock list: a total, address-free order.
    StockUsageTracker(const StockProxy* stock, std::size_t runIndex, std::uint32_t used = 0)
        : m_stock(stock), m_runIndex(runIndex), m_used(used)
    {
    }

    std::shared_ptr<StockUsageTracker> Clone() const;

    const StockProxy* GetStock() const { return m_stock; }
    std::size_t GetRunIndex() const { return m_runIndex; }
    std::uint32_t GetUsed() const { return m_used; }
    void SetUsed(std::uint32_t used) { m_used = used; }
    void IncrementUsed() { ++m_used; }
    void DecrementUsed()
    {
        if (m_used > 0)
            --m_used;
    }

    // Unlimited, or fewer pieces used than the inventory holds.
    bool HasInventoryLeft() const;
    bool IsOffCut() const;

private:
    const StockProxy* m_stock;
    std::size_t m_runIndex;
    std::uint32_t m_used;
};

} // namespace optimization
