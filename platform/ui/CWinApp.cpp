/*
 * Runs a program from its command line to its exit code. AfxWinMain sets up Qt around the object
 * that the CWinApp constructor left in g_app, calls InitInstance, and then Run holds the event
 * loop until Qt quits. Meanwhile an event filter arms the idle pass and the dispatcher's
 * aboutToBlock signal runs it, which refreshes command state and calls the registered handlers.
 * Document commands go through the first template, and the recent file list is loaded on request
 * and written by ExitInstance. The QApplication must exist before the idle watch can be installed.
 */
#include "platform/ui/CWinApp.h"

#include "platform/core/Registry.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CRecentFileList.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtPromptProvider.h"
#include "platform/ui/WindowHandles.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

#include <map>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace
{
// Set by the constructor and cleared by the destructor only if it still points to that object, so
// a later CWinApp takes over.
CWinApp* g_app = nullptr;

// Whether an event means something happened that the idle pass should look at once the queue
// empties again. Repaints, layouts, Qt's own timers and queued calls (the style's animations of
// a changed button) are left out: the idle pass causes them itself, and counting them would have
// it wake the loop for itself for ever. Other threads reach the window through posted messages.
bool IsActivityEvent(const QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
    case QEvent::SockAct:
        return true;
    default:
        return event->type() == pkui::PostedMessageEventType();
    }
}

// Arms the idle pass on every real event, as the message loop does after any message but a
// repaint or a mouse move to where the mouse already was.
class IdleWatch : public QObject
{
public:
    explicit IdleWatch(const bool& inIdle) : m_inIdle(inIdle) {}

    // True at first, so a pass runs the first time the queue empties, even without input.
    bool armed = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once armed, further events need no look until the pass clears the flag; while a pass
        // runs, the events it causes do not arm the next one.
        if (!m_inIdle && !armed)
        {
            if (event->type() == QEvent::MouseMove)
            {
                // With the last position (40, 30), a move to (40, 30) leaves the pass unarmed and
                // one to (41, 30) arms it.
                const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
                armed = at != m_lastMouse;
                m_lastMouse = at;
            }
            else
                armed = IsActivityEvent(event);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const bool& m_inIdle;
    QPointF m_lastMouse;
};
} // namespace

class CWinAppPrivate
{
public:
    std::vector<std::unique_ptr<CDocTemplate>> templates;
    std::unique_ptr<CRecentFileList> recent;
    std::vector<std::pair<const void*, std::function<void()>>> idleHandlers;
    QMetaObject::Connection idleConnection;
    std::unique_ptr<IdleWatch> idleWatch;
    bool inIdle = false;
};

CWinApp::CWinApp(LPCTSTR lpszAppName) : d(std::make_unique<CWinAppPrivate>())
{
    m_pszAppName = lpszAppName ? lpszAppName : L"Plankora";
    g_app = this;
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    // The id's distance from the first gives the list index: ID_FILE_MRU_FILE1 + 2 is entry 2, the
    // third file. An empty slot does nothing, and a file that fails to open is taken off the list.
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [this](UINT id) {
        if (!m_pRecentFileList)
            return;
        const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
        const CString path = m_pRecentFileList->GetAt(index);
        if (!path.IsEmpty() && !OpenDocumentFile(path))
            m_pRecentFileList->Remove(index);
    });
    MapUpdateCommandUI(ID_FILE_MRU_FILE1, [this](CCmdUI* pCmdUI) {
        if (m_pRecentFileList)
            m_pRecentFileList->UpdateMenu(pCmdUI);
        else
            pCmdUI->Enable(FALSE);
    });
}

CWinApp::~CWinApp()
{
    // The connected lambda reads idleWatch through this, so the connection goes before the watch.
    QObject::disconnect(d->idleConnection);
    d->idleWatch.reset();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

// Reached once per run: from Run, or from AfxWinMain when InitInstance fails. An override of Run
// must keep that, or the recent files are not written.
int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

int CWinApp::Run()
{
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
    {
        // Nothing to show: the program ends at once, as when InitInstance made no window.
        return ExitInstance();
    }
    QApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // The base does its work on count 0 and answers FALSE, so one pass is one call. An override
    // that answers TRUE is called again with 1, 2 and so on.
    if (lCount > 0)
        return FALSE;
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // Works on a copy, since a handler may add or remove handlers and so invalidate the iteration.
    const auto handlers = d->idleHandlers;
    for (const auto& [owner, handler] : handlers)
        handler();
    return FALSE;
}

void CWinApp::RunIdlePass()
{
    // An idle handler may open a nested event loop or call RunIdlePass itself; the pass does not
    // start inside itself.
    if (d->inIdle)
        return;
    d->inIdle = true;
    LONG count = 0;
    while (OnIdle(count++))
    {
    }
    d->inIdle = false;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_pszRegistryKey = lpszRegistryKey;
    ::SetRegistryKey(lpszRegistryKey);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return ::GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return ::WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return ::GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return ::WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        d->templates.emplace_back(pTemplate);
}

void CWinApp::DeleteDocTemplates()
{
    d->templates.clear();
}

CDocTemplate* CWinApp::GetDocTemplate() const
{
    return d->templates.empty() ? nullptr : d->templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    // Only the first template is asked; with none registered the answer is null, which the recent
    // file command reads as a failed open.
    CDocTemplate* pTemplate = GetDocTemplate();
    return pTemplate ? pTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU == 0)
        return;
    // m_pRecentFileList is a bare alias of this owner, so both must change together. With nMaxMRU
    // 0 neither is touched, and users of the alias check it for null.
    d->recent =
        std::make_unique<CRecentFileList>(0, L"Recent File List", L"File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList = d->recent.get();
    m_pRecentFileList->ReadList();
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    CString filter;
    CString extension;
    if (pTemplate)
    {
        CString name;
        CString ext;
        pTemplate->GetDocString(name, CDocTemplate::filterName);
        pTemplate->GetDocString(ext, CDocTemplate::filterExt);
        // Both parts are needed for an entry of its own. The name Plans and the extension .pln
        // give the filter Plans|*.pln|All Files (*.*)|*.*|| and the default extension pln, without
        // its dot.
        if (!name.IsEmpty() && !ext.IsEmpty())
        {
            filter = name + L"|*" + ext + L"|";
            extension = ext.Mid(ext.GetAt(0) == L'.' ? 1 : 0);
        }
    }
    filter += L"All Files (*.*)|*.*||";
    CFileDialog dialog(bOpenFileDialog, extension.IsEmpty() ? nullptr : extension.GetString(), fileName,
                       lFlags | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                           (bOpenFileDialog ? OFN_FILEMUSTEXIST : 0),
                       filter, m_pMainWnd);
    // Declared outside the if because lpstrTitle only points at its characters, which must last
    // until DoModal returns.
    CString title;
    if (nIDSTitle && title.LoadString(nIDSTitle))
        dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetDocTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, 0, 0, TRUE, GetDocTemplate()))
        return;
    OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit()
{
    // Asks the main window to close rather than quitting here, so its WM_CLOSE handling decides.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::SaveAllModified()
{
    for (const auto& pTemplate : d->templates)
        if (!pTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (const auto& pTemplate : d->templates)
        pTemplate->CloseAllDocuments(bEndSession);
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(nullptr, lpszCursorName);
}

HCURSOR CWinApp::LoadCursor(UINT) const
{
    return ::LoadCursor(nullptr, IDC_ARROW);
}

void CWinApp::AddIdleHandler(const void* owner, std::function<void()> handler)
{
    d->idleHandlers.emplace_back(owner, std::move(handler));
    EnableIdleProcessing();
}

void CWinApp::EnableIdleProcessing()
{
    QCoreApplication* application = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // An existing connection marks the work as done, so repeated calls do nothing. Without an
    // application or dispatcher it also returns, and AfxWinMain's later call serves handlers that
    // were added too early.
    if (d->idleConnection || !application || !dispatcher)
        return;
    d->idleWatch = std::make_unique<IdleWatch>(d->inIdle);
    application->installEventFilter(d->idleWatch.get());
    d->idleConnection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
        if (!d->idleWatch->armed)
            return;
        // Cleared before the pass, so a nested event loop inside it does not find the flag still
        // set.
        d->idleWatch->armed = false;
        RunIdlePass();
    });
}

void CWinApp::RemoveIdleHandler(const void* owner)
{
    // The owner is only compared, not dereferenced; if it added several handlers, all of them go.
    std::erase_if(d->idleHandlers, [owner](const auto& entry) { return entry.first == owner; });
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_app ? g_app->m_pszAppName.GetString() : L"Plankora";
}

int AfxWinMain(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    QApplication::setApplicationName(pkui::ToQString(app->m_pszAppName));
    pkui::EnsureMessageQueue();
    // Locals go in reverse order, so the scope ends before the provider it points to, and both end
    // before the QApplication.
    CQtPromptProvider prompts;
    const CPromptProviderScope promptScope(&prompts);
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
    {
        app->m_arguments.push_back(pkui::FromQString(arguments.at(i)));
        // Joined by single spaces without quotes: the two arguments "my file" and "/p" become "my
        // file /p" here, while m_arguments keeps them apart.
        if (i > 1)
            app->m_lpCmdLine += L" ";
        app->m_lpCmdLine += pkui::FromQString(arguments.at(i));
    }
    app->EnableIdleProcessing();
    int code = 0;
    if (!app->InitInstance())
        code = app->ExitInstance();
    else
        code = app->Run();
    // The documents go while everything they use is still there, not among the static objects
    // at the end of the process, whose order is not theirs to choose.
    app->DeleteDocTemplates();
    return code;
}
