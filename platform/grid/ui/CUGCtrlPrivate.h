#pragma once

// The Qt side of the grid control, shared by the files that make it up: its model, cell delegate,
// view and private state.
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
constexpr int kMediumRule = 2;
constexpr COLORREF kNoteMarkColor = 0x0000FF;
constexpr UINT kShiftFlag = 4;
constexpr UINT kCtrlFlag = 8;
constexpr int kMoveCtrlClick = 1;
constexpr int kMoveMouse = 3;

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
    // The control is gone while the widget waits for its deferred deletion: from here on the view
    // shows nothing and hands no event on.
    void Detach();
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
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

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
    bool gridLines = true;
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
    // The width a column's heading needs, its text and the sort arrow's room.
    int HeadingWidth(int col) const;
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
    // A refused text's editor that the view let go of while the text was offered, opened again
    // with that text.
    void ReopenEditor(int col, long row, const QString& text);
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
