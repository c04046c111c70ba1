#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace
{

const char* const HandleProperty = "pkHwnd";

// Key and button state of the input message being handled, for GetKeyState.
Qt::KeyboardModifiers g_inputModifiers;
bool g_inInput = false;
// While any event is being handled a destroyed window's widget is deleted later, not under its
// own event handler.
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
        if (CWnd* host = HostOf(w))
            out.push_back(host);
        else if (!w->isWindow())
            CollectChildWindows(w, out);
    }
}

UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM PointParam(const QPointF& point)
{
    const QPoint p = point.toPoint();
    return MAKELPARAM(p.x(), p.y());
}

struct InputScope
{
    explicit InputScope(Qt::KeyboardModifiers modifiers) : saved(g_inputModifiers), savedIn(g_inInput)
    {
        g_inputModifiers = modifiers;
        g_inInput = true;
    }
    ~InputScope()
    {
        g_inputModifiers = saved;
        g_inInput = savedIn;
    }
    Qt::KeyboardModifiers saved;
    bool savedIn;
};

struct DepthScope
{
    DepthScope() { ++g_dispatchDepth; }
    ~DepthScope() { --g_dispatchDepth; }
};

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
    wnd->PostNcDestroy();
}

// The handles of every window at or below the widget, parents first.
void CollectAllWindows(QWidget* widget, std::vector<HWND>& out)
{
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

BOOL AttachWidget(CWnd* wnd, QWidget* widget, CWnd* pParentWnd, UINT nID, DWORD dwStyle, const RECT& rect,
                  DWORD dwExStyle)
{
    CWndPrivate* d = wnd->GetPrivate();
    if (wnd->m_hWnd)
        wnd->DestroyWindow();
    QWidget* parentWidget = pParentWnd ? GetClientWidget(pParentWnd) : nullptr;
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
    if (auto* hostBase = dynamic_cast<CHostWidgetBase*>(widget))
        hostBase->m_pHost = wnd;
    else
        QObject::connect(widget, &QObject::destroyed, widget, [wnd] { WidgetDestroyed(wnd); });
    const CRect r(rect);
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

UINT VirtualKeyOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key)
    {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

bool DispatchEvent(CWnd* wnd, QEvent* e, const std::function<bool(QEvent*)>& base)
{
    CWndPrivate* d = wnd->GetPrivate();
    const DepthScope depth;
    auto runBase = [&base, e] { return base(e); };
    switch (e->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    {
        auto* me = static_cast<QMouseEvent*>(e);
        UINT message = WM_MOUSEMOVE;
        const bool right = me->button() == Qt::RightButton;
        if (e->type() == QEvent::MouseButtonPress)
            message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        else if (e->type() == QEvent::MouseButtonRelease)
            message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        else if (e->type() == QEvent::MouseButtonDblClick)
            message = right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK;
        if (e->type() != QEvent::MouseMove && me->button() == Qt::MiddleButton)
            return base(e);
        const InputScope input(me->modifiers());
        if (e->type() == QEvent::MouseMove)
        {
            // The window may choose the cursor over its client area before it hears the move.
            constexpr UINT HTCLIENT = 1;
            const HWND hWnd = wnd->m_hWnd;
            wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            if (LookupWindow(hWnd) != wnd)
                return true;
        }
        bool ranBase = false;
        const bool handled =
            d->Dispatch(message, MouseFlags(me->buttons(), me->modifiers()), PointParam(me->position()), [&] {
                ranBase = true;
                return base(e);
            });
        if (!ranBase)
            e->accept();
        return handled;
    }
    case QEvent::Wheel:
    {
        auto* we = static_cast<QWheelEvent*>(e);
        const InputScope input(we->modifiers());
        const auto delta = static_cast<short>(we->angleDelta().y());
        const WPARAM w = MAKEWPARAM(MouseFlags(we->buttons(), we->modifiers()), static_cast<UINT>(delta));
        return d->Dispatch(WM_MOUSEWHEEL, w, PointParam(we->globalPosition()), runBase);
    }
    case QEvent::KeyPress:
    {
        auto* ke = static_cast<QKeyEvent*>(e);
        const InputScope input(ke->modifiers());
        const UINT vk = VirtualKeyOf(ke->key());
        if (vk == VK_TAB && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        {
            // TAB moves through the dialog unless the window asks for it.
            const auto code = static_cast<UINT>(wnd->SendMessage(WM_GETDLGCODE, vk));
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
                return base(e);
        }
        const LPARAM keyData = MAKELPARAM(1, ke->isAutoRepeat() ? 0x4000 : 0);
        const QString text = ke->text();
        bool ranBase = false;
        auto keyBase = [&base, e, &ranBase] {
            ranBase = true;
            return base(e);
        };
        auto charStage = [d, &keyBase, text, keyData, vk]() -> bool {
            const bool control = vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK;
            if (text.isEmpty() || (!text.at(0).isPrint() && !control))
                return keyBase();
            const auto ch = static_cast<WPARAM>(text.toStdWString().front());
            return d->Dispatch(WM_CHAR, ch, keyData, keyBase);
        };
        const bool handled = vk == 0 ? charStage() : d->Dispatch(WM_KEYDOWN, vk, keyData, charStage);
        // A key a handler kept from the default goes no further.
        if (!ranBase)
            e->accept();
        return handled;
    }
    case QEvent::KeyRelease:
    {
        auto* ke = static_cast<QKeyEvent*>(e);
        const InputScope input(ke->modifiers());
        const UINT vk = VirtualKeyOf(ke->key());
        if (vk == 0)
            return base(e);
        return d->Dispatch(WM_KEYUP, vk, MAKELPARAM(1, 0xC000), runBase);
    }
    case QEvent::FocusIn:
        return d->Dispatch(WM_SETFOCUS, 0, 0, runBase);
    case QEvent::FocusOut:
    {
        // The focus has already moved when the old window hears of it.
        CWnd* next = FindWindow(QApplication::focusWidget());
        return d->Dispatch(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next ? next->m_hWnd : nullptr), 0, runBase);
    }
    case QEvent::Resize:
    {
        const bool result = base(e);
        QWidget* const widget = d->widget.data();
        const QSize size = widget ? widget->size() : QSize();
        const UINT type = widget && widget->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        d->Dispatch(WM_SIZE, type, MAKELPARAM(size.width(), size.height()), [] { return true; });
        return result;
    }
    case QEvent::Close:
    {
        auto* ce = static_cast<QCloseEvent*>(e);
        bool closed = false;
        d->Dispatch(WM_CLOSE, 0, 0, [&] {
            closed = true;
            return base(e);
        });
        if (!closed)
            ce->ignore();
        return true;
    }
    case QEvent::ContextMenu:
    {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        const QPoint global = ce->globalPos();
        return d->Dispatch(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd->m_hWnd),
                           MAKELPARAM(global.x(), global.y()), runBase);
    }
    case QEvent::Paint:
    {
        if (!d->ownPaint || !d->widget)
            return base(e);
        QWidget* widget = d->widget;
        QPainter painter(widget);
        QPainter* saved = d->paintPainter;
        d->paintPainter = &painter;
        {
            CDC dc;
            AttachPainter(dc, &painter, widget);
            d->Dispatch(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0, [&painter, widget] {
                painter.fillRect(widget->rect(), widget->palette().color(QPalette::Window));
                return true;
            });
            dc.Detach();
        }
        const HWND hWnd = wnd->m_hWnd;
        d->Dispatch(WM_PAINT, 0, 0, [] { return true; });
        if (LookupWindow(hWnd) == wnd)
            d->paintPainter = saved;
        return true;
    }
    case QEvent::Show:
    case QEvent::Hide:
    {
        const bool result = base(e);
        d->Dispatch(WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0, [] { return true; });
        return result;
    }
    default:
        return base(e);
    }
}

} // namespace pkui

bool CWndPrivate::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, std::function<bool()> base,
                           LRESULT* pResult)
{
    Frame frame{message, wParam, lParam, std::move(base)};
    frames.push_back(&frame);
    // A handler may destroy the window object; the frame lives on this stack, the handle tells.
    const HWND hWnd = q->m_hWnd;
    CWnd* const wnd = q;
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (pResult)
        *pResult = result;
    if (pkui::LookupWindow(hWnd) == wnd)
    {
        auto it = std::find(frames.begin(), frames.end(), &frame);
        if (it != frames.end())
            frames.erase(it);
    }
    return frame.done ? frame.result : true;
}

// ---- CWnd --------------------------------------------------------------------------------------

CWnd::CWnd() : d(std::make_unique<CWndPrivate>(this)) {}

CWnd::~CWnd()
{
    if (!m_hWnd)
        return;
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
    PreSubclassWindow();
    return TRUE;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = d->style;
    if (QWidget* w = d->widget)
    {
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
    const DepthScope depth;
    const LRESULT result = WindowProc(message, wParam, lParam);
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
    QTimer*& timer = d->timers[nIDEvent];
    if (!timer)
    {
        timer = new QTimer(w);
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
    it->second->deleteLater();
    d->timers.erase(it);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const MessageHandler* handler = FindMessageHandler(message))
        return (*handler)(wParam, lParam);
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    case WM_SETREDRAW:
        SetRedraw(static_cast<BOOL>(wParam));
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    default:
        return 0;
    }
}

LRESULT CWnd::Default()
{
    if (d->frames.empty())
        return 0;
    CWndPrivate::Frame* frame = d->frames.back();
    if (frame->done)
        return 0;
    frame->done = true;
    if (frame->base)
    {
        frame->result = frame->base();
        return 0;
    }
    return DefWindowProc(frame->message, frame->wParam, frame->lParam);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const auto flags = static_cast<UINT>(wParam);
    switch (message)
    {
    case WM_COMMAND:
        *pResult = OnCommand(wParam, lParam) ? 1 : 0;
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, pResult);
    case WM_CREATE:
        *pResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    case WM_CLOSE:
        OnClose();
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return TRUE;
    case WM_ERASEBKGND:
        *pResult = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        return TRUE;
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<UINT_PTR>(lParam)), HIWORD(static_cast<UINT_PTR>(lParam)));
        return TRUE;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        return TRUE;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        return TRUE;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        return TRUE;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        return TRUE;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        return TRUE;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        return TRUE;
    case WM_MOUSEWHEEL:
        *pResult = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        return TRUE;
    case WM_KEYDOWN:
        OnKeyDown(flags, LOWORD(static_cast<UINT_PTR>(lParam)), HIWORD(static_cast<UINT_PTR>(lParam)));
        return TRUE;
    case WM_KEYUP:
        OnKeyUp(flags, LOWORD(static_cast<UINT_PTR>(lParam)), HIWORD(static_cast<UINT_PTR>(lParam)));
        return TRUE;
    case WM_CHAR:
        OnChar(flags, LOWORD(static_cast<UINT_PTR>(lParam)), HIWORD(static_cast<UINT_PTR>(lParam)));
        return TRUE;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return TRUE;
    case WM_GETDLGCODE:
        *pResult = OnGetDlgCode();
        return TRUE;
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), point);
        return TRUE;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_SETCURSOR:
        *pResult = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)),
                               LOWORD(static_cast<UINT_PTR>(lParam)), HIWORD(static_cast<UINT_PTR>(lParam)));
        return TRUE;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    // A control's own reflected handler was given its chance when it notified.
    (void)lParam;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CWnd::NotifyParent(UINT nCode)
{
    if (const CommandHandler* reflect = FindReflectHandler(nCode))
    {
        (*reflect)();
        return;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), reinterpret_cast<LPARAM>(m_hWnd));
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    Default();
    return TRUE;
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    return TRUE;
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    Default();
    return 0;
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    Default();
    return FALSE;
}

void CWnd::OnHScroll(UINT, UINT, CWnd*)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd*)
{
    Default();
}

// ---- Handle-level calls --------------------------------------------------------------------------

BOOL ReleaseCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber)
        return TRUE;
    grabber->releaseMouse();
    if (CWnd* wnd = pkui::FindWindow(grabber))
        wnd->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

short GetKeyState(int nVirtKey)
{
    const Qt::KeyboardModifiers modifiers =
        g_inInput ? g_inputModifiers : QGuiApplication::keyboardModifiers();
    constexpr short Down = static_cast<short>(0x8000);
    switch (static_cast<UINT>(nVirtKey))
    {
    case VK_SHIFT:
        return (modifiers & Qt::ShiftModifier) ? Down : 0;
    case VK_CONTROL:
        return (modifiers & Qt::ControlModifier) ? Down : 0;
    case VK_MENU:
        return (modifiers & Qt::AltModifier) ? Down : 0;
    default:
        return 0;
    }
}

short GetAsyncKeyState(int nVirtKey)
{
    return GetKeyState(nVirtKey);
}

namespace
{

Qt::CursorShape CursorShapeOf(UINT_PTR id)
{
    switch (id)
    {
    case IDC_IBEAM_ID:
        return Qt::IBeamCursor;
    case IDC_WAIT_ID:
        return Qt::WaitCursor;
    case IDC_CROSS_ID:
        return Qt::CrossCursor;
    case IDC_SIZEWE_ID:
        return Qt::SizeHorCursor;
    case IDC_SIZENS_ID:
        return Qt::SizeVerCursor;
    case IDC_SIZEALL_ID:
        return Qt::SizeAllCursor;
    case IDC_NO_ID:
        return Qt::ForbiddenCursor;
    case IDC_HAND_ID:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

HCURSOR LoadCursor(void*, LPCTSTR lpCursorName)
{
    // A cursor handle is the address of its id; ids beyond the system's set show the arrow.
    return lpCursorName ? lpCursorName : IDC_ARROW;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    const auto id = reinterpret_cast<UINT_PTR>(hCursor);
    QWidget* target = QWidget::mouseGrabber();
    if (!target)
        target = QApplication::widgetAt(QCursor::pos());
    if (target)
        target->setCursor(QCursor(CursorShapeOf(id)));
    return IDC_ARROW;
}
