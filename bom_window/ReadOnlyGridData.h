#pragma once

// The cells of a read-only report grid, written once per fill by its manager: per cell the text
// shown, an optional value to sort by, and its look; per column the heading. Sorting compares the
// values where both cells have one, else the texts, and keeps equal rows in their order; the
// heading of the sorted column shows the direction.

#include "platform/core/CString.h"
#include "platform/grid/CUGDataSource.h"
#include "platform/grid/UGDefines.h"

#include <optional>
#include <vector>

class ReadOnlyGridData : public CUGDataSource
{
public:
    struct Cell
    {
        CString text;
        std::optional<double> sortValue;
        CString note;
        int cellType = UGCT_NORMAL;
        long cellTypeEx = 0;
        std::optional<COLORREF> backColor;
        int font = -1;
        // A rule along the top edge of the cell (the kit's border style 32).
        bool topRule = false;
    };

    void SetColumnCount(int columns);
    void SetHeading(int column, const CString& text, short alignment);
    void SetColumnAlignment(int column, short alignment);
    short GetColumnAlignment(int column) const;
    const CString& GetHeading(int column) const;
    // The registered cell type of the heading's sort arrow.
    void SetSortArrowType(int type) { m_arrowType = type; }

    void ClearRows();
    // The index of the new row.
    long AppendRow();
    // Out-of-range places are ignored.
    Cell* At(int column, long row);
    const Cell* At(int column, long row) const;

    // The data column the rows were last sorted by, -1 for none.
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_ascending; }
    void ClearSortMark() { m_sortColumn = -1; }
    // Sorts asked for while this is set are the program's, not the user's heading clicks.
    void SetProgramSort(bool program) { m_programSort = program; }
    bool WasLastSortByUser() const { return m_lastSortByUser; }

    long GetNumRows() override { return GetNumRowsConst(); }
    long GetNumRowsConst() const { return static_cast<long>(m_rows.size()); }
    int GetNumCols() override { return static_cast<int>(m_headings.size()); }
    int GetCell(int col, long row, CUGCell* cell) override;
    int SortBy(int* cols, int num, int flags) override;

private:
    struct Heading
    {
        CString text;
        short alignment = 33;
    };
    static int Compare(const Cell& a, const Cell& b);

    std::vector<Heading> m_headings;
    std::vector<std::vector<Cell>> m_rows;
    int m_arrowType = UGCT_ARROW;
    int m_sortColumn = -1;
    bool m_ascending = true;
    bool m_programSort = false;
    bool m_lastSortByUser = false;
};
