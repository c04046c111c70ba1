/*
 * Opens the built manual in the help window and checks its contents tree, its index and the pages
 * it shows, then reads the PDF guides made beside it. The window tests keep the window's
 * collection file in a temporary folder, away from the manual. The PDF test runs the external
 * pdftotext tool and looks for known titles in its output.
 */
#include "help/HelpWindow.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// The folder is fixed when the tests are compiled, and the manual must have been built there
// before they run.
const QString Manual = QStringLiteral(PK_MANUAL_FOLDER);

// The "-" makes pdftotext write to standard output, which is read in blocks until the pipe ends.
// If the tool or the file is missing the result is an empty text, so a caller's search for a title
// fails rather than this function.
std::string TextOfPdf(const std::string& path)
{
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext '" + path + "' - 2>/dev/null").c_str(), "r"))
    {
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, read);
        ::pclose(pipe);
    }
    return text;
}

QTextBrowser* PageOf(HelpWindow& window)
{
    return window.findChild<QTextBrowser*>();
}
} // namespace

TEST(HelpWindow, TheManualOpensWithItsContentsItsIndexAndThePageAsked)
{
    TempFolder folder;
    HelpWindow window(Manual + QStringLiteral("/manual.qch"),
                      QString::fromStdString(folder.Native("manual.qhc")));
    ASSERT_TRUE(window.IsReady());
    window.ShowContents();
    // The contents and the index are read in the background.
    auto* contentsView = window.findChild<QHelpContentWidget*>();
    auto* indexView = window.findChild<QHelpIndexWidget*>();
    ASSERT_NE(contentsView, nullptr);
    ASSERT_NE(indexView, nullptr);
    auto* contents = qobject_cast<QHelpContentModel*>(contentsView->model());
    auto* index = qobject_cast<QHelpIndexModel*>(indexView->model());
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(index, nullptr);
    // qWaitFor keeps the event loop running while it waits, which lets the background readers
    // deliver their results. Each wait gives up after 20 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents->rowCount() > 0; }, 20000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return index->stringList().contains(QStringLiteral("check out")); }, 20000))
        << index->stringList().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(window.CurrentPage(), QStringLiteral("overview"));

    // Each case gives the page asked for, the page that must show and a phrase from it. A name the
    // manual lacks falls back to "overview" instead of leaving the previous page up.
    const struct
    {
        const char* asked;
        const char* shown;
        const char* text;
    } pages[] = {
        {"materials", "materials", "Raw materials"},
        {"sharing", "sharing", "Check In Changes"},
        {"no-such-page", "overview", "eight tabs"},
    };
    for (const auto& page : pages)
    {
        window.ShowPage(QString::fromLatin1(page.asked));
        EXPECT_EQ(window.CurrentPage(), QString::fromLatin1(page.shown)) << page.asked;
        EXPECT_TRUE(PageOf(window)->toPlainText().contains(QString::fromLatin1(page.text))) << page.asked;
    }
    // What a person sees: the window with its page.
    EXPECT_FALSE(window.grab().isNull());
}

TEST(HelpWindow, AMissingOrDamagedManualIsNotReady)
{
    TempFolder folder;
    WriteBytes(folder.Native("damaged.qch"), "not a help file");
    // An absent file and one that exists but is no help file must both leave a window that can be
    // constructed and reports that it is not ready.
    for (const std::string& file : {folder.Native("missing.qch"), folder.Native("damaged.qch")})
    {
        HelpWindow window(QString::fromStdString(file), QString::fromStdString(folder.Native(file + ".qhc")));
        EXPECT_FALSE(window.IsReady()) << file;
    }
}

TEST(HelpWindow, TheGuidesAreMadeFromTheSameSourceAsPdfs)
{
    const std::string manual = TextOfPdf((Manual + QStringLiteral("/manual.pdf")).toStdString());
    for (const char* title :
         {"The main window", "A shop's day", "Sharing the database between PCs", "Preferences"})
        EXPECT_NE(manual.find(title), std::string::npos) << title;
    EXPECT_NE(TextOfPdf((Manual + QStringLiteral("/QS.pdf")).toStdString()).find("Quick Start"),
              std::string::npos);
    EXPECT_TRUE(QFile::exists(Manual + QStringLiteral("/index.htm")));
}
