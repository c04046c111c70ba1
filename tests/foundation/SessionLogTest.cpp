/*
 * Drives SessionLog against a file in a temporary folder and reads the file back to check its
 * lines. A scripted prompt provider records the messages that would be shown to the user, so the
 * tests can count failure reports. The cases go from pure formatting through writing from one and
 * several threads to files that cannot be written. The last one uses the program-wide instance and
 * therefore the real application data folder.
 */
#include "tests/common/FoundationTestSupport.h"

#include "foundation/ResourceBase.h"
#include "foundation/SessionLog.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <thread>
#include <vector>

namespace
{

class SessionLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetResourceProvider(nullptr);
        previous = SetPromptProvider(&prompts);
    }
    // The installed provider is a member of the fixture, so the earlier one must be back before
    // the fixture is destroyed.
    void TearDown() override { SetPromptProvider(previous); }

    // The file ends its lines with \r\n and getline cuts at \n, so a returned line still has its
    // \r.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadTextFile(folder.Path() / "pkr_session.log"));
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    CString LogPath() const { return folder.File("pkr_session.log"); }

    TempFolder folder;
    CScriptedPromptProvider prompts;
    IPromptProvider* previous = nullptr;
};

// "<weekday>, <month> <day>, <year> <h>:<mm>:<ss> <AM|PM>: [<level>] <text>\r"
bool IsLogLine(const std::string& line, const std::string& levelAndText)
{
    const std::string tail = ": " + levelAndText + "\r";
    if (line.size() < tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string stamp = line.substr(0, line.size() - tail.size());
    const bool marker = stamp.size() > 3 && (stamp.ends_with(" AM") || stamp.ends_with(" PM"));
    // The letters day and a comma end every English weekday name, so one search covers all seven.
    const bool weekday = stamp.find("day, ") != std::string::npos;
    // The last colon of the stamp stands before the seconds: in 9:15:02 AM the character tested is
    // the 0.
    const std::size_t colon = stamp.rfind(':');
    return marker && weekday && colon != std::string::npos && colon + 3 < stamp.size() &&
           std::isdigit(static_cast<unsigned char>(stamp[colon + 1])) != 0;
}

SYSTEMTIME MakeTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    // Fixed at Tuesday whatever the date. The later case of December 31, 2025 still expects
    // Wednesday, so the formatter has to work out the weekday from the date.
    t.wDayOfWeek = 2;
    return t;
}

} // namespace

TEST_F(SessionLogTest, LineFormat)
{
    const CString stamp = SessionLog::FormatTimeStamp(MakeTime(2025, 3, 4, 9, 15, 2));
    EXPECT_EQ(stamp, CString(L"Tuesday, March 4, 2025 9:15:02 AM"));
    struct Case
    {
        int level;
        const wchar_t* text;
        const wchar_t* line;
    };
    // The line for level 3 shows that percent sequences in the text are not expanded, and level 7
    // shows that an unknown level gives empty brackets.
    const Case cases[] = {
        {0, L"App Startup", L"Tuesday, March 4, 2025 9:15:02 AM: [Info] App Startup\n"},
        {1, L"Total optimization time: 12 ms",
         L"Tuesday, March 4, 2025 9:15:02 AM: [Timer] Total optimization time: 12 ms\n"},
        {2, L"w", L"Tuesday, March 4, 2025 9:15:02 AM: [Warning] w\n"},
        {3, L"%1 and %2!d!", L"Tuesday, March 4, 2025 9:15:02 AM: [Error] %1 and %2!d!\n"},
        {7, L"odd", L"Tuesday, March 4, 2025 9:15:02 AM: [] odd\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionLog::FormatLine(stamp, c.level, c.text), CString(c.line)) << c.level;
    // Hour 23 becomes 11 PM; minutes and seconds are padded to two digits.
    EXPECT_EQ(SessionLog::FormatTimeStamp(MakeTime(2025, 12, 31, 23, 5, 9)),
              CString(L"Wednesday, December 31, 2025 11:05:09 PM"));
}

TEST_F(SessionLogTest, FileStartsAfreshAndTakesLines)
{
    {
        // The first log is destroyed before the second opens the same path, so its line can only
        // be missing because the second start emptied the file.
        SessionLog log(LogPath());
        log.Log(0, L"first run");
    }
    SessionLog log(LogPath());
    log.Log(0, L"App Startup");
    // A negative level writes nothing.
    log.Log(-1, L"dropped");
    log.Log(2, L"two\nlines");

    const std::string bytes = ReadTextFile(folder.Path() / "pkr_session.log");
    EXPECT_EQ(bytes.rfind("Plankora Session Log\r\n", 0), 0u);
    EXPECT_EQ(bytes.find("first run"), std::string::npos);
    EXPECT_EQ(bytes.find("dropped"), std::string::npos);
    const std::vector<std::string> lines = Lines();
    // Four lines: the title, the startup line, and two from the text with a line break. The second
    // half of that text has no stamp of its own.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(IsLogLine(lines[1], "[Info] App Startup")) << lines[1];
    EXPECT_NE(lines[2].find(": [Warning] two\r"), std::string::npos);
    EXPECT_EQ(lines[3], "lines\r");
    EXPECT_TRUE(prompts.GetQuestions().empty());
}

TEST_F(SessionLogTest, ConcurrentWritersKeepEveryLineWhole)
{
    SessionLog log(LogPath());
    constexpr int kThreads = 6;
    constexpr int kLines = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // t is captured by value because the loop changes it while threads run. The log is
        // captured by reference and outlives them through the joins below.
        threads.emplace_back([&log, t] {
            for (int i = 0; i < kLines; ++i)
                log.Log(1, FormatString(L"worker %d line %d", t, i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    const std::vector<std::string> lines = Lines();
    // One title line plus 6 * 150 messages makes 901.
    ASSERT_EQ(lines.size(), 1u + kThreads * kLines);
    std::vector<int> perWorker(kThreads, 0);
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        const std::size_t at = lines[i].find("[Timer] worker ");
        ASSERT_NE(at, std::string::npos) << lines[i];
        const std::string levelAndText = lines[i].substr(at, lines[i].size() - at - 1);
        ASSERT_TRUE(IsLogLine(lines[i], levelAndText)) << lines[i];
        // The prefix "[Timer] worker " is 15 characters long, so index 15 is the worker's number.
        // This works for one digit, so kThreads must not exceed ten.
        ++perWorker[levelAndText[15] - '0'];
    }
    for (int count : perWorker)
        EXPECT_EQ(count, kLines);
    EXPECT_TRUE(prompts.GetQuestions().empty());
}

TEST_F(SessionLogTest, FailureIsShownOnceAndNeverFromAWorker)
{
    SessionLog log(LogPath());
    // The title was already written, so start-up succeeded and it is the later writes that fail.
    std::filesystem::remove(folder.Path() / "pkr_session.log");

    std::thread worker([&log] { log.Log(1, L"Total optimization time: 5 ms"); });
    worker.join();
    EXPECT_TRUE(prompts.GetQuestions().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pkr_session.log")); // never re-created

    // The silent failure on the worker does not use up the single report: the next failure on this
    // thread shows it, and the one after adds nothing.
    log.Log(0, L"next step");
    log.Log(0, L"and another");
    const std::vector<PromptRequest> questions = prompts.GetQuestions();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text.Left(70),
              CString(L"An error was encountered while attempting to write to the session log."));
    EXPECT_EQ(questions[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(SessionLogTest, StartFailureIsReported)
{
    SessionLog log(folder.File("missing/folder/pkr_session.log"));
    // The parent folder does not exist, so the constructor itself reports the failure. The lost
    // line afterwards must not prompt again.
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
    log.Log(0, L"lost");
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
}

TEST_F(SessionLogTest, ProgramLogLivesInTheApplicationDataFolder)
{
    SessionLog& log = SessionLog::Instance();
    const CString path = log.GetPath();
    // The suffix compared below is 25 characters long, so a longer path proves that a folder
    // stands before it.
    ASSERT_GT(path.GetLength(), 25);
    EXPECT_EQ(path.Right(25), CString(L"/Plankora/pkr_session.log"));
    log.Log(0, L"App Startup");
    EXPECT_TRUE(std::filesystem::exists(ToUtf8(path)));
}
