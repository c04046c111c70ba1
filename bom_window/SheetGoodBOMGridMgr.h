#pragma once

#include "bom_window/GridColumnOrder.h"
#include "bom_window/StockBOMGridMgr.h"

#include <memory>

class ISGSC;
class SheetGoodsBOM;

// The sheet-goods bill's grid: one row per sheet size of every sheet good.
class SheetGoodBOMGridMgr : public StockBOMGridMgr, public GridColumnOrder
{
public:
    // The columns the first-run set-up orders.
    static constexpr int WidthColumn = 2;
    static constexpr int LengthColumn = 3;

    SheetGoodBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<SheetGoodsBOM>& bill);

    int GetColumnCount() const override { return 12; }
    void AddHeadings() override;
    void AddAlignments() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;

    static int GetWidthColumn() { return WidthColumn; }
    static int GetLengthColumn() { return LengthColumn; }

protected:
    void LoadRow() override;

private:
    std::shared_ptr<ISGSC> m_stockRow;
};
