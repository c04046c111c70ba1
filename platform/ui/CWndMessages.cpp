/*
 * Turns a window message into a call of the matching CWnd handler and, from there, optionally back
 * into the default handling. Dispatch records the message in a Frame on its own stack, pushes it
 * on the window's frame list and calls WindowProc, which tries a registered handler, then
 * OnWndMsg, then DefWindowProc. The On... defaults end in Default, which runs the innermost
 * frame's base callable or, without one, DefWindowProc. An override that skips Default thereby
 * suppresses the default handling. Control notifications take the opposite route, from
 * NotifyParent to the parent as WM_COMMAND.
 */
#include "platform/ui/CWnd.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtGdi.h"
#include "platform/ui/QtWnd.h"
#include "platform/ui/WindowHandles.h"

#include <algorithm>

// Two results come back: the handler's LRESULT through pResult, and a bool saying how the base
// callable answered. The bool is true when Default was not reached, or when it ran without a base
// callable and left the frame's result untouched.
bool CWndPrivate::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, std::function<bool()> base,
                           LRESULT* pResult)
{
    Frame frame{message, wParam, lParam, std::move(base)};
    frames.push_back(&frame);
    // A handler may destroy the window object; the frame lives on this stack, the handle tells.
    const HWND hWnd = q->m_hWnd;
    // Copies of the handle and pointer are taken first because this object belongs to the window
    // and may be gone after WindowProc returns.
    CWnd* const wnd = q;
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (pResult)
        *pResult = result;
    // The frame list is touched only if the handle still maps to the same object. After a destroy
    // neither q nor frames may be read, and the list has gone with its owner.
    if (pkui::LookupWindow(hWnd) == wnd)
    {
        // The frame is searched for by address, so a frame no longer in the list is simply passed
        // over.
        auto it = std::find(frames.begin(), frames.end(), &frame);
        if (it != frames.end())
            frames.erase(it);
    }
    return frame.done ? frame.result : true;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A registered handler replaces the virtual one: OnWndMsg is not called for that message
    // unless the handler does so itself.
    if (const MessageHandler* handler = FindMessageHandler(message))
        return (*handler)(wParam, lParam);
    // Handlers without a return value leave this zero untouched, so it becomes their answer.
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These are the few messages that act without a base callable; anything else answers 0.
    switch (message)
    {
    case WM_SETTEXT:
        // The sender must put a string pointer in lParam; it is read here without a check for
        // null.
        SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    case WM_SETREDRAW:
        SetRedraw(static_cast<BOOL>(wParam));
        return 0;
    case WM_CLOSE:
        // Closing destroys the window, so an OnClose override that does not call Default keeps it
        // open.
        DestroyWindow();
        return 0;
    default:
        return 0;
    }
}

// Works on the message being dispatched, not on the arguments of the handler that calls it.
// Outside a dispatch there is no frame and it returns 0.
LRESULT CWnd::Default()
{
    if (d->frames.empty())
        return 0;
    // With nested dispatches the last frame is the innermost message, the one whose handler is now
    // running.
    CWndPrivate::Frame* frame = d->frames.back();
    if (frame->done)
        return 0;
    // Set before the work starts, so a second or re-entrant call for the same frame returns 0 and
    // the base runs at most once.
    frame->done = true;
    if (frame->base)
    {
        // The base's bool goes to Dispatch through the frame, not through this LRESULT. Writing it
        // is valid even if the base destroyed the window, since the frame lives on Dispatch's
        // stack.
        frame->result = frame->base();
        return 0;
    }
    return DefWindowProc(frame->message, frame->wParam, frame->lParam);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Unpacks the parameters for each virtual handler. TRUE stops WindowProc from going on to
// DefWindowProc; handlers with an answer store it in pResult.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The coordinates are sign-extended, so a low word of 0xFFFF gives x = -1, as for a mouse
    // dragged past the left edge. They mean something only in the cases that use point.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const auto flags = static_cast<UINT>(wParam);
    switch (message)
    {
    case WM_COMMAND:
        *pResult = OnCommand(wParam, lParam) ? 1 : 0;
        // TRUE even when no handler took the command; the sender can tell by the result being 0.
        return TRUE;
    case WM_NOTIFY:
        // Here the handler itself decides whether the message counts as handled, so a FALSE goes
        // on to DefWindowProc.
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
        // The size is packed as two 16-bit halves: lParam 0x00C80140 gives width 320 and height
        // 200.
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
        // For keys, flags is the whole wParam, the key code, while lParam holds the repeat count
        // in its low word and the key flags in its high word.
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

// Splits what NotifyParent packed: wParam 0x030003E9 is control 1001 with code 0x300.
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

// A reflected handler in the control itself takes the notification completely, and the parent then
// hears nothing. Without one the parent gets WM_COMMAND synchronously, and without a parent the
// notification is dropped.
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

// This handler and those below ignore their arguments because Default replays the stored message.
// An override that passes changed values up still gets the original ones processed.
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
    // The TRUE below does not depend on what the base answered; that answer travels in the frame.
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
