/*
 * Turns a read-only grid's data into rows of text, joins them into one string and puts that on the
 * clipboard. The steps are separate functions, so the parsed rows can be used without the
 * clipboard.
 */
#include "bom_window/GridTextRows.h"

#include "bom_window/ReadOnlyGridData.h"
#include "platform/ui/CClipboard.h"

TextRows GridToParsedRows(const ReadOnlyGridData& data)
{
    // The cast is there to ask for the row and column counts; nothing is changed through it.
    auto& source = const_cast<ReadOnlyGridData&>(data);
    const int columns = source.GetNumCols();
    TextRows rows;
    std::vector<CString> heading;
    for (int column = 0; column < columns; ++column)
        heading.push_back(data.GetHeading(column));
    rows.push_back(std::move(heading));
    for (long row = 0; row < source.GetNumRows(); ++row)
    {
        std::vector<CString> line;
        for (int column = 0; column < columns; ++column)
            line.push_back(data.At(column, row)->text);
        rows.push_back(std::move(line));
    }
    return rows;
}

CString JoinTextRows(const TextRows& rows)
{
    CString text;
    // The last row gets its line break too: rows A, B and 1, 2 become "A\tB\r\n1\t2\r\n".
    for (const auto& row : rows)
    {
        for (size_t i = 0; i < row.size(); ++i)
        {
            if (i > 0)
                text += L"\t";
            text += row[i];
        }
        text += L"\r\n";
    }
    return text;
}

bool CopyTextRowsToClipboard(const TextRows& rows)
{
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.SetText(JoinTextRows(rows));
    return clipboard.Close() != FALSE;
}
