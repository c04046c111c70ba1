#pragma once

// The grid benchmark's steps, shared with the test that runs them at a small size: a grid over a
// data source of generated rows is opened, scrolled to its end, sorted by a column and repainted
// whole. Each step paints synchronously, so timing a step times what a person waits for.

#include "platform/grid/ui/CUGCtrl.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace gridbench
{

constexpr int kCols = 8;
constexpr int kGridWidth = 1000;
constexpr int kGridHeight = 700;
constexpr UINT kGridId = 1;

// Rows made on request from their number, kept in the order a sort gives.
class GeneratedSource : public CUGDataSource
{
public:
    explicit GeneratedSource(long rows) : m_order(static_cast<size_t>(rows))
    {
        std::iota(m_order.begin(), m_order.end(), 0L);
    }
    long GetNumRows() override { return static_cast<long>(m_order.size()); }
    int GetNumCols() override { return kCols; }
    int GetCell(int col, long row, CUGCell* cell) override
    {
        if (row < 0)
        {
            cell->SetText((L"Column " + std::to_wstring(col)).c_str());
            return UG_SUCCESS;
        }
        if (col < 0 || row >= GetNumRows())
            return UG_NA;
        ++m_cellsAsked;
        const long item = m_order[static_cast<size_t>(row)];
        if (col == 0)
            cell->SetText((L"Part " + std::to_wstring(item)).c_str());
        else
            cell->SetNumber(Value(item, col));
        return UG_SUCCESS;
    }
    int SortBy(int* cols, int num, int flags) override
    {
        if (!cols || num <= 0)
            return UG_ERROR;
        const int col = cols[0];
        const bool descending = (flags & UG_SORT_DESCENDING) != 0;
        std::stable_sort(m_order.begin(), m_order.end(), [&](long a, long b) {
            return descending ? Value(b, col) < Value(a, col) : Value(a, col) < Value(b, col);
        });
        return UG_SUCCESS;
    }
    static double Value(long item, int col)
    {
        // Scrambled so a sort really moves rows.
        return static_cast<double>((item * 7919L + col * 104729L) % 100003L) / 16.0;
    }
    long m_cellsAsked = 0;

private:
    std::vector<long> m_order;
};

struct Grid
{
    explicit Grid(long rows) : source(rows) {}
    GeneratedSource source;
    CUGCtrl ctrl;
    QTableView* View() const { return qobject_cast<QTableView*>(pkui::GetWidget(&ctrl)); }
};

inline void PaintNow(Grid& grid)
{
    QApplication::processEvents();
    grid.View()->grab();
}

inline bool Open(Grid& grid)
{
    if (!grid.ctrl.CreateGrid(WS_CHILD | WS_VISIBLE, CRect(0, 0, kGridWidth, kGridHeight), nullptr, kGridId))
        return false;
    grid.ctrl.SetDefDataSource(grid.ctrl.AddDataSource(&grid.source));
    grid.ctrl.SetNumberCols(kCols);
    grid.ctrl.SetNumberRows(grid.source.GetNumRows());
    grid.View()->show();
    PaintNow(grid);
    return true;
}

inline void ScrollToEnd(Grid& grid)
{
    grid.ctrl.GotoCell(0, grid.source.GetNumRows() - 1);
    PaintNow(grid);
}

inline void Sort(Grid& grid, int col)
{
    grid.ctrl.SortBy(col, UG_SORT_ASCENDING);
    PaintNow(grid);
}

inline void FullRepaint(Grid& grid)
{
    grid.ctrl.RedrawAll();
    PaintNow(grid);
}

} // namespace gridbench
