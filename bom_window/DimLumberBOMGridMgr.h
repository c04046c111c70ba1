#pragma once

#include "bom_window/GridColumnOrder.h"
#include "bom_window/StockBOMGridMgr.h"

#include <memory>

class DimLumberBOM;
class IDLSC;

// The dimensioned-lumber bill's grid: one row per board size of every lumber.
class DimLumberBOMGridMgr : public StockBOMGridMgr, public GridColumnOrder
{
public:
    // The columns the first-run set-up orders.
    static constexpr int ActualWidthColumn = 2;
    static constexpr int NominalWidthColumn = 3;
    static constexpr int LengthColumn = 4;

    DimLumberBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<DimLumberBOM>& bill);

    int GetColumnCount() const override { return 13; }
    void AddHeadings() override;
    void AddAlignments() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;

    static int GetActualWidthColumn() { return ActualWidthColumn; }
    static int GetNominalWidthColumn() { return NominalWidthColumn; }
    static int GetLengthColumn() { return LengthColumn; }

protected:
    void LoadRow() override;

private:
    std::shared_ptr<IDLSC> m_stockRow;
};
