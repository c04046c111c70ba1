/*
 * Binds the stock-row operations of a material to the shared row-list helpers, handing each one
 * the material's own list. The bodies live here rather than in the header, so a row kind can be
 * used elsewhere only if it is instantiated at the end.
 */
#include "materials/OptimizableStock.h"

#include "materials/IDLSC.h"
#include "materials/ISGSC.h"
#include "materials/MilledStockRows.h"

template <class Row>
void OptimizableStock<Row>::RemoveSizeCost(const std::shared_ptr<Row>& row)
{
    MilledStockRows::Remove(m_rows, row);
}

template <class Row>
void OptimizableStock<Row>::RestoreSizeCost(const std::shared_ptr<Row>& row)
{
    MilledStockRows::Restore(m_rows, row);
}

template <class Row>
void OptimizableStock<Row>::CollectStockRows(Rows& out, const RowPredicate& accept) const
{
    MilledStockRows::Collect(m_rows, out, accept);
}

template <class Row>
std::shared_ptr<IOptimizableSize> OptimizableStock<Row>::FindStockRow(const IOptimizableSize* row) const
{
    return MilledStockRows::FindByAddress(m_rows, row);
}

template <class Row>
std::shared_ptr<IOptimizableSize>
OptimizableStock<Row>::FindOwnStockRow(const std::shared_ptr<IOptimizableSize>& row) const
{
    return MilledStockRows::FindSame<Row>(m_rows, row);
}

template <class Row>
std::shared_ptr<IOptimizableSize> OptimizableStock<Row>::FindStockRowByPinId(const PinId& pinId) const
{
    return MilledStockRows::FindByPinId(m_rows, pinId);
}

// The header declares these same two instances extern, which keeps other sources from generating
// them. Another kind needs a line in both places.
template class OptimizableStock<IDLSC>;
template class OptimizableStock<ISGSC>;
