#pragma once

#include "printing/IGridPrintable.h"

#include <memory>
#include <vector>

class IDeviceDriver;

namespace Printing
{
using ColumnWidths = std::shared_ptr<std::vector<int>>;

// The printed widths of a grid's columns: natural widths from the texts, then headings allowed to
// wrap, wrapping columns squeezed, or the table stretched or scaled to the available width.
class ColumnWidthCalculator
{
public:
    ColumnWidthCalculator(const IGridPrintable& printable, int availableWidth, bool stretch);
    ColumnWidths Compute(IDeviceDriver& driver);

private:
    int NaturalWidth(IDeviceDriver& driver, int column, long firstRow, int minimum) const;
    int LongestWordWidth(IDeviceDriver& driver, const CString& text) const;
    int FullWidth(IDeviceDriver& driver, const CString& text) const;
    void WrapHeadings(IDeviceDriver& driver, std::vector<int>& widths) const;
    void SqueezeWrappingColumns(std::vector<int>& widths, int sum) const;
    void ScaleToWidth(std::vector<int>& widths, int sum) const;
    void ScaleKeepingWords(IDeviceDriver& driver, std::vector<int>& widths) const;

    const IGridPrintable& m_printable;
    int m_columns;
    long m_rows;
    int m_available;
    bool m_stretch;
    int m_padding = 0;
};

// One width per weight, each its share of the total rounded to the nearest.
std::vector<int> ScaleWidths(int total, const std::vector<int>& weights);
} // namespace Printing
