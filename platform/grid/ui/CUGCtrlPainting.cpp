/*
 * Answers the views' questions about cells and paints what Qt's own style does not draw. The model
 * turns one cell at a time, fetched through the private state's cache, into values by role; the
 * delegate lets the base class paint those and then lays the grid's own marks on top. The redraw
 * methods work the other way: they drop the cached cell first and then signal the change, because
 * a view that asked in between would be given the old contents.
 */
#include "platform/grid/ui/CUGCtrlPrivate.h"

// The right bit wins over the centre bit, and with neither the text is left-aligned; vertically it
// sits at the top unless the centre bit is set.
Qt::Alignment ToQtAlignment(short align)
{
    Qt::Alignment result = Qt::AlignLeft;
    if (align & UG_ALIGNRIGHT)
        result = Qt::AlignRight;
    else if (align & UG_ALIGNCENTER)
        result = Qt::AlignHCenter;
    return result | ((align & UG_ALIGNVCENTER) ? Qt::AlignVCenter : Qt::AlignTop);
}

QPixmap ArrowPixmap(bool up)
{
    QPixmap pixmap(kArrowSize, kArrowSize);
    // A new pixmap's pixels are uninitialised, so without this the area around the triangle would
    // show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const QPolygon triangle =
        up ? QPolygon({QPoint(0, kArrowSize), QPoint(kArrowSize, kArrowSize), QPoint(kArrowSize / 2, 0)})
           : QPolygon({QPoint(0, 0), QPoint(kArrowSize, 0), QPoint(kArrowSize / 2, kArrowSize)});
    painter.drawPolygon(triangle);
    return pixmap;
}

// ---- model

int UGGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(d->numRows);
}

int UGGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->numCols;
}

QVariant UGGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // This refers to the single cached cell, so it holds only until Cell is asked for a different
    // one; what is returned below is converted to a value first.
    const CUGCell& cell = d->Cell(index.column(), index.row());
    const int type = cell.GetCellType();
    switch (role)
    {
    case Qt::DisplayRole:
        if (type == UGCT_CHECKBOX)
            return (cell.GetCellTypeEx() & UGCT_CHECKBOXNOLABEL) ? QVariant()
                                                                 : pkui::ToQString(cell.GetLabelText());
        return pkui::ToQString(cell.GetText());
    case Qt::EditRole:
        return pkui::ToQString(cell.GetText());
    case Qt::CheckStateRole:
        // Only checkbox cells may answer here: any valid state makes the delegate draw a box, an
        // empty value none.
        if (type == UGCT_CHECKBOX)
            return cell.IsChecked() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return QBrush(pkui::ToQColor(cell.GetBackColor()));
    case Qt::ForegroundRole:
        return QBrush(pkui::ToQColor(cell.GetTextColor()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ToQtAlignment(cell.GetAlignment()));
    case Qt::FontRole:
        // An index outside the font list gives an empty value, which leaves the view's own font in
        // use.
        if (cell.GetFont() >= 0 && cell.GetFont() < static_cast<int>(d->fonts.size()))
            return d->fonts[static_cast<size_t>(cell.GetFont())];
        return {};
    case Qt::ToolTipRole:
        if (d->IsRegisteredAs<CUGNoteType>(type))
            return pkui::ToQString(cell.GetLabelText());
        return {};
    default:
        return {};
    }
}

QVariant UGGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool top = orientation == Qt::Horizontal;
    // Headings are cells at index -1: column 3's heading is Cell(3, -1), row 5's is Cell(-1, 5).
    const CUGCell& cell = top ? d->Cell(section, -1) : d->Cell(-1, section);
    switch (role)
    {
    case Qt::DisplayRole:
        return pkui::ToQString(cell.GetText());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ToQtAlignment(cell.GetAlignment()));
    case Qt::DecorationRole:
        if (cell.GetCellType() == UGCT_ARROW || d->IsRegisteredAs<CUGSortArrowType>(cell.GetCellType()))
        {
            if (cell.GetCellTypeEx() & UGCT_ARROWUP)
                return ArrowPixmap(true);
            if (cell.GetCellTypeEx() & UGCT_ARROWDOWN)
                return ArrowPixmap(false);
        }
        return {};
    case Qt::FontRole:
        if (cell.GetFont() >= 0 && cell.GetFont() < static_cast<int>(d->fonts.size()))
            return d->fonts[static_cast<size_t>(cell.GetFont())];
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags UGGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CUGCell& cell = d->Cell(index.column(), index.row());
    // A checkbox gets no text editor even when writable; ToggleCheck flips its number instead.
    if (!cell.GetReadOnly() && cell.GetCellType() != UGCT_CHECKBOX)
        result |= Qt::ItemIsEditable;
    return result;
}

void UGCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    // The current cell is marked as its mode says, not with the style's own focus mark.
    QStyleOptionViewItem look(option);
    look.state &= ~QStyle::State_HasFocus;
    const bool current = d->IsCurrent(index);
    if (current && (d->currentCellMode & UG_CURCELL_HIGHLIGHT))
        look.state |= QStyle::State_Selected;
    // Only the copy in look is narrowed for the button; option.rect stays the full cell, which the
    // marks below are placed by.
    const QRect button = d->EllipsisButton(index, option.rect);
    if (!button.isEmpty())
        look.rect.setRight(button.left() - 1); // the text stops short of the button
    // The base painting fills the background, so everything drawn by hand has to come after it.
    QStyledItemDelegate::paint(painter, look, index);
    if (!button.isEmpty())
    {
        QStyleOptionButton face;
        face.rect = button;
        face.text = QStringLiteral("...");
        face.state = QStyle::State_Enabled | QStyle::State_Raised;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &face, painter, option.widget);
    }
    if (current && (d->currentCellMode & UG_CURCELL_FOCUSRECT))
    {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one past the rectangle's width: in a cell 80 wide at x 0 it
        // would fall on x 80, the neighbour's; shrunk by one it falls on 79.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const CUGCell& cell = d->Cell(index.column(), index.row());
    if (cell.GetBorder() & UG_BDR_TOPMEDIUM)
    {
        painter->save();
        painter->setPen(QPen(Qt::black, kMediumRule));
        // A pen two pixels wide straddles its line, so one pixel down it covers the cell's top two
        // rows and not the cell above.
        painter->drawLine(option.rect.topLeft() + QPoint(0, 1), option.rect.topRight() + QPoint(0, 1));
        painter->restore();
    }
    const int type = cell.GetCellType();
    if (d->IsRegisteredAs<CUGNoteType>(type))
    {
        const QRect r = option.rect;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(pkui::ToQColor(kNoteMarkColor));
        painter->drawPolygon(QPolygon({r.topRight() - QPoint(kNoteMarkSize, 0), r.topRight(),
                                       r.topRight() + QPoint(0, kNoteMarkSize)}));
        painter->restore();
    }
    else if (type == UGCT_ARROW || d->IsRegisteredAs<CUGSortArrowType>(type))
    {
        const long style = cell.GetCellTypeEx();
        if (style & (UGCT_ARROWUP | UGCT_ARROWDOWN))
        {
            // Up wins when both bits are set, as in headerData.
            const QPixmap arrow = ArrowPixmap((style & UGCT_ARROWUP) != 0);
            // With the cell's right edge at 99 the arrow starts at 99 - 8 - 2 = 89.
            painter->drawPixmap(option.rect.right() - kArrowSize - 2,
                                option.rect.center().y() - kArrowSize / 2, arrow);
        }
    }
}

int CUGCtrl::SetPaintMode(BOOL paint)
{
    // A plain flag, not a counter: one TRUE ends several FALSE calls. It is set before RedrawAll,
    // which reads it.
    p->painting = paint != FALSE;
    if (p->view)
    {
        p->view->setUpdatesEnabled(p->painting);
        if (p->painting)
            RedrawAll();
    }
    return UG_SUCCESS;
}

BOOL CUGCtrl::GetPaintMode() const
{
    return p->painting ? TRUE : FALSE;
}

int CUGCtrl::RedrawAll()
{
    p->Forget();
    // With no rows or columns the last index is -1 and Changed emits nothing; the heading signals
    // need their own checks.
    p->model.Changed(0, 0, p->numCols - 1, static_cast<int>(p->numRows) - 1);
    if (p->numCols > 0)
        emit p->model.headerDataChanged(Qt::Horizontal, 0, p->numCols - 1);
    if (p->numRows > 0 && p->shWidth > 0)
        emit p->model.headerDataChanged(Qt::Vertical, 0, static_cast<int>(p->numRows) - 1);
    if (p->view && p->painting)
        p->view->viewport()->update();
    if (p->locked && p->painting)
        p->locked->viewport()->update();
    return UG_SUCCESS;
}

int CUGCtrl::RedrawRow(long row)
{
    p->Forget();
    p->model.Changed(0, static_cast<int>(row), p->numCols - 1, static_cast<int>(row));
    return UG_SUCCESS;
}

int CUGCtrl::RedrawCol(int col)
{
    p->Forget();
    // This covers the data cells only; heading changes are signalled by RedrawAll.
    p->model.Changed(col, 0, col, static_cast<int>(p->numRows) - 1);
    return UG_SUCCESS;
}

int CUGCtrl::RedrawCell(int col, long row)
{
    p->Forget();
    // A heading has no model index that dataChanged could name, so RedrawCell(2, -1) redraws
    // everything.
    if (col < 0 || row < 0)
        return RedrawAll();
    p->model.Changed(col, static_cast<int>(row), col, static_cast<int>(row));
    return UG_SUCCESS;
}

void CUGCtrl::AdjustComponentSizes()
{
    // Tells the layout that the size hint may have changed; it sets no size itself.
    if (p->view)
        p->view->updateGeometry();
}

COLORREF CUGCtrl::OnGetDefBackColor(int /*section*/)
{
    return CUGCell::kDefaultBackColor;
}
