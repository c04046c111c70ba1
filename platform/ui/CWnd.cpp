/*
 * Gives CWnd objects their windows by tying each to a Qt widget. AttachWidget registers a handle,
 * stores it in a property of the widget and sends WM_CREATE; from then on lookups go from widget
 * to handle to object. Messages enter through SendMessage, which calls WindowProc and tracks how
 * deep the handling is. DestroyWindow and the destructor gather the handles below, send
 * WM_DESTROY, detach each object from its widget and let the widget go last. Because handlers may
 * delete objects, the teardown keeps handles and looks them up again.
 */
#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace
{

// Holds the handle as a number, not a pointer to the object, so a handle that is no longer
// registered finds no window.
const char* const HandleProperty = "pkHwnd";
// While any event or sent message is being handled a destroyed window's widget is deleted later, not
// under its own event handler.
int g_dispatchDepth = 0;

CWnd* HostOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QVariant value = widget->property(HandleProperty);
    if (!value.isValid())
        return nullptr;
    return pkui::LookupWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value.toULongLong())));
}

// The nearest windows below a widget (plain Qt widgets in between are looked through).
void CollectChildWindows(const QWidget* widget, std::vector<CWnd*>& out)
{
    for (QObject* child : widget->children())
    {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        // Hosts are tested first, so a popup that has its own CWnd still counts as a child; only
        // plain top-level widgets are not searched.
        if (CWnd* host = HostOf(w))
            out.push_back(host);
        else if (!w->isWindow())
            CollectChildWindows(w, out);
    }
}

// Ends a window's life as a window: WM_DESTROY, the handle dropped, the widget let go.
void DetachWindow(CWnd* wnd, bool notify)
{
    CWndPrivate* d = wnd->GetPrivate();
    if (!wnd->m_hWnd)
        return;
    if (notify)
        wnd->SendMessage(WM_DESTROY);
    for (auto& [id, timer] : d->timers)
    {
        timer->stop();
        timer->deleteLater();
    }
    d->timers.clear();
    // Can be null when the widget is already being destroyed, as Qt clears QPointers before it
    // emits destroyed. Otherwise the property, host pointer and signal are cut, so the widget's
    // later events or deletion no longer reach the object.
    if (QWidget* widget = d->widget)
    {
        widget->setProperty(HandleProperty, QVariant());
        if (auto* hostBase = dynamic_cast<CHostWidgetBase*>(widget))
            hostBase->m_pHost = nullptr;
        QObject::disconnect(widget, &QObject::destroyed, nullptr, nullptr);
    }
    pkui::UnregisterWindow(wnd->m_hWnd);
    wnd->m_hWnd = nullptr;
    d->widget = nullptr;
    d->client = nullptr;
    d->frames.clear();
    // Must stay last: an override may delete the object. The handle is already null, so the
    // destructor then returns at once.
    wnd->PostNcDestroy();
}

// The handles of every window at or below the widget, parents first.
void CollectAllWindows(QWidget* widget, std::vector<HWND>& out)
{
    // Callers put their own handle in the list first and the walk begins at their own widget, so
    // the search keeps that window from being listed twice.
    if (CWnd* host = HostOf(widget); host && std::find(out.begin(), out.end(), host->m_hWnd) == out.end())
        out.push_back(host->m_hWnd);
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child))
            CollectAllWindows(w, out);
}

// Ends the windows: WM_DESTROY parents first, then each lets go of its widget and handle children
// first, as the system's destroy and final messages go. Windows are looked up by handle at each
// step, since any handler may delete window objects (a window's final call often deletes itself).
void DestroyWindows(const std::vector<HWND>& handles, HWND noDestroyMessage)
{
    // For a frame holding a view holding a button, WM_DESTROY goes frame, view, button and the
    // detaching goes button, view, frame. The skipped handle is that of an object already in its
    // destructor.
    for (HWND h : handles)
        if (CWnd* wnd = pkui::LookupWindow(h); wnd && h != noDestroyMessage)
            wnd->SendMessage(WM_DESTROY);
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (CWnd* wnd = pkui::LookupWindow(*it))
            DetachWindow(wnd, false);
}

void DeleteWidget(const QPointer<QWidget>& widget)
{
    if (!widget)
        return;
    if (g_dispatchDepth > 0)
    {
        // Its own event may still be on the stack: it goes when the loop comes round.
        widget->hide();
        widget->deleteLater();
    }
    else
        delete widget.data();
}
} // namespace

// ---- The Qt side -------------------------------------------------------------------------------

namespace pkui
{

// The object has its handle, style and geometry before WM_CREATE, so its handler can already make
// children, and the widget is shown only after that succeeds. Answers FALSE when WM_CREATE gives
// -1 or the window is gone afterwards.
BOOL AttachWidget(CWnd* wnd, QWidget* widget, CWnd* pParentWnd, UINT nID, DWORD dwStyle, const RECT& rect,
                  DWORD dwExStyle)
{
    CWndPrivate* d = wnd->GetPrivate();
    if (wnd->m_hWnd)
        wnd->DestroyWindow();
    QWidget* parentWidget = pParentWnd ? GetClientWidget(pParentWnd) : nullptr;
    // A child moves into the parent's client widget. A popup without a Qt parent gets one too, but
    // with Qt::Window set so that it stays a top-level window owned by the parent.
    if (parentWidget && widget->parentWidget() != parentWidget && !(dwStyle & WS_POPUP))
        widget->setParent(parentWidget);
    else if (parentWidget && (dwStyle & WS_POPUP) && !widget->parentWidget())
        widget->setParent(parentWidget, widget->windowFlags() | Qt::Window);
    d->widget = widget;
    d->id = nID;
    d->style = dwStyle;
    d->exStyle = dwExStyle;
    wnd->m_hWnd = RegisterWindow(wnd);
    widget->setProperty(HandleProperty,
                        QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(wnd->m_hWnd)));
    // Host widgets reach the object through m_pHost; a plain Qt widget has no such pointer, so its
    // destroyed signal reports its end instead.
    if (auto* hostBase = dynamic_cast<CHostWidgetBase*>(widget))
        hostBase->m_pHost = wnd;
    else
        QObject::connect(widget, &QObject::destroyed, widget, [wnd] { WidgetDestroyed(wnd); });
    const CRect r(rect);
    // A rectangle with no width and no height leaves the geometry alone. One empty side is still
    // applied: width 0 and height 20 make a top-level window 1 by 20.
    if (r.Width() > 0 || r.Height() > 0)
    {
        if (widget->isWindow())
        {
            widget->move(r.left, r.top);
            widget->resize(std::max(1, r.Width()), std::max(1, r.Height()));
        }
        else
            widget->setGeometry(ToQRect(r));
    }
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);

    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.style = static_cast<LONG>(dwStyle);
    const HWND hWnd = wnd->m_hWnd;
    if (wnd->SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1)
    {
        if (LookupWindow(hWnd) == wnd)
            wnd->DestroyWindow();
        return FALSE;
    }
    if ((dwStyle & WS_VISIBLE) && wnd->m_hWnd)
        widget->setVisible(true);
    return wnd->m_hWnd ? TRUE : FALSE;
}

QWidget* GetWidget(const CWnd* wnd)
{
    return wnd ? wnd->GetPrivate()->widget.data() : nullptr;
}

QWidget* GetClientWidget(const CWnd* wnd)
{
    if (!wnd)
        return nullptr;
    CWndPrivate* d = wnd->GetPrivate();
    return d->client ? d->client.data() : d->widget.data();
}

// Windows made later with this parent go into client. Child searches start at the outer widget and
// look through plain ones, so they find them when client lies below it.
void SetClientWidget(CWnd* wnd, QWidget* client)
{
    wnd->GetPrivate()->client = client;
}

CWnd* FindWindow(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (CWnd* host = HostOf(w))
            return host;
    return nullptr;
}

QPainter* GetPaintPainter(const CWnd* wnd)
{
    return wnd ? wnd->GetPrivate()->paintPainter : nullptr;
}

void WidgetDestroyed(CWnd* wnd)
{
    DetachWindow(wnd, true);
}

DispatchScope::DispatchScope()
{
    ++g_dispatchDepth;
}

DispatchScope::~DispatchScope()
{
    --g_dispatchDepth;
}

} // namespace pkui

// ---- CWnd --------------------------------------------------------------------------------------

CWnd::CWnd() : d(std::make_unique<CWndPrivate>(this)) {}

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
    // Kept apart because detaching clears d->widget. Virtual calls on this object from here reach
    // only CWnd's own versions, as the derived parts are already destroyed.
    const QPointer<QWidget> widget = d->widget;
    // Too late for this object's own WM_DESTROY; its children still hear theirs.
    std::vector<HWND> handles{m_hWnd};
    if (widget)
        CollectAllWindows(widget, handles);
    DestroyWindows(handles, m_hWnd);
    DeleteWidget(widget);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return pkui::LookupWindow(hWnd);
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext*)
{
    return CreateEx(0, nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID)
{
    auto* widget = new CHostWidget<QWidget>(pParentWnd ? pkui::GetClientWidget(pParentWnd) : nullptr);
    // Tells Qt not to fill the background first, so the window's own painting must cover its whole
    // area.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setMouseTracking(true);
    d->ownPaint = true;
    if (lpszWindowName && *lpszWindowName)
        widget->setWindowTitle(pkui::ToQString(lpszWindowName));
    return pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect, dwExStyle);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    const QPointer<QWidget> widget = d->widget;
    std::vector<HWND> handles{m_hWnd};
    if (widget)
        CollectAllWindows(widget, handles);
    // This object may be deleted from here on (its final call may delete it).
    DestroyWindows(handles, nullptr);
    DeleteWidget(widget);
    return TRUE;
}

// Hands a widget from one CWnd to another without destroying it, so no WM_DESTROY or WM_CREATE is
// sent for it; the old handle stops working and a new one is registered.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* current = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!current || current == this)
        return current == this ? TRUE : FALSE;
    QWidget* widget = current->d->widget;
    if (!widget)
        return FALSE;
    // The template's window object lets go of the widget, this object takes it over.
    const DWORD style = current->d->style;
    // Read before the release, since PostNcDestroy may delete current.
    const DWORD exStyle = current->d->exStyle;
    CFont* font = current->d->font;
    const bool ownPaint = current->d->ownPaint;
    widget->setProperty(HandleProperty, QVariant());
    if (auto* hostBase = dynamic_cast<CHostWidgetBase*>(widget))
        hostBase->m_pHost = nullptr;
    QObject::disconnect(widget, &QObject::destroyed, nullptr, nullptr);
    pkui::UnregisterWindow(current->m_hWnd);
    current->m_hWnd = nullptr;
    current->d->widget = nullptr;
    current->PostNcDestroy();

    if (m_hWnd)
        DestroyWindow();
    d->widget = widget;
    d->id = nID;
    d->style = style;
    d->exStyle = exStyle;
    d->font = font;
    d->ownPaint = ownPaint;
    m_hWnd = pkui::RegisterWindow(this);
    widget->setProperty(HandleProperty,
                        QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(m_hWnd)));
    if (auto* hostBase = dynamic_cast<CHostWidgetBase*>(widget))
        hostBase->m_pHost = this;
    else
        QObject::connect(widget, &QObject::destroyed, widget, [this] { pkui::WidgetDestroyed(this); });
    // The place for a control class to set itself up, as WM_CREATE does not come on this path.
    PreSubclassWindow();
    return TRUE;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = d->style;
    if (QWidget* w = d->widget)
    {
        // A child under a hidden parent is not visible to Qt but still carries WS_VISIBLE if it
        // was not hidden itself; a top-level window counts only when shown.
        style = w->isVisible() || (w->isVisibleTo(w->parentWidget()) && !w->isWindow()) ? style | WS_VISIBLE
                                                                                        : style & ~WS_VISIBLE;
        style = w->isEnabled() ? style & ~WS_DISABLED : style | WS_DISABLED;
    }
    return style;
}

DWORD CWnd::GetExStyle() const
{
    return d->exStyle;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    const DWORD before = d->style;
    // Removes before adding, so a bit in both masks ends up set: 0x5 with 0x4 removed and 0x6
    // added gives 0x7.
    d->style = (d->style & ~dwRemove) | dwAdd;
    return before != d->style;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    const DWORD before = d->exStyle;
    d->exStyle = (d->exStyle & ~dwRemove) | dwAdd;
    return before != d->exStyle;
}

CWnd* CWnd::GetParent() const
{
    QWidget* w = d->widget;
    return w ? pkui::FindWindow(w->parentWidget()) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    QWidget* w = d->widget;
    return w ? pkui::FindWindow(w->window()) : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return static_cast<int>(d->id);
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int before = static_cast<int>(d->id);
    d->id = static_cast<UINT>(nID);
    return before;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!d->widget)
        return nullptr;
    std::vector<CWnd*> children;
    CollectChildWindows(d->widget, children);
    // Only the nearest windows are searched, not those inside another child window; with duplicate
    // ids the first in Qt's child order wins.
    for (CWnd* child : children)
        if (child->GetDlgCtrlID() == nID)
            return child;
    return nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    if (nCmd == GW_CHILD)
    {
        if (!d->widget)
            return nullptr;
        std::vector<CWnd*> children;
        CollectChildWindows(d->widget, children);
        return children.empty() ? nullptr : children.front();
    }
    CWnd* parent = GetParent();
    if (!parent || !parent->d->widget)
        return nullptr;
    std::vector<CWnd*> siblings;
    CollectChildWindows(parent->d->widget, siblings);
    // For siblings A, B, C, seen from B next is C and previous is A; the ends answer null and do
    // not wrap.
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (nCmd == GW_HWNDFIRST)
        return siblings.empty() ? nullptr : siblings.front();
    if (it == siblings.end())
        return nullptr;
    if (nCmd == GW_HWNDNEXT)
        return it + 1 == siblings.end() ? nullptr : *(it + 1);
    if (nCmd == GW_HWNDPREV)
        return it == siblings.begin() ? nullptr : *(it - 1);
    return nullptr;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    if (!d->widget)
        return nullptr;
    std::vector<CWnd*> children;
    CollectChildWindows(d->widget, children);
    std::vector<CWnd*> stops;
    for (CWnd* child : children)
        if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowEnabled() && child->IsWindowVisible())
            stops.push_back(child);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), pWndCtl);
    // A null control, or one that is not a stop, gives the last stop for a backward move and the
    // first otherwise. Among stops A, B, C the search wraps: after C comes A, before A comes C.
    if (it == stops.end())
        return bPrevious ? stops.back() : stops.front();
    if (bPrevious)
        return it == stops.begin() ? stops.back() : *(it - 1);
    return it + 1 == stops.end() ? stops.front() : *(it + 1);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    QWidget* mine = d->widget;
    QWidget* theirs = pWnd ? pWnd->d->widget.data() : nullptr;
    // True at any depth, but not for the window itself; Qt's isAncestorOf stays within one
    // top-level window, so owned popups do not count.
    return mine && theirs && theirs != mine && mine->isAncestorOf(theirs);
}

BOOL CWnd::IsWindow() const
{
    return ::IsWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pkui::IsUiThread())
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    CWndPrivate::Frame frame{message, wParam, lParam, nullptr};
    d->frames.push_back(&frame);
    const HWND hWnd = m_hWnd;
    CWndPrivate* const priv = d.get();
    // Keeps the depth above zero during WindowProc, so a window destroyed by its own handler keeps
    // its widget until the loop comes round.
    const pkui::DispatchScope depth;
    const LRESULT result = WindowProc(message, wParam, lParam);
    // If the window ended meanwhile, DetachWindow has already cleared the frames and the object
    // may be deleted, so neither is touched.
    if (hWnd && pkui::LookupWindow(hWnd) == this)
    {
        auto it = std::find(priv->frames.begin(), priv->frames.end(), &frame);
        if (it != priv->frames.end())
            priv->frames.erase(it);
    }
    else if (!hWnd)
    {
        auto it = std::find(priv->frames.begin(), priv->frames.end(), &frame);
        if (it != priv->frames.end())
            priv->frames.erase(it);
    }
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(nID);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    if (!d->widget)
        return;
    std::vector<CWnd*> children;
    CollectChildWindows(d->widget, children);
    std::vector<HWND> handles;
    for (CWnd* child : children)
        handles.push_back(child->m_hWnd);
    // Handlers may destroy siblings or the child itself, so each handle is looked up before the
    // message and again before going deeper.
    for (HWND h : handles)
    {
        CWnd* child = FromHandle(h);
        if (!child)
            continue;
        child->SendMessage(message, wParam, lParam);
        if (bDeep && FromHandle(h) == child)
            child->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    QWidget* w = d->widget;
    if (!w)
        return 0;
    // An id has one timer at most: SetTimer(1, 500) and then SetTimer(1, 100) leave a single timer
    // at 100 ms.
    QTimer*& timer = d->timers[nIDEvent];
    if (!timer)
    {
        timer = new QTimer(w);
        // The lambda keeps the handle, not this, so a tick after the window has ended finds
        // nobody.
        const HWND hWnd = m_hWnd;
        QObject::connect(timer, &QTimer::timeout, timer, [hWnd, nIDEvent] {
            if (CWnd* wnd = CWnd::FromHandle(hWnd))
                wnd->SendMessage(WM_TIMER, nIDEvent);
        });
    }
    timer->start(static_cast<int>(nElapse));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    const auto it = d->timers.find(nIDEvent);
    if (it == d->timers.end())
        return FALSE;
    it->second->stop();
    // May be called from the timer's own WM_TIMER handler, while its signal is still on the stack;
    // deleting it at once would pull it from under itself.
    it->second->deleteLater();
    d->timers.erase(it);
    return TRUE;
}
