/*
 * Prints one grid row, either the column header or a body row with an optional note under its
 * cells. The constructors wrap the cell texts and fix the row's height, ClipToHeight can shorten
 * the row afterwards, and Paint draws the stored lines. GetExtraHeight is the part of the height
 * below the cells, so measuring, clipping and painting all have to take it off in the same way.
 */
#include "printing/GridPrintRow.h"

#include "printing/PrintDrawing.h"
#include "printing/WordWrapper.h"

#include <algorithm>

namespace Printing
{
namespace
{
// Keeps the first lines of a wrapped text.
CString FirstLines(const CString& text, int lines)
{
    // Cuts before the line break that ends the last kept line: two lines of "a\nb\nc" give "a\nb".
    // A text with fewer breaks comes back whole.
    int at = -1;
    for (int n = 0; n < lines; ++n)
    {
        at = text.Find(L'\n', at + 1);
        if (at < 0)
            return text;
    }
    return text.Left(at);
}
} // namespace

GridPrintRow::GridPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                           GridPrintablePtr printable, long row, bool shading, bool gridLines)
    : PrintRowBase(CRect(position.left, position.top, position.right, position.top)),
      m_widths(std::move(widths)), m_printable(std::move(printable)), m_row(row), m_shading(shading),
      m_gridLines(gridLines), m_padding(CellPadding(driver))
{
}

// Left to the derived constructors, as the base constructor gives the row no height. The cells are
// rebuilt from the printable, so the texts stored are the wrapped ones and carry their line
// breaks.
void GridPrintRow::ComputeHeight(IDeviceDriver& driver)
{
    int tallest = 0;
    m_cells.clear();
    for (size_t c = 0; c < m_widths->size(); ++c)
    {
        CellPrintInfo info;
        const CString text = m_printable->GetCellText(m_row, static_cast<int>(c), info);
        const WordWrapper::Result wrapped =
            WordWrapper(driver, info.font).Wrap(text, (*m_widths)[c] - 2 * m_padding + 1);
        info.text = wrapped.text;
        info.height = wrapped.height;
        tallest = std::max(tallest, info.height);
        m_cells.push_back(info);
    }
    m_rect.bottom = m_rect.top + tallest + GetExtraHeight() + 2 * m_padding;
}

void GridPrintRow::ClipToHeight(int height)
{
    // May be negative when the page has less left than the padding and the extra part need; the
    // cells then lose their whole text.
    const int room = height - GetExtraHeight() - 2 * m_padding;
    for (CellPrintInfo& cell : m_cells)
    {
        const int lines =
            std::count(cell.text.GetString(), cell.text.GetString() + cell.text.GetLength(), L'\n') + 1;
        const int lineHeight = lines > 0 ? cell.height / lines : cell.height;
        if (cell.height > room && lineHeight > 0)
        {
            // Only whole lines are kept: five lines with a height of 60 are 12 each, so a room of
            // 40 keeps three and the cell's height becomes 36.
            const int keep = std::max(0, room / lineHeight);
            cell.text = keep > 0 ? FirstLines(cell.text, keep) : CString();
            cell.height = keep * lineHeight;
        }
    }
    PrintRowBase::ClipToHeight(height);
}

void GridPrintRow::Paint(IDeviceDriver& driver)
{
    // The shade goes down first so that lines and text stay visible on it.
    if (m_shading)
        DrawFramedRect(driver, m_rect, ShadeStyle);
    if (m_gridLines)
    {
        if (IsHeader())
            DrawFramedRect(driver, m_rect, FrameStyle);
        else
            DrawOpenBox(driver, m_rect);
    }
    int left = m_rect.left;
    // The column lines and cell texts end above the extra part, which leaves a note the full width
    // of the row.
    const int bottom = m_rect.bottom - GetExtraHeight();
    for (size_t c = 0; c < m_cells.size() && c < m_widths->size(); ++c)
    {
        // Right edges fall on the running sum of the widths, and later columns start one unit
        // further on for the dividing line. From 10, widths of 50 and 30 give 10 to 60 and 61 to
        // 90, with the line at 60.
        const int right = (c == 0 ? m_rect.left : left - 1) + (*m_widths)[c];
        const CRect cell(left, m_rect.top, right, bottom);
        if (m_gridLines && c > 0)
            driver.DrawLine(cell.left - 1, m_rect.top, cell.left - 1, bottom);
        DrawTextBlock(driver, m_cells[c].text, cell, m_cells[c].font, m_cells[c].alignment, true);
        left = right + 1;
    }
    PaintExtra(driver);
}

// Row -1 asks the printable for the column headings.
ColumnHeaderPrintRow::ColumnHeaderPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                                           GridPrintablePtr printable, bool gridLines)
    : GridPrintRow(position, driver, std::move(widths), std::move(printable), -1, false, gridLines)
{
    ComputeHeight(driver);
}

void ColumnHeaderPrintRow::PaintExtra(IDeviceDriver& driver)
{
    // Drawn whether or not the grid has lines, since Paint calls this outside its grid line test.
    driver.DrawLine(m_rect.left, m_rect.bottom, m_rect.right, m_rect.bottom);
}

GridBodyPrintRow::GridBodyPrintRow(const CRect& position, IDeviceDriver& driver, ColumnWidths widths,
                                   GridPrintablePtr printable, long row, bool shading, bool gridLines)
    : GridPrintRow(position, driver, std::move(widths), std::move(printable), row, shading, gridLines)
{
    // The note is measured before ComputeHeight, which adds the extra height to the row. Its width
    // is the one PaintExtra draws with, and its height includes a padding above and below the
    // text.
    if (m_printable->RowHasNote(row))
    {
        m_note = m_printable->GetRowNote(row);
        const int width = position.Width() - 2 * m_padding;
        m_noteHeight =
            driver.MeasureWrappedHeight(m_note, CRect(0, 0, width, 0), GridTextFont) + 2 * m_padding;
    }
    ComputeHeight(driver);
    m_separator =
        std::any_of(m_cells.begin(), m_cells.end(), [](const CellPrintInfo& c) { return c.separator; });
}

void GridBodyPrintRow::ClipToHeight(int height)
{
    // The cells come first; what is left of the page goes to the note.
    int tallest = 0;
    for (const CellPrintInfo& cell : m_cells)
        tallest = std::max(tallest, cell.height);
    // Has to come before the base call, which reads the extra height. With a height of 100, a
    // tallest cell of 60 and a padding of 4, a note of 50 shrinks to 32; if the cells need it all,
    // the note gets 0 and is not drawn.
    m_noteHeight = std::clamp(height - tallest - 2 * m_padding, 0, m_noteHeight);
    GridPrintRow::ClipToHeight(height);
}

void GridBodyPrintRow::PaintExtra(IDeviceDriver& driver)
{
    // One cell with a separator is enough to draw the line across the whole row.
    if (m_separator)
        driver.DrawLine(m_rect.left, m_rect.top, m_rect.right, m_rect.top);
    if (m_noteHeight > 0)
        driver.DrawWrappedText(m_note,
                               CRect(m_rect.left + m_padding, m_rect.bottom + m_padding - m_noteHeight,
                                     m_rect.right - m_padding, m_rect.bottom),
                               GridTextFont, AlignLeft);
}
} // namespace Printing
