/*
 * Puts a Qt table view behind a grid control's calls and hands clicks, selection changes, menu
 * choices and sort comparisons to its On... handlers. CreateGrid makes the view and wires its
 * signals, so calls that work on the view do nothing useful before it. A cell is read through
 * GetCell, which layers stored defaults under what the default data source supplies, after the
 * translation table has turned the screen column into a source column. Locked columns are a second
 * view laid over the left edge of the first, sharing its model and selection, and PlaceLocked
 * keeps the two aligned. Data sources report a new row count back through a callback set in
 * AddDataSource.
 */
#include "platform/grid/ui/CUGCtrl.h"

#include "platform/grid/ui/CUGCtrlPrivate.h"

#include <QIcon>
#include <QStyleOption>

// False before CreateGrid has made the view, and for an invalid index, which would otherwise equal
// the invalid current index of a grid without a current cell.
bool CUGCtrlPrivate::IsCurrent(const QModelIndex& index) const
{
    return view && index.isValid() && view->currentIndex() == index;
}

// Returns an empty rectangle when the cell shows no button: it is of another type, or it hides the
// button while it is not the current cell.
QRect CUGCtrlPrivate::EllipsisButton(const QModelIndex& index, const QRect& cellRect) const
{
    const CUGCell& cell = Cell(index.column(), index.row());
    if (!IsRegisteredAs<CUGEllipsisType>(cell.GetCellType()))
        return {};
    if ((cell.GetCellTypeEx() & UGCT_ELLIPSISHIDEBUTTON) && !IsCurrent(index))
        return {};
    // A column narrower than the button gives it the whole cell.
    const int width = std::min(CUGEllipsisType::kButtonWidth, cellRect.width());
    // QRect::right() is left + width - 1, hence the + 1. In a cell with left 10 and width 100,
    // right is 109, so a 20 pixel button starts at 90 and ends at 109.
    return QRect(cellRect.right() - width + 1, cellRect.top(), width, cellRect.height());
}

// Needs the view; PlaceLocked checks for it first. The smaller count is taken because LockColumns
// accepts more columns than the grid has.
int CUGCtrlPrivate::LockedWidth() const
{
    int width = 0;
    for (int col = 0; col < std::min(lockedCols, numCols); ++col)
        width += view->columnWidth(col);
    return width;
}

// Copies column widths, row height, heading height and scroll position from the grid's view to the
// locked one. Call it after a change to any measure used here, or the locked cells no longer line
// up with those they cover.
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
    // Starts right of the frame and the row headings, which the grid's own view goes on showing.
    const int left =
        view->frameWidth() + (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0);
    // The viewport's height leaves out the top heading and a horizontal scroll bar. The heading is
    // added back because the locked view draws its own, while the scroll bar stays uncovered.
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
    // The starting values lie outside the grid on the opposite side, so the first range replaces
    // all four.
    int left = numCols;
    int right = -1;
    int top = static_cast<int>(numRows);
    int bottom = -1;
    // The result is one box around all ranges and may hold cells that are not selected. Columns
    // 1-2 of row 3 with column 0 of rows 5-6 give left 0, top 3, right 2, bottom 6.
    for (const QItemSelectionRange& range : selection)
    {
        left = std::min(left, range.left());
        right = std::max(right, range.right());
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    q->OnSelectionChanged(left, top, right, bottom, 0);
}

// ---- control

CUGCtrl::CUGCtrl() : p(std::make_unique<CUGCtrlPrivate>(this)) {}

// Data sources are let go but not deleted here. They are dereferenced, so a source that was added
// must still exist when the control goes.
CUGCtrl::~CUGCtrl()
{
    // A source added to another control since then has that control in m_ctrl and keeps its
    // callback. For the rest the callback must go, because it captures this control.
    for (CUGDataSource* source : p->sources)
        if (source->m_ctrl == this)
        {
            source->m_ctrl = nullptr;
            source->m_notify = nullptr;
        }
    // The widgets are deleted after the event in hand, and may still receive events until then.
    // The locked view is a child of the grid's view: it lets go first.
    for (UGGridView* view : {p->locked.data(), p->view.data()})
        if (view)
            view->Detach();
    DestroyWindow();
}

// Makes and wires the view, attaches it to the parent, then runs the setup handlers. Returns FALSE
// without calling them when attaching fails.
BOOL CUGCtrl::CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* view = new UGGridView(p.get());
    p->view = view;
    view->setModel(&p->model);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the old one.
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
    view->setShowGrid(p->gridLines);
    // A heading press is reported with TRUE and the completed click with FALSE, so OnTH_LClicked
    // runs twice for a plain click.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionPressed, view,
                     [this](int col) { OnTH_LClicked(col, -1, TRUE, nullptr, nullptr, FALSE); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view,
                     [this](int col) { OnTH_LClicked(col, -1, FALSE, nullptr, nullptr, FALSE); });
    QObject::connect(view->verticalHeader(), &QHeaderView::sectionClicked, view,
                     [this](int row) { OnSH_LClicked(-1, row, FALSE, nullptr, nullptr, FALSE); });
    // Runs after Qt has already moved the section. The move is undone and, if OnCanColSwap agrees,
    // expressed as a change to the translation table and the widths.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionMoved, view,
                     [this](int /*logical*/, int oldVisual, int newVisual) {
                         QHeaderView* header = p->view->horizontalHeader();
                         // Screen columns stay in model order; a swap moves the translation instead.
                         const QSignalBlocker blocker(header);
                         // Puts the section back, so that visual and logical positions stay equal
                         // and both can serve as column numbers below. The blocker keeps this move
                         // from calling the handler again.
                         header->moveSection(newVisual, oldVisual);
                         if (!OnCanColSwap(oldVisual, newVisual))
                             return;
                         // Missing entries are filled with their own column number, so the
                         // positions used below exist.
                         if (static_cast<int>(p->translation.size()) < p->numCols)
                             for (int c = static_cast<int>(p->translation.size()); c < p->numCols; ++c)
                                 p->translation.push_back(c);
                         // The entry is taken out and put in at its new place, shifting those
                         // between. With 0,1,2,3, moving column 0 to 2 gives 1,2,0,3.
                         const int moved = p->translation[static_cast<size_t>(oldVisual)];
                         const int width = header->sectionSize(oldVisual);
                         p->translation.erase(p->translation.begin() + oldVisual);
                         p->translation.insert(p->translation.begin() + newVisual, moved);
                         // The widths are rotated the same way, so each column keeps its width at
                         // its new place. They are all collected before the first resize, which
                         // would otherwise overwrite values still to be read.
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
    // For a scroll area Qt gives this position in viewport coordinates. That suits indexAt, but
    // StartMenu takes a point in the grid's view, so it is mapped for the menu.
    QObject::connect(view, &QWidget::customContextMenuRequested, view, [this](const QPoint& at) {
        const QModelIndex index = p->view->indexAt(at);
        const QPoint inGrid = p->view->viewport()->mapTo(p->view, at);
        POINT point{inGrid.x(), inGrid.y()};
        // A click beyond the last row or column is reported as -1, -1.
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
    // The palette's Base colour fills the area behind the cells.
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, pkui::ToQColor(OnGetDefBackColor(UG_GRID)));
    view->setPalette(palette);
    if (!pkui::AttachWidget(this, view, pParentWnd, nID, dwStyle, rect))
        return FALSE;
    // Setup runs last, so the handlers find the view made, wired and attached.
    OnSetup();
    OnSheetSetup(0);
    return TRUE;
}

// Returns the font's number, which SetDefFont takes and which a cell's GetFont refers to.
int CUGCtrl::AddFont(LPCTSTR face, int height, int weight, BOOL italic)
{
    QFont font(pkui::ToQString(face));
    // The sign of the height is dropped, so -12 and 12 both mean 12 pixels. Zero leaves the size
    // Qt gives the font.
    if (height != 0)
        font.setPixelSize(std::abs(height));
    // Rounds down to a multiple of ten and keeps the result between 100 and 900: 705 becomes 700
    // and 0 becomes 100.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight / 10 * 10, 100, 900)));
    font.setItalic(italic != FALSE);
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

// Stores the pointer, not a copy, and writes the number into the type. The first type added gets
// 4, the next 5. Null gives UG_NA, which is no valid type number.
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

// A column without a default of its own gives an empty cell and still UG_SUCCESS.
int CUGCtrl::GetColDefault(int col, CUGCell* cell) const
{
    if (!cell || col < 0)
        return UG_ERROR;
    const auto found = p->colDefaults.find(col);
    *cell = found == p->colDefaults.end() ? CUGCell() : found->second;
    return UG_SUCCESS;
}

// The column is not held against the column count, so a default may be set before the columns
// exist. The key is the screen column, not the translated one.
int CUGCtrl::SetColDefault(int col, const CUGCell* cell)
{
    if (!cell || col < 0)
        return UG_ERROR;
    p->colDefaults[col] = *cell;
    p->Forget();
    return UG_SUCCESS;
}

// Zero or less hides the row headings. The locked view is placed again because its left edge
// starts where they end.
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

// Zero or less hides the top heading. Unlike the row heading width, the height is not remembered
// here, so the view must exist.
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

// The setting is kept as well as applied, since CreateGrid and LockColumns read it for views made
// later.
int CUGCtrl::SetGridLines(BOOL show)
{
    p->gridLines = show != FALSE;
    for (UGGridView* view : {p->locked.data(), p->view.data()})
        if (view)
            view->setShowGrid(p->gridLines);
    return UG_SUCCESS;
}

BOOL CUGCtrl::GetGridLines() const
{
    return p->gridLines ? TRUE : FALSE;
}

// RowSelection decides the behaviour rather than the argument alone. SetMultiSelectMode relies on
// this and calls here with the stored flag after changing the mode.
int CUGCtrl::SetHighlightRow(BOOL highlight)
{
    p->highlightRow = highlight != FALSE;
    if (p->view)
        // The locked view is a child of the grid's view: it lets go first.
        for (UGGridView* view : {p->locked.data(), p->view.data()})
            if (view)
                view->setSelectionBehavior(p->RowSelection() ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    return UG_SUCCESS;
}

// Accepts 0 to 3: none, focus rectangle, highlight, or both bits together.
int CUGCtrl::SetCurrentCellMode(int mode)
{
    if (mode < UG_CURCELL_NONE || mode > (UG_CURCELL_FOCUSRECT | UG_CURCELL_HIGHLIGHT))
        return UG_ERROR;
    p->currentCellMode = mode;
    if (p->view)
        p->view->viewport()->update();
    return UG_SUCCESS;
}

// Any mode other than UG_MULTISELECT_OFF gives Qt's extended selection; whether whole rows are
// selected is settled by the call at the end.
int CUGCtrl::SetMultiSelectMode(int mode)
{
    p->multiSelect = mode;
    // The locked view is a child of the grid's view: it lets go first.
    for (UGGridView* view : {p->locked.data(), p->view.data()})
        if (view)
            view->setSelectionMode(mode == UG_MULTISELECT_OFF ? QAbstractItemView::SingleSelection
                                                              : QAbstractItemView::ExtendedSelection);
    return SetHighlightRow(p->highlightRow ? TRUE : FALSE);
}

int CUGCtrl::GetMultiSelectMode() const
{
    return p->multiSelect;
}

// Zero removes the locked view. Otherwise the view is made on the first call and later calls just
// place it anew for the new count.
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
        // Sharing the selection model gives both views one selection and one current cell. It must
        // follow setModel, which installs a model of the view's own.
        locked->setSelectionModel(view->selectionModel());
        locked->setItemDelegate(new UGCellDelegate(p.get(), locked));
        locked->setEditTriggers(view->editTriggers());
        locked->setSelectionBehavior(view->selectionBehavior());
        locked->setSelectionMode(view->selectionMode());
        // Keyboard focus stays with the grid's view.
        locked->setFocusPolicy(Qt::NoFocus);
        locked->setFrameShape(QFrame::NoFrame);
        locked->setWordWrap(false);
        locked->setShowGrid(p->gridLines);
        locked->setPalette(view->palette());
        locked->setFont(view->font());
        locked->verticalHeader()->setVisible(false);
        locked->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        locked->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        locked->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        locked->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Scroll values are passed between the views unchanged, so both must count in the same
        // unit, rows or pixels.
        locked->setVerticalScrollMode(view->verticalScrollMode());
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The two scroll bars drive each other. This does not loop, because setValue emits nothing
        // when the value is already the one given.
        QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, locked->verticalScrollBar(),
                         &QScrollBar::setValue);
        QObject::connect(locked->verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(),
                         &QScrollBar::setValue);
        QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, locked,
                         [this] { p->PlaceLocked(); });
        // The locked headings cover those of the grid's view and get the clicks there, so they
        // need the same two connections.
        QObject::connect(locked->horizontalHeader(), &QHeaderView::sectionPressed, locked,
                         [this](int col) { OnTH_LClicked(col, -1, TRUE, nullptr, nullptr, FALSE); });
        QObject::connect(locked->horizontalHeader(), &QHeaderView::sectionClicked, locked,
                         [this](int col) { OnTH_LClicked(col, -1, FALSE, nullptr, nullptr, FALSE); });
    }
    p->PlaceLocked();
    return UG_SUCCESS;
}

// Returns the source's index, 0 for the first, for use with SetDefDataSource and GetDataSource.
// The pointer is kept, so the source must stay alive as long as the control uses it.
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
    // Lets the memory source compare cells through this control's OnSortEvaluate.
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
    // The new count may cap the locked columns, or hide the locked view when it is zero.
    p->PlaceLocked();
    if (redraw)
        RedrawAll();
    return UG_SUCCESS;
}

int CUGCtrl::GetNumberCols() const
{
    return p->numCols;
}

// A data source's UG_DSNOTIFY_ROWCOUNT message also ends up here.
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

// Builds the cell in layers: the heading or grid default, then the column's default, then the
// source's own data. A negative row or column means a heading. Without a source it returns UG_NA,
// with the defaults already in the cell.
int CUGCtrl::GetCell(int col, long row, CUGCell* cell)
{
    if (!cell)
        return UG_ERROR;
    if (row < 0 || col < 0)
        cell->CopyInfoFrom(p->headingDefault);
    else
        cell->CopyInfoFrom(p->gridDefault);
    // Looked up by screen column and left out for the top heading (row -1).
    if (col >= 0)
        if (const auto found = p->colDefaults.find(col); found != p->colDefaults.end() && row >= 0)
            cell->CopyInfoFrom(found->second);
    CUGDataSource* source = p->Source();
    if (!source)
        return UG_NA;
    // Only real columns are translated; a negative one goes to the source as it is. If column 2
    // translates to 5, the source is asked for 5.
    return source->GetCell(col >= 0 ? GetColTranslation(col) : col, row, cell);
}

// Writes straight to the source, with no defaults involved. The redraw takes the screen column,
// not the translated one.
int CUGCtrl::SetCell(int col, long row, CUGCell* cell)
{
    CUGDataSource* source = p->Source();
    if (!source || !cell)
        return UG_NA;
    const int result = source->SetCell(col >= 0 ? GetColTranslation(col) : col, row, cell);
    RedrawCell(col, row);
    return result;
}

// The result of GetCell is not looked at, so without a source the text is whatever the defaults
// left in the cell.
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

// Adds to what is selected already; call ClearSelections first to replace it. With row selection
// the columns given are ignored and the range spans the full width.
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

int CUGCtrl::GetColTranslation(int col) const
{
    return p->Translate(col);
}

// SetNumberCols sizes the table to the column count, so a column that passes the check has an
// entry. The target column is not checked.
int CUGCtrl::SetColTranslation(int col, int transCol)
{
    if (col < 0 || col >= p->numCols)
        return UG_ERROR;
    p->translation[static_cast<size_t>(col)] = transCol;
    RedrawAll();
    return UG_SUCCESS;
}

// Gives 0 for a column that does not exist; the overload below returns UG_ERROR instead and leaves
// the width untouched.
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

// With locked columns, the resize signal makes PlaceLocked follow the new width.
int CUGCtrl::SetColWidth(int col, int width)
{
    if (!p->view || col < 0 || col >= p->numCols || width < 0)
        return UG_ERROR;
    p->view->setColumnWidth(col, width);
    return UG_SUCCESS;
}

int CUGCtrlPrivate::HeadingWidth(int col) const
{
    const QHeaderView* header = view->horizontalHeader();
    // Every heading keeps room for the sort arrow drawn beside its text: the arrow moves to another
    // column with a sort, and no sort refits the columns.
    // Measured as the header itself measures a section: in bold, which a highlighted section uses.
    QStyleOptionHeader heading;
    heading.initFrom(header);
    QFont bold = header->font();
    bold.setBold(true);
    // Must come after initFrom, which sets the header's normal font metrics.
    heading.fontMetrics = QFontMetrics(bold);
    // The pixmap is never painted. It makes the icon non-null, so the style counts room for one.
    heading.icon = QIcon(QPixmap(kArrowSize, kArrowSize));
    heading.text = pkui::ToQString(q->QuickGetText(col, -1));
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &heading, QSize(), header).width();
}

// Sets each column to its widest text plus a margin. calcRange is the number of rows measured,
// counted from the top visible row.
int CUGCtrl::BestFit(int startCol, int endCol, int calcRange, int flag)
{
    if (!p->view || startCol < 0 || endCol >= p->numCols || startCol > endCol)
        return UG_ERROR;
    const QFontMetrics metrics(p->view->font());
    // With top row 10, 100 rows and a range of 20, rows 10 to 29 are measured. A range of 0 or
    // less measures no rows.
    const long lastRow = std::min<long>(p->numRows, GetTopRow() + std::max(0, calcRange));
    for (int col = startCol; col <= endCol; ++col)
    {
        int widest = 0;
        // The heading's width already includes its own padding, so the margin added at the end is
        // taken off first.
        if (flag & UG_BESTFIT_TOPHEADINGS)
            widest = p->HeadingWidth(col) - kBestFitMargin;
        for (long row = GetTopRow(); row < lastRow; ++row)
        {
            // A cell in a font of its own (a bold total, an italic prompt) is measured in it.
            CUGCell cell;
            GetCell(col, row, &cell);
            const int font = cell.GetFont();
            const QString text = pkui::ToQString(cell.GetText());
            // A font number outside the list means the cell uses the view's font.
            const int width = font >= 0 && font < static_cast<int>(p->fonts.size())
                                  ? QFontMetrics(p->fonts[static_cast<size_t>(font)]).horizontalAdvance(text)
                                  : metrics.horizontalAdvance(text);
            widest = std::max(widest, width);
        }
        SetColWidth(col, widest + kBestFitMargin);
    }
    return UG_SUCCESS;
}

// Shares the room the other columns leave among startCol to endCol, in proportion to their present
// widths.
int CUGCtrl::FitToWindow(int startCol, int endCol)
{
    if (!p->view || startCol < 0 || endCol >= p->numCols || startCol > endCol)
        return UG_ERROR;
    int total = 0;
    int others = 0;
    for (int col = 0; col < p->numCols; ++col)
        (col >= startCol && col <= endCol ? total : others) += GetColWidth(col);
    const int room = p->view->viewport()->width() - others;
    // A total of zero would divide by zero below.
    if (total <= 0 || room <= 0)
        return UG_ERROR;
    // A window too narrow for the columns shrinks none below its heading: the grid scrolls
    // sideways instead of cutting the headings ("al Cut Width").
    const bool shrinking = room < total;
    int given = 0;
    for (int col = startCol; col <= endCol; ++col)
    {
        // The last column takes what rounding left over, so the columns fill the window exactly.
        int width = col == endCol && !shrinking ? room - given : GetColWidth(col) * room / total;
        // The floor is the heading or the present width, whichever is smaller, so shrinking does
        // not widen a column. At a quarter of the size, a column of 200 with a heading of 80 gets
        // 80, not 50; one of 50 stays at 50.
        if (shrinking)
            width = std::max(width, std::min(GetColWidth(col), p->HeadingWidth(col)));
        SetColWidth(col, width);
        given += width;
    }
    return UG_SUCCESS;
}

int CUGCtrl::SortBy(int col, int flag)
{
    return SortBy(&col, 1, flag);
}

// The source sorts by its own column numbers. They are translated in a copy, so the caller's array
// stays as it was.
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

// Makes headings draggable; the sectionMoved handler in CreateGrid deals with the drop.
int CUGCtrl::EnableColSwapping(BOOL enable)
{
    if (!p->view)
        return UG_ERROR;
    p->view->horizontalHeader()->setSectionsMovable(enable != FALSE);
    return UG_SUCCESS;
}

// Disabling keeps the menu and its items, so enabling again brings them back.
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
    // The items after a removed one move up, so removing position 0 repeatedly empties the menu.
    // Going by position also takes out separators, whatever their ID.
    while (p->menu.GetMenuItemCount() > 0)
        p->menu.RemoveMenu(0, MF_BYPOSITION);
    return UG_SUCCESS;
}

// An ID of -1, or null or empty text, adds a separator. The menu is made when needed, so items can
// be added before EnableMenu.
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

// The menu belongs to the control; the caller may change it but must not delete it.
CMenu* CUGCtrl::GetPopupMenu()
{
    if (!p->menu.GetSafeHmenu())
        p->menu.CreatePopupMenu();
    return &p->menu;
}

// The point is in the grid's client coordinates; null means its top left corner.
int CUGCtrl::StartMenu(int col, long row, POINT* point, int section)
{
    if (!p->menuEnabled)
        return UG_ERROR;
    if (!OnMenuStart(col, row, section))
        return UG_SUCCESS;
    // Counted after OnMenuStart, so items that handler adds or removes are taken into account.
    if (p->menu.GetMenuItemCount() <= 0)
        return UG_SUCCESS;
    CPoint at = point ? CPoint(point->x, point->y) : CPoint(0, 0);
    ClientToScreen(&at);
    // The grid asks for the choice itself and hands it to OnMenuCommand.
    const HWND self = m_hWnd;
    // TPM_RETURNCMD makes the call return the chosen ID, or 0 when the menu is dismissed. An item
    // with ID 0 would therefore look like no choice.
    const int chosen =
        p->menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, this);
    // The control can be destroyed while the menu is open, so the test uses the handle copied
    // beforehand rather than the member.
    if (chosen != 0 && ::IsWindow(self))
        OnMenuCommand(col, row, section, chosen);
    return UG_SUCCESS;
}

// Both cells must be non-null. The sign is turned for a descending sort, so -1 becomes 1; without
// that flag the order is ascending.
int CUGCtrl::OnSortEvaluate(CUGCell* cell1, CUGCell* cell2, int flags)
{
    const int result = CUGMem::Evaluate(*cell1, *cell2);
    return (flags & UG_SORT_DESCENDING) ? -result : result;
}
