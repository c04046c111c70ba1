/*
 * Checks the special folder lookups and the program's own path. The folder test runs in a
 * temporary home and changes its environment and files step by step, so its checks depend on their
 * order: later ones rely on folders and settings made earlier.
 */
#include "RegistryFolderTestEnvironment.h"

#include "platform/core/FileSystem.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

TEST(Folder, SpecialFolders)
{
    const TemporaryHome home;
    const CString base = FromUtf8(home.Path());
    wchar_t path[MAX_PATH];

    // Application data: created when asked.
    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, FALSE));
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA, TRUE));
    EXPECT_EQ(CString(path), base + L"/.local/share");
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "/.local/share"));
    // The variable replaces the default place at once, and its trailing slash is dropped from the
    // result.
    setenv("XDG_DATA_HOME", (home.Path() + "/data/").c_str(), 1);
    // CSIDL_FLAG_CREATE in the folder number asks for creation just as a final TRUE does.
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_APPDATA | CSIDL_FLAG_CREATE, FALSE));
    EXPECT_EQ(CString(path), base + L"/data");

    // Documents: the home folder while there is none, created when asked.
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, FALSE));
    EXPECT_EQ(CString(path), base);
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(CString(path), base + L"/Documents");

    // The desktop's own documents setting wins.
    std::filesystem::create_directories(home.Path() + "/.config");
    // The stream closes at the end of the statement, so the lookup below reads the complete file.
    // $HOME in the value has to be expanded.
    std::ofstream(home.Path() + "/.config/user-dirs.dirs")
        << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(CString(path), base + L"/Dokumente");

    // An unknown folder number fails and empties the buffer, so the previous path does not
    // survive.
    EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x7777, TRUE));
    EXPECT_EQ(path[0], L'\0');
}

TEST(Folder, ProgramFile)
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(n, 0u);
    const CString program(path);
    EXPECT_EQ(program.Right(static_cast<int>(std::wcslen(L"test_platform_core"))), L"test_platform_core");
    EXPECT_TRUE(DoesFileExist(program));

    wchar_t small[5];
    // When the path does not fit, the return value is the buffer size, and the buffer holds the
    // first four characters and a terminator.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(std::wstring(small), program.Left(4).str());
}

} // namespace
