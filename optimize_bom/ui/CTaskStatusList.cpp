/*
 * Implements the task list as a Qt table placed inside the dialog template's placeholder window.
 * TakeOver must succeed first, since it creates the table that the other methods work on; until
 * then changes are ignored and queries give empty results. Columns come next, then rows, because a
 * cell can be filled only where both already exist. Each row's state is kept twice in its first
 * cell, as a drawn icon and as a plain number that can be read back.
 */
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include "optimize_bom/ui/CTaskStatusList.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace
{
constexpr int ImageSize = 16;
constexpr int ImageRole = Qt::UserRole + 1;
const QColor Waiting(Qt::black);
const QColor Green(0, 150, 40);

// Three black dots, a green arrow pointing right, a green check mark.
QIcon DrawStateImage(int state)
{
    QPixmap pixmap(ImageSize, ImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state == 0)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Waiting);
        // Centres 3, 8 and 13 with radius 1.5 span 1.5 to 14.5, which leaves an even margin in the
        // 16 pixel image.
        for (const int x : {3, 8, 13})
            painter.drawEllipse(QPointF(x, 8.5), 1.5, 1.5);
    }
    else if (state == 1)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Green);
        QPainterPath arrow;
        // The outline is symmetrical about y = 8.5: the shaft runs from 6 to 11, the head from 2
        // to 15, and the tip lies at 8.5.
        arrow.moveTo(2, 6);
        arrow.lineTo(8, 6);
        arrow.lineTo(8, 2);
        arrow.lineTo(15, 8.5);
        arrow.lineTo(8, 15);
        arrow.lineTo(8, 11);
        arrow.lineTo(2, 11);
        arrow.closeSubpath();
        painter.drawPath(arrow);
    }
    else
    {
        painter.setPen(QPen(Green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    }
    return QIcon(pixmap);
}

const QIcon& StateImage(int state)
{
    // Built on the first call and then shared by all rows. A QPixmap needs a running
    // QGuiApplication, so these must not become namespace-level constants like the colours above.
    static const std::array<QIcon, CTaskStatusList::ImageCount> images = {
        DrawStateImage(0), DrawStateImage(1), DrawStateImage(2)};
    // An out-of-range state still gets an image: -1 shows the dots and 7 shows the check mark.
    return images[static_cast<size_t>(std::clamp(state, 0, CTaskStatusList::ImageCount - 1))];
}

// Returns the cell for writing, creating it if it is still empty, or null outside the table's
// present rows and columns.
QTableWidgetItem* ItemAt(QTableWidget* table, int row, int column)
{
    if (!table || row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount())
        return nullptr;
    QTableWidgetItem* item = table->item(row, column);
    if (!item)
    {
        item = new QTableWidgetItem;
        // Enabled alone, without the selectable and editable flags a new item has by default.
        item->setFlags(Qt::ItemIsEnabled);
        // The table takes ownership of the item and deletes it with the row.
        table->setItem(row, column, item);
    }
    return item;
}
} // namespace

BOOL CTaskStatusList::TakeOver(UINT nID, CWnd* pParent)
{
    // On failure m_table stays null, which every other method checks for.
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    QWidget* host = pkui::GetWidget(this);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Parented to the host widget, which deletes it; the layout keeps it filling the placeholder
    // when that is resized.
    m_table = new QTableWidget(0, 0, host);
    layout->addWidget(m_table);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(ImageSize + 4);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setIconSize(QSize(ImageSize, ImageSize));
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_table->setPalette(palette);
    return TRUE;
}

void CTaskStatusList::InsertColumn(int index, const CString& heading, int width)
{
    if (!m_table)
        return;
    m_table->insertColumn(index);
    m_table->setHorizontalHeaderItem(index, new QTableWidgetItem(pkui::ToQString(heading)));
    m_table->setColumnWidth(index, width);
}

void CTaskStatusList::DeleteAllItems()
{
    // Removes the rows and their cells but keeps the columns and headings.
    if (m_table)
        m_table->setRowCount(0);
}

void CTaskStatusList::InsertItem(int index, int image)
{
    if (!m_table)
        return;
    m_table->insertRow(index);
    SetItemImage(index, image);
}

void CTaskStatusList::SetItemText(int item, int subItem, const CString& text)
{
    if (QTableWidgetItem* cell = ItemAt(m_table, item, subItem))
        cell->setText(pkui::ToQString(text));
}

void CTaskStatusList::SetItemImage(int item, int image)
{
    if (QTableWidgetItem* cell = ItemAt(m_table, item, 0))
    {
        cell->setIcon(StateImage(image));
        // The number is stored as given, not clamped, so GetItemImage returns exactly what was
        // set.
        cell->setData(ImageRole, image);
    }
}

int CTaskStatusList::GetItemCount() const
{
    return m_table ? m_table->rowCount() : 0;
}

CString CTaskStatusList::GetItemText(int item, int subItem) const
{
    // Reading does not create cells as ItemAt does; a cell never written gives an empty string.
    const QTableWidgetItem* cell =
        m_table && item >= 0 && item < m_table->rowCount() ? m_table->item(item, subItem) : nullptr;
    return cell ? pkui::FromQString(cell->text()) : CString();
}

int CTaskStatusList::GetItemImage(int item) const
{
    const QTableWidgetItem* cell =
        m_table && item >= 0 && item < m_table->rowCount() ? m_table->item(item, 0) : nullptr;
    // -1 means there is no such row or its first cell was never set, which keeps it apart from
    // state 0, waiting.
    return cell ? cell->data(ImageRole).toInt() : -1;
}

CString CTaskStatusList::GetColumnHeading(int index) const
{
    const QTableWidgetItem* header = m_table ? m_table->horizontalHeaderItem(index) : nullptr;
    return header ? pkui::FromQString(header->text()) : CString();
}
