/*
 * Checks that profile values written through the registry-style calls land in an INI file below
 * the user's config folder and read back unchanged. The temporary home must exist before a path is
 * asked for, since the path is built from the environment plus the maker and program names. Those
 * names are process-wide, so each test empties them at the end.
 */
#include "RegistryFolderTestEnvironment.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Registry.h"
#include "platform/core/SpecialFolders.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace
{

TEST(Registry, ValuesLiveInAnIniFileInTheConfigFolder)
{
    const TemporaryHome home;
    SetRegistryKey(L"Fernhollow Works");
    SetRegistryProfileName(L"Plankora");
    const CString path = GetRegistryProfilePath();
    EXPECT_EQ(path, FromUtf8(home.Path() + "/.config/Fernhollow Works/Plankora.ini"));

    // Defaults before anything was written.
    EXPECT_EQ(GetProfileInt(L"5.0", L"WPShowCmd", 3), 3u);
    EXPECT_EQ(GetProfileInt(L"5.0", L"WPNormB", 400), 400u);
    EXPECT_EQ(GetProfileString(L"5.0", L"Name", L"none"), L"none");

    ASSERT_TRUE(WriteProfileInt(L"5.0", L"WPShowCmd", 1));
    ASSERT_TRUE(WriteProfileInt(L"5.0", L"WPNormL", -8));
    ASSERT_TRUE(WriteProfileString(L"Recent File List", L"File1", L"/home/shop/Kitchen.pkd"));
    // Key lookup ignores case, so the value written as WPShowCmd is found.
    EXPECT_EQ(GetProfileInt(L"5.0", L"wpshowcmd", 3), 1u);
    // GetProfileInt returns an unsigned value; the cast brings back the stored -8.
    EXPECT_EQ(static_cast<int>(GetProfileInt(L"5.0", L"WPNormL", 0)), -8);
    EXPECT_EQ(GetProfileString(L"Recent File List", L"File1"), L"/home/shop/Kitchen.pkd");

    const BYTE data[] = {0x00, 0x7F, 0x80, 0xFF};
    ASSERT_TRUE(WriteProfileBinary(L"Bars", L"State", data, 4));
    BYTE* read = nullptr;
    UINT count = 0;
    ASSERT_TRUE(GetProfileBinary(L"Bars", L"State", &read, &count));
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(std::memcmp(read, data, 4), 0);
    // The caller owns the buffer that GetProfileBinary allocates and must release it with
    // delete[].
    delete[] read;
    ASSERT_TRUE(WriteProfileString(L"Bars", L"Broken", L"0G"));
    EXPECT_FALSE(GetProfileBinary(L"Bars", L"Broken", &read, &count));
    // The failed read must reset the pointer, which still held the address of the freed buffer.
    EXPECT_EQ(read, nullptr);

    ASSERT_TRUE(WriteProfileString(L"Recent File List", L"File1", nullptr));
    EXPECT_EQ(GetProfileString(L"Recent File List", L"File1", L""), L"");

    std::ifstream in(ToNativePath(path));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("[5.0]\r\nWPShowCmd=1\r\nWPNormL=-8\r\n"), std::string::npos);

    // The maker and program names never lead out of the folder.
    SetRegistryKey(L"../x");
    // The slash becomes an underscore, so "../x" turns into the single folder name ".._x".
    EXPECT_EQ(GetRegistryProfilePath(), FromUtf8(home.Path() + "/.config/.._x/Plankora.ini"));
    SetRegistryKey(L"");
    SetRegistryProfileName(L"");
}

TEST(Registry, ConfigFolderFollowsTheDesktopSetting)
{
    const TemporaryHome home;
    setenv("XDG_CONFIG_HOME", (home.Path() + "/cfg").c_str(), 1);
    SetRegistryKey(L"Maker");
    SetRegistryProfileName(L"App");
    EXPECT_EQ(GetRegistryProfilePath(), FromUtf8(home.Path() + "/cfg/Maker/App.ini"));
    // A relative XDG_CONFIG_HOME is ignored, and the folder falls back to .config below HOME.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(GetUserConfigFolder(), FromUtf8(home.Path() + "/.config"));
    SetRegistryKey(L"");
    SetRegistryProfileName(L"");
}

} // namespace
