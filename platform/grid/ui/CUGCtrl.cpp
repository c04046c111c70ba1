#include "platform/grid/ui/CUGCtrl.h"

#include "platform/grid/CUGMem.h"
#include "platform/grid/ui/CUGEllipsisType.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <map>
#include <vector>

namespace
{

constexpr int kDefaultColWidth = 80;
constexpr int kBestFitMargin = 8;
constexpr int kArrowSize = 8;
constexpr int kNoteMarkSize = 5;
constexpr COLORREF kNoteMarkColor = 0x0000FF;
constexpr UINT kShiftFlag = 4;
constexpr UINT kCtrlFlag = 8;
constexpr int kMoveCtrlClick = 1;
constexpr int kMoveMouse = 3;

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

} // namespace

// The table model: every question goes to the control, which asks the data source.
class UGGridModel : public QAbstractTableModel
{
public:
    explicit UGGridModel(CUGCtrlPrivate* owner) : d(owner) {}

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    void Changed(int firstCol, int firstRow, int lastCol, int lastRow)
    {
        if (firstCol <= lastCol && firstRow <= lastRow)
            emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    }

    CUGCtrlPrivate* d;
};

class UGGridView;

// Opens the in-place editor (a line edit, or a combo box for a drop list) and ends it through the
// control's and the data source's edit hooks.
class UGCellDelegate : public QStyledItemDelegate
{
public:
    explicit UGCellDelegate(CUGCtrlPrivate* owner, QObject* parent) : QStyledItemDelegate(parent), d(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

    CUGCtrlPrivate* d;
    mutable QString firstText; // the character that started the edit
    mutable bool hasFirstText = false;
};

class UGGridView : public QTableView
{
public:
    explicit UGGridView(CUGCtrlPrivate* owner) : d(owner) {}
    bool EditAt(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }
    bool Editing() const { return state() == EditingState; }
    // The grid's own view, not the one showing its locked columns.
    bool IsMain() const;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    CUGCtrlPrivate* d;
};

class CUGCtrlPrivate
{
public:
    explicit CUGCtrlPrivate(CUGCtrl* owner) : q(owner), model(this) {}

    CUGCtrl* q;
    UGGridModel model;
    QPointer<UGGridView> view;
    UGCellDelegate* delegate = nullptr;
    // The locked columns: a second view over the same model and selection, laid over the left of
    // the grid's view, that never scrolls sideways.
    QPointer<UGGridView> locked;
    int lockedCols = 0;
    std::vector<CUGDataSource*> sources;
    int defSource = -1;
    int numCols = 0;
    long numRows = 0;
    CUGCell gridDefault;
    CUGCell headingDefault;
    std::map<int, CUGCell> colDefaults;
    std::vector<int> translation; // screen column -> data-source column
    std::vector<QFont> fonts;
    std::vector<CUGCellType*> cellTypes;
    int multiSelect = UG_MULTISELECT_OFF;
    int currentCellMode = UG_CURCELL_FOCUSRECT;
    bool highlightRow = false;
    bool painting = true;
    bool inMove = false;
    int shWidth = 0;
    CMenu menu;
    bool menuEnabled = false;
    // The cell last asked for: the view asks once per role.
    mutable int cachedCol = -2;
    mutable long cachedRow = -2;
    mutable CUGCell cached;

    CUGDataSource* Source() const
    {
        return defSource >= 0 && defSource < static_cast<int>(sources.size())
                   ? sources[static_cast<size_t>(defSource)]
                   : nullptr;
    }
    int Translate(int col) const
    {
        return col >= 0 && col < static_cast<int>(translation.size()) ? translation[static_cast<size_t>(col)]
                                                                      : col;
    }
    void Forget() const { cachedCol = -2; }
    const CUGCell& Cell(int col, long row) const
    {
        if (col != cachedCol || row != cachedRow)
        {
            cached.ClearAll();
            q->GetCell(col, row, &cached);
            cachedCol = col;
            cachedRow = row;
        }
        return cached;
    }
    // Whether the cell type number belongs to a registered type of class T.
    template <class T>
    bool IsRegisteredAs(int type) const
    {
        const int index = type - UGCT_FIRST_REGISTERED;
        return index >= 0 && index < static_cast<int>(cellTypes.size()) &&
               dynamic_cast<const T*>(cellTypes[static_cast<size_t>(index)]) != nullptr;
    }
    bool RowSelection() const { return highlightRow || (multiSelect & UG_MULTISELECT_ROW) != 0; }
    bool IsCurrent(const QModelIndex& index) const;
    // The ellipsis button's rectangle in a cell of that rectangle, empty when the cell shows none.
    QRect EllipsisButton(const QModelIndex& index, const QRect& cellRect) const;
    void SelectionChanged() const;
    int LockedWidth() const;
    // Keeps the locked view's place, widths and heights those of the grid's view.
    void PlaceLocked() const;
    // The view that shows the screen column (the locked view for a locked column).
    UGGridView* ViewOf(int col) const { return locked && col < lockedCols ? locked.data() : view.data(); }
    UGGridView* EditingView() const { return locked && locked->Editing() ? locked.data() : view.data(); }
    bool CanMove(int oldCol, long oldRow, int newCol, long newRow) const
    {
        if (!q->OnCanMove(oldCol, oldRow, newCol, newRow))
            return false;
        CUGDataSource* source = Source();
        return !source || source->OnCanMove(oldCol, oldRow, newCol, newRow);
    }
    bool EditAllowed(int col, long row) const
    {
        const CUGCell& cell = Cell(col, row);
        if (cell.GetReadOnly())
            return false;
        CWnd* edit = nullptr;
        if (!q->OnEditStart(col, row, &edit))
            return false;
        CUGDataSource* source = Source();
        return !source || source->OnEditStart(q->GetColTranslation(col), row, &edit);
    }
    // Both hooks must take the text; then it goes to the data source.
    bool FinishEdit(int col, long row, const QString& text, bool cancelled)
    {
        const CString string = pkui::FromQString(text);
        if (!q->OnEditFinish(col, row, nullptr, string, cancelled ? TRUE : FALSE))
            return false;
        CUGDataSource* source = Source();
        if (source &&
            !source->OnEditFinish(q->GetColTranslation(col), row, nullptr, string, cancelled ? TRUE : FALSE))
            return false;
        if (!cancelled)
        {
            CUGCell cell;
            q->GetCell(col, row, &cell);
            cell.SetText(string);
            q->SetCell(col, row, &cell);
        }
        return true;
    }
    void ToggleCheck(int col, long row)
    {
        CUGCell cell;
        q->GetCell(col, row, &cell);
        if (cell.GetReadOnly())
            return;
        cell.SetNumber(cell.IsChecked() ? 0.0 : 1.0);
        q->SetCell(col, row, &cell);
    }
};

bool CUGCtrlPrivate::IsCurrent(const QModelIndex& index) const
{
    return view && index.isValid() && view->currentIndex() == index;
}

QRect CUGCtrlPrivate::EllipsisButton(const QModelIndex& index, const QRect& cellRect) const
{
    const CUGCell& cell = Cell(index.column(), index.row());
    if (!IsRegisteredAs<CUGEllipsisType>(cell.GetCellType()))
        return {};
    if ((cell.GetCellTypeEx() & UGCT_ELLIPSISHIDEBUTTON) && !IsCurrent(index))
        return {};
    const int width = std::min(CUGEllipsisType::kButtonWidth, cellRect.width());
    return QRect(cellRect.right() - width + 1, cellRect.top(), width, cellRect.height());
}

int CUGCtrlPrivate::LockedWidth() const
{
    int width = 0;
    for (int col = 0; col < std::min(lockedCols, numCols); ++col)
        width += view->columnWidth(col);
    return width;
}

void CUGCtrlPrivate::PlaceLocked() const
{
    if (!view || !locked)
        return;
    const int cols = std::min(lockedCols, numCols);
    for (int col = 0; col < cols; ++col)
        locked->setColumnWidth(col, view->columnWidth(col));
    locked->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
    QHeaderView* top = view->horizontalHeader();
    locked->horizontalHeader()->setVisible(top->isVisible());
    locked->horizontalHeader()->setFixedHeight(top->height());
    const int left =
        view->frameWidth() + (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0);
    const int height = view->viewport()->height() + (top->isVisible() ? top->height() : 0);
    locked->setGeometry(left, view->frameWidth(), LockedWidth(), height);
    locked->setVisible(cols > 0);
    locked->verticalScrollBar()->setValue(view->verticalScrollBar()->value());
}

// Tells the control the bounds of what is now selected; all -1 when nothing is.
void CUGCtrlPrivate::SelectionChanged() const
{
    if (!view)
        return;
    const QItemSelection selection = view->selectionModel()->selection();
    if (selection.isEmpty())
    {
        q->OnSelectionChanged(-1, -1, -1, -1, 0);
        return;
    }
    int left = numCols;
    int right = -1;
    int top = static_cast<int>(numRows);
    int bottom = -1;
    for (const QItemSelectionRange& range : selection)
    {
        left = std::min(left, range.left());
        right = std::max(right, range.right());
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    q->OnSelectionChanged(left, top, right, bottom, 0);
}

// ---- model

int UGGridModel::rowCount(const QModelIndex& parent) const
{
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
    if (!cell.GetReadOnly() && cell.GetCellType() != UGCT_CHECKBOX)
        result |= Qt::ItemIsEditable;
    return result;
}

// ---- delegate

QWidget* UGCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const int col = index.column();
    const long row = index.row();
    if (!d->EditAllowed(col, row))
        return nullptr;
    const CUGCell& cell = d->Cell(col, row);
    if (cell.GetCellType() == UGCT_DROPLIST)
    {
        if (!d->q->OnCellTypeNotify(UGCT_DROPLIST, col, row, UGCT_DROPLISTSTART, 0))
            return nullptr;
        auto* combo = new QComboBox(parent);
        const QStringList choices =
            pkui::ToQString(d->Cell(col, row).GetLabelText()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        combo->addItems(choices);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    return editor;
}

void UGCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
    {
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && hasFirstText)
    {
        line->setText(firstText);
        hasFirstText = false;
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void UGCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                  const QModelIndex& index) const
{
    // Reached when the editor loses focus; keys are handled in eventFilter.
    if (editor->property("pkFinished").toBool())
        return;
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        text = line->text();
    editor->setProperty("pkFinished", true);
    d->FinishEdit(index.column(), index.row(), text, false);
}

bool UGCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && d->view)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex index = d->view->currentIndex();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tab = key == Qt::Key_Tab;
        if ((enter || tab || key == Qt::Key_Escape) && index.isValid())
        {
            const bool cancelled = key == Qt::Key_Escape;
            QString text;
            if (auto* combo = qobject_cast<QComboBox*>(editor))
                text = combo->currentText();
            else if (auto* line = qobject_cast<QLineEdit*>(editor))
                text = line->text();
            if (!d->FinishEdit(index.column(), index.row(), text, cancelled))
                return true; // refused: the editor stays open with its text
            editor->setProperty("pkFinished", true);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (tab)
            {
                int newCol = index.column() + 1;
                long newRow = index.row();
                if (newCol >= d->numCols)
                {
                    newCol = 0;
                    ++newRow;
                }
                if (newRow < d->numRows &&
                    d->q->OnEditContinue(index.column(), index.row(), &newCol, &newRow))
                {
                    CUGDataSource* source = d->Source();
                    if (!source || source->OnEditContinue(index.column(), index.row(), &newCol, &newRow))
                        d->q->StartEdit(newCol, newRow, 0);
                }
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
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
    const QRect button = d->EllipsisButton(index, option.rect);
    if (!button.isEmpty())
        look.rect.setRight(button.left() - 1); // the text stops short of the button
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
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    const CUGCell& cell = d->Cell(index.column(), index.row());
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
            const QPixmap arrow = ArrowPixmap((style & UGCT_ARROWUP) != 0);
            painter->drawPixmap(option.rect.right() - kArrowSize - 2,
                                option.rect.center().y() - kArrowSize / 2, arrow);
        }
    }
}

// ---- view

namespace
{

UINT MouseFlags(Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= kShiftFlag;
    if (modifiers & Qt::ControlModifier)
        flags |= kCtrlFlag;
    return flags;
}

} // namespace

bool UGGridView::IsMain() const
{
    return d->view == this;
}

void UGGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!IsMain())
    {
        horizontalScrollBar()->setValue(0);
        return;
    }
    // A cell right of the locked columns must not end up under them.
    if (d->locked && index.isValid() && index.column() >= d->lockedCols)
    {
        const int hidden = d->LockedWidth() - visualRect(index).left();
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
}

bool UGGridView::viewportEvent(QEvent* event)
{
    const bool result = QTableView::viewportEvent(event);
    // Headings shown, hidden or resized move and size the viewport.
    if (event->type() == QEvent::Resize && IsMain())
        d->PlaceLocked();
    return result;
}

void UGGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    d->q->m_moveType = (event->modifiers() & Qt::ControlModifier) ? kMoveCtrlClick : kMoveMouse;
    d->q->m_moveFlags = MouseFlags(event->modifiers());
    if (index.isValid())
    {
        const int col = index.column();
        const long row = index.row();
        const int oldCol = d->q->GetCurrentCol();
        const long oldRow = d->q->GetCurrentRow();
        if ((col != oldCol || row != oldRow) && !d->CanMove(oldCol, oldRow, col, row))
            return;
    }
    // Only a button on screen before the press can be pressed.
    const QRect button = index.isValid() ? d->EllipsisButton(index, visualRect(index)) : QRect();
    QTableView::mousePressEvent(event);
    d->q->m_moveType = 0;
    if (!index.isValid())
        return;
    BOOL processed = FALSE;
    if (button.contains(event->position().toPoint()))
    {
        const int type = d->Cell(index.column(), index.row()).GetCellType();
        d->q->OnCellTypeNotify(type, index.column(), index.row(), UGCT_ELLIPSISBUTTONCLICK, 0);
        processed = TRUE;
    }
    QRect rect = visualRect(index);
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnLClicked(index.column(), index.row(), TRUE, &r, &pt, processed);
}

void UGGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    BOOL processed = FALSE;
    if (d->Cell(index.column(), index.row()).GetCellType() == UGCT_CHECKBOX)
    {
        d->ToggleCheck(index.column(), index.row());
        processed = TRUE;
    }
    QRect rect = visualRect(index);
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnLClicked(index.column(), index.row(), FALSE, &r, &pt, processed);
}

void UGGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    QRect rect = visualRect(index);
    RECT r{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    POINT pt{static_cast<LONG>(event->position().x()), static_cast<LONG>(event->position().y())};
    d->q->OnDClicked(index.column(), index.row(), &r, &pt, FALSE);
}

void UGGridView::keyPressEvent(QKeyEvent* event)
{
    UINT vk = pkui::VirtualKeyOf(event->key());
    if (vk)
        d->q->OnKeyDown(&vk, FALSE);
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
    {
        UINT ch = text.at(0).unicode();
        d->q->OnCharDown(&ch, FALSE);
        return;
    }
    QTableView::keyPressEvent(event);
}

void UGGridView::keyReleaseEvent(QKeyEvent* event)
{
    UINT vk = pkui::VirtualKeyOf(event->key());
    if (vk)
        d->q->OnKeyUp(&vk, FALSE);
    QTableView::keyReleaseEvent(event);
}

void UGGridView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    d->q->OnSetFocus(UG_GRID);
}

void UGGridView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    d->q->OnKillFocus(UG_GRID);
}

void UGGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!IsMain())
        return; // the locked view shares the selection: the move is told once
    const int oldCol = previous.isValid() ? previous.column() : -1;
    const long oldRow = previous.isValid() ? previous.row() : -1;
    const int newCol = current.isValid() ? current.column() : -1;
    const long newRow = current.isValid() ? current.row() : -1;
    if (oldCol != newCol)
        d->q->OnColChange(oldCol, newCol);
    if (oldRow != newRow)
    {
        d->q->OnRowChange(oldRow, newRow);
        if (CUGDataSource* source = d->Source())
            source->OnRowChange(oldRow, newRow);
    }
    d->q->OnCellChange(oldCol, newCol, oldRow, newRow);
}

// ---- control

CUGCtrl::CUGCtrl() : p(std::make_unique<CUGCtrlPrivate>(this)) {}

CUGCtrl::~CUGCtrl()
{
    for (CUGDataSource* source : p->sources)
        if (source->m_ctrl == this)
        {
            source->m_ctrl = nullptr;
            source->m_notify = nullptr;
        }
    DestroyWindow();
}

BOOL CUGCtrl::CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* view = new UGGridView(p.get());
    p->view = view;
    view->setModel(&p->model);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [this] { p->SelectionChanged(); });
    p->delegate = new UGCellDelegate(p.get(), view);
    view->setItemDelegate(p->delegate);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setVisible(false);
    view->setWordWrap(false);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionPressed, view,
                     [this](int col) { OnTH_LClicked(col, -1, TRUE, nullptr, nullptr, FALSE); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [this](int col) { OnTH_LClicked(col, -1, FALSE, nullptr, nullptr, FALSE); });
    QObject::connect(view->verticalHeader(), &QHeaderView::sectionClicked, view,
                     [this](int row) { OnSH_LClicked(-1, row, FALSE, nullptr, nullptr, FALSE); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionMoved, view,
                     [this](int /*logical*/, int oldVisual, int newVisual) {
                         QHeaderView* header = p->view->horizontalHeader();
                         // Screen columns stay in model order; a swap moves the translation instead.
                         const QSignalBlocker blocker(header);
                         header->moveSection(newVisual, oldVisual);
                         if (!OnCanColSwap(oldVisual, newVisual))
                             return;
                         if (static_cast<int>(p->translation.size()) < p->numCols)
                             for (int c = static_cast<int>(p->translation.size()); c < p->numCols; ++c)
                                 p->translation.push_back(c);
                         const int moved = p->translation[static_cast<size_t>(oldVisual)];
                         const int width = header->sectionSize(oldVisual);
                         p->translation.erase(p->translation.begin() + oldVisual);
                         p->translation.insert(p->translation.begin() + newVisual, moved);
                         std::vector<int> widths;
                         for (int c = 0; c < p->numCols; ++c)
                             widths.push_back(header->sectionSize(c));
                         widths.erase(widths.begin() + oldVisual);
                         widths.insert(widths.begin() + newVisual, width);
                         for (int c = 0; c < p->numCols; ++c)
                             header->resizeSection(c, widths[static_cast<size_t>(c)]);
                         RedrawAll();
                         OnColSwapped(oldVisual, newVisual);
                     });
    // Right clicks open the grid's pop-up menu over the section clicked.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [this](const QPoint& at) {
        const QModelIndex index = p->view->indexAt(at);
        const QPoint inGrid = p->view->viewport()->mapTo(p->view, at);
        POINT point{inGrid.x(), inGrid.y()};
        StartMenu(index.isValid() ? index.column() : -1, index.isValid() ? index.row() : -1, &point, UG_GRID);
    });
    for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()})
    {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(header, &QWidget::customContextMenuRequested, header,
                         [this, header](const QPoint& at) {
                             const QPoint inGrid = header->mapTo(p->view, at);
                             POINT point{inGrid.x(), inGrid.y()};
                             if (header->orientation() == Qt::Horizontal)
                                 StartMenu(header->logicalIndexAt(at), -1, &point, UG_TOPHEADING);
                             else
                                 StartMenu(-1, header->logicalIndexAt(at), &point, UG_SIDEHEADING);
                         });
    }
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, pkui::ToQColor(OnGetDefBackColor(UG_GRID)));
    view->setPalette(palette);
    if (!pkui::AttachWidget(this, view, pParentWnd, nID, dwStyle, rect))
        return FALSE;
    OnSetup();
    OnSheetSetup(0);
    return TRUE;
}

int CUGCtrl::AddFont(LPCTSTR face, int height, int weight)
{
    QFont font(pkui::ToQString(face));
    if (height != 0)
        font.setPixelSize(std::abs(height));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight / 10 * 10, 100, 900)));
    p->fonts.push_back(font);
    return static_cast<int>(p->fonts.size()) - 1;
}

int CUGCtrl::SetDefFont(int index)
{
    if (index < 0 || index >= static_cast<int>(p->fonts.size()) || !p->view)
        return UG_ERROR;
    p->view->setFont(p->fonts[static_cast<size_t>(index)]);
    return UG_SUCCESS;
}

int CUGCtrl::AddCellType(CUGCellType* type)
{
    if (!type)
        return UG_NA;
    p->cellTypes.push_back(type);
    type->m_ID = UGCT_FIRST_REGISTERED + static_cast<int>(p->cellTypes.size()) - 1;
    return type->m_ID;
}

int CUGCtrl::GetGridDefault(CUGCell* cell) const
{
    if (!cell)
        return UG_ERROR;
    *cell = p->gridDefault;
    return UG_SUCCESS;
}

int CUGCtrl::SetGridDefault(const CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    p->gridDefault = *cell;
    p->Forget();
    return UG_SUCCESS;
}

int CUGCtrl::GetHeadingDefault(CUGCell* cell) const
{
    if (!cell)
        return UG_ERROR;
    *cell = p->headingDefault;
    return UG_SUCCESS;
}

int CUGCtrl::SetHeadingDefault(const CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    p->headingDefault = *cell;
    p->Forget();
    return UG_SUCCESS;
}

int CUGCtrl::GetColDefault(int col, CUGCell* cell) const
{
    if (!cell || col < 0)
        return UG_ERROR;
    const auto found = p->colDefaults.find(col);
    *cell = found == p->colDefaults.end() ? CUGCell() : found->second;
    return UG_SUCCESS;
}

int CUGCtrl::SetColDefault(int col, const CUGCell* cell)
{
    if (!cell || col < 0)
        return UG_ERROR;
    p->colDefaults[col] = *cell;
    p->Forget();
    return UG_SUCCESS;
}

int CUGCtrl::SetSH_Width(int width)
{
    p->shWidth = std::max(0, width);
    if (p->view)
    {
        p->view->verticalHeader()->setVisible(p->shWidth > 0);
        p->view->verticalHeader()->setFixedWidth(p->shWidth);
        p->PlaceLocked();
    }
    return UG_SUCCESS;
}

int CUGCtrl::GetSH_Width() const
{
    return p->shWidth;
}

int CUGCtrl::SetTH_Height(int height)
{
    if (!p->view)
        return UG_ERROR;
    p->view->horizontalHeader()->setVisible(height > 0);
    if (height > 0)
        p->view->horizontalHeader()->setFixedHeight(height);
    p->PlaceLocked();
    return UG_SUCCESS;
}

int CUGCtrl::SetHighlightRow(BOOL highlight)
{
    p->highlightRow = highlight != FALSE;
    if (p->view)
        for (UGGridView* view : {p->view.data(), p->locked.data()})
            if (view)
                view->setSelectionBehavior(p->RowSelection() ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    return UG_SUCCESS;
}

int CUGCtrl::SetCurrentCellMode(int mode)
{
    if (mode < UG_CURCELL_NONE || mode > (UG_CURCELL_FOCUSRECT | UG_CURCELL_HIGHLIGHT))
        return UG_ERROR;
    p->currentCellMode = mode;
    if (p->view)
        p->view->viewport()->update();
    return UG_SUCCESS;
}

int CUGCtrl::SetMultiSelectMode(int mode)
{
    p->multiSelect = mode;
    for (UGGridView* view : {p->view.data(), p->locked.data()})
        if (view)
            view->setSelectionMode(mode == UG_MULTISELECT_OFF ? QAbstractItemView::SingleSelection
                                                              : QAbstractItemView::ExtendedSelection);
    return SetHighlightRow(p->highlightRow ? TRUE : FALSE);
}

int CUGCtrl::GetMultiSelectMode() const
{
    return p->multiSelect;
}

int CUGCtrl::LockColumns(int numCols)
{
    UGGridView* view = p->view.data();
    if (!view || numCols < 0)
        return UG_ERROR;
    p->lockedCols = numCols;
    if (numCols == 0)
    {
        delete p->locked.data();
        return UG_SUCCESS;
    }
    if (!p->locked)
    {
        auto* locked = new UGGridView(p.get());
        p->locked = locked;
        locked->setParent(view);
        locked->setModel(&p->model);
        locked->setSelectionModel(view->selectionModel());
        locked->setItemDelegate(new UGCellDelegate(p.get(), locked));
        locked->setEditTriggers(view->editTriggers());
        locked->setSelectionBehavior(view->selectionBehavior());
        locked->setSelectionMode(view->selectionMode());
        locked->setFocusPolicy(Qt::NoFocus);
        locked->setFrameShape(QFrame::NoFrame);
        locked->setWordWrap(false);
        locked->setPalette(view->palette());
        locked->setFont(view->font());
        locked->verticalHeader()->setVisible(false);
        locked->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        locked->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        locked->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        locked->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        locked->setVerticalScrollMode(view->verticalScrollMode());
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, locked->verticalScrollBar(),
                         &QScrollBar::setValue);
        QObject::connect(locked->verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(),
                         &QScrollBar::setValue);
        QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, locked,
                         [this] { p->PlaceLocked(); });
        QObject::connect(locked->horizontalHeader(), &QHeaderView::sectionPressed, locked,
                         [this](int col) { OnTH_LClicked(col, -1, TRUE, nullptr, nullptr, FALSE); });
        QObject::connect(locked->horizontalHeader(), &QHeaderView::sectionClicked, locked,
                         [this](int col) { OnTH_LClicked(col, -1, FALSE, nullptr, nullptr, FALSE); });
    }
    p->PlaceLocked();
    return UG_SUCCESS;
}

int CUGCtrl::AddDataSource(CUGDataSource* source)
{
    if (!source)
        return UG_ERROR;
    p->sources.push_back(source);
    source->m_ctrl = this;
    source->m_ID = static_cast<int>(p->sources.size()) - 1;
    source->m_notify = [this](int message, long param) {
        if (message == UG_DSNOTIFY_ROWCOUNT)
            SetNumberRows(param);
        else if (message == UG_DSNOTIFY_ROWHEADING)
            SetSH_Width(UG_ROWHEADING_WIDTH);
    };
    if (auto* mem = dynamic_cast<CUGMem*>(source))
        mem->m_sortEvaluate = [this](CUGCell* a, CUGCell* b, int flags) {
            return OnSortEvaluate(a, b, flags);
        };
    return source->m_ID;
}

int CUGCtrl::SetDefDataSource(int index)
{
    if (index < 0 || index >= static_cast<int>(p->sources.size()))
        return UG_ERROR;
    p->defSource = index;
    RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::GetDefDataSource() const
{
    return p->defSource;
}

CUGDataSource* CUGCtrl::GetDataSource(int index) const
{
    return index >= 0 && index < static_cast<int>(p->sources.size()) ? p->sources[static_cast<size_t>(index)]
                                                                     : nullptr;
}

int CUGCtrl::SetNumberCols(int cols, BOOL redraw)
{
    if (cols < 0)
        return UG_ERROR;
    p->model.Reset();
    p->numCols = cols;
    p->translation.resize(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c)
        if (p->translation[static_cast<size_t>(c)] == 0)
            p->translation[static_cast<size_t>(c)] = c;
    p->Forget();
    p->model.Reset();
    p->PlaceLocked();
    if (redraw)
        RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::GetNumberCols() const
{
    return p->numCols;
}

int CUGCtrl::SetNumberRows(long rows, BOOL redraw)
{
    if (rows < 0)
        return UG_ERROR;
    p->numRows = rows;
    p->Forget();
    p->model.Reset();
    if (redraw)
        RedrawAll();
    return UG_SUCCESS;
}

long CUGCtrl::GetNumberRows() const
{
    return p->numRows;
}

int CUGCtrl::GetCell(int col, long row, CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    if (row < 0 || col < 0)
        cell->CopyInfoFrom(p->headingDefault);
    else
        cell->CopyInfoFrom(p->gridDefault);
    if (col >= 0)
        if (const auto found = p->colDefaults.find(col); found != p->colDefaults.end() && row >= 0)
            cell->CopyInfoFrom(found->second);
    CUGDataSource* source = p->Source();
    if (!source)
        return UG_NA;
    return source->GetCell(col >= 0 ? GetColTranslation(col) : col, row, cell);
}

int CUGCtrl::SetCell(int col, long row, CUGCell* cell)
{
    CUGDataSource* source = p->Source();
    if (!source || !cell)
        return UG_NA;
    const int result = source->SetCell(col >= 0 ? GetColTranslation(col) : col, row, cell);
    RedrawCell(col, row);
    return result;
}

CString CUGCtrl::QuickGetText(int col, long row)
{
    CUGCell cell;
    GetCell(col, row, &cell);
    return cell.GetText();
}

int CUGCtrl::ClearSelections()
{
    if (p->view)
        p->view->clearSelection();
    return UG_SUCCESS;
}

int CUGCtrl::Select(int col, long row)
{
    return SelectRange(col, row, col, row);
}

int CUGCtrl::SelectRange(int startCol, long startRow, int endCol, long endRow)
{
    if (!p->view || startRow < 0 || endRow >= p->numRows)
        return UG_ERROR;
    const bool rows = p->RowSelection();
    const QModelIndex from = p->model.index(static_cast<int>(startRow), rows ? 0 : std::max(0, startCol));
    const QModelIndex to = p->model.index(static_cast<int>(endRow), rows ? p->numCols - 1 : endCol);
    p->view->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
    return UG_SUCCESS;
}

BOOL CUGCtrl::IsSelected(int col, long row) const
{
    if (!p->view)
        return FALSE;
    return p->view->selectionModel()->isSelected(p->model.index(static_cast<int>(row), col)) ? TRUE : FALSE;
}

int CUGCtrl::GotoCell(int col, long row)
{
    UGGridView* view = p->view.data();
    if (!view || row < 0 || row >= p->numRows || col >= p->numCols)
        return UG_ERROR;
    const int newCol = std::max(0, col);
    if (!p->CanMove(GetCurrentCol(), GetCurrentRow(), newCol, row))
        return UG_ERROR;
    const QModelIndex index = p->model.index(static_cast<int>(row), newCol);
    const bool rows = p->RowSelection();
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect |
                   (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    view->scrollTo(index);
    return UG_SUCCESS;
}

int CUGCtrl::GetCurrentCol() const
{
    return p->view && p->view->currentIndex().isValid() ? p->view->currentIndex().column() : -1;
}

long CUGCtrl::GetCurrentRow() const
{
    return p->view && p->view->currentIndex().isValid() ? p->view->currentIndex().row() : -1;
}

long CUGCtrl::GetTopRow() const
{
    if (!p->view)
        return 0;
    const int row = p->view->rowAt(0);
    return row < 0 ? 0 : row;
}

int CUGCtrl::SetTopRow(long row)
{
    UGGridView* view = p->view.data();
    if (!view || row < 0 || row >= p->numRows)
        return UG_ERROR;
    view->scrollTo(p->model.index(static_cast<int>(row), 0), QAbstractItemView::PositionAtTop);
    return UG_SUCCESS;
}

int CUGCtrl::GetColTranslation(int col) const
{
    return p->Translate(col);
}

int CUGCtrl::SetColTranslation(int col, int transCol)
{
    if (col < 0 || col >= p->numCols)
        return UG_ERROR;
    p->translation[static_cast<size_t>(col)] = transCol;
    RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::GetColWidth(int col) const
{
    return p->view && col >= 0 && col < p->numCols ? p->view->columnWidth(col) : 0;
}

int CUGCtrl::GetColWidth(int col, int* width) const
{
    if (!width || !p->view || col < 0 || col >= p->numCols)
        return UG_ERROR;
    *width = p->view->columnWidth(col);
    return UG_SUCCESS;
}

int CUGCtrl::SetColWidth(int col, int width)
{
    if (!p->view || col < 0 || col >= p->numCols || width < 0)
        return UG_ERROR;
    p->view->setColumnWidth(col, width);
    return UG_SUCCESS;
}

int CUGCtrl::BestFit(int startCol, int endCol, int calcRange, int flag)
{
    if (!p->view || startCol < 0 || endCol >= p->numCols || startCol > endCol)
        return UG_ERROR;
    const QFontMetrics metrics(p->view->font());
    const long lastRow = std::min<long>(p->numRows, GetTopRow() + std::max(0, calcRange));
    for (int col = startCol; col <= endCol; ++col)
    {
        int widest = 0;
        if (flag & UG_BESTFIT_TOPHEADINGS)
            widest = metrics.horizontalAdvance(pkui::ToQString(QuickGetText(col, -1)));
        for (long row = GetTopRow(); row < lastRow; ++row)
            widest = std::max(widest, metrics.horizontalAdvance(pkui::ToQString(QuickGetText(col, row))));
        SetColWidth(col, widest + kBestFitMargin);
    }
    return UG_SUCCESS;
}

int CUGCtrl::FitToWindow(int startCol, int endCol)
{
    if (!p->view || startCol < 0 || endCol >= p->numCols || startCol > endCol)
        return UG_ERROR;
    int total = 0;
    int others = 0;
    for (int col = 0; col < p->numCols; ++col)
        (col >= startCol && col <= endCol ? total : others) += GetColWidth(col);
    const int room = p->view->viewport()->width() - others;
    if (total <= 0 || room <= 0)
        return UG_ERROR;
    int given = 0;
    for (int col = startCol; col <= endCol; ++col)
    {
        // The last column takes what rounding left over, so the columns fill the window exactly.
        const int width = col == endCol ? room - given : GetColWidth(col) * room / total;
        SetColWidth(col, width);
        given += width;
    }
    return UG_SUCCESS;
}

int CUGCtrl::SortBy(int col, int flag)
{
    return SortBy(&col, 1, flag);
}

int CUGCtrl::SortBy(int* cols, int num, int flag)
{
    CUGDataSource* source = p->Source();
    if (!source || !cols || num <= 0)
        return UG_ERROR;
    std::vector<int> translated(cols, cols + num);
    for (int& col : translated)
        col = GetColTranslation(col);
    const int result = source->SortBy(translated.data(), num, flag);
    RedrawAll();
    return result;
}

int CUGCtrl::SetPaintMode(BOOL paint)
{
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
    p->model.Changed(col, 0, col, static_cast<int>(p->numRows) - 1);
    return UG_SUCCESS;
}

int CUGCtrl::RedrawCell(int col, long row)
{
    p->Forget();
    if (col < 0 || row < 0)
        return RedrawAll();
    p->model.Changed(col, static_cast<int>(row), col, static_cast<int>(row));
    return UG_SUCCESS;
}

void CUGCtrl::AdjustComponentSizes()
{
    if (p->view)
        p->view->updateGeometry();
}

int CUGCtrl::StartEdit()
{
    return StartEdit(GetCurrentCol(), GetCurrentRow(), 0);
}

int CUGCtrl::StartEdit(int key)
{
    return StartEdit(GetCurrentCol(), GetCurrentRow(), key);
}

int CUGCtrl::StartEdit(int col, long row, int key)
{
    if (!p->view || col < 0 || row < 0 || col >= p->numCols || row >= p->numRows)
        return UG_ERROR;
    if (GotoCell(col, row) != UG_SUCCESS)
        return UG_ERROR;
    UGGridView* view = p->ViewOf(col);
    auto* delegate = static_cast<UGCellDelegate*>(view->itemDelegate());
    delegate->hasFirstText = key > 0;
    if (key > 0)
        delegate->firstText = QString(QChar(static_cast<char16_t>(key)));
    view->EditAt(p->model.index(static_cast<int>(row), col));
    delegate->hasFirstText = false;
    return IsEditing() ? UG_SUCCESS : UG_ERROR;
}

int CUGCtrl::CancelEdit()
{
    if (!p->view || !IsEditing())
        return UG_ERROR;
    UGGridView* view = p->EditingView();
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    if (editor)
    {
        editor->setProperty("pkFinished", true);
        emit static_cast<UGCellDelegate*>(view->itemDelegate())
            ->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    return UG_SUCCESS;
}

BOOL CUGCtrl::IsEditing() const
{
    return p->view && p->EditingView()->Editing() ? TRUE : FALSE;
}

int CUGCtrl::EnableColSwapping(BOOL enable)
{
    if (!p->view)
        return UG_ERROR;
    p->view->horizontalHeader()->setSectionsMovable(enable != FALSE);
    return UG_SUCCESS;
}

COLORREF CUGCtrl::OnGetDefBackColor(int /*section*/)
{
    return CUGCell::kDefaultBackColor;
}

int CUGCtrl::EnableMenu(BOOL enable)
{
    p->menuEnabled = enable != FALSE;
    if (p->menuEnabled && !p->menu.GetSafeHmenu())
        p->menu.CreatePopupMenu();
    return UG_SUCCESS;
}

int CUGCtrl::EmptyMenu()
{
    if (!p->menu.GetSafeHmenu())
        return UG_ERROR;
    while (p->menu.GetMenuItemCount() > 0)
        p->menu.RemoveMenu(0, MF_BYPOSITION);
    return UG_SUCCESS;
}

int CUGCtrl::AddMenuItem(int ID, LPCTSTR string)
{
    if (!p->menu.GetSafeHmenu())
        p->menu.CreatePopupMenu();
    const bool separator = ID == -1 || !string || !*string;
    const BOOL added = separator ? p->menu.AppendMenu(MF_SEPARATOR)
                                 : p->menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(ID), string);
    return added ? UG_SUCCESS : UG_ERROR;
}

int CUGCtrl::RemoveMenuItem(int ID)
{
    if (!p->menu.GetSafeHmenu())
        return UG_ERROR;
    return p->menu.RemoveMenu(static_cast<UINT>(ID), MF_BYCOMMAND) ? UG_SUCCESS : UG_ERROR;
}

CMenu* CUGCtrl::GetPopupMenu()
{
    if (!p->menu.GetSafeHmenu())
        p->menu.CreatePopupMenu();
    return &p->menu;
}

int CUGCtrl::StartMenu(int col, long row, POINT* point, int section)
{
    if (!p->menuEnabled)
        return UG_ERROR;
    if (!OnMenuStart(col, row, section))
        return UG_SUCCESS;
    if (p->menu.GetMenuItemCount() <= 0)
        return UG_SUCCESS;
    CPoint at = point ? CPoint(point->x, point->y) : CPoint(0, 0);
    ClientToScreen(&at);
    // The grid asks for the choice itself and hands it to OnMenuCommand.
    const HWND self = m_hWnd;
    const int chosen =
        p->menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this);
    if (chosen != 0 && ::IsWindow(self))
        OnMenuCommand(col, row, section, chosen);
    return UG_SUCCESS;
}

int CUGCtrl::OnSortEvaluate(CUGCell* cell1, CUGCell* cell2, int flags)
{
    const int result = CUGMem::Evaluate(*cell1, *cell2);
    return (flags & UG_SORT_DESCENDING) ? -result : result;
}
