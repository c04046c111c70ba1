#pragma once

#include "reports/StockBOMLineItem.h"

#include <memory>

class IDLSC;

// DL: dimensioned lumber. The row of one board size: the stacks of layouts cut from it, whole
// boards priced at the cost of a board, or the share of each board the parts use at the row's
// unit cost.
class DLBOMLineItem : public StockBOMLineItem, public std::enable_shared_from_this<DLBOMLineItem>
{
public:
    // For loading: a default stock row that the stored reference replaces.
    DLBOMLineItem();
    explicit DLBOMLineItem(std::shared_ptr<IDLSC> stockRow);

    const std::shared_ptr<IDLSC>& GetStockRow() const { return m_stockRow; }
    std::shared_ptr<IAdjustableInventory> GetAdjustableInventory() const override;
    // The name of the board's nominal size in the current display style.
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
    std::shared_ptr<IDLSC> m_stockRow;
};
