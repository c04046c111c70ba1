/*
 * Fills the thirteen columns of the dimensioned-lumber bill. For each bill row LoadRow keeps the
 * stock row behind it, and FillCell then takes the sizes from that stock row and the texts and
 * unit cost from the row's DTO. Columns from FirstQuantityColumn on are left to the shared
 * quantity and cost code.
 */
#include "bom_window/DimLumberBOMGridMgr.h"

#include "materials/IDLSC.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/DLBOMLineItem.h"
#include "reports/DimLumberBOM.h"

// Where the columns every stock bill ends with begin in this one.
constexpr int FirstQuantityColumn = 7;

DimLumberBOMGridMgr::DimLumberBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<DimLumberBOM>& bill)
    : StockBOMGridMgr(grid, bill), GridColumnOrder(grid)
{
}

void DimLumberBOMGridMgr::AddHeadings()
{
    // One text id per data column, in the order FillCell numbers them; AddAlignments has to list
    // just as many.
    for (int id : {4650, 4652, 4642, 4653, 4649, 4659, 4660, 4655, 4644, 4651, 4658, 4456, 4453})
        AddHeading(id);
}

void DimLumberBOMGridMgr::AddAlignments()
{
    const short length = LengthAlignment();
    for (short alignment : {AlignLeft, AlignLeft, length, length, length, AlignRight, AlignLeft, AlignRight,
                            AlignRight, AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

void DimLumberBOMGridMgr::LoadRow()
{
    // A row of another type gives null here, which also drops the previous row's stock, so its
    // sizes cannot show up again.
    auto row = std::dynamic_pointer_cast<DLBOMLineItem>(Cursor().GetRow());
    m_stockRow = row ? row->GetStockRow() : nullptr;
}

void DimLumberBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    const BOMLineItemDTO& dto = Dto();
    switch (dataColumn)
    {
    case 0:
        SetTextCell(dataColumn, row, MaterialName(), true);
        break;
    case 1:
        // The cell gets the size as text and the thickness as its number.
        SetNumberCell(dataColumn, row, CString(L" ") + dto.SizeText, dto.Thickness);
        break;
    case 2:
        // Without a stock row the width and length cells are not set at all.
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetWidth());
        break;
    case 3:
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetNominalWidth());
        break;
    case 4:
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetLength());
        break;
    case 5:
        SetMoneyCell(dataColumn, row, dto.UnitCost);
        break;
    case 6:
        SetTextCell(dataColumn, row, dto.UnitsText);
        break;
    default:
        FillQuantityAndCostCell(row, dataColumn, FirstQuantityColumn);
        break;
    }
}
