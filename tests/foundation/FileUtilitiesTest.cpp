/*
 * Checks the path helpers as text and the folder helpers on a real disk, inside temporary folders.
 * The expected paths show that folder results end in a slash, so that a file name can be appended
 * directly.
 */
#include "tests/common/FoundationTestSupport.h"

#include "foundation/FileUtilities.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

TEST(FileUtilities, ReplaceExtension)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* result;
        const wchar_t* fileName;
    };
    // Only a dot in the file name starts an extension, and the last one counts: "sh.op" is left
    // alone and "Kitchen.v2.pkd" loses just "pkd". A name without a dot gets the extension
    // appended.
    const Case cases[] = {
        {L"/home/shop/Shop.txt", L"csv", L"/home/shop/Shop.csv", L"Shop.csv"},
        {L"/home/shop/Shop", L"csv", L"/home/shop/Shop.csv", L"Shop.csv"},
        {L"/home/sh.op/Shop", L"csv", L"/home/sh.op/Shop.csv", L"Shop.csv"},
        {L"C:\\Jobs\\Kitchen.v2.pkd", L"pkde", L"C:\\Jobs\\Kitchen.v2.pkde", L"Kitchen.v2.pkde"},
        {L"Cabinet", L"dxf", L"Cabinet.dxf", L"Cabinet.dxf"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ReplaceExtension(c.path, c.extension), CString(c.result)) << CString(c.path).GetString();
        EXPECT_EQ(FileNameWithExtension(c.path, c.extension), CString(c.fileName))
            << CString(c.path).GetString();
    }
}

TEST(FileUtilities, CreateFolderPathMakesEveryLevelOnce)
{
    TempFolder folder;
    const CString base = FromUtf8(folder.Path().string());
    // Both kinds of slash separate levels, and the doubled backslash does not produce an extra
    // one.
    CreateFolderPath(base, L"one/two\\\\three");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "one" / "two" / "three"));
    CreateFolderPath(base, L"one/two\\three"); // already there: nothing to do
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "one" / "two" / "three"));

    // A plain file already holds the name of the first level, so no folder can be made beneath it;
    // the call must return without throwing.
    WriteTextFile(folder.Path() / "blocked", "a file");
    CreateFolderPath(base, L"blocked/inner");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "blocked" / "inner"));
}

TEST(FileUtilities, ApplicationDataAndProgramFolders)
{
    TempFolder folder;
    UserFoldersOverride folders(folder.Path());
    CString path = L"unchanged";
    ASSERT_TRUE(GetAppDataFolder(L"Plankora", path));
    EXPECT_EQ(path, FromUtf8((folder.Path() / "data" / "Plankora").string() + "/"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "data" / "Plankora"));

    const CString program = GetProgramFolder();
    ASSERT_FALSE(program.IsEmpty());
    EXPECT_EQ(program[program.GetLength() - 1], L'/');
    // Finding the test executable there proves that this is the folder of the running program.
    EXPECT_TRUE(std::filesystem::exists(ToUtf8(program + L"test_foundation")));
}
