#pragma once

#include "reports/StockBOMLineItem.h"

#include <memory>

class ISGSC;

// SG: sheet good. The row of one sheet size: the stacks of layouts cut from it, whole sheets
// priced at the cost of a sheet, or the share of each sheet the parts use at the row's unit cost.
class SGBOMLineItem : public StockBOMLineItem, public std::enable_shared_from_this<SGBOMLineItem>
{
public:
    // For loading: a default stock row that the stored reference replaces.
    SGBOMLineItem();
    explicit SGBOMLineItem(std::shared_ptr<ISGSC> stockRow);

    const std::shared_ptr<ISGSC>& GetStockRow() const { return m_stockRow; }
    std::shared_ptr<IAdjustableInventory> GetAdjustableInventory() const override;
    // The thickness in the default display style.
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
    std::shared_ptr<ISGSC> m_stockRow;
};
