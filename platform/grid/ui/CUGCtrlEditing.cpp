#include "platform/grid/ui/CUGCtrlPrivate.h"

#include <QPointer>
#include <QStandardItemModel>

namespace
{
// The view whose editor this is: an editor sits on its view's viewport.
QAbstractItemView* ViewOfEditor(const QWidget* editor)
{
    QWidget* viewport = editor ? editor->parentWidget() : nullptr;
    return viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
}

// Whether the view still holds the editor at that cell: a reset of the rows (a row made or taken
// away while the text was offered) lets go of every open editor by itself.
bool StillOpen(const QWidget* editor, const QModelIndex& index)
{
    QAbstractItemView* view = ViewOfEditor(editor);
    return view && view->indexWidget(index) == editor;
}

// A line of dashes in a drop list only parts its groups (the material types from the roles).
bool IsSeparatorLine(const QString& line)
{
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && trimmed.count(QLatin1Char('-')) == trimmed.size();
}

// The list's lines, a separator line shown but not to be chosen.
void FillDropList(QComboBox& combo, const QStringList& lines)
{
    auto* items = new QStandardItemModel(&combo);
    for (const QString& line : lines)
    {
        auto* item = new QStandardItem(line);
        if (IsSeparatorLine(line))
            item->setFlags(Qt::NoItemFlags);
        items->appendRow(item);
    }
    combo.setModel(items);
}
} // namespace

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
        FillDropList(
            *combo,
            pkui::ToQString(d->Cell(col, row).GetLabelText()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    return editor;
}

void UGCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // An editor gets its cell's text once, as it opens: the view hands every repaint of the cell
    // (a redraw of the grid or the row, a refit, a refresh) to its open editor too, which would
    // put the stored text over what is being typed.
    if (editor->property("pkFilled").toBool())
        return;
    editor->setProperty("pkFilled", true);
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
    // Reached when the editor loses focus; keys are handled in eventFilter. An end already under
    // way (whose question took the focus) is not asked again.
    if (editor->property("pkFinished").toBool() || editor->property("pkFinishing").toBool())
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
    // While an end is under way its question may take the focus: that is no reason to close the
    // editor (the end itself decides, and a refused text stays where it was typed).
    if (editor && event->type() == QEvent::FocusOut && editor->property("pkFinishing").toBool())
        return false;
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
            // The end may ask a question, whose loop can close and delete the editor.
            const QPointer<QWidget> alive(editor);
            editor->setProperty("pkFinishing", true);
            const bool finished = d->FinishEdit(index.column(), index.row(), text, cancelled);
            if (!alive)
                return true;
            editor->setProperty("pkFinishing", false);
            if (!finished)
            {
                // Refused: the editor stays open with its text, opened again if the rows' reset
                // took it away.
                if (!StillOpen(editor, index))
                    d->ReopenEditor(index.column(), index.row(), text);
                return true;
            }
            editor->setProperty("pkFinished", true);
            if (StillOpen(editor, index))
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

void UGGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (d && d->q && !d->q->IsEditing())
        d->q->OnEditorClosed();
}

void CUGCtrlPrivate::ReopenEditor(int col, long row, const QString& text)
{
    if (q->StartEdit(col, row, 0) != UG_SUCCESS)
        return;
    UGGridView* editing = EditingView();
    QWidget* editor = editing->indexWidget(editing->currentIndex());
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(combo->findText(text));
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

int CUGCtrl::OpenDropList(int col, long row)
{
    if (col < 0 || row < 0 || col >= p->numCols || row >= p->numRows ||
        p->Cell(col, row).GetCellType() != UGCT_DROPLIST)
        return UG_ERROR;
    if (StartEdit(col, row, 0) != UG_SUCCESS)
        return UG_ERROR;
    UGGridView* editing = p->EditingView();
    auto* combo = qobject_cast<QComboBox*>(editing->indexWidget(editing->currentIndex()));
    if (!combo)
        return UG_ERROR;
    combo->showPopup();
    return UG_SUCCESS;
}

int CUGCtrl::CancelEdit()
{
    if (!p->view || !IsEditing())
        return UG_ERROR;
    UGGridView* view = p->EditingView();
    QWidget* editor = view->indexWidget(view->currentIndex());
    if (!editor)
        editor = QApplication::focusWidget();
    if (editor && StillOpen(editor, view->currentIndex()))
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
