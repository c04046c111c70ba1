/*
 * Drives the whole application through its main frame: start, exit, the file commands, imports,
 * drops, print setup and the main view's link to the session. Commands go in as window messages,
 * and the results are read from the document, the window title or the Qt widgets behind the
 * windows. SendMessage returns after the command is handled, so its effects can be checked at
 * once, while posted messages and dropped files need the event loop to run first. Dialogs are
 * either answered in advance by a script or closed by a timer that fires while they are open.
 */
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/PlankoraSession.h"
#include "app/ProjectFileFilter.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "import/ImportServiceRegistry.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "tests/app/RunningProgram.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace
{
// Binary mode keeps the line ends as the caller wrote them. The stream is a temporary, so the file
// is closed and complete when the function returns.
void WriteText(const std::filesystem::path& path, const char* text)
{
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(PlankoraApp, StartsWithATitledMainFrameAndEndsCleanlyWhenItCloses)
{
    CPlankoraApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    // Kept by value, so that the window can be asked about after the close without touching the
    // frame object.
    const HWND hWnd = frame->m_hWnd;
    EXPECT_TRUE(frame->IsWindowVisible());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Untitled - Plankora") << "the program starts with an empty project";
    EXPECT_EQ(pkui::GetWidget(frame)->size(), QSize(1024, 700));

    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(hWnd)) << "closing the main window destroys it";
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST(PlankoraApp, ExitCommandClosesTheMainWindow)
{
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    const HWND hWnd = AfxGetMainWnd()->m_hWnd;
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST(PlankoraApp, FileCommandsSaveOpenAndStartProjects)
{
    // The prompt provider and its scope are declared before the app and so are destroyed after it.
    // A question asked while the app shuts down still reaches the script.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    TempFolder folder;
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CPKRView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(doc->GetMainView(), view);
    EXPECT_TRUE(view->GetStateFlag());
    auto* window = qobject_cast<QMainWindow*>(pkui::GetWidget(frame));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->menuBar()->actions().size(), 9) << "File to Help";

    doc->GetProject().GetProjectName() = L"Galley";
    doc->SetModifiedFlag();
    // The scripted answer has no extension; saving adds it, so "galley" ends up as "galley.pkd".
    CFileDialog::ScriptAnswers({folder.File("galley")});
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    EXPECT_EQ(doc->GetPathName(), folder.File("galley.pkd"));
    EXPECT_FALSE(doc->IsModified());

    // New empties the same document object, so doc stays usable. The empty name also proves that
    // the name seen after Open was read from the file.
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_TRUE(doc->GetProject().GetProjectName().IsEmpty());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Untitled - Plankora");

    CFileDialog::ScriptAnswers({folder.File("galley.pkd")});
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    EXPECT_EQ(doc->GetProject().GetProjectName(), L"Galley");
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"galley.pkd - Plankora");
    // The save cleared the modified flag, so neither New nor Open had changes to ask about.
    EXPECT_TRUE(prompts.GetQuestions().empty());
    frame->SendMessage(WM_CLOSE);
}

TEST(PlankoraApp, OpenOffersEveryKindTheProgramOpensAndSaveOnlyProjects)
{
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    const auto imports = ImportServiceRegistry::Instance().CreateIntegratedImportSvc();
    // Each entry is a caption and its patterns, divided by bars, and a double bar ends the list.
    // The first entry joins the patterns of the five kinds that follow it.
    EXPECT_EQ(ProjectFileFilter(true, *imports),
              L"All Formats|*.pkd;*.pkde; *.cwx; *.sl3x; *.cspkr|"
              L"Plankora kv Projects (*.pkd)|*.pkd|Plankora Sprig Projects (*.pkde)|*.pkde|"
              L"Carcasso Export|*.cwx|Draftwood Export|*.sl3x|Boxwright Export|*.cspkr||");
    EXPECT_EQ(ProjectFileFilter(false, *imports), L"Plankora kv Projects (*.pkd)|*.pkd||");
    AfxGetMainWnd()->SendMessage(WM_CLOSE);
}

TEST(PlankoraApp, OpenAndSaveAsShowTheProjectFileDialog)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    TempFolder projects;
    // The preferences are one shared instance, so the old folder is remembered here for the last
    // line to put back.
    const CString before = UserPrefsBase::GetInstance()->GetString(PrefId::FolderProjects);
    UserPrefsBase::GetInstance()->SetString(PrefId::FolderProjects, projects.File(""));
    struct Shown
    {
        QString title;
        QStringList filters;
        QString folder;
    };
    const auto shownBy = [&](UINT command) {
        Shown shown;
        // The command does not return while its modal dialog is open. The timer is therefore set
        // before the command and fires inside the dialog's own event loop, where it copies what is
        // shown and cancels. If no dialog is up, shown stays empty and the checks on the title
        // fail.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            shown = {dialog->windowTitle(), dialog->nameFilters(), dialog->directory().absolutePath()};
            dialog->reject();
        });
        program.Run(command);
        return shown;
    };
    const Shown open = shownBy(ID_FILE_OPEN);
    EXPECT_EQ(open.title, QStringLiteral("Open"));
    // The entry for all formats and one for each of the five kinds.
    ASSERT_EQ(open.filters.size(), 6);
    EXPECT_TRUE(open.filters.front().startsWith(QStringLiteral("All Formats")))
        << open.filters.front().toStdString();
    EXPECT_EQ(open.folder, QString::fromStdString(projects.Path().string())) << "the projects folder";
    program.Document()->SetModifiedFlag(TRUE);
    const Shown saveAs = shownBy(ID_FILE_SAVE_AS);
    EXPECT_EQ(saveAs.title, QStringLiteral("Save As"));
    EXPECT_EQ(saveAs.filters, QStringList{QStringLiteral("Plankora kv Projects (*.pkd)")});
    EXPECT_TRUE(program.Document()->GetPathName().IsEmpty()) << "cancelled: nothing saved";
    UserPrefsBase::GetInstance()->SetString(PrefId::FolderProjects, before);
}

TEST(PlankoraApp, OpeningAFileOfAKnownImportTypeStartsANewProjectFromItsParts)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    TempFolder folder;
    // One heading row and one part row, whose Copies column holds the 2 checked below.
    WriteText(folder.Path() / "job.cwx",
              "Part,Sub,Desc,Copies,T,W,L,Type,Material,Rotate,Banding,Info,Notes\r\n"
              "1,,Side,2,3/4,12,30,,,,,,\r\n");
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CMainFrame* frame = program.frame;
    CProjectDoc* doc = program.Document();
    ASSERT_NE(doc, nullptr);

    CFileDialog::ScriptAnswers({folder.File("job.cwx")});
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    ASSERT_EQ(doc->GetProject().GetMilledParts().GetParts().size(), 1u) << "the file's parts came in";
    EXPECT_EQ(doc->GetProject().GetMilledParts().GetParts()[0]->GetCopies(), 2);
    EXPECT_EQ(doc->GetPathName(), folder.File("job.pkd")) << "named as the project beside the file";
    EXPECT_TRUE(doc->IsModified());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"job.pkd - Plankora");

    // A project file beside it is never overwritten unasked: the new project has no path.
    ASSERT_TRUE(doc->DoSave(folder.File("job.pkd")));
    // The save above put job.pkd on disk, so the same import now meets an existing project file.
    // The part count is still 1: the second import replaces the first and does not add to it.
    EXPECT_NE(program.app.OpenDocumentFile(folder.File("job.cwx")), nullptr);
    EXPECT_EQ(doc->GetProject().GetMilledParts().GetParts().size(), 1u);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    // Find gives a negative result when the text does not occur, so each question asked must lack
    // this code.
    for (const auto& question : prompts.GetQuestions())
        EXPECT_LT(question.text.Find(L"AR-101"), 0) << "never read as a project";
}

TEST(PlankoraApp, AKnownImportFileNamedOnTheCommandLineStartsTheProjectFromItsParts)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    TempFolder folder;
    // Draftwood's export: description, thickness, width, length, material kind and name.
    WriteText(folder.Path() / "cabinet.sl3x", "Desc,T,W,L,Type,Material\r\nDoor,3/4,15,28,,\r\n");
    CPlankoraApp app;
    // The arguments have to be in place before InitInstance, which opens the file they name.
    app.m_arguments = {folder.File("cabinet.sl3x")};
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetProject().GetMilledParts().GetParts().size(), 1u);
    EXPECT_EQ(doc->GetPathName(), folder.File("cabinet.pkd"));
    // With the flag cleared, the close has no unsaved changes to ask about.
    doc->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_CLOSE);
}

TEST(PlankoraApp, AFileDroppedOntoTheMainWindowOpensOnceTheDropHasEnded)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    TempFolder folder;
    WriteText(folder.Path() / "drop.cwx", "Part,Sub,Desc,Copies,T,W,L\r\n1,,Shelf,3,3/4,10,20\r\n");
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CMainFrame* frame = program.frame;
    CProjectDoc* doc = program.Document();
    ASSERT_NE(doc, nullptr);
    // Saves a project under a known name and then empties the document, so that the name can come
    // back only through the drop.
    doc->GetProject().GetProjectName() = L"Dropped";
    ASSERT_TRUE(doc->DoSave(folder.File("dropped.pkd")));
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    QWidget* window = pkui::GetWidget(frame);

    // Sends the enter event and the drop directly to the window and returns whether the enter
    // event was accepted. The mime data lives on this function's stack and is gone when it
    // returns, so the opening that happens later must work from its own copy of the path.
    const auto drop = [window](const CString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(pkui::ToQString(path))});
        const QPointF centre(window->width() / 2.0, window->height() / 2.0);
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropped);
        return accepted;
    };
    EXPECT_TRUE(drop(folder.File("dropped.pkd")));
    EXPECT_TRUE(doc->GetProject().GetProjectName().IsEmpty()) << "nothing opens inside the drop";
    // Runs the opening that the drop left waiting in the event queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->GetProject().GetProjectName(), L"Dropped");
    EXPECT_EQ(doc->GetPathName(), folder.File("dropped.pkd"));

    // The second drop goes onto a document that already holds a project. One part with 3 copies
    // shows that the file was imported.
    EXPECT_TRUE(drop(folder.File("drop.cwx")));
    QCoreApplication::processEvents();
    ASSERT_EQ(doc->GetProject().GetMilledParts().GetParts().size(), 1u) << "a known import type comes in";
    EXPECT_EQ(doc->GetProject().GetMilledParts().GetParts()[0]->GetCopies(), 3);
}

TEST(PlankoraApp, PrintSetupIsTheProgramsOwnCommand)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CCmdUI ui;
    ui.m_nID = ID_FILE_PRINT_SETUP;
    // TRUE disables a command that has no handler in the given target, so a command still enabled
    // is one the app handles itself.
    ui.DoUpdate(&program.app, TRUE);
    EXPECT_TRUE(ui.m_bEnabled) << "the program handles it";
    // With the output going to a file there is no printer to choose: the command ends at once.
    TempFolder folder;
    CPrinterSettings::Get().SetOutputFile(folder.File("setup.pdf"));
    program.Run(ID_FILE_PRINT_SETUP);
    // The printer settings are shared by the whole process, so the output file is reset for the
    // tests that follow.
    CPrinterSettings::Get().SetOutputFile(L"");
    EXPECT_TRUE(program.frame->IsWindowVisible());
}

TEST(PlankoraApp, TheMainViewShowsTheSkippedPartsWarningWhenTheDocumentPostsIt)
{
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CPKRView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    QString shownCaption;
    // The warning comes from the message loop; the check runs once it is up.
    ::PostMessage(view->GetMainViewWindow(), CProjectDoc::WM_SHOW_SKIPPED_PARTS, 0, 0);
    // The warning is modal and holds up DeliverPostedMessages until it closes, so the timer must
    // be set beforehand and must send the Escape key. A failed assertion here leaves only the
    // lambda; the caption then stays empty and the comparison below fails as well.
    QTimer::singleShot(0, [&] {
        QWidget* warning = QApplication::activeModalWidget();
        ASSERT_NE(warning, nullptr);
        shownCaption = warning->windowTitle();
        QTest::keyClick(warning, Qt::Key_Escape);
    });
    DeliverPostedMessages();
    EXPECT_EQ(shownCaption, QStringLiteral("Warning: Skipped Parts"));
    frame->SendMessage(WM_CLOSE);
}

TEST(PlankoraApp, TheMainViewHandsItselfToTheSessionForAsLongAsItLives)
{
    // The application's commands, the frame's close and the command line's import reach the view
    // through the session, never by looking for it among the frame's windows.
    CPlankoraApp app;
    // No view exists before InitInstance has built the frame.
    EXPECT_EQ(app.GetMainView(), nullptr);
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CPKRView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(app.GetMainView(), view);
    ASSERT_NE(app.GetSession(), nullptr);
    // The session's main view is compared by its manager, which must be the one the real view owns
    // or uses.
    EXPECT_EQ(app.GetSession()->GetMainView().GetViewMgr(), view->GetManager());
    if (auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()))
        doc->SetModifiedFlag(FALSE);
    frame->SendMessage(WM_CLOSE);
    // The app outlives its view here, so the pointer must be cleared when the view goes and not be
    // left dangling.
    EXPECT_EQ(app.GetMainView(), nullptr);
}
