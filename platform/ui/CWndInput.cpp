/*
 * Turns Qt events into window messages and answers the calls for key state, capture and cursor.
 * DispatchEvent picks the message for an event, packs its parameters and hands it to
 * CWndPrivate::Dispatch together with a callable that serves as the default behaviour, usually the
 * widget's own Qt handling passed in as base. For resize, show and hide the Qt handling runs first
 * and the message follows. While a mouse, wheel or key event is handled, an InputScope holds its
 * modifiers for GetKeyState. A handler may destroy the window, so the code looks the handle up
 * again where it goes on using the window.
 */
#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace
{

// Key and button state of the input message being handled, for GetKeyState.
Qt::KeyboardModifiers g_inputModifiers;
// Separates an input message without modifiers from no input message at all.
bool g_inInput = false;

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

// Packs x in the low and y in the high 16 bits: (-5, 10) becomes 0x000AFFFB. Coordinates can be
// negative, so a reader must take each half as signed.
LPARAM PointParam(const QPointF& point)
{
    const QPoint p = point.toPoint();
    return MAKELPARAM(p.x(), p.y());
}

// Sets the key state for one event and puts the former one back at the end, so an event handled
// inside another, as in a nested event loop, does not spoil the outer one's state.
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

} // namespace

namespace pkui
{

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// Qt::Key_C gives 'A' + 2. 0 means no virtual key: such a key press sends no WM_KEYDOWN and its
// release no WM_KEYUP.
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
    // Qt reports Shift+TAB as a key of its own; here it is VK_TAB, and the handler learns the
    // direction from GetKeyState(VK_SHIFT).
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

// base runs the widget's own Qt handling of the event. The result is what the widget reports to Qt
// as handled.
bool DispatchEvent(CWnd* wnd, QEvent* e, const std::function<bool(QEvent*)>& base)
{
    CWndPrivate* d = wnd->GetPrivate();
    const DispatchScope depth;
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
        // The middle button sends no message of its own; it shows up just as MK_MBUTTON in the
        // flags of others.
        if (e->type() != QEvent::MouseMove && me->button() == Qt::MiddleButton)
            return base(e);
        const InputScope input(me->modifiers());
        if (e->type() == QEvent::MouseMove)
        {
            // The window may choose the cursor over its client area before it hears the move.
            constexpr UINT HTCLIENT = 1;
            // Kept aside because the handler may destroy the window, after which wnd must not be
            // read.
            const HWND hWnd = wnd->m_hWnd;
            wnd->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            // Compares pointers without touching wnd. Once the window is gone, d is gone with it,
            // so the move is not dispatched.
            if (LookupWindow(hWnd) != wnd)
                return true;
        }
        bool ranBase = false;
        const bool handled =
            d->Dispatch(message, MouseFlags(me->buttons(), me->modifiers()), PointParam(me->position()), [&] {
                ranBase = true;
                return base(e);
            });
        // The handler kept the event from Qt. Accepting it stops Qt from offering it to the parent
        // widget.
        if (!ranBase)
            e->accept();
        return handled;
    }
    case QEvent::Wheel:
    {
        auto* we = static_cast<QWheelEvent*>(e);
        const InputScope input(we->modifiers());
        // Qt counts 120 for one wheel notch, as WM_MOUSEWHEEL does, so the value passes unscaled.
        // One notch back is -120, or 0xFF88 in the high word.
        const auto delta = static_cast<short>(we->angleDelta().y());
        const WPARAM w = MAKEWPARAM(MouseFlags(we->buttons(), we->modifiers()), static_cast<UINT>(delta));
        // The wheel message carries screen coordinates, unlike the other mouse messages.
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
            // Qt then moves the focus, and the window gets neither WM_KEYDOWN nor WM_CHAR for this
            // TAB.
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
                return base(e);
        }
        // The low word is a repeat count of 1; the bit in the high word marks a key that was
        // already down.
        const LPARAM keyData = MAKELPARAM(1, ke->isAutoRepeat() ? 0x4000 : 0);
        const QString text = ke->text();
        bool ranBase = false;
        auto keyBase = [&base, e, &ranBase] {
            ranBase = true;
            return base(e);
        };
        // The stages are chained as defaults: WM_KEYDOWN leads to WM_CHAR, and that to Qt.
        // Pressing "a" sends 0x41, then 0x61, then lets the widget handle the key. A WM_KEYDOWN
        // handler that skips the default therefore suppresses the character too.
        auto charStage = [d, &keyBase, text, keyData, vk]() -> bool {
            const bool control = vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK;
            // Arrow and function keys have no text, and Ctrl with a letter gives an unprintable
            // one; they go on to Qt without WM_CHAR. TAB, RETURN, ESC and BACKSPACE are
            // unprintable too but do send it.
            if (text.isEmpty() || (!text.at(0).isPrint() && !control))
                return keyBase();
            const auto ch = static_cast<WPARAM>(text.toStdWString().front());
            return d->Dispatch(WM_CHAR, ch, keyData, keyBase);
        };
        // A comma, for example, has no entry in VirtualKeyOf and starts at the character stage.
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
        // Qt's handling comes first, and the message then reports the widget's size as it is
        // afterwards. The default passed below does nothing, since base must not run twice.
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
        // A WM_CLOSE handler that does not run the default keeps the window open: the ignored
        // event tells Qt not to close it.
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
        // Widgets that draw themselves, such as standard controls, leave painting to Qt.
        if (!d->ownPaint || !d->widget)
            return base(e);
        QWidget* widget = d->widget;
        // Qt allows one active painter on a widget, so erasing and painting share this one through
        // d->paintPainter.
        QPainter painter(widget);
        QPainter* saved = d->paintPainter;
        d->paintPainter = &painter;
        {
            CDC dc;
            AttachPainter(dc, &painter, widget);
            // The default fills the background with the palette's window colour; a handler that
            // skips it keeps control of the background.
            d->Dispatch(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0, [&painter, widget] {
                painter.fillRect(widget->rect(), widget->palette().color(QPalette::Window));
                return true;
            });
            // The painter belongs to this function, so dc lets go of it before it is destroyed.
            dc.Detach();
        }
        const HWND hWnd = wnd->m_hWnd;
        d->Dispatch(WM_PAINT, 0, 0, [] { return true; });
        // d may be read again only if the window outlived its WM_PAINT handler.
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

// ---- Handle-level calls --------------------------------------------------------------------------

BOOL ReleaseCapture()
{
    QWidget* grabber = QWidget::mouseGrabber();
    if (!grabber)
        return TRUE;
    // Released before the message is sent, so the handler of WM_CAPTURECHANGED no longer finds
    // this window as the capture.
    grabber->releaseMouse();
    if (CWnd* wnd = pkui::FindWindow(grabber))
        wnd->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

short GetKeyState(int nVirtKey)
{
    // Within an input message the modifiers are those of the event, so a Shift let go before the
    // handler runs still counts as down.
    const Qt::KeyboardModifiers modifiers =
        g_inInput ? g_inputModifiers : QGuiApplication::keyboardModifiers();
    // The high bit is the sign bit of a short, so a test for a value below 0 works as well.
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

// An id that is not listed, 0 included, gives the arrow.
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
    // A window holding the capture gets the cursor even when the pointer is over another one.
    QWidget* target = QWidget::mouseGrabber();
    if (!target)
        target = QApplication::widgetAt(QCursor::pos());
    if (target)
        target->setCursor(QCursor(CursorShapeOf(id)));
    return IDC_ARROW;
}
