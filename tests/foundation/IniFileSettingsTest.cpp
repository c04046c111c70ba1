/*
 * Checks a table of typed settings that is loaded from and saved to an ini file. Settings are
 * declared with a number, section, key and default, and are then read and changed by that number.
 * Load or ReadAll replaces the defaults that the file has entries for, the setters mark changed
 * values as dirty, and WriteAll writes the dirty ones and clears the mark once the write succeeds.
 */
#include "tests/common/FoundationTestSupport.h"

#include "foundation/IniFileSettings.h"
#include "platform/core/PrivateProfile.h"

#include <gtest/gtest.h>

namespace
{

// Integers carry a default followed by the lowest and highest value allowed, so Retries starts at
// 3 and stays within 0 to 10.
IniFileSettings MakeSettings()
{
    IniFileSettings settings;
    settings.AddBool(1, L"Sharing", L"Enabled", false);
    settings.AddBool(2, L"Sharing", L"Monitor", true);
    settings.AddText(3, L"Sharing", L"Folder", L"/srv/shared/");
    settings.AddInt(4, L"Sharing", L"Retries", 3, 0, 10);
    settings.AddInt(5, L"Network", L"Timeout", 30, 1, 600);
    return settings;
}

} // namespace

TEST(IniFileSettings, LoadCreatesAMissingFileAndKeepsDefaults)
{
    TempFolder folder;
    const CString path = folder.File("SharedMats.ini");
    IniFileSettings settings = MakeSettings();
    settings.Load(path);
    // The new file holds nothing but the UTF-8 byte order mark; the defaults stay in memory and
    // are not written out.
    EXPECT_EQ(ReadTextFile(folder.Path() / "SharedMats.ini"), "\xEF\xBB\xBF");
    EXPECT_FALSE(settings.GetBool(1));
    EXPECT_TRUE(settings.GetBool(2));
    EXPECT_EQ(settings.GetText(3), CString(L"/srv/shared/"));
    EXPECT_EQ(settings.GetInt(4), 3);
}

TEST(IniFileSettings, ReadsClampedValuesAndKeepsMissingOnes)
{
    TempFolder folder;
    // Any non-zero number counts as true, so Enabled=7 turns it on. Retries=25 is pulled down to
    // 10 and Timeout=-4 up to 1, and the text of 300 characters is cut to 254.
    WriteTextFile(folder.Path() / "s.ini", "\xEF\xBB\xBF[Sharing]\nEnabled=7\nMonitor=0\nRetries=25\n"
                                           "Folder=" +
                                               std::string(300, 'f') + "\n[Network]\nTimeout=-4\n");
    IniFileSettings settings = MakeSettings();
    settings.Load(folder.File("s.ini"));
    EXPECT_TRUE(settings.GetBool(1));
    EXPECT_FALSE(settings.GetBool(2));
    EXPECT_EQ(settings.GetInt(4), 10);
    EXPECT_EQ(settings.GetInt(5), 1);
    EXPECT_EQ(settings.GetText(3).GetLength(), 254);

    IniFileSettings partial = MakeSettings();
    WriteTextFile(folder.Path() / "p.ini", "[Sharing]\nRetries=4\n");
    partial.ReadAll(folder.File("p.ini"));
    EXPECT_EQ(partial.GetInt(4), 4);
    EXPECT_EQ(partial.GetText(3), CString(L"/srv/shared/"));
    EXPECT_EQ(partial.GetInt(5), 30);
}

TEST(IniFileSettings, WriteAllWritesChangedSettingsOnceAndRoundTrips)
{
    TempFolder folder;
    const CString path = folder.File("s.ini");
    IniFileSettings settings = MakeSettings();
    settings.Load(path);
    settings.SetBool(1, true);
    settings.SetText(3, L"/mnt/shop/");
    settings.SetInt(5, 45);
    settings.SetInt(4, 3); // unchanged: not dirty
    EXPECT_TRUE(settings.WriteAll(path));

    const std::string written = ReadTextFile(folder.Path() / "s.ini");
    EXPECT_NE(written.find("Enabled=1"), std::string::npos);
    EXPECT_NE(written.find("Timeout=45"), std::string::npos);
    // Retries was set to the value it already had and Monitor was not touched, so neither key may
    // appear in the file.
    EXPECT_EQ(written.find("Retries"), std::string::npos);
    EXPECT_EQ(written.find("Monitor"), std::string::npos);

    // A second WriteAll has nothing to write: an outside edit survives it.
    WritePrivateProfileStringW(L"Network", L"Timeout", L"99", path);
    EXPECT_TRUE(settings.WriteAll(path));
    IniFileSettings reread = MakeSettings();
    reread.Load(path);
    EXPECT_TRUE(reread.GetBool(1));
    EXPECT_EQ(reread.GetText(3), CString(L"/mnt/shop/"));
    EXPECT_EQ(reread.GetInt(5), 99);

    // A failed write keeps the setting dirty for the next attempt.
    IniFileSettings failing = MakeSettings();
    failing.SetInt(4, 5);
    // The folder does not exist, so the write fails; the second call shows that the same settings
    // object can still write elsewhere.
    EXPECT_FALSE(failing.WriteAll(folder.File("missing/dir/s.ini")));
    EXPECT_TRUE(failing.WriteAll(path));
}

TEST(IniFileSettings, TextForms)
{
    EXPECT_EQ(BoolToText(true), CString(L"1"));
    EXPECT_EQ(BoolToText(false), CString(L"0"));
    // The match is exact: "2" and " 1" are not true here, although a loaded setting such as
    // Enabled=7 is.
    EXPECT_TRUE(IsTrueText(L"1"));
    EXPECT_FALSE(IsTrueText(L"2"));
    EXPECT_FALSE(IsTrueText(L" 1"));
}
