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
namespace
{
std::atomic<int> g_folderId{0};
}

TempFolder::TempFolder()
{
    m_path = std::filesystem::path(PK_TEST_BINARY_DIR) /
             ("quillet_" + std::to_string(::getpid()) + "_" + std::to_string(g_folderId++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

CString TempFolder::PathOf(const std::string& name) const
{
    return ToCString(m_path / name);
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

CString ToCString(const std::filesystem::path& file)
{
    return FromUtf8(file.string());
}

ToolResult RunXmllint(const std::string& arguments)
{
    ToolResult result;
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
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
} // namespace QuilletTest
