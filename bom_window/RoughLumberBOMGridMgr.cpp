#include "bom_window/RoughLumberBOMGridMgr.h"

#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/RLBOMLineItem.h"
#include "reports/RoughLumberBOM.h"

// Where the columns every stock bill ends with begin in this one.
constexpr int FirstQuantityColumn = 5;

RoughLumberBOMGridMgr::RoughLumberBOMGridMgr(CUGRowMode* grid, const std::shared_ptr<RoughLumberBOM>& bill)
    : StockBOMGridMgr(grid, bill)
{
}

void RoughLumberBOMGridMgr::AddHeadings()
{
    for (int id : {4650, 4652, 4659, 4660, 4662, 4655, 4644, 4651, 4658, 4456, 4453})
        AddHeading(id);
}

void RoughLumberBOMGridMgr::AddAlignments()
{
    for (short alignment : {AlignLeft, AlignLeft, AlignRight, AlignLeft, AlignRight, AlignRight, AlignRight,
                            AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

void RoughLumberBOMGridMgr::LoadRow()
{
    m_row = std::dynamic_pointer_cast<RLBOMLineItem>(Cursor().GetRow());
}

void RoughLumberBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    const BOMLineItemDTO& dto = Dto();
    switch (dataColumn)
    {
    case 0:
        SetTextCell(dataColumn, row, MaterialName(), true);
        break;
    case 1:
        SetNumberCell(dataColumn, row, CString(L" ") + dto.SizeText, dto.Thickness);
        break;
    case 2:
        SetMoneyCell(dataColumn, row, dto.UnitCost);
        break;
    case 3:
        SetTextCell(dataColumn, row, dto.UnitsText);
        break;
    case 4:
        if (m_row)
            SetNumberCell(dataColumn, row, m_row->GetYieldText(), m_row->GetYieldPercent());
        break;
    default:
        FillQuantityAndCostCell(row, dataColumn, FirstQuantityColumn);
        break;
    }
}
