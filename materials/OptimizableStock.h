#pragma once

#include "materials/IOptimizableMaterial.h"

#include <memory>
#include <vector>

// A material whose stock rows (of the kind's row interface Row) optimization cuts from: sheet goods
// and dimensioned lumber. The rows are the material's own; a copy of the material starts with none.
// The kinds' instances are made in OptimizableStock.cpp.
template <class Row>
class OptimizableStock : public IOptimizableMaterial
{
public:
    using StockRows = std::vector<std::shared_ptr<Row>>;

    StockRows& GetStockRows() { return m_rows; }
    const StockRows& GetStockRows() const { return m_rows; }
    // Marks the row deleted and takes every entry of it out of the list.
    void RemoveSizeCost(const std::shared_ptr<Row>& row);
    // Clears the row's deleted mark and appends it.
    void RestoreSizeCost(const std::shared_ptr<Row>& row);

    // IOptimizableMaterial
    void CollectStockRows(Rows& out, const RowPredicate& accept) const override;
    std::shared_ptr<IOptimizableSize> FindStockRow(const IOptimizableSize* row) const override;
    std::shared_ptr<IOptimizableSize>
    FindOwnStockRow(const std::shared_ptr<IOptimizableSize>& row) const override;
    std::shared_ptr<IOptimizableSize> FindStockRowByPinId(const PinId& pinId) const override;

protected:
    OptimizableStock() = default;
    OptimizableStock(const OptimizableStock&) : IManagedIdentity(), IOptimizableMaterial() {}

    StockRows m_rows;
};

class IDLSC;
class ISGSC;
extern template class OptimizableStock<IDLSC>;
extern template class OptimizableStock<ISGSC>;
