#pragma once

// The Qt side of the window classes, for code that makes or reaches a window's widget: control
// classes of this layer and of the grid, command-bar and UI-kit layers. Window code of the
// program includes CWnd.h and never this.
//
// How a control class plugs in:
//  - make its widget as CHostWidget<QSomeWidget> (any QWidget class), so that the widget's events
//    reach the window's virtual handlers and handler table, and the window's Default() runs the
//    widget's own behaviour;
//  - hand it to pkui::AttachWidget(this, widget, pParentWnd, nID, dwStyle, rect): the window gets
//    its handle, id and style, the widget becomes a child of the parent's client widget (a
//    top-level window for a null parent), and WM_CREATE is sent;
//  - reach the widget later with pkui::GetWidget(this) (qobject_cast to the class made);
//  - send notifications to the parent with CWnd::NotifyParent(code) from the widget's signals.
// A plain QWidget (not a CHostWidget) may be attached too: it then gets a handle and messages
// sent to it, but no input messages.

#include "platform/ui/CWnd.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QPainter;
class QTimer;

namespace pkui
{

// Gives the widget to the window; see above. Answers FALSE when WM_CREATE refused (the widget is
// then destroyed).
BOOL AttachWidget(CWnd* wnd, QWidget* widget, CWnd* pParentWnd, UINT nID, DWORD dwStyle, const RECT& rect,
                  DWORD dwExStyle = 0);
QWidget* GetWidget(const CWnd* wnd);
// The widget in which a window's children are placed (a frame's central area, a page's body).
QWidget* GetClientWidget(const CWnd* wnd);
void SetClientWidget(CWnd* wnd, QWidget* client);
// The nearest window whose widget is this one or one of its ancestors.
CWnd* FindWindow(const QWidget* widget);
// The painter of the paint message being handled by the window, or null.
QPainter* GetPaintPainter(const CWnd* wnd);

// Called by CHostWidget for each event of its widget.
bool DispatchEvent(CWnd* wnd, QEvent* event, const std::function<bool(QEvent*)>& base);
// Called by CHostWidget when its widget is being destroyed from the Qt side.
void WidgetDestroyed(CWnd* wnd);

// Qt key to the system's virtual key, 0 when none.
UINT VirtualKeyOf(int qtKey);

// Held while an event or a sent message is handled: a window destroyed meanwhile has its widget
// deleted when the event loop comes round, not under its own handler.
class DispatchScope
{
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

} // namespace pkui

// The common base of the host widgets, so the layer can reach the window of any of them.
class CHostWidgetBase
{
public:
    virtual ~CHostWidgetBase() = default;
    CWnd* m_pHost = nullptr;
};

template <class W>
class CHostWidget : public W, public CHostWidgetBase
{
public:
    template <class... Args>
    explicit CHostWidget(Args&&... args) : W(std::forward<Args>(args)...)
    {
    }
    ~CHostWidget() override
    {
        if (CWnd* host = m_pHost)
        {
            m_pHost = nullptr;
            pkui::WidgetDestroyed(host);
        }
    }

protected:
    bool event(QEvent* e) override
    {
        if (!m_pHost)
            return W::event(e);
        return pkui::DispatchEvent(m_pHost, e, [this](QEvent* ev) { return W::event(ev); });
    }
};

// What the layer keeps for a window beside its widget.
class CWndPrivate
{
public:
    explicit CWndPrivate(CWnd* owner) : q(owner) {}

    CWnd* q;
    QPointer<QWidget> widget;
    QPointer<QWidget> client; // null: the widget itself
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CFont* font = nullptr;
    std::map<UINT_PTR, QTimer*> timers;
    QPainter* paintPainter = nullptr;
    bool ownPaint = false; // the window draws itself through WM_ERASEBKGND and WM_PAINT

    // The input message being handled and how to run its default behaviour.
    struct Frame
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::function<bool()> base;
        bool done = false;
        bool result = false;
    };
    std::vector<Frame*> frames;

    // Sends the message with a default behaviour; answers whether the event counts as handled.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, std::function<bool()> base,
                  LRESULT* pResult = nullptr);
};
