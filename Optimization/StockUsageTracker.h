#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace optimization
{

class StockProxy;

// How many pieces of one stock size the current solution uses.
class StockUsageTracker
{
public:
    // stockIndex is the stock's position in the run's stock list: a total, address-free order.
    StockUsageTracker(const StockProxy* stock, std::size_t stockIndex, std::uint32_t used = 0)
        : m_stock(stock), m_stockIndex(stockIndex), m_used(used)
    {
    }

    std::shared_ptr<StockUsageTracker> Clone() const;

    const StockProxy* GetStock() const { return m_stock; }
    std::size_t GetStockIndex() const { return m_stockIndex; }
    std::uint32_t GetUsedCount() const { return m_used; }
    void SetUsedCount(std::uint32_t used) { m_used = used; }
    void IncrementUsedCount() { ++m_used; }
    void DecrementUsedCount()
    {
        if (m_used > 0)
            --m_used;
    }

    // Unlimited, or fewer pieces used than the inventory holds.
    bool HasInventoryLeft() const;
    bool IsOffCut() const;

private:
    const StockProxy* m_stock;
    std::size_t m_stockIndex;
    std::uint32_t m_used;
};

} // namespace optimization
