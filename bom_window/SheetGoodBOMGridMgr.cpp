#include "bom_window/SheetGoodBOMGridMgr.h"

#include "materials/ISGSC.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/SGBOMLineItem.h"
#include "reports/SheetGoodsBOM.h"

// Where the columns every stock bill ends with begin in this one.
constexpr int FirstQuantityColumn = 6;

SheetGoodBOMGridMgr::SheetGoodBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<SheetGoodsBOM>& bill)
    : StockBOMGridMgr(grid, bill), GridColumnOrder(grid)
{
}

void SheetGoodBOMGridMgr::AddHeadings()
{
    for (int id : {4650, 4657, 4661, 4649, 4659, 4660, 4655, 4644, 4651, 4658, 4456, 4453})
        AddHeading(id);
}

void SheetGoodBOMGridMgr::AddAlignments()
{
    const short length = LengthAlignment();
    for (short alignment : {AlignLeft, length, length, length, AlignRight, AlignLeft, AlignRight, AlignRight,
                            AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

void SheetGoodBOMGridMgr::LoadRow()
{
    auto row = std::dynamic_pointer_cast<SGBOMLineItem>(Cursor().GetRow());
    m_stockRow = row ? row->GetStockRow() : nullptr;
}

void SheetGoodBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    const BOMLineItemDTO& dto = Dto();
    switch (dataColumn)
    {
    case 0:
        SetTextCell(dataColumn, row, MaterialName(), true);
        break;
    case 1:
        SetNumberCell(dataColumn, row, dto.SizeText, dto.Thickness);
        break;
    case 2:
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetWidth());
        break;
    case 3:
        if (m_stockRow)
            SetLengthCell(dataColumn, row, m_stockRow->GetLength());
        break;
    case 4:
        SetMoneyCell(dataColumn, row, dto.UnitCost);
        break;
    case 5:
        SetTextCell(dataColumn, row, dto.UnitsText);
        break;
    default:
        FillQuantityAndCostCell(row, dataColumn, FirstQuantityColumn);
        break;
    }
}
