/*
 * Turns clicks and typed keys into the base grid's StartEdit or OpenDropList. IsDropList chooses
 * between the two, and negative rows or columns are ignored because they are no data cells.
 */
#include "import/ui/ColumnMappingGrid.h"

#include "platform/ui/QtWnd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace
{
constexpr UINT Space = L' ';

// Null when the grid's widget is no QTableView or the current cell has no editor widget, so
// callers test the cast result.
QWidget* OpenEditor(CUGCtrl& grid)
{
    auto* view = qobject_cast<QTableView*>(pkui::GetWidget(&grid));
    return view ? view->indexWidget(view->currentIndex()) : nullptr;
}
} // namespace

// A read-only drop list answers false, so neither a click nor Space unfolds it.
bool ColumnMappingGrid::IsDropList(int col, long row)
{
    CUGCell cell;
    return GetCell(col, row, &cell) == UG_SUCCESS && cell.GetCellType() == UGCT_DROPLIST &&
           !cell.GetReadOnly();
}

void ColumnMappingGrid::OnLClicked(int col, long row, int updn, RECT* /*rect*/, POINT* /*point*/,
                                   BOOL /*processed*/)
{
    // On the release, once the press has made the cell current.
    if (!updn && col >= 0 && row >= 0 && !IsEditing() && IsDropList(col, row))
        OpenDropList(col, row);
}

void ColumnMappingGrid::OnDClicked(int col, long row, RECT* /*rect*/, POINT* /*point*/, BOOL /*processed*/)
{
    if (col < 0 || row < 0 || IsEditing())
        return;
    if (IsDropList(col, row))
        OpenDropList(col, row);
    else
        StartEdit(col, row, 0);
}

void ColumnMappingGrid::OnCharDown(UINT* vcKey, BOOL processed)
{
    const int col = GetCurrentCol();
    const long row = GetCurrentRow();
    if (!vcKey || processed || col < 0 || row < 0)
        return;
    if (!IsDropList(col, row))
    {
        if (StartEdit(col, row, static_cast<int>(*vcKey)) == UG_SUCCESS)
            if (auto* line = qobject_cast<QLineEdit*>(OpenEditor(*this)))
                line->end(false); // the typed key stays and the next keys follow it
        return;
    }
    if (*vcKey == Space)
    {
        OpenDropList(col, row);
        return;
    }
    // Opened without a key, as the character is only a search text here. With the lines Length,
    // Width and Waste, typing w picks Width, the first match in list order; without a match the
    // choice stays.
    if (StartEdit(col, row, 0) != UG_SUCCESS)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(OpenEditor(*this)))
    {
        const QString typed(QChar(static_cast<char16_t>(*vcKey)));
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(typed, Qt::CaseInsensitive))
            {
                combo->setCurrentIndex(i);
                break;
            }
    }
}
