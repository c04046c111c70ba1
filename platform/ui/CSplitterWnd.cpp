/*
 * Lays out a grid of child panes and lets the user drag the bars between them. The widget finds
 * the pressed bar with RowBarAt or ColumnBarAt and hands each new place to TrackRowBar or
 * TrackColumnBar, which change the ideal size before the bar and call RecalcLayout. RecalcLayout
 * turns ideal sizes into current ones and moves the pane widgets. Hit tests read the current
 * sizes, so a new ideal size has no effect on them until a layout has run. CreateStatic must come
 * before CreateView, because it sets the grid that CreateView checks against.
 */
#include "platform/ui/CSplitterWnd.h"

#include "platform/core/CObject.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

// The splitter's widget: draws the bars and drags them.
class CSplitterWndPrivate : public QWidget
{
public:
    // Mouse tracking brings move events while no button is down, which the cursor change over a
    // bar depends on.
    explicit CSplitterWndPrivate(CSplitterWnd* owner) : q(owner) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), pkui::ToQColor(GetSysColor(COLOR_BTNFACE)));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (event->button() != Qt::LeftButton || !q->m_bAllowSizing)
            return;
        m_row = q->RowBarAt(CPoint(at.x(), at.y()));
        // Where a row bar crosses a column bar the row bar wins, so a drag has just one of m_row
        // and m_col set.
        m_col = m_row < 0 ? q->ColumnBarAt(CPoint(at.x(), at.y())) : -1;
        if (m_row < 0 && m_col < 0)
            return;
        // The distance from the bar's start to the press is kept and taken off later positions, so
        // the bar does not jump to the pointer. A press at 105 on a bar starting at 102 keeps 3,
        // and a move to 125 puts the bar at 122.
        m_grab = m_row >= 0 ? at.y() - BarStart(q->m_rows, m_row, q->m_cyBorder, q->m_cySplitterGap)
                            : at.x() - BarStart(q->m_cols, m_col, q->m_cxBorder, q->m_cxSplitterGap);
        if (!q->m_bFullDrag)
        {
            if (!m_tracker)
                m_tracker = new QRubberBand(QRubberBand::Line, this);
            MoveTracker(at);
            m_tracker->show();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        if (m_row < 0 && m_col < 0)
        {
            const CPoint point(at.x(), at.y());
            if (q->m_bAllowSizing && q->RowBarAt(point) >= 0)
                setCursor(Qt::SplitVCursor);
            else if (q->m_bAllowSizing && q->ColumnBarAt(point) >= 0)
                setCursor(Qt::SplitHCursor);
            else
                unsetCursor();
            return;
        }
        if (q->m_bFullDrag)
            Apply(at);
        else
            MoveTracker(at);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_row < 0 && m_col < 0)
            return;
        // With an outline drag this is where the sizes change; with a full drag it settles the bar
        // at the point of release.
        Apply(event->position().toPoint());
        if (m_tracker)
            m_tracker->hide();
        m_row = m_col = -1;
    }

private:
    static int BarStart(const std::vector<CSplitterWnd::RowColInfo>& infos, int index, int border, int gap)
    {
        // The gap is added between entries but not after the last one, which gives the start of
        // the bar itself. With border 2, sizes 100 and 50 and gap 7, index 1 gives 2 + 100 + 7 +
        // 50 = 159.
        int at = border;
        for (int i = 0; i <= index; ++i)
            at += infos[static_cast<size_t>(i)].cur + (i < index ? gap : 0);
        return at;
    }
    void Apply(QPoint at)
    {
        if (m_row >= 0)
            q->TrackRowBar(m_row, at.y() - m_grab);
        else if (m_col >= 0)
            q->TrackColumnBar(m_col, at.x() - m_grab);
    }
    void MoveTracker(QPoint at)
    {
        if (m_row >= 0)
            m_tracker->setGeometry(0, at.y() - m_grab, width(), q->m_cySplitter);
        else
            m_tracker->setGeometry(at.x() - m_grab, 0, q->m_cxSplitter, height());
    }

    CSplitterWnd* q;
    int m_row = -1;
    int m_col = -1;
    int m_grab = 0;
    QRubberBand* m_tracker = nullptr;
};

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // A second call on a live window is refused, since resetting the grid would lose the sizes of
    // the panes already in it.
    if (nRows < 1 || nCols < 1 || m_hWnd)
        return FALSE;
    m_rows.assign(static_cast<size_t>(nRows), RowColInfo());
    m_cols.assign(static_cast<size_t>(nCols), RowColInfo());
    auto* widget = new CHostWidget<CSplitterWndPrivate>(this);
    CRect rect;
    if (QWidget* parent = pkui::GetClientWidget(pParentWnd))
        rect = pkui::FromQRect(parent->rect());
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext)
{
    if (!m_hWnd || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() || !pViewClass ||
        GetPane(row, col))
        return FALSE;
    auto* wnd = dynamic_cast<CWnd*>(pViewClass->CreateObject());
    if (!wnd)
        return FALSE;
    // The size counts for the whole row and column, so the pane made last in a row decides that
    // row's ideal height.
    m_rows[static_cast<size_t>(row)].ideal = sizeInit.cy;
    m_cols[static_cast<size_t>(col)].ideal = sizeInit.cx;
    const CRect rect(0, 0, sizeInit.cx, sizeInit.cy);
    const UINT id = static_cast<UINT>(IdFromRowCol(row, col));
    constexpr DWORD PaneStyle = WS_CHILD | WS_VISIBLE;
    BOOL created = FALSE;
    // Create is not virtual: each kind of window is made by its own.
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
        created = frame->Create(nullptr, nullptr, PaneStyle, rect, this, id, pContext);
    else if (auto* view = dynamic_cast<CView*>(wnd))
        created = view->Create(nullptr, nullptr, PaneStyle, rect, this, id, pContext);
    else
        created = wnd->Create(nullptr, nullptr, PaneStyle, rect, this, id, pContext);
    if (!created)
    {
        // A window that failed to make its widget is not deleted by it.
        delete wnd;
        return FALSE;
    }
    RecalcLayout();
    return TRUE;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (row >= 0 && row < GetRowCount())
    {
        cyCur = m_rows[static_cast<size_t>(row)].cur;
        cyMin = m_rows[static_cast<size_t>(row)].min;
    }
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows[static_cast<size_t>(row)].ideal = std::max(0, cyIdeal);
    m_rows[static_cast<size_t>(row)].min = std::max(0, cyMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (col >= 0 && col < GetColumnCount())
    {
        cxCur = m_cols[static_cast<size_t>(col)].cur;
        cxMin = m_cols[static_cast<size_t>(col)].min;
    }
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    m_cols[static_cast<size_t>(col)].ideal = std::max(0, cxIdeal);
    m_cols[static_cast<size_t>(col)].min = std::max(0, cxMin);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount())
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Row 1, column 2 gives the first pane id plus 18. Ids stay distinct for up to 16 columns;
    // GetPane and the layout find panes by nothing else.
    constexpr int PanesPerRow = 16;
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * PanesPerRow + col;
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const
{
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (pWnd && GetPane(r, c) == pWnd)
            {
                if (pRow)
                    *pRow = r;
                if (pCol)
                    *pCol = c;
                return TRUE;
            }
    return FALSE;
}

void CSplitterWnd::Layout(std::vector<RowColInfo>& infos, int available, int gap)
{
    // Sizes are dealt out from the first entry on. With 300 available, gap 7 and ideals 100 and 50
    // before a last entry, the sizes are 100, 50 and 300 - 107 - 57 = 136.
    int remaining = available;
    for (size_t i = 0; i < infos.size(); ++i)
    {
        RowColInfo& info = infos[i];
        // The last entry takes what is left, whatever its own ideal and minimum say.
        if (i + 1 == infos.size())
            info.cur = std::max(0, remaining);
        else
        {
            // The ideal size is first cut to the room left and then held against the minimum, so a
            // row can collapse to 0 because the window shrank. Its ideal is kept, and the size
            // comes back when there is room. A collapsed entry still uses up its gap, so its bar
            // can be dragged open again.
            info.cur = std::clamp(info.ideal, 0, std::max(0, remaining));
            if (info.cur < info.min)
                info.cur = 0;
            remaining -= info.cur + gap;
        }
    }
}

void CSplitterWnd::RecalcLayout()
{
    QWidget* widget = pkui::GetWidget(this);
    if (!widget)
        return;
    const int width = widget->width();
    const int height = widget->height();
    const int cols = GetColumnCount();
    const int rows = GetRowCount();
    Layout(m_cols, width - 2 * m_cxBorder, m_cxSplitterGap);
    Layout(m_rows, height - 2 * m_cyBorder, m_cySplitterGap);
    int y = m_cyBorder;
    for (int r = 0; r < rows; ++r)
    {
        const int cy = m_rows[static_cast<size_t>(r)].cur;
        int x = m_cxBorder;
        for (int c = 0; c < cols; ++c)
        {
            const int cx = m_cols[static_cast<size_t>(c)].cur;
            // Panes are looked up by id at each layout, so a window created directly with the
            // splitter as parent is placed too, and an empty cell is passed over.
            if (CWnd* pane = GetPane(r, c))
                if (QWidget* paneWidget = pkui::GetWidget(pane))
                    paneWidget->setGeometry(x, y, cx, cy);
            x += cx + m_cxSplitterGap;
        }
        y += cy + m_cySplitterGap;
    }
    widget->update();
}

int CSplitterWnd::RowBarAt(CPoint point) const
{
    int y = m_cyBorder;
    // The loop stops before the last row, which has no bar after it. With border 2, a first row of
    // 100 and gap 7, the first bar covers y from 102 to 108.
    for (int r = 0; r + 1 < GetRowCount(); ++r)
    {
        y += m_rows[static_cast<size_t>(r)].cur;
        if (point.y >= y && point.y < y + m_cySplitterGap)
            return r;
        y += m_cySplitterGap;
    }
    return -1;
}

int CSplitterWnd::ColumnBarAt(CPoint point) const
{
    int x = m_cxBorder;
    for (int c = 0; c + 1 < GetColumnCount(); ++c)
    {
        x += m_cols[static_cast<size_t>(c)].cur;
        if (point.x >= x && point.x < x + m_cxSplitterGap)
            return c;
        x += m_cxSplitterGap;
    }
    return -1;
}

void CSplitterWnd::TrackRowBar(int row, int y)
{
    if (!m_bAllowSizing || row < 0 || row + 1 >= GetRowCount())
        return;
    int start = m_cyBorder;
    for (int r = 0; r < row; ++r)
        start += m_rows[static_cast<size_t>(r)].cur + m_cySplitterGap;
    // The new ideal is the distance from the row's start to the bar: if the row starts at 109 and
    // the bar goes to 159, it is 50. A bar dragged above the start gives 0. Rows before it stay
    // where they are, and the last row takes up the difference.
    m_rows[static_cast<size_t>(row)].ideal = std::max(0, y - start);
    RecalcLayout();
}

void CSplitterWnd::TrackColumnBar(int col, int x)
{
    if (!m_bAllowSizing || col < 0 || col + 1 >= GetColumnCount())
        return;
    // The start comes from the current sizes of the columns before it, which are what the user
    // sees, and not from their ideal sizes.
    int start = m_cxBorder;
    for (int c = 0; c < col; ++c)
        start += m_cols[static_cast<size_t>(c)].cur + m_cxSplitterGap;
    m_cols[static_cast<size_t>(col)].ideal = std::max(0, x - start);
    RecalcLayout();
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}
