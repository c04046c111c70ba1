#pragma once

// The base of the Reports window's grids: a read-only grid filled from the project's report data,
// turned into rows of text for the clipboard and for printing.

#include "bom_window/GridTextRows.h"
#include "bom_window/ReadOnlyGridData.h"

#include <memory>
#include <vector>

class CUGRowMode;
class ReportsData;

// One printed block per section: its title row, then the grid's heading line and rows.
using PrintSections = std::vector<TextRows>;

class ReportsGridMgr
{
public:
    ReportsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid);
    virtual ~ReportsGridMgr() = default;
    ReportsGridMgr(const ReportsGridMgr&) = delete;
    ReportsGridMgr& operator=(const ReportsGridMgr&) = delete;

    virtual void ResetColumns() {}
    // Remembers the grid's sort; column 0 ascending when it has none.
    virtual void SaveSort();
    virtual void RestoreSort();
    virtual void SetupColumns() {}
    virtual void FillUnfiltered() {}
    virtual CString GetCaption() const = 0;
    virtual CString GetTitle() const = 0;
    virtual void Refill() {}

    CUGRowMode* GetGrid() const { return m_grid; }
    // Two managers may share one grid (the statistics report and the parts recap): the one that
    // fills it makes its cells the grid's.
    void Activate();
    const ReadOnlyGridData& GetData() const { return m_cells; }
    // With the title first when asked, then the heading line and every row.
    void CopyRows(TextRows& rows, bool withTitle) const;
    // Fills the grid unfiltered and appends its block.
    void AddPrintSection(PrintSections& sections);
    // The report data of a project whose contents replaced the old ones.
    void SetData(std::shared_ptr<ReportsData> data) { m_data = std::move(data); }

protected:
    ReadOnlyGridData& Cells() { return m_cells; }
    const std::shared_ptr<ReportsData>& Data() const { return m_data; }
    // Column count, headings (from text ids, "{B}" taking the banding letter), alignments.
    void SetColumns(const std::vector<int>& headingIds, const std::vector<short>& alignments);
    // A heading click sorts the grid, whose columns are sized as the grid preference says.
    void SortOnHeadingClick();
    void ApplyHeadingIds();
    void ClearRowsAndSort();
    // Tells the grid how many rows the cells hold.
    void FinishRows();
    void SortBy(int dataColumn, bool ascending);

    int m_savedSortColumn = 0;
    int m_savedSortDirection = 1;

private:
    std::shared_ptr<ReportsData> m_data;
    CUGRowMode* m_grid;
    ReadOnlyGridData m_cells;
    int m_sourceIndex = -1;
    std::vector<int> m_headingIds;
};
