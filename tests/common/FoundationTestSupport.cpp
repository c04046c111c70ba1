/*
 * Keeps test runs out of the user's real folders by changing environment variables, and reads and
 * writes small files. A global test environment redirects the folders for the whole program;
 * UserFoldersOverride redirects the data and home folders again for one scope and then puts back
 * the values it found.
 */
#include "tests/common/FoundationTestSupport.h"

#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace
{

void RestoreVariable(const char* name, bool had, const std::string& value)
{
    // An unset variable and an empty one are different states, so a variable that was missing is
    // removed, not set to empty.
    if (had)
        ::setenv(name, value.c_str(), 1);
    else
        ::unsetenv(name);
}

// The whole test program keeps its user folders (and so the session log and
// the preferences) in a folder of its own, never in the real home.
class IsolatedUserFolders : public ::testing::Environment
{
public:
    IsolatedUserFolders()
    {
        // The process id keeps test programs that run at the same time in separate folders.
        root = std::filesystem::temp_directory_path() / ("pk_foundation_home_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "home");
        std::filesystem::create_directories(root / "config");
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("HOME", (root / "home").c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code error;
        // The overload with an error code is used so that a failed cleanup does not throw.
        std::filesystem::remove_all(root, error);
    }

private:
    std::filesystem::path root;
};

// Created during static initialization, so the constructor has set the variables before main
// starts. GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const g_isolatedUserFolders =
    ::testing::AddGlobalTestEnvironment(new IsolatedUserFolders);

} // namespace

void WriteTextFile(const std::filesystem::path& path, const std::string& utf8)
{
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path, utf8);
}

std::string ReadTextFile(const std::filesystem::path& path)
{
    return ReadBytes(path);
}

UserFoldersOverride::UserFoldersOverride(const std::filesystem::path& root)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    hadDataHome = dataHome != nullptr;
    hadHome = home != nullptr;
    // The values are copied before setenv is called, since that may invalidate the pointers getenv
    // returned.
    savedDataHome = dataHome ? dataHome : "";
    savedHome = home ? home : "";
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "home");
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("HOME", (root / "home").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

UserFoldersOverride::~UserFoldersOverride()
{
    RestoreVariable("XDG_DATA_HOME", hadDataHome, savedDataHome);
    RestoreVariable("HOME", hadHome, savedHome);
}
