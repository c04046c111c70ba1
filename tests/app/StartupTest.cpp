/*
 * Starts and ends the whole application object inside one test process and looks at what each run
 * leaves behind: files, log lines, the active document and the File menu. User folders are chosen
 * through environment variables, which have to be set before an application or lock is made. A run
 * goes from InitInstance through closing the main window to ExitInstance. Work that the program
 * posts for later happens only when a test delivers the posted messages.
 */
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPlankoraApp.h"
#include "app/PlankoraSession.h"
#include "app/SingleInstanceLock.h"
#include "foundation/SessionLog.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsMgr.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/commandbars/CXTPMenuBar.h"
#include "platform/commandbars/QtCommandBars.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWnd.h"
#include "tests/common/TempFolder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Every program object of this test program starts in user folders of its own, never the real ones.
class FreshUserFolders : public ::testing::Environment
{
public:
    // Googletest calls this once before the first test, so tests that never call Use themselves
    // have folders too.
    void SetUp() override { Use(home.Path()); }

    // Makes the four folders under root and points the process's environment at them. The
    // variables belong to the whole process, so the last call stays in force until the next one. A
    // test that needs empty folders calls this before it makes a lock or an application.
    static void Use(const std::filesystem::path& root)
    {
        for (const char* name : {"data", "config", "runtime", "Documents"})
            std::filesystem::create_directories(root / name);
        ::setenv("HOME", root.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    }

    TempFolder home;
};
// Initializing this global registers the environment before main runs the tests. Googletest then
// owns the object and deletes it.
const ::testing::Environment* const freshFolders = ::testing::AddGlobalTestEnvironment(new FreshUserFolders);

// Returns an empty string when the file cannot be opened, so a log that does not exist yet counts
// as length 0.
std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, which lets a text's length serve as an offset into
    // a later reading.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the variable at each call, so the result follows the latest Use.
std::filesystem::path UserFolder()
{
    return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Plankora";
}

// The File menu as a person opens it from the menu bar.
QMenu* OpenFileMenu(CMainFrame* frame)
{
    QMenuBar* bar = pkui::GetMenuBarWidget(frame->GetCommandBars()->GetMenuBar());
    if (!bar || bar->actions().isEmpty())
        return nullptr;
    // The File menu is taken by position, as the first entry of the bar.
    QMenu* file = bar->actions().front()->menu();
    // Sends the signal Qt gives before a menu opens, so that handlers can fill in the entries
    // without a popup on screen. Callers read the entries only after this.
    if (file)
        Q_EMIT file->aboutToShow();
    return file;
}

// The texts of the numbered recent-file entries, in menu order.
QStringList RecentEntries(QMenu* file)
{
    QStringList entries;
    // An entry counts when its text starts with an ampersand and a digit: "&1 desk.pkd" is taken,
    // "&Open" is not, because its second character is a letter. The size test guards the look at
    // index 1.
    for (QAction* action : file->actions())
        if (action->text().size() > 1 && action->text().front() == u'&' && action->text().at(1).isDigit())
            entries << action->text();
    return entries;
}

// Compares the full text, ampersand and number included, and gives null when no entry has it.
QAction* FindEntry(QMenu* file, const QString& text)
{
    for (QAction* action : file->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void CloseMainWindow()
{
    // Does nothing when there is no main window, so it can be called after a window has already
    // gone.
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_CLOSE);
}
} // namespace

TEST(Startup, AFirstStartMakesThePreferencesAndTheDatabaseInTheUsersFolder)
{
    TempFolder home;
    FreshUserFolders::Use(home.Path());
    const std::filesystem::path logFile = ToUtf8(SessionLog::Instance().GetPath());
    // The log may hold lines of earlier tests. Its length before the start marks where this run's
    // lines begin.
    const size_t logged = ReadText(logFile).size();
    {
        CPlankoraApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(std::filesystem::exists(UserFolder() / "Prefs.ini"));
        EXPECT_TRUE(std::filesystem::exists(UserFolder() / "Matls.pkm"))
            << "the default database became the user's";
        MaterialsBase* database = GetMaterialsDatabase();
        ASSERT_NE(database, nullptr);
        EXPECT_FALSE(database->GetSheetGoodList().empty()) << "a first run has materials to choose from";
        CloseMainWindow();
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // Read after the application object is gone, so lines written during exit are included. The
    // log may only grow in between, since substr throws when the offset lies beyond the end.
    const std::string log = ReadText(logFile).substr(logged);
    std::size_t at = 0;
    for (const char* line : {"App Startup", "12.5.3", "Factories initialized", "User Prefs initialized",
                             "Localizable prefs loaded", "Shared settings mgr loaded", "Materials loaded.",
                             "ExitInstance", "Before StopMonitoringNetworkStatus", "Called StoreIfDirty"})
    {
        // Each search begins where the previous text was found, which is what checks the order.
        // Once a text is missing, the position is npos and the searches after it fail as well, so
        // the first failure is the one to look at.
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " is logged, in its order";
    }
}

TEST(Startup, ASecondInstanceEndsSilentlyAndLeavesTheRunningOnesLogAlone)
{
    TempFolder home;
    FreshUserFolders::Use(home.Path());
    // The running instance holds the program's lock in the user's runtime folder.
    SingleInstanceLock running("Plankora");
    ASSERT_TRUE(running.IsFirst());
    const std::filesystem::path log = ToUtf8(SessionLog::Instance().GetPath());
    const std::string before = ReadText(log);
    {
        CPlankoraApp second;
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(AfxGetMainWnd(), nullptr) << "no window";
        EXPECT_EQ(second.GetSession(), nullptr) << "nothing of the program was made";
        // ExitInstance has to cope with a start that was refused and made no session.
        EXPECT_EQ(second.ExitInstance(), 0);
    }
    EXPECT_EQ(ReadText(log), before);
    EXPECT_FALSE(std::filesystem::exists(UserFolder() / "Prefs.ini")) << "no file of the user's was made";
}

TEST(Startup, ExitStoresADirtyDatabaseWithoutTheSharedMaterialsManager)
{
    TempFolder home;
    FreshUserFolders::Use(home.Path());
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    // The case depends on this: the store at exit has to work when nothing has created the
    // manager.
    ASSERT_FALSE(SharedMaterialsMgr::Exists());
    const std::filesystem::path file = UserFolder() / "Matls.pkm";
    // The start has already made this file. Removing it means that its presence after exit can
    // only come from a new store.
    std::filesystem::remove(file);
    GetMaterialsDatabase()->SetDirty(true);
    CloseMainWindow();
    app.ExitInstance();
    EXPECT_TRUE(std::filesystem::exists(file)) << "the edited database was stored";
    EXPECT_FALSE(GetMaterialsDatabase()->IsDirty());
}

// Three runs follow one another: the first saves a project, the second opens it by its path, the
// third imports a list. Each has its own block, so one application object is destroyed before the
// next is made.
TEST(Startup, ACommandLineProjectOpensAndAnImportRunsOnce)
{
    TempFolder folder;
    {
        CPlankoraApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        CDocument* doc = frame->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->DoSave(folder.File("desk.pkd")));
        CloseMainWindow();
        app.ExitInstance();
    }
    {
        CPlankoraApp app;
        // The arguments must be set before InitInstance, which acts on them.
        app.m_arguments = {folder.File("desk.pkd")};
        ASSERT_TRUE(app.InitInstance());
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), folder.File("desk.pkd"));
        CloseMainWindow();
        app.ExitInstance();
    }
    {
        // Declared before the application, the provider and its scope are destroyed after it, so
        // questions asked during exit still reach the script.
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        CPlankoraApp app;
        app.m_arguments = {L"/s", folder.File("parts.csv")};
        ASSERT_TRUE(app.InitInstance());
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->GetActiveDocument()->GetPathName().IsEmpty()) << "the project is new";
        EXPECT_TRUE(prompts.GetQuestions().empty()) << "the import waits for the message loop";
        // Runs the posted import. Before this the question list is empty, after it there is
        // exactly one question.
        DeliverPostedMessages();
        ASSERT_EQ(prompts.GetQuestions().size(), 1u);
        // The file is not there: the import says it could not read it.
        EXPECT_GE(prompts.GetQuestions().front().text.Find(L"There was a problem reading the file."), 0);
        // The import has cleared the command line's flags, so the direct call below finds nothing
        // to do and the count of questions stays at 1.
        EXPECT_EQ(app.GetCommandLineInfo().GetFlags(), 0u);
        app.RunCommandLineImport();
        EXPECT_EQ(prompts.GetQuestions().size(), 1u) << "the import runs once";
        CloseMainWindow();
        app.ExitInstance();
    }
}

TEST(Startup, TheFileMenuListsTheRecentProjectsAndEachEntryOpensItsOwn)
{
    TempFolder folder;
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    CPlankoraApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->GetActiveDocument()->DoSave(folder.File("kitchen.pkd")));
    ASSERT_TRUE(frame->GetActiveDocument()->DoSave(folder.File("bath.pkd")));
    // Opening kitchen and then bath fixes the order: the latest comes first, so bath is entry 1
    // and kitchen entry 2.
    ASSERT_NE(app.OpenDocumentFile(folder.File("kitchen.pkd")), nullptr);
    ASSERT_NE(app.OpenDocumentFile(folder.File("bath.pkd")), nullptr);

    QMenu* file = OpenFileMenu(frame);
    ASSERT_NE(file, nullptr);
    QStringList entries = RecentEntries(file);
    ASSERT_GE(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("&1 ")) &&
                entries[0].endsWith(QStringLiteral("bath.pkd")))
        << entries[0].toStdString();
    EXPECT_TRUE(entries[1].startsWith(QStringLiteral("&2 ")) &&
                entries[1].endsWith(QStringLiteral("kitchen.pkd")))
        << entries[1].toStdString();
    EXPECT_EQ(FindEntry(file, QStringLiteral("Recent File")), nullptr) << "the names stand in its place";
    // What a person sees, for a look by eye.
    file->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(file->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/recent-files-menu.png")));
    file->hide();
    // Showing the menu sends aboutToShow again, so the texts are read anew before an entry is
    // looked up by them.
    entries = RecentEntries(file);

    QAction* second = FindEntry(file, entries[1]);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->isEnabled());
    // The project is opened through a posted message, so the active document is compared only
    // after delivery.
    second->trigger();
    DeliverPostedMessages();
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), folder.File("kitchen.pkd"));

    // A project that is gone since is dropped from the list when chosen.
    std::filesystem::remove(folder.Path() / "bath.pkd");
    file = OpenFileMenu(frame);
    entries = RecentEntries(file);
    ASSERT_GE(entries.size(), 2);
    // Choosing kitchen moved it to the front, which puts bath second.
    ASSERT_TRUE(entries[1].endsWith(QStringLiteral("bath.pkd"))) << entries[1].toStdString();
    FindEntry(file, entries[1])->trigger();
    DeliverPostedMessages();
    // Choosing the missing project leaves the open one in place.
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), folder.File("kitchen.pkd"));
    file = OpenFileMenu(frame);
    for (const QString& entry : RecentEntries(file))
        EXPECT_FALSE(entry.endsWith(QStringLiteral("bath.pkd"))) << entry.toStdString();

    CloseMainWindow();
    app.ExitInstance();
}
