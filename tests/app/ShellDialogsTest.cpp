// The About box and the support tools behind it, in the running program.
#include "tests/app/RunningProgram.h"
#include "tests/common/DialogChecks.h"

#include "app/CAboutDlg.h"
#include "app/CSupportTools.h"
#include "app/HelpPages.h"
#include "app/QuickStartDlg.h"
#include "app/SmartPrompt.h"
#include "app/ViewMgr.h"
#include "foundation/CUserPrefs.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "help/HelpWindow.h"
#include "platform/core/Prompt.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// Despite its name, the preference holds the path of the file itself: the tests write, look for
// and delete a file at exactly this path.
std::filesystem::path GridStateFile()
{
    return std::filesystem::path(
        UserPrefsBase::GetInstance()->GetString(PrefId::FolderGridStatPath).GetString());
}
} // namespace

// Drives two nested modal dialogs with timers. Each timer is queued before the call that opens its
// dialog, because that call returns only once the dialog has closed; the timer then fires inside
// the dialog's own event loop.
TEST(ShellDialogs, HelpAboutShowsTheVersionAndItsPictureOpensTheSupportTools)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // The application runs the command: its item is enabled on the frame's route.
    CCmdUI state;
    state.m_nID = CmdId::AppAbout;
    // The state is asked through the frame and not through the view, as program.State would do it.
    state.DoUpdate(program.frame, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag tells the test
    // whether the steps were reached.
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        auto* about = dynamic_cast<CAboutDlg*>(pkui::FindWindow(QApplication::activeModalWidget()));
        // If another kind of window came up, or none, the cast gives null and the steps below are
        // skipped.
        ASSERT_NE(about, nullptr) << "no About box came up";
        CString title;
        about->GetWindowText(title);
        EXPECT_EQ(title, CString(L"About Plankora"));
        // The build's own version, with no token before it; its one button says what it does.
        EXPECT_EQ(TextOf(*about, CAboutDlg::IDC_VERSION), CString(L"Version 12.5.3"));
        EXPECT_EQ(TextOf(*about, CAboutDlg::IDC_SUPPORT_TOOLS), CString(L"Support Tools"));
        ExpectLaidOutWell(*about, "about.png");
        // The support tools come up over the About box and go with OK.
        QTimer::singleShot(0, [] {
            auto* tools = dynamic_cast<CSupportTools*>(pkui::FindWindow(QApplication::activeModalWidget()));
            ASSERT_NE(tools, nullptr) << "no support tools came up";
            EXPECT_EQ(TextOf(*tools, CSupportTools::IDC_RESET_GRIDS), CString(L"Reset grid status"));
            EXPECT_EQ(TextOf(*tools, CSupportTools::IDC_RESET_PREFERENCES), CString(L"Reset preferences"));
            ExpectLaidOutWell(*tools, "support-tools.png");
            // Closes the inner dialog, so that the click on the About box that opened it can
            // return.
            Click(*tools, IDOK);
        });
        // Blocks until the support tools are closed, so the lines after it run with the About box
        // on top again.
        Click(*about, CAboutDlg::IDC_SUPPORT_TOOLS);
        checked = true;
        // Ends the About box and lets the command started below return.
        Click(*about, IDOK);
    });
    program.Run(CmdId::AppAbout);
    EXPECT_TRUE(checked);
}

TEST(ShellDialogs, TheSupportLineNamesWhatTheBuildGivesAndIsLeftOutWithout)
{
    // With neither an address nor a mail contact there is no line at all, not one with gaps.
    EXPECT_TRUE(CAboutDlg::SupportText(CString(), CString()).IsEmpty());
    const CString text = CAboutDlg::SupportText(L"help.example", L"desk@help.example");
    EXPECT_GE(text.Find(L"please see help.example or send a note to desk@help.example"), 0);
}

// The reset has to hold beyond the moment of deletion, so the file is looked for again after the
// program has closed and had its chance to write the layouts.
TEST(ShellDialogs, ResetGridStatusDeletesTheFileAndKeepsTheProgramFromWritingItAtExit)
{
    // Outlives the program in the inner block, so that a prompt during closing would be answered
    // here too.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    // Declared outside the block because the last check comes after the program is gone.
    std::filesystem::path file;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        file = GridStateFile();
        ASSERT_FALSE(file.empty());
        // The content does not matter, only that there is a file to delete. The temporary stream
        // closes at the end of the statement, before the reset.
        std::ofstream(file) << "layouts";
        CSupportTools tools(program.view);
        EXPECT_TRUE(tools.ResetGridStatus());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(prompts.GetQuestions().empty());
        // A second press finds nothing to delete and says so.
        EXPECT_FALSE(tools.ResetGridStatus());
        EXPECT_EQ(prompts.GetQuestions().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "the closing program wrote its layouts again";
}

// Only the file goes: values already loaded must stay as they were until the program ends.
TEST(ShellDialogs, ResetPreferencesDeletesTheFileAndKeepsThePreferencesInUse)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    CUserPrefs* prefs = CUserPrefs::Instance();
    ASSERT_NE(prefs, nullptr);
    // A setting stored makes sure the file is there.
    prefs->SetBool(PrefId::AlertSkippedParts, prefs->GetBool(PrefId::AlertSkippedParts));
    const std::filesystem::path file(prefs->PrefsFile().GetString());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Read before the reset, to compare with the value in use after it.
    const CString folder = prefs->GetString(PrefId::FolderGridStatPath);
    CSupportTools tools(program.view);
    EXPECT_TRUE(tools.ResetPreferences());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(prefs->GetString(PrefId::FolderGridStatPath), folder);
}

// After a reset, storing a preference must change the value in memory without writing the file
// again, both for a direct change and for the settings stored at closing.
TEST(ShellDialogs, APreferenceSetAfterTheResetDoesNotBringTheFileBack)
{
    std::filesystem::path file;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        CUserPrefs* prefs = CUserPrefs::Instance();
        ASSERT_NE(prefs, nullptr);
        // Storing the value it already has changes nothing for the user but makes sure there is a
        // file to reset.
        prefs->SetBool(PrefId::AlertSkippedParts, prefs->GetBool(PrefId::AlertSkippedParts));
        file = prefs->PrefsFile().GetString();
        ASSERT_TRUE(std::filesystem::exists(file));
        CSupportTools tools(program.view);
        ASSERT_TRUE(tools.ResetPreferences());
        const bool before = prefs->GetBool(PrefId::AlertSkippedParts);
        // The opposite value, so that the check below cannot pass on an unchanged preference.
        prefs->SetBool(PrefId::AlertSkippedParts, !before);
        EXPECT_EQ(prefs->GetBool(PrefId::AlertSkippedParts), !before) << "the value in use changes";
        EXPECT_FALSE(std::filesystem::exists(file));
        // Puts the value in use back as it was before the test changed it.
        prefs->SetBool(PrefId::AlertSkippedParts, before);
    }
    // The window stores its settings as it closes: still no file, the next start is a first run.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ShellDialogs, TheLoadingWindowEndsOnceTheViewHasItsPanels)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_FALSE(program.frame->IsSplashShown());
    // A splash is recognised by its looks: a visible frameless top-level window, other than the
    // main frame, with a label in it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && widget != pkui::GetWidget(program.frame) &&
                     widget->findChild<QLabel*>() != nullptr &&
                     widget->windowFlags().testFlag(Qt::FramelessWindowHint))
            << "no splash left on the screen";
}

TEST(ShellDialogs, QuickStartAsksInItsOwnFontAndReadLaterClosesIt)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // Both ways out are tried, and DoModal must return the button that was pressed.
    for (const int button : {IDCANCEL, IDOK})
    {
        QuickStartDlg prompt(program.frame);
        // The button is captured by value, as the timer runs later, inside DoModal.
        QTimer::singleShot(0, [button] {
            auto* shown = dynamic_cast<QuickStartDlg*>(pkui::FindWindow(QApplication::activeModalWidget()));
            ASSERT_NE(shown, nullptr) << "no quick start prompt came up";
            EXPECT_EQ(TextOf(*shown, IDCANCEL), CString(L"Read Later"));
            CWnd* message = shown->GetDlgItem(QuickStartDlg::IDC_MESSAGE);
            ASSERT_NE(message, nullptr);
            LOGFONT font{};
            // Checked first, because a window without a font of its own would give null here.
            ASSERT_NE(message->GetFont(), nullptr);
            message->GetFont()->GetLogFont(&font);
            EXPECT_EQ(CString(font.lfFaceName), CString(QuickStartDlg::MessageFace));
            ExpectLaidOutWell(*shown, "quick-start.png");
            Click(*shown, button);
        });
        EXPECT_EQ(prompt.DoModal(), button);
    }
}

// Opens the manual twice, from a tab and from a dialog, and checks that each lands on its own
// page.
TEST(ShellDialogs, AHelpButtonAndF1OpenTheirPageOfTheManual)
{
    RunningProgram program;
    ASSERT_TRUE(program.started);
    // F1 on the Raw Materials tab: that tab's page.
    program.view->GetManager()->SelectView(ViewType::RawMaterials);
    program.Run(CmdId::Help);
    // Asked for only after the Help command has run, so that the window exists by then; the same
    // one serves both halves of the test.
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr) << "the manual is beside the program";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentPage(), QStringLiteral("materials"));
    // Hidden so that being visible again later proves the dialog's button opened it.
    help->hide();

    // A dialog's Help button, enabled, opens the dialog's page.
    SmartPrompt prompt(program.frame);
    prompt.SetMessageText(L"Replace the file?");
    QTimer::singleShot(0, [] {
        auto* shown = dynamic_cast<SmartPrompt*>(pkui::FindWindow(QApplication::activeModalWidget()));
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->GetDlgItem(SmartPrompt::HelpId)->IsWindowEnabled());
        Click(*shown, SmartPrompt::HelpId);
        // Help leaves the dialog open, so Cancel is needed for DoModal to return.
        Click(*shown, IDCANCEL);
    });
    prompt.DoModal();
    EXPECT_TRUE(help->isVisible());
    // A topic is written as page, '#', section, so the two parts are joined before comparing. The
    // topic is looked up by the dialog's class.
    EXPECT_EQ(help->CurrentPage() + QLatin1Char('#') + help->CurrentSection(),
              HelpPages::TopicOfDialogClass(typeid(SmartPrompt)));
    help->hide();
}
