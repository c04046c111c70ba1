#pragma once

#include "bom_window/ReportsGridMgr.h"
#include "pricing/PricingSummary.h"

#include <array>
#include <vector>

// The Pricing tab's read-only summary grid: six columns with the cost and markup columns, three
// without; headings flush left, bold and shaded, sub-totals with a rule over their values.
class PricingSummaryGridMgr : public ReportsGridMgr
{
public:
    explicit PricingSummaryGridMgr(CUGRowMode* grid);

    void Show(const std::vector<PricingSummaryRow>& rows, bool withMarkups);
    void Clear();
    // The grid column of a logical column, -1 when it is hidden.
    int GridColumnOf(int logicalColumn) const { return m_columns[static_cast<size_t>(logicalColumn)]; }

    CString GetCaption() const override;
    CString GetTitle() const override;

private:
    void MapColumns(bool withMarkups);

    std::array<int, PricingSummaryRow::ColumnCount> m_columns{};
    int m_boldFont = -1;
};
