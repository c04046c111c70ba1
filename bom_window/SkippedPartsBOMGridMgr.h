#pragma once

#include "bom_window/QuickGridMgr.h"

#include <vector>

class CMilledPart;
class CPKRDoc;

// The grid of the milled parts that the layouts left copies of unplaced, with the reason.
class SkippedPartsBOMGridMgr : public QuickGridMgr
{
public:
    SkippedPartsBOMGridMgr(CUGRowMode* grid, CPKRDoc* document);

    int GetColumnCount() const override { return 8; }
    void AddHeadings() override;
    void AddAlignments() override;
    // Lists the parts afresh: none while the layouts are not up to date.
    bool MoveFirst() override;
    bool MoveNext() override;
    void FillCell(long row, int dataColumn, int gridColumn) override;

private:
    CPKRDoc* m_document;
    std::vector<CMilledPart*> m_parts;
    size_t m_index = 0;
};
