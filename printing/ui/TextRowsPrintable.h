#pragma once

#include "grids/IPrintable.h"

#include <vector>

namespace Printing
{
// A report copied out of its window as texts: the first row its headings, the others its rows.
// The banding reports print this way, since their window shows one grid for every page.
class TextRowsPrintable : public IPrintable
{
public:
    explicit TextRowsPrintable(std::vector<std::vector<CString>> rows) : m_rows(std::move(rows)) {}
    int GetCell(int column, long row, CUGCell* cell) override;
    long GetRowCount() const override;
    int GetVisibleColumnCount() const override;
    int FindColumnAtPosition(int position) const override { return position; }
    bool IsTextColumn(int) const override { return false; }
    int GetNoteCellType() const override { return -1; }
    void Resort() override {}

private:
    std::vector<std::vector<CString>> m_rows;
};
} // namespace Printing
