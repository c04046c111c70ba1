/*
 * Feeds the banding bill to its grid as a cursor over the bill's line items. MoveFirst and
 * MoveNext set the index and call Load, which caches the line item and its two data objects;
 * FillCell then reads only that cache, so it needs a preceding move that returned true.
 */
#include "bom_window/BandingBOMGridMgr.h"

#include "foundation/ResourceText.h"
#include "reports/BOMLineItemDTO.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/CostPriceDTO.h"

namespace
{
constexpr int LengthDecimals = 2;
constexpr int NotSpecifiedText = 4548;
} // namespace

BandingBOMGridMgr::BandingBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BandingBOM> bill)
    : QuickGridMgr(grid), m_bill(std::move(bill))
{
}

void BandingBOMGridMgr::AddHeadings()
{
    // Seven headings, in the order of the FillCell cases and of the alignments below.
    for (int id : {4496, 4659, 4660, 4655, 4658, 4456, 4453})
        AddHeading(id);
}

void BandingBOMGridMgr::AddAlignments()
{
    for (short alignment : {AlignLeft, AlignRight, AlignLeft, AlignRight, AlignRight, AlignLeft, AlignLeft})
        AddAlignment(alignment);
}

bool BandingBOMGridMgr::Load()
{
    // A missing bill or an index past the last item returns false and leaves the cached row as it
    // was.
    if (!m_bill || m_index >= m_bill->GetLineItems().size())
        return false;
    m_row = m_bill->GetLineItems()[m_index];
    m_dto = m_row->MakeDTO();
    // The qualified name calls the base class's version, even if the line item's class has its
    // own.
    m_cost = m_row->BOMLineItemBase::GetCostPriceDTO();
    return true;
}

bool BandingBOMGridMgr::MoveFirst()
{
    m_index = 0;
    return Load();
}

bool BandingBOMGridMgr::MoveNext()
{
    ++m_index;
    return Load();
}

void BandingBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    switch (dataColumn)
    {
    case 0:
    {
        // Edges banded with a project's primary banding before one is chosen: the same bill reads
        // the nameless banding of a new project or, once reopened, the default one.
        const CString name = m_row->GetName();
        SetTextCell(dataColumn, row, name.IsEmpty() ? GetResourceText(NotSpecifiedText) : name);
        break;
    }
    case 1:
        SetMoneyCell(dataColumn, row, m_dto->UnitCost);
        break;
    case 2:
        SetTextCell(dataColumn, row, m_dto->UnitsText);
        break;
    case 3:
        SetQuantityCell(dataColumn, row, m_row->GetLength(), LengthDecimals);
        break;
    case 4:
        SetMoneyCell(dataColumn, row, m_cost->Cost);
        break;
    case 5:
        SetTextCell(dataColumn, row, m_dto->VendorText, true);
        break;
    case 6:
        SetTextCell(dataColumn, row, m_dto->BinText, true);
        break;
    default:
        break;
    }
}
