/*
 * Runs a tab control as a Qt tab row inside a host widget, with a list of items kept in the same
 * order as the row's tabs. The row holds the current index and the items hold the page windows, so
 * inserting and deleting change both and then call ShowSelected to bring the pages into line. A
 * press travels from TabRow through ClickTab to OnItemClick, whose base ends in SetCurSel;
 * ClickTab then notifies the parent if the selection changed on the way. Without an attached
 * widget there is no row, so InsertItem gives null and GetCurSel gives -1.
 */
#include "platform/commandbars/CXTPTabControl.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CXTPTabControl, CWnd)

namespace
{

// Tabs that change only through the control's OnItemClick: a press asks it, the keyboard and
// the wheel do nothing of their own.
class TabRow : public QTabBar
{
public:
    TabRow(CXTPTabControl* owner, QWidget* parent) : QTabBar(parent), q(owner)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The base handler is not called, so the row does not switch by itself; the pressed tab
    // becomes current only if OnItemClick leads to SetCurSel.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int index = tabAt(event->position().toPoint());
        // tabAt gives -1 for a press beside the tabs.
        if (index >= 0)
            q->ClickTab(index);
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    CXTPTabControl* q;
};

// Looked up on each call instead of stored, so no pointer to the row can outlive the widget; null
// while there is no widget.
TabRow* Row(const CWnd* wnd)
{
    QWidget* widget = pkui::GetWidget(wnd);
    return widget ? widget->findChild<TabRow*>() : nullptr;
}

} // namespace

// Searches the list because an item does not store its position, which shifts as tabs before it
// come and go.
int CXTPTabManagerItem::GetIndex() const
{
    for (int i = 0; i < m_pControl->GetItemCount(); ++i)
        if (m_pControl->GetItem(i) == this)
            return i;
    return -1;
}

void CXTPTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption ? CString(lpszCaption) : CString();
    if (TabRow* row = Row(m_pControl))
        row->setTabText(GetIndex(), pkui::ToQString(m_strCaption));
}

BOOL CXTPTabManagerItem::IsSelected() const
{
    return m_pControl->GetSelectedItem() == this ? TRUE : FALSE;
}

void CXTPTabManagerItem::Select()
{
    m_pControl->SetSelectedItem(this);
}

CXTPTabControl::CXTPTabControl() = default;

CXTPTabControl::~CXTPTabControl()
{
    // Done here, while m_items and m_position still exist, so whatever the teardown calls in this
    // class finds them alive.
    DestroyWindow();
}

BOOL CXTPTabControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* widget = new CHostWidget<QWidget>();
    auto* row = new TabRow(this, widget);
    row->setMovable(false);
    row->setDrawBase(true);
    if (!pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect))
        return FALSE;
    Reposition();
    return TRUE;
}

CXTPTabManagerItem* CXTPTabControl::InsertItem(int nItem, LPCTSTR lpszItem, HWND hwndChild, int)
{
    TabRow* row = Row(this);
    if (!row)
        return nullptr;
    // With three tabs, both -1 and 7 become 3, which appends; 3 itself is also a valid place.
    const int at = nItem < 0 || nItem > GetItemCount() ? GetItemCount() : nItem;
    auto item = std::make_unique<CXTPTabManagerItem>(this, hwndChild);
    item->m_strCaption = lpszItem ? CString(lpszItem) : CString();
    CXTPTabManagerItem* added = item.get();
    m_items.insert(m_items.begin() + at, std::move(item));
    {
        // Qt makes the first tab current by itself and moves the current index up when a tab goes
        // in at or before it. The row's signals stay silent for this, and ShowSelected reads the
        // resulting index afterwards.
        const QSignalBlocker blocker(row);
        row->insertTab(at, pkui::ToQString(added->m_strCaption));
    }
    ShowSelected();
    return added;
}

void CXTPTabControl::DeleteItem(int nItem)
{
    TabRow* row = Row(this);
    if (!row || nItem < 0 || nItem >= GetItemCount())
        return;
    // This destroys the item, so pointers to it from InsertItem or GetItem are dead from here on.
    // The page window itself is not destroyed.
    m_items.erase(m_items.begin() + nItem);
    {
        const QSignalBlocker blocker(row);
        row->removeTab(nItem);
    }
    ShowSelected();
}

void CXTPTabControl::DeleteAllItems()
{
    while (GetItemCount() > 0)
        DeleteItem(GetItemCount() - 1);
}

CXTPTabManagerItem* CXTPTabControl::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)].get() : nullptr;
}

CXTPTabManagerItem* CXTPTabControl::FindItem(HWND hWnd) const
{
    // Items may have been added without a window, so a null handle must match nothing instead of
    // the first such item.
    for (const auto& item : m_items)
        if (hWnd && item->GetHandle() == hWnd)
            return item.get();
    return nullptr;
}

CXTPTabManagerItem* CXTPTabControl::GetSelectedItem() const
{
    return GetItem(GetCurSel());
}

int CXTPTabControl::GetCurSel() const
{
    TabRow* row = Row(this);
    return row ? row->currentIndex() : -1;
}

// Returns the index that was current before, or -1 if the call was refused or no tab was current.
// Going from tab 0 to tab 2 returns 0 and sets m_bChanged, which only ClickTab reads; a call from
// outside a click therefore notifies nobody.
int CXTPTabControl::SetCurSel(int nIndex)
{
    TabRow* row = Row(this);
    if (!row || nIndex < 0 || nIndex >= GetItemCount())
        return -1;
    const int previous = row->currentIndex();
    {
        const QSignalBlocker blocker(row);
        row->setCurrentIndex(nIndex);
    }
    m_bChanged = previous != nIndex;
    ShowSelected();
    return previous;
}

void CXTPTabControl::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    if (pItem)
        SetCurSel(pItem->GetIndex());
}

void CXTPTabControl::OnItemClick(CXTPTabManagerItem* pItem)
{
    SetSelectedItem(pItem);
}

void CXTPTabControl::ClickTab(int nIndex)
{
    CXTPTabManagerItem* item = GetItem(nIndex);
    // A click that arrives while OnItemClick is still running, for example from a message loop
    // inside a handler, is dropped.
    if (!item || m_bClicking)
        return;
    const HWND self = m_hWnd;
    m_bClicking = true;
    m_bChanged = false;
    OnItemClick(item);
    // OnItemClick may have destroyed the control, so the test uses the local copy of the handle
    // and no member is touched once the window is gone.
    if (!::IsWindow(self))
        return;
    m_bClicking = false;
    // Still false when a derived control refused the click or the tab was already current; the
    // parent hears nothing then.
    if (!m_bChanged)
        return;
    m_bChanged = false;
    if (CWnd* parent = GetParent())
    {
        NMHDR notice;
        notice.hwndFrom = m_hWnd;
        notice.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        notice.code = XTP_TCN_SELCHANGE;
        // Sent and not posted, because the notice lives on this stack frame. Both flags are
        // already reset, so the parent's handler may start another selection.
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(&notice));
    }
}

void CXTPTabControl::SetPosition(XTPTabPosition tabPosition)
{
    m_position = tabPosition;
    // The shape goes first because Reposition lays out by the row's size hint, and Qt turns that
    // hint into a vertical strip for the left and right shapes.
    if (TabRow* row = Row(this))
        row->setShape(tabPosition == xtpTabPositionBottom  ? QTabBar::RoundedSouth
                      : tabPosition == xtpTabPositionLeft  ? QTabBar::RoundedWest
                      : tabPosition == xtpTabPositionRight ? QTabBar::RoundedEast
                                                           : QTabBar::RoundedNorth);
    Reposition();
}

void CXTPTabControl::SetAllowReorder(BOOL bAllowReorder)
{
    // Kept for the program; a press here only ever selects, so tabs are never dragged.
    m_bAllowReorder = bAllowReorder;
}

// Takes the row's strip off one side of the widget. In a control of 300 by 200 with tabs 25 high
// on top, the area starts at y 25 and is 300 by 175. Empty while there is no widget.
CRect CXTPTabControl::GetClientArea() const
{
    QWidget* widget = pkui::GetWidget(this);
    TabRow* row = Row(this);
    if (!widget || !row)
        return CRect();
    const QSize hint = row->sizeHint();
    QRect area = widget->rect();
    switch (m_position)
    {
    case xtpTabPositionBottom:
        // QRect's bottom is the last row inside it: 199 - 25 = 174, and Reposition puts the tabs
        // at 200 - 25 = 175, directly below.
        area.setBottom(area.bottom() - hint.height());
        break;
    case xtpTabPositionLeft:
        area.setLeft(area.left() + hint.width());
        break;
    case xtpTabPositionRight:
        area.setRight(area.right() - hint.width());
        break;
    case xtpTabPositionTop:
        area.setTop(area.top() + hint.height());
        break;
    }
    return pkui::FromQRect(area);
}

// Must use the same size hint and sides as GetClientArea, or the pages and the tabs would overlap.
void CXTPTabControl::Reposition()
{
    QWidget* widget = pkui::GetWidget(this);
    TabRow* row = Row(this);
    if (!widget || !row)
        return;
    const QSize hint = row->sizeHint();
    const QRect all = widget->rect();
    switch (m_position)
    {
    case xtpTabPositionBottom:
        row->setGeometry(0, all.height() - hint.height(), all.width(), hint.height());
        break;
    case xtpTabPositionLeft:
        row->setGeometry(0, 0, hint.width(), all.height());
        break;
    case xtpTabPositionRight:
        row->setGeometry(all.width() - hint.width(), 0, hint.width(), all.height());
        break;
    case xtpTabPositionTop:
        row->setGeometry(0, 0, all.width(), hint.height());
        break;
    }
    ShowSelected();
}

void CXTPTabControl::ShowSelected()
{
    QWidget* widget = pkui::GetWidget(this);
    if (!widget)
        return;
    const int selected = GetCurSel();
    const QRect area = pkui::ToQRect(GetClientArea());
    // Hidden pages are placed too, so they already fit when their tab is selected. With no current
    // tab the index is -1 and every page found is hidden.
    for (int i = 0; i < GetItemCount(); ++i)
    {
        CWnd* page = CWnd::FromHandle(m_items[static_cast<size_t>(i)]->GetHandle());
        QWidget* pageWidget = page ? pkui::GetWidget(page) : nullptr;
        if (!pageWidget)
            continue;
        // The page may live in the control or beside it; it covers the tab area either way.
        QWidget* pageParent = pageWidget->parentWidget();
        // A page beside the control needs the area in its own parent's coordinates. With the
        // control at (10, 40) in that parent and the area starting at (0, 25), the page goes to
        // (10, 65).
        if (pageParent && pageParent != widget)
            pageWidget->setGeometry(
                QRect(pageParent->mapFromGlobal(widget->mapToGlobal(area.topLeft())), area.size()));
        else
            pageWidget->setGeometry(area);
        pageWidget->setVisible(i == selected);
        // A page that is a sibling of the control could otherwise lie hidden behind it.
        if (i == selected)
            pageWidget->raise();
    }
}

void CXTPTabControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Nothing here gives the widget a Qt layout, so row and pages follow a new size only through
    // this call.
    Reposition();
}
