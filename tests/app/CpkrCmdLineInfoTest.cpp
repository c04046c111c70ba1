/*
 * Runs lists of arguments through the command-line parser and checks both halves of the result:
 * the shell command and project file, and the import file, format name and flags that
 * CpkrCmdLineInfo adds. A table row holds one list with its whole expected outcome, so a row that
 * mixes a project and an import shows what happens to both. The last test looks at the rule that
 * tells a switch from a path by itself.
 */
#include "app/CpkrCmdLineInfo.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

namespace
{
CpkrCmdLineInfo Parse(const std::vector<CString>& arguments)
{
    CpkrCmdLineInfo info;
    ParseCommandLine(info, arguments);
    return info;
}
} // namespace

TEST(CpkrCmdLineInfo, ArgumentsChooseAProjectToOpenOrAFileToImport)
{
    using Cmd = CCommandLineInfo::ShellCommand;
    constexpr uint32_t I = CpkrCmdLineInfo::CmdLineImport;
    constexpr uint32_t S = CpkrCmdLineInfo::CmdLineSilent;
    constexpr uint32_t W = CpkrCmdLineInfo::CmdLineWizard;
    struct Case
    {
        std::vector<CString> arguments;
        Cmd command;
        const wchar_t* fileName;
        bool import;
        uint32_t flags;
        const wchar_t* importFile;
        const wchar_t* format;
    };
    const Case cases[] = {
        {{}, Cmd::FileNew, L"", false, 0, L"", L""},
        {{L"/home/shop/desk.pkd"}, Cmd::FileOpen, L"/home/shop/desk.pkd", false, 0, L"", L""},
        {{L"parts.csv"}, Cmd::FileNew, L"", true, I, L"parts.csv", L""},
        {{L"/i", L"parts.dat", L"Cabinets"}, Cmd::FileNew, L"", true, I, L"parts.dat", L"Cabinets"},
        {{L"/I", L"/W", L"parts.txt", L"Cabinets"},
         Cmd::FileNew,
         L"",
         true,
         I | W,
         L"parts.txt",
         L"Cabinets"},
        {{L"-s", L"parts.TXT"}, Cmd::FileNew, L"", true, I | S, L"parts.TXT", L""},
        // "i" alone asks for nothing that can run.
        {{L"/i"}, Cmd::FileNew, L"", false, I, L"", L""},
        // Exactly the suffix is a file to open, not an import.
        {{L".csv"}, Cmd::FileOpen, L".csv", false, 0, L"", L""},
        // A third argument after the file and the format is ignored.
        {{L"a.csv", L"Format", L"extra"}, Cmd::FileNew, L"", true, I, L"a.csv", L"Format"},
        // The project goes to the framework, but the import wins: the project is not opened.
        {{L"job.pkd", L"list.txt"}, Cmd::FileNew, L"job.pkd", true, I, L"list.txt", L""},
        // Switches are matched whole.
        {{L"/imp", L"job.pkd"}, Cmd::FileOpen, L"job.pkd", false, 0, L"", L""},
        {{L"/p", L"job.pkd"}, Cmd::FilePrint, L"job.pkd", false, 0, L"", L""},
    };
    for (const Case& c : cases)
    {
        // The joined arguments name the failing row in the test's output.
        CString joined;
        for (const CString& argument : c.arguments)
            joined += argument + L" ";
        SCOPED_TRACE(ToUtf8(joined));
        const CpkrCmdLineInfo info = Parse(c.arguments);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, CString(c.fileName));
        EXPECT_EQ(info.IsImportRequested(), c.import);
        EXPECT_EQ(info.GetFlags(), c.flags);
        EXPECT_EQ(info.GetImportFile(), CString(c.importFile));
        EXPECT_EQ(info.GetImportFormatName(), CString(c.format));
    }
}

TEST(CpkrCmdLineInfo, ClearingTheFlagsKeepsTheTexts)
{
    CpkrCmdLineInfo info = Parse({L"/s", L"parts.csv", L"Cabinets"});
    ASSERT_TRUE(info.IsImportRequested());
    // The file name stays but the request is gone, so a file alone does not make an import; the
    // row with "/i" alone shows that the flag alone does not either.
    info.ClearFlags();
    EXPECT_EQ(info.GetFlags(), 0u);
    EXPECT_FALSE(info.IsImportRequested());
    EXPECT_EQ(info.GetImportFile(), CString(L"parts.csv"));
    EXPECT_EQ(info.GetImportFormatName(), CString(L"Cabinets"));
}

TEST(CommandLine, OnlyADashOrASlashBeforeAWordOfLettersIsASwitch)
{
    // A slash can also start a path, so what follows decides: "/x.pkd" fails at the dot,
    // "/tmp/a.pkd" at the second slash, and a lone "-" or "/" has no word after it.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"-i", true},      {L"/i", true}, {L"/nologo", true}, {L"/tmp/a.pkd", false},
        {L"/x.pkd", false}, {L"-", false}, {L"/", false},      {L"desk.pkd", false},
    };
    for (const auto& [argument, isSwitch] : cases)
        EXPECT_EQ(IsCommandLineSwitch(argument), isSwitch) << ToUtf8(CString(argument));
}
