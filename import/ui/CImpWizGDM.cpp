/*
 * Serves the column-mapping grid straight from the mappings of the format. GetCell builds a cell's
 * text and editor on demand, SetCell writes an edit back into the mapping, and SortBy reorders
 * m_rows. Both cell methods look the row up in m_rows, so after a sort an edit still reaches the
 * mapping shown in that row. Display and sorting share CellText, which makes the order match what
 * is seen.
 */
#include "import/ui/CImpWizGDM.h"

#include "foundation/ResourceText.h"

#include <QCollator>
#include <QString>

#include <algorithm>

namespace
{
// Indexed by column, so the order must follow the column constants.
constexpr int HeadingTexts[CImpWizGDM::ColumnCount] = {4325, 4321, 4315, 4304};
// The system colour of light three-dimensional elements, for cells nobody edits.
constexpr COLORREF ReadOnlyBackColor = 0xE3E3E3;

// A newline ends every choice, the last one too: A and B give "A\nB\n". GetCell sets the result as
// the label text of a drop-list cell.
CString JoinChoices(const std::vector<CString>& choices)
{
    CString text;
    for (const CString& choice : choices)
        text += choice + L"\n";
    return text;
}
} // namespace

CString CImpWizGDM::CellText(int col, const ImportFieldMetaData& mapping) const
{
    switch (col)
    {
    case ItemColumn:
        return mapping.GetCaption();
    case ImportColumn:
        // SetCell turns text back into a column with the same captions, so both directions must
        // work from one set.
        return ImportColumnMapping::ColumnText(mapping, m_captions);
    case ExampleColumn:
        return ImportColumnMapping::ExampleText(mapping, m_examples);
    default:
        return mapping.GetDefaultText();
    }
}

int CImpWizGDM::GetCell(int col, long row, CUGCell* cell)
{
    // Negative rows are headings and take their text from the resources, not from a mapping.
    if (row < 0)
    {
        if (col < 0 || col >= ColumnCount)
            return UG_NA;
        cell->SetText(GetResourceText(HeadingTexts[col]));
        cell->SetAlignment(static_cast<short>(UG_ALIGNLEFT | UG_ALIGNVCENTER));
        return UG_SUCCESS;
    }
    if (col < 0 || col >= ColumnCount || row >= GetNumRows())
        return UG_NA;
    const ImportFieldMetaData& mapping = *m_rows[static_cast<size_t>(row)];
    cell->SetText(CellText(col, mapping));
    cell->SetCellTypeEx(UGCT_NORMALELLIPSIS);
    switch (col)
    {
    case ImportColumn:
        cell->SetCellType(UGCT_DROPLIST);
        cell->SetLabelText(m_choices);
        break;
    case DefaultColumn:
        // A field with a set of default choices gets a list; without choices the cell keeps the
        // type set above.
        if (const auto choices = ImportColumnMapping::DefaultChoices(mapping.GetId()); !choices.empty())
        {
            cell->SetCellType(UGCT_DROPLIST);
            cell->SetLabelText(JoinChoices(choices));
        }
        break;
    default:
        cell->SetReadOnly(TRUE);
        cell->SetBackColor(ReadOnlyBackColor);
        break;
    }
    return UG_SUCCESS;
}

int CImpWizGDM::SetCell(int col, long row, CUGCell* cell)
{
    // Headings and rows past the end cannot be edited; the item and example columns are refused
    // further down.
    if (row < 0 || row >= GetNumRows() || !cell)
        return UG_NA;
    ImportFieldMetaData& mapping = *m_rows[static_cast<size_t>(row)];
    if (col == ImportColumn)
        ImportColumnMapping::SetColumnFromText(mapping, cell->GetText(), m_captions);
    else if (col == DefaultColumn)
        mapping.SetDefaultText(cell->GetText());
    else
        return UG_NA;
    return UG_SUCCESS;
}

int CImpWizGDM::SortBy(int* cols, int num, int flags)
{
    if (!cols || num <= 0)
        return UG_NA;
    QCollator collator;
    // Digits compare as numbers, so "Column 2" comes before "Column 10".
    collator.setNumericMode(true);
    const int col = cols[0];
    const bool descending = (flags & UG_SORT_DESCENDING) != 0;
    // Only the first sort column counts. Descending swaps the test instead of reversing the
    // result, so rows with equal text keep their earlier order both ways. The test must stay
    // strict, since >= would break the ordering rule std::stable_sort relies on.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        const QString left = QString::fromWCharArray(CellText(col, *a).GetString());
        const QString right = QString::fromWCharArray(CellText(col, *b).GetString());
        const int order = collator.compare(left, right);
        return descending ? order > 0 : order < 0;
    });
    return UG_SUCCESS;
}
