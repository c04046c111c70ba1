#pragma once

#include "platform/core/CString.h"
#include "reports/StockBOMLineItem.h"

#include <memory>

// The row of one stock size of a kind whose pricing scheme prices it by the piece (a sheet good
// by the sheet, a dimensioned lumber by the board): the stacks of layouts cut from it, whole pieces
// priced at the cost of a piece, or the share of each piece the parts use at the row's unit cost.
// Kind names the kind's stock row (StockRow) and pricing scheme (Scheme), and gives its default
// row (CreateDefaultRow), the text of a row's size (SizeText) and the unit of its pieces
// (PieceUnitText). The kinds' rows are made in PieceBOMLineItem.cpp.
template <class Derived, class Kind>
class PieceBOMLineItem : public StockBOMLineItem, public std::enable_shared_from_this<Derived>
{
public:
    using StockRow = typename Kind::StockRow;

    // For loading: a default stock row that the stored reference replaces.
    PieceBOMLineItem();
    explicit PieceBOMLineItem(std::shared_ptr<StockRow> stockRow);

    const std::shared_ptr<StockRow>& GetStockRow() const { return m_stockRow; }
    std::shared_ptr<IAdjustableInventory> GetAdjustableInventory() const override;
    CString GetSizeText() const override;

protected:
    double GetPartQuantity(const CMilledPart& part) const override;
    CMoney GetRowUnitCost() const override;
    CMoney GetRowUnitPrice() const override;
    CMoney GetPieceCost() const override;
    CMoney GetPiecePrice() const override;
    CString GetSchemeUnitText() const override;
    CString GetPieceUnitText() const override;
    std::shared_ptr<IOptimizableSize> CreateDefaultRow() const override;
    bool TakeRow(const std::shared_ptr<IOptimizableSize>& row) override;

private:
    std::shared_ptr<StockRow> m_stockRow;
};
