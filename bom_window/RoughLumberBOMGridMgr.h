#pragma once

#include "bom_window/StockBOMGridMgr.h"

#include <memory>

class RLBOMLineItem;
class RoughLumberBOM;

// The rough-lumber bill's grid: one row per stock row of every rough lumber, with its yield.
class RoughLumberBOMGridMgr : public StockBOMGridMgr
{
public:
    explicit RoughLumberBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<RoughLumberBOM>& bill);

    int GetColumnCount() const override { return 11; }
    void AddHeadings() override;
    void AddAlignments() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;
    int GetQuantityDecimals() const override { return 2; }

protected:
    void LoadRow() override;

private:
    std::shared_ptr<RLBOMLineItem> m_row;
};
