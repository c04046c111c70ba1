#pragma once

#include "bom_window/GridColumnOrder.h"
#include "bom_window/StockBOMGridMgr.h"

#include <iterator>
#include <memory>

// The grid of a bill of stock cut by the piece (sheet goods, dimensioned lumber): one row per
// stock size of every material, with its size, width, length, unit cost and units before the
// quantity and cost columns every stock bill ends with. Kind names the bill (Bill), its line item
// (LineItem) and stock row (StockRow) and gives the headings' text ids (Headings); with
// NominalSizes the size is a nominal size's name and a nominal width follows the width. The
// kinds' grids are made in PieceBOMGridMgr.cpp.
template <class Kind>
class PieceBOMGridMgr : public StockBOMGridMgr, public GridColumnOrder
{
public:
    using Bill = typename Kind::Bill;

    static constexpr int SizeColumn = 1;
    static constexpr int WidthColumn = 2;
    static constexpr int NominalWidthColumn = Kind::NominalSizes ? 3 : -1;
    static constexpr int LengthColumn = Kind::NominalSizes ? 4 : 3;
    static constexpr int UnitCostColumn = LengthColumn + 1;
    static constexpr int UnitsColumn = LengthColumn + 2;
    // Where the columns every stock bill ends with begin.
    static constexpr int FirstQuantityColumn = LengthColumn + 3;

    PieceBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<Bill>& bill);

    int GetColumnCount() const override { return static_cast<int>(std::size(Kind::Headings)); }
    void AddHeadings() override;
    void AddAlignments() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;

protected:
    void LoadRow() override;

private:
    std::shared_ptr<typename Kind::StockRow> m_stockRow;
};
