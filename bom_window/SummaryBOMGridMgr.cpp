/*
 * Shows a project's bills as a two-column table of label and cost. MoveFirst builds all rows at
 * once, MoveNext steps an index over that stored copy, and FillCell reads the texts of the current
 * row without touching the bills. A change in the bills, or a new BOM set from outside, therefore
 * shows only after the next MoveFirst.
 */
#include "bom_window/SummaryBOMGridMgr.h"

#include "foundation/NumberFormat.h"
#include "foundation/ResourceText.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/CostPriceDTO.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/StockBOMs.h"

namespace
{
constexpr int HoursDecimals = 1;

CString CostText(BOMBase& bill)
{
    return bill.GetCostPriceDTO()->Cost.FormatText();
}
} // namespace

SummaryBOMGridMgr::SummaryBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BOM> bom)
    : QuickGridMgr(grid), m_bom(std::move(bom))
{
}

void SummaryBOMGridMgr::AddHeadings()
{
    AddHeading(4162);
    AddHeading(4159);
}

void SummaryBOMGridMgr::AddAlignments()
{
    AddAlignment(AlignLeft);
    AddAlignment(AlignRight);
}

std::vector<std::vector<CString>> SummaryBOMGridMgr::BuildRows() const
{
    std::vector<std::vector<CString>> rows;
    if (!m_bom)
        return rows;
    rows.push_back({GetResourceText(4165), CostText(*m_bom->GetRoughLumberBOM())});
    rows.push_back({GetResourceText(4160), CostText(*m_bom->GetDimLumberBOM())});
    rows.push_back({GetResourceText(4166), CostText(*m_bom->GetSheetGoodsBOM())});
    rows.push_back({GetResourceText(11), CostText(*m_bom->GetBandingBOM())});
    rows.push_back({GetResourceText(4163), CostText(*m_bom->GetNonMilledBOM())});
    const CString hours = FormatNumber(m_bom->GetLaborBOM()->GetTotalHours(), HoursDecimals, true);
    CString labor;
    labor.FormatMessage(GetResourceText(4161).GetString(), hours.GetString());
    // The hours are part of the label, already formatted as text, so the insert in resource text
    // 4161 must be one that takes a string.
    rows.push_back({labor, CostText(*m_bom->GetLaborBOM())});
    // A row without cells: its size is 0, so the bounds check in FillCell writes nothing and the
    // line stays blank.
    rows.emplace_back();
    rows.push_back({GetResourceText(4164), m_bom->GetTotalCost().FormatText()});
    return rows;
}

bool SummaryBOMGridMgr::MoveFirst()
{
    m_rows = BuildRows();
    m_index = 0;
    if (m_rows.empty())
        return false;
    m_current = m_rows.front();
    return true;
}

bool SummaryBOMGridMgr::MoveNext()
{
    ++m_index;
    // With a project there are eight rows, so the eighth call makes the index 8 and ends the walk;
    // m_current then still holds the total line.
    if (m_index >= static_cast<int32_t>(m_rows.size()))
        return false;
    m_current = m_rows[static_cast<size_t>(m_index)];
    return true;
}

void SummaryBOMGridMgr::FillCell(long row, int dataColumn, int /*gridColumn*/)
{
    if (dataColumn >= 0 && dataColumn < static_cast<int>(m_current.size()))
        SetTextCell(dataColumn, row, m_current[static_cast<size_t>(dataColumn)]);
}
