/*
 * Walks the labor bill by index and fills four cells for each entry. MoveFirst and MoveNext set
 * the index and let Load fetch the entry with its DTO and cost, which FillCell then reads.
 * FillCell may therefore run only after a move has returned true.
 */
#include "bom_window/LaborBOMGridMgr.h"

#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"

namespace
{
constexpr int HoursDecimals = 2;
}

LaborBOMGridMgr::LaborBOMGridMgr(CUGRowMode* grid, std::shared_ptr<LaborBOM> bill)
    : QuickGridMgr(grid), m_bill(std::move(bill))
{
}

void LaborBOMGridMgr::AddHeadings()
{
    for (int id : {4648, 4645, 4646, 4658})
        AddHeading(id);
}

void LaborBOMGridMgr::AddAlignments()
{
    for (short alignment : {AlignLeft, AlignRight, AlignRight, AlignRight})
        AddAlignment(alignment);
}

bool LaborBOMGridMgr::Load()
{
    // A missing bill ends the walk like an index past the last entry, so the grid is simply empty.
    // The entry loaded before stays in the members.
    if (!m_bill || m_index >= m_bill->GetCount())
        return false;
    m_entry = m_bill->GetItemAt(m_index);
    m_dto = m_entry->MakeDTO();
    m_cost = m_entry->GetCostPriceDTO();
    return true;
}

bool LaborBOMGridMgr::MoveFirst()
{
    // Starting over also picks up a bill exchanged by SetBill.
    m_index = 0;
    return Load();
}

bool LaborBOMGridMgr::MoveNext()
{
    ++m_index;
    return Load();
}

void LaborBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    switch (dataColumn)
    {
    case 0:
        SetTextCell(dataColumn, row, m_entry->GetLaborTypeName());
        break;
    case 1:
        SetMoneyCell(dataColumn, row, m_dto->UnitCost);
        break;
    case 2:
        SetQuantityCell(dataColumn, row, m_dto->Quantity, HoursDecimals);
        break;
    case 3:
        SetMoneyCell(dataColumn, row, m_cost->Cost);
        break;
    default:
        break;
    }
}
