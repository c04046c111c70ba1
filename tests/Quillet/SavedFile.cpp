/*
 * Helpers for checking saved files: one converts a path to a CString, the other runs xmllint in a
 * shell and collects its output and exit code.
 */
#include "SavedFile.h"

#include "platform/core/TextEncoding.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace QuilletTest
{
CString ToCString(const std::filesystem::path& file)
{
    return FromUtf8(file.string());
}

ToolResult RunXmllint(const std::string& arguments)
{
    ToolResult result;
    // If the tool is not found, available stays false, which callers can tell apart from a failed
    // run.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        return result;
    result.available = true;
    const std::string command = "xmllint " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    // A process ended by a signal has no exit code, so it reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
} // namespace QuilletTest
