/*
 * Formats cells of grid data that it refers to but does not own, so that data must outlive the
 * writer. Cells for which At returns null are skipped.
 */
#include "bom_window/UGCellWriter.h"

#include "bom_window/ReadOnlyGridData.h"

#include <algorithm>

void UGCellWriter::SetIndentedText(int column, long row, const CString& text, bool plain, int indent)
{
    ReadOnlyGridData::Cell* cell = m_cells.At(column, row);
    if (cell == nullptr)
        return;
    CString indented;
    // Indent 2 gives 2 * 4 = 8 blanks; zero or a negative indent gives none.
    for (int step = 0; step < indent * IndentBlanks; ++step)
        indented += L' ';
    cell->text = indented + text;
    // A plain label keeps whatever font the cell already has.
    if (!plain)
        cell->font = m_boldFont;
}

void UGCellWriter::ShadeRow(long row)
{
    for (int column = 0; column < m_cells.GetNumCols(); ++column)
        if (ReadOnlyGridData::Cell* cell = m_cells.At(column, row))
            cell->backColor = ShadeColour;
}

void UGCellWriter::SetHeadingCell(int column, long row, const CString& text, bool noIndent, bool notBold,
                                  bool noShade)
{
    SetIndentedText(column, row, text, notBold, noIndent ? 0 : 1);
    if (!noShade)
        ShadeRow(row);
}

void UGCellWriter::ApplyRowFormatFrom(int firstColumn, long row)
{
    // A negative first column counts as 0, and one past the last column draws no rule.
    for (int column = std::max(firstColumn, 0); column < m_cells.GetNumCols(); ++column)
        if (ReadOnlyGridData::Cell* cell = m_cells.At(column, row))
            cell->topRule = true;
}
