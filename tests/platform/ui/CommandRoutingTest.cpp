/*
 * A small program of one application, frame, view and document is built, commands are sent to its
 * main window, and the tests check who answered. OpenDocumentFile with null makes the document,
 * frame and view from the template, so it comes before AfxGetMainWnd. The framework creates these
 * objects itself, so their handlers report through the global g_calls, which a Calls object on the
 * test's stack sets and clears. Update handlers are reached in three ways: through CCmdUI
 * directly, through a bound menu, and through the idle pass.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/QtCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace
{

constexpr UINT ID_VIEW_ONLY = 40001;
constexpr UINT ID_DOC_ONLY = 40002;
// Mapped by the view, the document and the frame alike, so the one that answers shows who is asked
// first.
constexpr UINT ID_SHARED = 40003;
constexpr UINT ID_APP_ONLY = 40004;
constexpr UINT ID_DISABLED = 40005;
constexpr UINT ID_NOBODY = 40006;

// Points into the running test's Calls object. It is null when there is none, and Called then does
// nothing.
std::vector<std::string>* g_calls = nullptr;

void Called(const char* who)
{
    if (g_calls)
        g_calls->push_back(who);
}

class CRouteDoc : public CDocument
{
    // Lets the template create the document from its runtime class, which needs a constructor
    // without arguments.
    DECLARE_DYNCREATE(CRouteDoc)

public:
    CRouteDoc()
    {
        ON_COMMAND(ID_DOC_ONLY, [] { Called("doc"); });
        ON_COMMAND(ID_SHARED, [] { Called("doc shared"); });
        // There is a real handler behind the disabled command, so an empty record proves that the
        // update handler stopped it.
        ON_COMMAND(ID_DISABLED, [] { Called("disabled ran"); });
        ON_UPDATE_COMMAND_UI(ID_DISABLED, [](CCmdUI* ui) { ui->Enable(FALSE); });
        ON_UPDATE_COMMAND_UI(ID_DOC_ONLY, [](CCmdUI* ui) {
            ui->SetCheck(1);
            ui->SetText(L"&Layouts\tCtrl+L");
        });
    }
};
IMPLEMENT_DYNCREATE(CRouteDoc, CDocument)

class CRouteView : public CView
{
    DECLARE_DYNCREATE(CRouteView)

public:
    CRouteView()
    {
        ON_COMMAND(ID_VIEW_ONLY, [] { Called("view"); });
        ON_COMMAND(ID_SHARED, [] { Called("view shared"); });
        // A view's own print commands, as a view that chooses what to print maps them.
        ON_COMMAND(ID_FILE_PRINT, [] { Called("view print"); });
        ON_COMMAND(ID_FILE_PRINT_PREVIEW, [] { Called("view preview"); });
    }
};
IMPLEMENT_DYNCREATE(CRouteView, CView)

class CRouteFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CRouteFrame)

public:
    CRouteFrame()
    {
        ON_COMMAND(ID_SHARED, [] { Called("frame shared"); });
    }
};
IMPLEMENT_DYNCREATE(CRouteFrame, CFrameWnd)

class CRouteApp : public CWinApp
{
public:
    CRouteApp()
    {
        ON_COMMAND(ID_APP_ONLY, [] { Called("app"); });
        // Registered in the constructor, so OpenDocumentFile works as soon as the application
        // object exists.
        auto* t = new CSingleDocTemplate(0, RUNTIME_CLASS(CRouteDoc), RUNTIME_CLASS(CRouteFrame),
                                         RUNTIME_CLASS(CRouteView));
        AddDocTemplate(t);
    }
};

// Declare it before the application, as the tests do: it is then destroyed last, and a handler
// that runs during shutdown still has a list. Only one may live at a time, because the destructor
// sets the pointer to null instead of restoring an earlier one.
struct Calls
{
    Calls() { g_calls = &calls; }
    ~Calls() { g_calls = nullptr; }
    std::vector<std::string> calls;
};

} // namespace

TEST(CommandRouting, CommandsGoToTheActiveViewThenItsDocumentThenTheFrameThenTheProgram)
{
    Calls record;
    CRouteApp app;
    ASSERT_NE(app.OpenDocumentFile(nullptr), nullptr);
    CWnd* frame = AfxGetMainWnd();
    ASSERT_NE(frame, nullptr);
    // SendMessage returns after the command is handled, so the record follows the order of the
    // ids. Five are sent and four names come back, since nobody maps ID_NOBODY.
    for (UINT id : {ID_VIEW_ONLY, ID_DOC_ONLY, ID_SHARED, ID_APP_ONLY, ID_NOBODY})
        frame->SendMessage(WM_COMMAND, id);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"view", "doc", "view shared", "app"}));
}

TEST(CommandRouting, AViewsOwnPrintCommandsRunRatherThanTheBaseViews)
{
    Calls record;
    CRouteApp app;
    ASSERT_NE(app.OpenDocumentFile(nullptr), nullptr);
    // Were the base view's handlers to run, their job goes to a file and their preview is closed.
    QTemporaryDir folder;
    CPrinterSettings::Get().SetOutputFile(
        CString(folder.filePath(QStringLiteral("base.pdf")).toStdWString()));
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
    {
        // Queued before the command, because a modal dialog would hold up SendMessage and only its
        // own event loop could run the timer. The lambda captures nothing, so it may also fire
        // later, when no dialog opened.
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        AfxGetMainWnd()->SendMessage(WM_COMMAND, id);
    }
    // The settings object is shared, and the path set above points into a folder that goes away
    // with this test.
    CPrinterSettings::Get().SetOutputFile(L"");
    EXPECT_EQ(record.calls, (std::vector<std::string>{"view print", "view preview"}));
}

TEST(CommandRouting, AMenuCommandWhoseUpdateHandlerDisablesItDoesNotRun)
{
    Calls record;
    CRouteApp app;
    ASSERT_NE(app.OpenDocumentFile(nullptr), nullptr);
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_DISABLED);
    EXPECT_TRUE(record.calls.empty());

    CCmdUI state;
    state.m_nID = ID_DOC_ONLY;
    EXPECT_TRUE(state.DoUpdate(AfxGetMainWnd(), TRUE));
    EXPECT_EQ(state.m_nCheck, 1);
    EXPECT_EQ(state.m_strText, L"&Layouts\tCtrl+L");

    // TRUE asks DoUpdate to disable a command that has no handler. ID_NOBODY has none and ends up
    // disabled; ID_APP_ONLY has a command handler but no update handler and stays enabled.
    CCmdUI nobody;
    nobody.m_nID = ID_NOBODY;
    EXPECT_FALSE(nobody.DoUpdate(AfxGetMainWnd(), TRUE));
    EXPECT_FALSE(nobody.m_bEnabled) << "a command nobody handles is disabled";
    CCmdUI handledWithoutUpdate;
    handledWithoutUpdate.m_nID = ID_APP_ONLY;
    handledWithoutUpdate.DoUpdate(AfxGetMainWnd(), TRUE);
    EXPECT_TRUE(handledWithoutUpdate.m_bEnabled);
}

TEST(CommandRouting, BoundActionsTakeTheirStateFromUpdateHandlersAndSendTheirCommand)
{
    Calls record;
    CRouteApp app;
    ASSERT_NE(app.OpenDocumentFile(nullptr), nullptr);
    CWnd* frame = AfxGetMainWnd();
    QMenu menu;
    QAction* layouts = menu.addAction(QStringLiteral("Layouts"));
    QAction* disabled = menu.addAction(QStringLiteral("Disabled"));
    QAction* nobody = menu.addAction(QStringLiteral("Nobody"));
    pkui::BindCommandAction(frame, layouts, ID_DOC_ONLY);
    pkui::BindCommandAction(frame, disabled, ID_DISABLED);
    pkui::BindCommandAction(frame, nobody, ID_NOBODY);
    pkui::ConnectMenuUpdates(frame, &menu);
    // Emitted by hand, this runs the update handlers as opening the menu would, without showing a
    // popup.
    Q_EMIT menu.aboutToShow();
    EXPECT_TRUE(layouts->isChecked());
    EXPECT_EQ(layouts->text(), QStringLiteral("&Layouts\tCtrl+L"));
    EXPECT_FALSE(disabled->isEnabled());
    EXPECT_FALSE(nobody->isEnabled());

    layouts->trigger();
    EXPECT_TRUE(record.calls.empty()) << "the command ran inside the event that chose it";
    // The triggered action has only posted its command. It runs here and takes the same route as a
    // sent one.
    DeliverPostedMessages();
    EXPECT_EQ(record.calls, std::vector<std::string>{"doc"});

    // The idle pass updates the same actions for tool bars.
    disabled->setEnabled(true);
    // The action was just enabled by hand, so it can only end up disabled if the idle pass asks
    // the update handler again.
    app.RunIdlePass();
    EXPECT_FALSE(disabled->isEnabled());
}
