/*
 * Wraps a Qt tab bar, which reports a change only after making it, so that the parent can refuse
 * the change first. A user's change is undone, then SelectByUser asks the parent, selects the tab
 * and tells the parent. Changes by the program set m_quiet to silence the signal handler and store
 * the current index in the bar's "pkPrevious" property, the tab to go back to. New code that can
 * move the current tab must do both.
 */
#include "platform/uikit/CTabCtrl.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace
{

// Null when the window has no widget or the widget is no tab bar; each caller tests for it.
QTabBar* Bar(const CWnd* wnd)
{
    return qobject_cast<QTabBar*>(pkui::GetWidget(wnd));
}

} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* bar = new QTabBar(pkui::GetClientWidget(pParentWnd));
    // Tabs keep their own width instead of stretching to fill the bar.
    bar->setExpanding(false);
    if (!pkui::AttachWidget(this, bar, pParentWnd, nID, dwStyle, rect))
        return FALSE;
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this, bar](int index) {
        if (m_quiet)
            return;
        // Qt has already moved; go back and let the parent decide.
        const int previous = bar->property("pkPrevious").toInt();
        // Going back emits currentChanged once more; without the flag the handler would take that
        // for another choice by the user.
        m_quiet = true;
        bar->setCurrentIndex(previous);
        m_quiet = false;
        // If tab 0 is current and the user clicks tab 2, the bar is back on 0 here and
        // SelectByUser gets 2. Without the step back it would find 2 already current and return
        // without asking.
        SelectByUser(index);
    });
    return TRUE;
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0)
        return -1;
    // Qt makes the first tab inserted current and emits the signal, which must not reach the
    // parent as a user's choice.
    m_quiet = true;
    // An index past the end appends: 9 in a bar of three tabs gives index 3.
    const int index = bar->insertTab(std::min(nItem, bar->count()), pkui::ToQString(lpszItem));
    bar->setProperty("pkPrevious", bar->currentIndex());
    m_quiet = false;
    return index;
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count())
        return FALSE;
    m_quiet = true;
    bar->removeTab(nItem);
    // Removing a tab can select a neighbour or shift the current index, so the tab to go back to
    // is read afresh.
    bar->setProperty("pkPrevious", bar->currentIndex());
    m_quiet = false;
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    QTabBar* bar = Bar(this);
    if (!bar)
        return FALSE;
    while (bar->count() > 0)
        DeleteItem(bar->count() - 1);
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    const QTabBar* bar = Bar(this);
    return bar ? bar->count() : 0;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    const QTabBar* bar = Bar(this);
    return bar ? pkui::FromQString(bar->tabText(nItem)) : CString();
}

int CTabCtrl::GetCurSel() const
{
    const QTabBar* bar = Bar(this);
    return bar ? bar->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int nItem)
{
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count())
        return -1;
    const int previous = bar->currentIndex();
    m_quiet = true;
    bar->setCurrentIndex(nItem);
    bar->setProperty("pkPrevious", nItem);
    m_quiet = false;
    return previous;
}

void CTabCtrl::SelectByUser(int nItem)
{
    QTabBar* bar = Bar(this);
    if (!bar || nItem < 0 || nItem >= bar->count() || nItem == bar->currentIndex())
        return;
    // The parent may destroy this control while it handles the notice. The handle is therefore
    // copied first, and members are touched again only if it still leads to this object.
    const HWND self = m_hWnd;
    if (Notify(TCN_SELCHANGING) != 0 || FromHandle(self) != this)
        return;
    SetCurSel(nItem);
    // Must stay the last step, since the parent may destroy the control here too.
    Notify(TCN_SELCHANGE);
}

LRESULT CTabCtrl::Notify(int code)
{
    CWnd* parent = GetParent();
    // Without a parent the answer is 0, which SelectByUser takes as consent.
    if (!parent)
        return 0;
    // Lives on the stack, so the parent may use the pointer only while it handles the message.
    NMHDR notice;
    notice.hwndFrom = m_hWnd;
    notice.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notice.code = code;
    return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                               reinterpret_cast<LPARAM>(&notice));
}
