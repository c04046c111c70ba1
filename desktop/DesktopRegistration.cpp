/*
 * Installs a desktop entry and a MIME description into a user's data folder from texts compiled
 * into the program. Register builds each text, compares it with the file on disk and writes it
 * only when they differ. A changed file then leads to a run of the matching cache tool, looked up
 * in PATH. Tool failures do not affect the result, which reports only on the files.
 */
#include "desktop/DesktopRegistration.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/TextEncoding.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace DesktopRegistration
{
namespace
{
// The same texts as the installed files, made by the build from them.
#include "desktop/DesktopTemplates.inc"

std::string ReadAll(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, so it counts as different from the
    // template and is written again.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written only when it differs; changed tells whether it did.
bool WriteIfDifferent(const std::filesystem::path& path, const std::string& text, bool& changed)
{
    std::error_code error;
    if (std::filesystem::exists(path, error) && ReadAll(path) == text)
        return true;
    // The error is not looked at here, because a folder that could not be made shows up as a
    // failed write just below.
    std::filesystem::create_directories(path.parent_path(), error);
    if (!WriteFileAtomically(FromUtf8(path.string()), text.data(), text.size()))
        return false;
    // Set only after a successful write and never cleared here, so the caller must start it at
    // false.
    changed = true;
    return true;
}

// Returns the first executable match in PATH order, or an empty string when there is none. An
// unset PATH falls back to /usr/bin and /bin, and empty entries are skipped.
std::string FindTool(const char* name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

// Runs the tool on the folder and waits for it; a missing tool is no error.
void RunTool(const char* name, const std::string& folder)
{
    const std::string tool = FindTool(name);
    if (tool.empty())
        return;
    std::vector<std::string> args{tool, "-q", folder};
    // This tool is given the folder alone, without the -q switch.
    if (std::string(name) == "update-mime-database")
        args = {tool, folder};
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool's output is discarded so that it does not appear in the program's own terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns zero on success and an error number otherwise; only a started child is
    // waited for, which also keeps it from staying a zombie.
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}
} // namespace

std::string QuoteExecArgument(const std::string& argument)
{
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    // A plain path such as /usr/bin/app is returned unchanged, while an empty argument must become
    // "" or it would vanish from the command line.
    if (argument.find_first_of(reserved) == std::string::npos && !argument.empty())
        return argument;
    // Inside the quotes ", `, $ and \ take a backslash; the entry's string escapes then double
    // every backslash once more.
    std::string quoted = "\"";
    for (char c : argument)
    {
        // A $ comes out as two backslashes and $, and a single backslash as four: two here and two
        // from the next test.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        if (c == '\\')
            quoted += "\\\\";
        else
            quoted += c;
    }
    return quoted + "\"";
}

std::string DesktopEntry(const std::string& programPath)
{
    std::string entry = DesktopTemplate;
    const std::string marker = "@PK_DESKTOP_EXEC@";
    const size_t at = entry.find(marker);
    // Only the first marker is replaced; a template without one is returned as it is.
    if (at != std::string::npos)
        entry.replace(at, marker.size(), QuoteExecArgument(programPath));
    return entry;
}

std::string MimeInfo()
{
    return MimeTemplate;
}

std::string UserDataFolder()
{
    CString folder;
    // An empty result makes Register return at once with written false.
    if (!GetSpecialFolder(CSIDL_LOCAL_APPDATA, false, folder))
        return std::string();
    return ToUtf8(folder);
}

Result Register(const std::string& dataFolder, const std::string& programPath)
{
    Result result;
    if (dataFolder.empty() || programPath.empty())
        return result;
    const std::filesystem::path data(dataFolder);
    bool entryChanged = false;
    bool mimeChanged = false;
    // The && stops at the first failure, so the MIME file is not tried when the desktop entry
    // could not be written.
    result.written =
        WriteIfDifferent(data / "applications" / DesktopFileName, DesktopEntry(programPath), entryChanged) &&
        WriteIfDifferent(data / "mime" / "packages" / MimeFileName, MimeInfo(), mimeChanged);
    result.changed = entryChanged || mimeChanged;
    if (!result.written)
        return result;
    if (entryChanged)
        RunTool("update-desktop-database", (data / "applications").string());
    // The tool takes the mime folder itself, the parent of the packages folder that holds the
    // file.
    if (mimeChanged)
        RunTool("update-mime-database", (data / "mime").string());
    return result;
}
} // namespace DesktopRegistration
