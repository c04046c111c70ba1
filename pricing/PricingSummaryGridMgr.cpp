/*
 * Shows finished summary rows in a read-only grid and hides the cost and markup columns on
 * request. The rows keep six logical columns, and a map translates each into a grid column or -1,
 * so headings, alignments and cells all follow the same choice. Show empties the grid, rebuilds
 * the map, sets the columns, writes the cells and sizes the columns last.
 */
#include "pricing/PricingSummaryGridMgr.h"

#include "bom_window/UGCellWriter.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "ui_resources/UIResources.h"

namespace
{
constexpr short AlignLeft = 33;
constexpr short AlignRight = 34;
constexpr int NoHeading = 0;
constexpr int PricingTitleId = 4945;
constexpr int FirstValueColumn = 1;

// Indexed by logical column, so the order must follow PricingSummaryRow::Column.
constexpr std::array<int, PricingSummaryRow::ColumnCount> HeadingIds = {NoHeading, 4917, 4968,
                                                                        5150,      5131, 5132};
} // namespace

// The grid may be null, and the bold font then stays -1. Mapping all the columns here makes
// GridColumnOf usable before the first Show.
PricingSummaryGridMgr::PricingSummaryGridMgr(CUGRowMode* grid) : ReportsGridMgr(nullptr, grid)
{
    if (grid)
        m_boldFont = grid->AddFontLike(UIResources::Instance()->GetGridBoldFont());
    MapColumns(true);
}

CString PricingSummaryGridMgr::GetCaption() const
{
    return GetResourceText(PricingTitleId);
}

CString PricingSummaryGridMgr::GetTitle() const
{
    return GetCaption();
}

void PricingSummaryGridMgr::MapColumns(bool withMarkups)
{
    int next = 0;
    for (int logical = 0; logical < PricingSummaryRow::ColumnCount; ++logical)
    {
        const bool markupColumn = logical == PricingSummaryRow::CostColumn ||
                                  logical == PricingSummaryRow::MarkupColumn ||
                                  logical == PricingSummaryRow::PctMarkupColumn;
        // Visible columns are numbered without gaps. Without markups the item is 0, the price 1
        // and the percent of total 2, and the three columns between item and price are -1.
        m_columns[static_cast<size_t>(logical)] = withMarkups || !markupColumn ? next++ : -1;
    }
}

void PricingSummaryGridMgr::Clear()
{
    ClearRowsAndSort();
    FinishRows();
}

void PricingSummaryGridMgr::Show(const std::vector<PricingSummaryRow>& rows, bool withMarkups)
{
    CUGRowMode* grid = GetGrid();
    // Held until the function returns, so it spans the whole refill including the column sizing.
    GridRedrawLock lock(grid);
    ClearRowsAndSort();
    // Has to precede the loop below, which takes headings and alignments only for columns the new
    // map shows.
    MapColumns(withMarkups);
    std::vector<int> headings;
    std::vector<short> alignments;
    for (int logical = 0; logical < PricingSummaryRow::ColumnCount; ++logical)
        if (m_columns[static_cast<size_t>(logical)] >= 0)
        {
            headings.push_back(HeadingIds[static_cast<size_t>(logical)]);
            alignments.push_back(logical == PricingSummaryRow::ItemColumn ? AlignLeft : AlignRight);
        }
    SetColumns(headings, alignments);
    if (grid)
        grid->SetSortOnHeadingClick(false);

    ReadOnlyGridData& cells = Cells();
    UGCellWriter writer(cells, m_boldFont);
    for (const PricingSummaryRow& line : rows)
    {
        const long row = cells.AppendRow();
        for (int logical = 0; logical < PricingSummaryRow::ColumnCount; ++logical)
        {
            const int column = m_columns[static_cast<size_t>(logical)];
            // The item text is left to the switch below, because a heading's label goes through
            // the writer.
            if (column >= 0 && logical != PricingSummaryRow::ItemColumn)
                cells.At(column, row)->text = line.texts[static_cast<size_t>(logical)];
        }
        const CString& label = line.texts[PricingSummaryRow::ItemColumn];
        constexpr bool NoIndent = true;
        constexpr bool Bold = false;
        constexpr bool Shaded = false;
        switch (line.kind)
        {
        case PricingSummaryRow::Heading:
            writer.SetHeadingCell(0, row, label, NoIndent, Bold, Shaded);
            break;
        case PricingSummaryRow::SubTotal:
            cells.At(0, row)->text = label;
            // Starts after the item column, so the label keeps its plain format.
            writer.ApplyRowFormatFrom(FirstValueColumn, row);
            break;
        // Blank, item and plain rows differ only in their text, which already carries any indent.
        default:
            cells.At(0, row)->text = label;
            break;
        }
    }
    FinishRows();
    if (grid)
        grid->ApplyColumnSizing();
}
