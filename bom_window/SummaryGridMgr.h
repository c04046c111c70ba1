#pragma once

#include "bom_window/ReportsGridMgr.h"
#include "bom_window/UGCellWriter.h"

#include <memory>

struct SimpleReportDTO;
struct SimpleReportMetaDTO;

// Shows a statistics report as its plain rows: shaded bands, bold and indented labels and rules
// above totals, in the report's own order (no sorting).
class SummaryGridMgr : public ReportsGridMgr
{
public:
    static constexpr COLORREF ShadeColour = UGCellWriter::ShadeColour;
    static constexpr int IndentBlanks = UGCellWriter::IndentBlanks;

    explicit SummaryGridMgr(CUGRowMode* grid);

    // Rows may be null: the headings alone are shown.
    void ShowReport(std::shared_ptr<SimpleReportMetaDTO> meta, std::shared_ptr<SimpleReportDTO> rows);
    void SetupReportColumns();
    void SetHeadings();
    void ClearGrid();

    CString GetCaption() const override;
    CString GetTitle() const override;

private:
    std::shared_ptr<SimpleReportMetaDTO> m_meta;
    int m_boldFont = -1;
};
