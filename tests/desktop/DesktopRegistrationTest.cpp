/*
 * Checks how the program makes itself known to a Linux desktop: the quoting of its path in the
 * entry, the two files written under a data folder, and the result when that folder cannot be
 * used. Registration works on temporary folders, so the user's own desktop settings stay out of
 * it. Where the desktop's tools are installed, they judge the written files as well.
 */
#include "desktop/DesktopRegistration.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace
{
namespace fs = std::filesystem;

bool HasTool(const char* name)
{
    // The shell's command -v exits with 0 when it finds the name; its output is thrown away.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The tool's exit status on the file, its complaints kept in the test's output.
int ExitStatusOf(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(DesktopRegistration, ExecQuotesAPathAsDesktopEntriesDo)
{
    // Two escapes apply in turn, one for the quoted argument and one for the entry's string value.
    // A single backslash in the path becomes two and then four in the file, which the C++ literal
    // spells as eight; a dollar sign gets one backslash, which the second step doubles.
    const struct
    {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/plankora", "/usr/bin/plankora"},
        {"/opt/My Shop/plankora", "\"/opt/My Shop/plankora\""},
        {"/opt/a$b/plankora", "\"/opt/a\\\\$b/plankora\""},
        {"/opt/q\"t/plankora", "\"/opt/q\\\\\"t/plankora\""},
        {"/opt/back\\slash/plankora", "\"/opt/back\\\\\\\\slash/plankora\""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DesktopRegistration::QuoteExecArgument(c.path), c.exec) << c.path;
        // The %f must stand outside the quotes, or the desktop would not replace it with the
        // opened file.
        EXPECT_NE(DesktopRegistration::DesktopEntry(c.path).find("Exec=" + std::string(c.exec) + " %f\n"),
                  std::string::npos)
            << c.path;
    }
}

TEST(DesktopRegistration, RegisteringWritesTheEntryAndTheTypeOnceAndTheDesktopReadsThem)
{
    TempFolder folder;
    const std::string data = folder.MakeFolder("share");
    // The space in the folder name makes the registered entry need quotes.
    const std::string program = folder.Native("My Programs/plankora");
    const auto first = DesktopRegistration::Register(data, program);
    // The reads below rely on the files, so the test stops here if nothing was written.
    ASSERT_TRUE(first.written);
    EXPECT_TRUE(first.changed);
    const fs::path entry = fs::path(data) / "applications" / "plankora.desktop";
    const fs::path type = fs::path(data) / "mime" / "packages" / "plankora.xml";
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(type));
    EXPECT_EQ(ReadBytes(entry), DesktopRegistration::DesktopEntry(program));
    EXPECT_EQ(ReadBytes(type), ReadBytes(PK_MIME_FILE));

    // A second start changes nothing.
    const auto entryTime = fs::last_write_time(entry);
    const auto second = DesktopRegistration::Register(data, program);
    EXPECT_TRUE(second.written);
    EXPECT_FALSE(second.changed);
    // An unchanged time shows that the file was left alone, not rewritten with the same bytes.
    EXPECT_EQ(fs::last_write_time(entry), entryTime);

    // The program moved: its entry follows.
    const auto moved = DesktopRegistration::Register(data, "/usr/bin/plankora");
    EXPECT_TRUE(moved.changed);
    EXPECT_NE(ReadBytes(entry).find("Exec=/usr/bin/plankora %f"), std::string::npos);

    if (HasTool("desktop-file-validate"))
    {
        EXPECT_EQ(ExitStatusOf("desktop-file-validate '" + entry.string() + "'"), 0);
        EXPECT_EQ(ExitStatusOf("desktop-file-validate '" PK_INSTALLED_DESKTOP_FILE "'"), 0);
    }
    if (HasTool("update-mime-database"))
    {
        // The refreshed cache names the project files' type for their pattern.
        const std::string globs = ReadBytes(fs::path(data) / "mime" / "globs2");
        // Lines in globs2 start with a weight, which the searched text leaves out. The test does
        // not run the tool itself, so in this fresh folder the cache must come from Register.
        EXPECT_NE(globs.find("application/x-plankora-project:*.pkd"), std::string::npos) << globs;
        EXPECT_TRUE(fs::exists(fs::path(data) / "mime" / "application" / "x-plankora-project.xml"));
    }
    if (HasTool("update-desktop-database"))
    {
        const std::string cache = ReadBytes(fs::path(data) / "applications" / "mimeinfo.cache");
        EXPECT_NE(cache.find("application/x-plankora-project=plankora.desktop"), std::string::npos) << cache;
    }
}

TEST(DesktopRegistration, AFolderThatCannotBeWrittenIsReported)
{
    TempFolder folder;
    const std::string file = folder.Native("not-a-folder");
    WriteBytes(file, "x");
    // A plain file stands where the data folder should be, so no folders can be made below it.
    // Failure has to come back in the result, as an exception would fail the test.
    EXPECT_FALSE(DesktopRegistration::Register(file, "/usr/bin/plankora").written);
    EXPECT_FALSE(DesktopRegistration::Register("", "/usr/bin/plankora").written);
}
