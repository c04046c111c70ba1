/*
 * Lays out table rows whose cells are placed freely over column widths shared with other rows. A
 * row starts with no height and grows as AddCell takes cells, so its height is final only after
 * the last one. The horizontal rule is a thin row of its own with a line through it.
 */
#include "printing/GenericGridPrintRow.h"

#include "printing/PrintDrawing.h"

#include <algorithm>

namespace Printing
{
namespace
{
constexpr float RuleGapInches = 0.03F;
}

GenericGridPrintRow::GenericGridPrintRow(const CRect& position, ColumnWidths widths)
    : PrintRowBase(CRect(position.left, position.top, position.right, position.top)),
      m_widths(std::move(widths))
{
}

int GenericGridPrintRow::SpanWidth(int firstColumn, int count) const
{
    int width = 0;
    // A column outside the widths makes at() throw; a count of 0 gives 0, which Paint relies on
    // for a cell in column 0.
    for (int c = firstColumn; c < firstColumn + count; ++c)
        width += m_widths->at(static_cast<size_t>(c));
    return width;
}

int GenericGridPrintRow::GrowToFit(const GenericGridCell& cell, IDeviceDriver& driver) const
{
    const int needed = driver.MeasureWrappedHeight(
        cell.text, CRect(0, 0, SpanWidth(cell.firstColumn, cell.span), 0), cell.font);
    return std::max(GetHeight(), needed);
}

void GenericGridPrintRow::AddCell(const GenericGridCell& cell, IDeviceDriver& driver)
{
    // Measured before the cell is stored, so a span that throws leaves the row as it was.
    m_rect.bottom = m_rect.top + GrowToFit(cell, driver);
    m_cells.push_back(cell);
}

void GenericGridPrintRow::Paint(IDeviceDriver& driver)
{
    for (const GenericGridCell& cell : m_cells)
    {
        // With widths 50, 30 and 20, a cell at column 1 spanning two starts 50 from the left and
        // is 50 wide.
        const int left = m_rect.left + SpanWidth(0, cell.firstColumn);
        driver.DrawWrappedText(
            cell.text, CRect(left, m_rect.top, left + SpanWidth(cell.firstColumn, cell.span), m_rect.bottom),
            cell.font, cell.alignment);
    }
}

GenericGridHorizontalRule::GenericGridHorizontalRule(const CRect& position, IDeviceDriver& driver)
    : PrintRowBase(CRect(position.left, position.top, position.right,
                         position.top + RuleThickness(driver) + driver.Scale(RuleGapInches)))
{
}

void GenericGridHorizontalRule::Paint(IDeviceDriver& driver)
{
    const int middle = (m_rect.top + m_rect.bottom) / 2;
    driver.DrawLine(m_rect.left, middle, m_rect.right, middle);
}
} // namespace Printing
