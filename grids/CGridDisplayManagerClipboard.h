/*
 * Turns rows into GridRowRecords for the clipboard and builds rows from them again. CopyRows puts
 * out two forms of the same rows: plain text with a heading line, and a private form without one.
 * ReadClipboardRows tries the private form first and falls back to the text, makes a row for each
 * record or line, and hands the rows back in PastedRows without adding them to the grid. Both ways
 * set fields through the columns' SetFromField, and a refused value is left in m_refusedField for
 * the caller's message.
 */
#pragma once

// The grid display manager's rows as clipboard records: copying them, and pasting them back
// through the same checks as typing.
// CGridDisplayManager.h includes this at its end; include that header, not this one.

template <class T, class S>
void CGridDisplayManager<T, S>::AddRowToRecord(const Row& row, GridRowRecord& record,
                                               bool /*withExtra*/) const
{
    // The tag travels with the private form, and TakeRecord gives it to MakeRowForRecord to make
    // the row again.
    record.tag = GetRecordTag(*row);
    // CollectRecords reuses one record for all its rows, so the cells of the previous row must go
    // first.
    record.cells.clear();
    // Hidden columns are included, in m_columns order. ReadRowFields pairs cells with columns by
    // index and needs the same count.
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        CParseField field;
        m_columns[i]->GetFieldValue(row, field);
        field.m_alignment = m_columns[i]->GetAlignment();
        MarkPlace(field, static_cast<int>(i));
        record.cells.push_back(field);
    }
}

template <class T, class S>
void CGridDisplayManager<T, S>::AddHeadingsToRecord(GridRowRecord& record, bool /*withExtra*/) const
{
    record.tag = 0;
    record.cells.clear();
    for (size_t i = 0; i < m_columns.size(); ++i)
    {
        CParseField field;
        field.m_text = m_columns[i]->GetHeaderText();
        field.m_flags = CParseField::TextFlag;
        field.m_alignment = m_columns[i]->GetAlignment();
        MarkPlace(field, static_cast<int>(i));
        record.cells.push_back(field);
    }
}

template <class T, class S>
std::vector<GridRowRecord> CGridDisplayManager<T, S>::CollectRecords(bool allRows, bool withHeadings,
                                                                     bool withExtra) const
{
    std::vector<GridRowRecord> records;
    GridRowRecord work;
    if (withHeadings)
    {
        AddHeadingsToRecord(work, withExtra);
        records.push_back(work);
    }
    const long n = GetRowCount();
    for (long r = 0; r < n; ++r)
        if (allRows || (m_grid && m_grid->IsRowSelected(r)))
        {
            // A row being edited is copied with its uncommitted values, as GetCell shows it.
            AddRowToRecord(r == m_editedRow ? m_editCopy : GetRow(r), work, withExtra);
            records.push_back(work);
        }
    return records;
}

template <class T, class S>
bool CGridDisplayManager<T, S>::CopyRows(bool allRows)
{
    if (!m_grid)
        return false;
    std::vector<GridRowRecord> records = CollectRecords(allRows, true, false);
    // The heading is always one record, so a size of 1 means no row was chosen and the clipboard
    // is left alone.
    if (records.size() < 2)
        return false;
    const CString text = GridRecordText::ToText(records);
    // The heading goes after the text is made and before the private form is, because TakeRecord
    // would read a heading record as a row. In text, IsHeadingLine finds it.
    records.erase(records.begin());
    return m_grid->Clipboard().Put(text, m_clipboardFormat, GridRecordText::ToPrivate(records));
}

template <class T, class S>
auto CGridDisplayManager<T, S>::ReadClipboardRows() -> PastedRows
{
    PastedRows pasted;
    // Emptied first, so a refusal from an earlier paste is not reported for this one.
    m_refusedField.Empty();
    if (!m_grid)
        return pasted;
    CString text;
    std::vector<GridRowRecord> records;
    if (m_grid->Clipboard().GetPrivate(m_clipboardFormat, text) && GridRecordText::FromPrivate(text, records))
    {
        pasted.read = true;
        for (size_t i = 0; i < records.size(); ++i)
            if (!TakeRecord(records[i], pasted))
            {
                // Counted from 1, which leaves 0 free to mean that nothing was refused.
                pasted.failedLine = static_cast<int>(i) + 1;
                break;
            }
    }
    else if (m_grid->Clipboard().GetText(text))
    {
        pasted.read = ReadTextRows(text, pasted);
    }
    if (pasted.failedLine)
    {
        // No half-pasted list: one refused line takes the whole paste back.
        for (Row& row : pasted.rows)
            DestroyRow(row);
        pasted.rows.clear();
        pasted.failedText = m_refusedField;
    }
    return pasted;
}

// Text cells follow the shown order of the columns, so each is matched by position; cells beyond
// the shown columns are ignored.
template <class T, class S>
bool CGridDisplayManager<T, S>::ReadTextCells(const std::vector<CString>& cells, const Row& row)
{
    std::vector<std::pair<int, size_t>> byColumn;
    for (size_t p = 0; p < cells.size(); ++p)
        if (const int column = FindColumnAtPosition(static_cast<int>(p)); column >= 0)
            byColumn.emplace_back(column, p);
    // Fields are set in column order, as ReadRowFields does, whatever the shown order. If columns
    // 0, 1, 2 stand at positions 0, 2, 1, the pairs (0,0), (2,1), (1,2) become (0,0), (1,2),
    // (2,1).
    std::sort(byColumn.begin(), byColumn.end());
    for (const auto& [column, p] : byColumn)
    {
        CParseField field(cells[p], 0);
        if (!m_columns[static_cast<size_t>(column)]->SetFromField(row, field, PasteFieldFlag))
        {
            m_refusedField = cells[p];
            return false;
        }
    }
    return true;
}

template <class T, class S>
bool CGridDisplayManager<T, S>::ReadRowFields(const Row& row, const GridRowRecord& record)
{
    // A record with another number of cells cannot be paired by index. No single field is at
    // fault, so m_refusedField stays empty.
    if (record.cells.size() != m_columns.size())
        return false;
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (!m_columns[i]->SetFromField(row, record.cells[i], PasteFieldFlag))
        {
            m_refusedField = record.cells[i].m_text;
            return false;
        }
    return true;
}

template <class T, class S>
void CGridDisplayManager<T, S>::MarkPlace(CParseField& field, int column) const
{
    const int position =
        m_grid ? GetColumnPosition(column) : m_columns[static_cast<size_t>(column)]->GetPosition();
    // A column that is not shown is marked but not left out, which keeps the cell count equal to
    // the column count.
    if (position >= 0 && m_columns[static_cast<size_t>(column)]->IsDisplayed())
        field.m_column = position;
    else
    {
        field.m_column = -1;
        field.m_hidden = 1;
    }
}

template <class T, class S>
bool CGridDisplayManager<T, S>::TakeRecord(const GridRowRecord& record, PastedRows& pasted)
{
    Row row = MakeRowForRecord(record.tag);
    if (!row)
        return false;
    if (!ReadRowFields(row, record))
    {
        // This row is not in pasted.rows yet, so the clean-up in ReadClipboardRows would not reach
        // it.
        DestroyRow(row);
        return false;
    }
    pasted.rows.push_back(row);
    return true;
}

template <class T, class S>
bool CGridDisplayManager<T, S>::ReadTextRows(const CString& text, PastedRows& pasted)
{
    std::vector<std::vector<CString>> lines = GridRecordText::SplitText(text);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i == 0 && IsHeadingLine(lines[i]))
            continue;
        Row row = MakeRowForRecord(0);
        if (!row)
            return false;
        if (!ReadTextCells(lines[i], row))
        {
            DestroyRow(row);
            // The heading line counts too: if it is skipped and the next line is refused, i is 1
            // and the reported line is 2. The result is still true because the text itself was
            // read.
            pasted.failedLine = static_cast<int>(i) + 1;
            return true;
        }
        pasted.rows.push_back(row);
    }
    return true;
}

// One cell that differs from the header at its position makes the line data.
template <class T, class S>
bool CGridDisplayManager<T, S>::IsHeadingLine(const std::vector<CString>& cells) const
{
    int matched = 0;
    for (size_t p = 0; p < cells.size(); ++p)
    {
        const int column = FindColumnAtPosition(static_cast<int>(p));
        if (column < 0 || cells[p] != m_columns[static_cast<size_t>(column)]->GetHeaderText())
            return false;
        ++matched;
    }
    // A line without cells passes the loop with no match and must not count as a heading.
    return matched > 0;
}
