/*
 * Builds a top-level or child frame window on a Qt main window, keeps one pane filling its middle,
 * and carries commands, titles, status text and closing for it. LoadFrame calls Create, whose
 * attach step leads to OnCreate; that makes the view from the stored create context and lays it
 * out. InitialUpdateFrame then picks the active view, and the command routing and title code start
 * from that view. Closing runs from OnClose through DestroyWindow to OnDestroy, and PostNcDestroy
 * may finally delete the object.
 */
#include "platform/ui/CFrameWnd.h"

#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtCommands.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace
{

// Keeps the frame's panes filling its middle area.
class CFrameClient : public QWidget
{
public:
    explicit CFrameClient(QWidget* parent) : QWidget(parent) {}

protected:
    // The client area can change size while the frame does not, for example when the status bar
    // first appears, so it asks for a layout itself besides OnSize. The base call runs first.
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (CWnd* frame = pkui::FindWindow(parentWidget()))
            if (auto* f = dynamic_cast<CFrameWnd*>(frame))
                f->RecalcLayout();
    }
};

} // namespace

CFrameWnd::CFrameWnd()
{
    MapMessage(WM_IDLEUPDATECMDUI, [this](WPARAM, LPARAM) {
        OnIdleUpdateCmdUI();
        return LRESULT(0);
    });
    // A pop-up menu about to open shows its items as the update handlers on the route say.
    MapMessage(WM_INITMENUPOPUP, [this](WPARAM wParam, LPARAM) {
        if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)))
            menu->UpdateItems(this, m_bAutoMenuEnable);
        return LRESULT(0);
    });
    // A non-null lParam is taken as the text itself; otherwise wParam is the id of a string to
    // load.
    MapMessage(WM_SETMESSAGESTRING, [this](WPARAM wParam, LPARAM lParam) {
        if (lParam)
            SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
        else
            SetMessageText(static_cast<UINT>(wParam));
        return LRESULT(0);
    });
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID, CCreateContext* pContext)
{
    // A child frame (a pane of another window) lives inside its parent; any other is a window.
    const bool child = (dwStyle & WS_CHILD) && pParentWnd;
    // With Qt::Window a frame that has a parent still gets a window of its own. The child host is
    // made without a Qt parent, and the parent goes to AttachWidget below instead.
    auto* window = child ? new CHostWidget<QMainWindow>()
                         : new CHostWidget<QMainWindow>(pkui::GetWidget(pParentWnd), Qt::Window);
    auto* client = new CFrameClient(window);
    window->setCentralWidget(client);
    m_strTitle = lpszWindowName;
    window->setWindowTitle(pkui::ToQString(m_strTitle));
    // OnCreate takes no context argument, so the context waits in this member while the window is
    // attached. It is cleared afterwards because the pointer belongs to the caller and may not
    // outlive this call.
    m_pCreateContext = pContext;
    CRect r(rect);
    constexpr int DefaultWidth = 1024;
    constexpr int DefaultHeight = 700;
    // LoadFrame passes an empty rectangle, so its top-level frames start at 1024 by 700. A child
    // keeps even an empty rectangle.
    if (r.IsRectEmpty() && !child)
        r = CRect(0, 0, DefaultWidth, DefaultHeight);
    // The client area is known before WM_CREATE, so OnCreateClient can place the view in it.
    GetPrivate()->client = client;
    // WS_VISIBLE is held back so the frame is not shown before its view exists; ShowWindow below
    // does it once creation has succeeded.
    const BOOL created =
        child ? pkui::AttachWidget(this, window, pParentWnd, nID, dwStyle & ~WS_VISIBLE, r)
              : pkui::AttachWidget(this, window, nullptr, nID, (dwStyle & ~WS_VISIBLE) | WS_OVERLAPPED, r);
    if (created)
        pkui::SetClientWidget(this, client);
    m_pCreateContext = nullptr;
    if (created && (dwStyle & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return created;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    if (nIDResource)
    {
        title.LoadString(nIDResource);
        // Only the text before the first line break is the title: "Editor\nDoc" gives "Editor". An
        // id of 0, or a string with nothing there, falls back to the program's name.
        const int lineBreak = title.Find(L'\n');
        if (lineBreak >= 0)
            title = title.Left(lineBreak);
    }
    if (title.IsEmpty())
        title = AfxGetAppName();
    if (!Create(nullptr, title, dwDefaultStyle, CRect(), pParentWnd, 0, pContext))
        return FALSE;
    // Accelerators come after Create because LoadAccelTable refuses a frame without a window. Its
    // result is ignored, so a frame with no table still loads.
    if (nIDResource)
        LoadAccelTable(nIDResource);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    const auto table = FindAcceleratorTable(nIDResource);
    if (!table || !m_hWnd)
        return FALSE;
    pkui::InstallAccelerators(this, *table);
    return TRUE;
}

// The active view is kept as a handle and looked up on each call. The result is null when the
// handle does not lead to a CView, so callers must test it.
CView* CFrameWnd::GetActiveView() const
{
    return dynamic_cast<CView*>(FromHandle(m_hActiveView));
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = GetActiveView();
    if (old == pViewNew)
        return;
    // The handle changes before either view is told, so a handler that calls GetActiveView already
    // gets the new view. The old view hears of its loss first, then the new one of its gain.
    m_hActiveView = pViewNew ? pViewNew->m_hWnd : nullptr;
    if (bNotify)
    {
        if (old)
            old->OnActivateView(FALSE, pViewNew, old);
        if (pViewNew)
            pViewNew->OnActivateView(TRUE, pViewNew, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// Makes the view from the run-time class in the context and gives it the client area's size at
// once. Returns null when there is no class, the object is not a CView or its window cannot be
// made.
CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    CRect client;
    GetClientRect(&client);
    if (QWidget* area = pkui::GetClientWidget(this))
        client = pkui::FromQRect(area->rect());
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, nID, pContext))
    {
        // A view that failed to make its window is not deleted by its window.
        delete view;
        return nullptr;
    }
    return view;
}

// Returning -1 reports failure to the creation step, so a frame whose view cannot be made is not
// created. The layout runs last because it needs the pane to exist.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!OnCreateClient(lpCreateStruct, m_pCreateContext))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) ? TRUE : FALSE;
    return TRUE;
}

// A view must be active before the title is set, since the title comes from the active view's
// document and not from pDoc. The first pane is chosen without notification, and the views get
// WM_INITIALUPDATE before the frame is shown.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* view = GetActiveView();
    if (!view)
        if (auto* first = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)))
        {
            SetActiveView(first, FALSE);
            view = first;
        }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible)
        ActivateFrame();
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    QWidget* area = pkui::GetClientWidget(this);
    if (!area)
        return;
    for (QObject* child : area->children())
    {
        auto* widget = qobject_cast<QWidget*>(child);
        CWnd* wnd = widget ? pkui::FindWindow(widget) : nullptr;
        // A child counts only if it is the window's own widget and carries the first pane's id;
        // other children of the client area keep their geometry.
        if (wnd && pkui::GetWidget(wnd) == widget &&
            wnd->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST))
            widget->setGeometry(area->rect());
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    // "Document - Program", as a single-document frame shows it.
    CString title = lpszDocName ? CString(lpszDocName) : CString();
    CString base = m_strTitle.IsEmpty() ? CString(AfxGetAppName()) : m_strTitle;
    // Document "Plan" in program "Editor" shows "Plan - Editor". A null or empty document name
    // leaves "Editor" alone.
    if (!title.IsEmpty())
        title += L" - " + base;
    else
        title = base;
    SetWindowText(title);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    // Emptied first, so an id without a string gives an empty prompt rather than the caller's old
    // text.
    rMessage.Empty();
    if (!rMessage.LoadString(nID))
        return;
    const int lineBreak = rMessage.Find(L'\n');
    if (lineBreak >= 0)
        rMessage = rMessage.Left(lineBreak);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // QMainWindow makes its status bar on the first call to statusBar(), so the first message can
    // also shrink the client area.
    if (auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(this)))
        window->statusBar()->showMessage(pkui::ToQString(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString text;
    GetMessageString(nID, text);
    SetMessageText(text);
}

// Calls nest: of two Begin calls only the first disables the frame, and only the second
// EndModalState enables it again. An End without a Begin changes nothing.
void CFrameWnd::BeginModalState()
{
    if (m_nModalCount++ == 0)
        EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    if (m_nModalCount > 0 && --m_nModalCount == 0)
        EnableWindow(TRUE);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    pkui::UpdateCommandActions(this);
}

// The first receiver that returns TRUE ends the search: the active view, then the frame's own
// handlers, then the program object. A view can therefore override a command that the frame also
// handles.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CView* view = GetActiveView())
        if (view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // A menu (code 0) or accelerator (code 1) command whose item is disabled does not run.
    if (lParam == 0 && HIWORD(wParam) <= 1)
    {
        // The update handlers are asked at the moment of the command, because an accelerator can
        // arrive without any menu having been opened. Returning TRUE for a disabled command marks
        // it as dealt with. An enabled accelerator (id, 1) goes on as (id, 0), so one handler
        // entry serves both.
        CCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(this, FALSE);
        if (!state.m_bEnabled)
            return TRUE;
        // Both run the command's handler.
        return CWnd::OnCommand(MAKEWPARAM(nID, 0), 0);
    }
    return CWnd::OnCommand(wParam, lParam);
}

// The main window offers to save every modified document, and a refusal keeps it open. Another
// frame asks only its active document, and closes without a question if it has none.
void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        if (!m_hWnd)
            return;
    }
    else if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this))
        return;
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
    {
        // Cleared here because the frame may delete itself soon after, which would leave the
        // program object with a dangling pointer.
        app->m_pMainWnd = nullptr;
        // The program ends with its main window, once the window is gone: quitting at once closes
        // every window still shown, this one among them, which would be destroyed a second time
        // while it is being destroyed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
    CWnd::OnDestroy();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// With m_bAutoDelete set the frame must come from new, and nothing may touch it after this call. A
// frame on the stack or inside another object has to clear the flag first.
void CFrameWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
