#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinTypes.h"

class ReadOnlyGridData;

// Writes the report grids' formatted cells: indented and bold labels, shaded rows and the rule
// above a total.
class UGCellWriter
{
public:
    // The band behind a shaded row: red 226, green 241, blue 252.
    static constexpr COLORREF ShadeColour = 0x00FCF1E2;
    static constexpr int IndentBlanks = 4;

    // boldFont: the grid's bold font (-1: none).
    UGCellWriter(ReadOnlyGridData& cells, int boldFont) : m_cells(cells), m_boldFont(boldFont) {}

    // The text after four blanks per indent level; bold unless plain.
    void SetIndentedText(int column, long row, const CString& text, bool plain, int indent);
    // Every cell of the row on the shaded band.
    void ShadeRow(long row);
    // A heading: indented one level unless noIndent, bold unless notBold, its row shaded unless noShade.
    void SetHeadingCell(int column, long row, const CString& text, bool noIndent, bool notBold, bool noShade);
    // The rule along the top of every cell of the row from the first column on.
    void ApplyRowFormatFrom(int firstColumn, long row);

private:
    ReadOnlyGridData& m_cells;
    int m_boldFont;
};
