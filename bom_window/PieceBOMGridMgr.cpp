/*
 * Holds the shared code of the piece-stock grids, with Kind settling at compile time whether there
 * is a nominal width column. LoadRow keeps the stock row of the bill's current line, and FillCell
 * takes widths and lengths from it and the rest from the line's DTO, passing the closing columns
 * to StockBOMGridMgr.
 */
#include "bom_window/PieceBOMGridMgr.h"

#include "bom_window/DimLumberBOMGridMgr.h"
#include "bom_window/SheetGoodBOMGridMgr.h"
#include "materials/IDLSC.h"
#include "materials/ISGSC.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/DLBOMLineItem.h"
#include "reports/DimLumberBOM.h"
#include "reports/SGBOMLineItem.h"
#include "reports/SheetGoodsBOM.h"

template <class Kind>
PieceBOMGridMgr<Kind>::PieceBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<Bill>& bill)
    : StockBOMGridMgr(grid, bill), GridColumnOrder(grid)
{
}

template <class Kind>
void PieceBOMGridMgr<Kind>::AddHeadings()
{
    for (int id : Kind::Headings)
        AddHeading(id);
}

template <class Kind>
void PieceBOMGridMgr<Kind>::AddAlignments()
{
    const short length = LengthAlignment();
    AddAlignment(AlignLeft);
    // A nominal size is a name; a thickness is a length.
    AddAlignment(Kind::NominalSizes ? AlignLeft : length);
    // Covers two columns, or three with a nominal width. With the two before and the eight after,
    // that makes 12 or 13 alignments, which must equal the number of headings.
    for (int column = WidthColumn; column <= LengthColumn; ++column)
        AddAlignment(length);
    for (short alignment :
         {AlignRight, AlignLeft, AlignRight, AlignRight, AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

template <class Kind>
void PieceBOMGridMgr<Kind>::LoadRow()
{
    // A line of another type clears the stock row, so FillCell skips the width and length cells
    // instead of showing those of the line before.
    auto row = std::dynamic_pointer_cast<typename Kind::LineItem>(Cursor().GetRow());
    m_stockRow = row ? row->GetStockRow() : nullptr;
}

template <class Kind>
void PieceBOMGridMgr<Kind>::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    // The column numbers depend on Kind: length is column 4 with nominal sizes and 3 without, so
    // the last branch starts at 7 or 6.
    const BOMLineItemDTO& dto = Dto();
    if (dataColumn == 0)
        SetTextCell(dataColumn, row, MaterialName(), true);
    else if (dataColumn == SizeColumn)
        SetNumberCell(dataColumn, row, Kind::NominalSizes ? CString(L" ") + dto.SizeText : dto.SizeText,
                      dto.Thickness);
    else if (dataColumn == WidthColumn)
    {
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetWidth());
    }
    else if (Kind::NominalSizes && dataColumn == NominalWidthColumn)
    {
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetNominalWidth());
    }
    else if (dataColumn == LengthColumn)
    {
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetLength());
    }
    else if (dataColumn == UnitCostColumn)
        SetMoneyCell(dataColumn, row, dto.UnitCost);
    else if (dataColumn == UnitsColumn)
        SetTextCell(dataColumn, row, dto.UnitsText);
    else
        FillQuantityAndCostCell(row, dataColumn, FirstQuantityColumn);
}

// The member definitions are visible only in this file, so each kind needs its instantiation here;
// a new kind without one would fail to link.
template class PieceBOMGridMgr<SheetGoodBOMKind>;
template class PieceBOMGridMgr<DimLumberBOMKind>;
