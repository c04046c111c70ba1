#pragma once

#include "bom_window/QuickGridMgr.h"

#include <cstdint>
#include <memory>
#include <vector>

class BOM;

// The cost summary: the cost of each of the six bills, a blank line and the project total, in
// the locale's currency. Costs only, never prices; the lines keep their order.
class SummaryBOMGridMgr : public QuickGridMgr
{
public:
    SummaryBOMGridMgr(CUGRowMode* grid, std::shared_ptr<BOM> bom);

    int GetColumnCount() const override { return 2; }
    void AddHeadings() override;
    void AddAlignments() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;
    bool UsesPreferredSizing() const override { return false; }
    bool IsSortable() const override { return false; }

    // The lines as the grid gets them: two texts each, none for the blank line.
    std::vector<std::vector<CString>> BuildRows() const;
    // The bills of a project whose contents replaced the old ones.
    void SetBOM(std::shared_ptr<BOM> bom) { m_bom = std::move(bom); }

private:
    std::shared_ptr<BOM> m_bom;
    std::vector<std::vector<CString>> m_rows;
    std::vector<CString> m_current;
    int32_t m_index = 0;
};
