#include "bom_window/StockBOMGridMgr.h"

#include "reports/BOMBase.h"
#include "reports/BOMLineItemBase.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/MaterialBOMBase.h"

StockBOMGridMgr::StockBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BOMBase> bill)
    : QuickGridMgr(grid), m_cursor(std::move(bill))
{
}

bool StockBOMGridMgr::Load(bool moved)
{
    if (!moved)
        return false;
    m_name = m_cursor.GetMaterialBill()->GetName();
    m_dto = m_cursor.GetRow()->MakeDTO();
    m_cost = m_cursor.GetRow()->GetCostPriceDTO();
    LoadRow();
    return true;
}

bool StockBOMGridMgr::MoveFirst()
{
    return Load(m_cursor.MoveFirst());
}

bool StockBOMGridMgr::MoveNext()
{
    return Load(m_cursor.MoveNext());
}

void StockBOMGridMgr::FillQuantityAndCostCell(long row, int dataColumn, int firstColumn)
{
    const BOMLineItemDTO& dto = Dto();
    const int decimals = GetQuantityDecimals();
    switch (dataColumn - firstColumn)
    {
    case 0:
        SetQuantityCell(dataColumn, row, dto.Quantity, decimals);
        break;
    case 1:
        SetQuantityCell(dataColumn, row, dto.FromInventory, decimals);
        break;
    case 2:
        SetQuantityCell(dataColumn, row, dto.ToBuy, decimals);
        break;
    case 3:
        SetMoneyCell(dataColumn, row, Cost().Cost);
        break;
    case 4:
        SetTextCell(dataColumn, row, dto.VendorText, true);
        break;
    case 5:
        SetTextCell(dataColumn, row, dto.BinText, true);
        break;
    default:
        break;
    }
}
