#pragma once

// CUGMem ("Ultimate Grid memory" data source): a data source that keeps its cells itself, for
// grids whose rows are made once (reports). Sorting compares by each cell's data type unless a
// comparison is given (the control's sort evaluation).

#include "platform/grid/CUGDataSource.h"

#include <functional>
#include <vector>

class CUGMem : public CUGDataSource
{
public:
    long GetNumRows() override { return static_cast<long>(m_rows.size()); }
    int GetNumCols() override { return m_numCols; }
    int SetNumRows(long rows);
    int SetNumCols(int cols);
    int AppendRow();
    int InsertRow(long row);
    int DeleteRow(long row);
    int AppendCol() override;
    int InsertCol(int col) override;
    int DeleteCol(int col) override;

    int GetCell(int col, long row, CUGCell* cell) override;
    int SetCell(int col, long row, CUGCell* cell) override;
    int SortBy(int* cols, int num, int flags) override;

    // Orders two cells: negative, zero or positive. flags: UG_SORT_ASCENDING or UG_SORT_DESCENDING.
    std::function<int(CUGCell* a, CUGCell* b, int flags)> m_sortEvaluate;
    // The default comparison, by the first cell's data type.
    static int Evaluate(const CUGCell& a, const CUGCell& b);

private:
    bool InRange(int col, long row) const
    {
        return col >= 0 && col < m_numCols && row >= 0 && row < static_cast<long>(m_rows.size());
    }

    int m_numCols = 0;
    std::vector<std::vector<CUGCell>> m_rows;
};
