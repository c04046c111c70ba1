/*
 * Checks the settings table and its file: defaults, clamping, which rows get written, which
 * changes count as significant, and the limits on user names. Values travel from the file through
 * Load into the shared table, and back through Store from an edited copy. Each row carries a
 * changed flag, and Store goes by it, so the setters have to mark real changes and nothing else.
 */
#include "materials/NetworkSettings.h"
#include "materials/SharedSettingsFile.h"
#include "platform/core/TextEncoding.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

// Points the one shared settings file at a fresh temporary folder and loads it, so each test
// starts from the defaults. TearDown goes back to the default path and loads again, or later tests
// in the same process would use a file that is gone.
class SharedSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedSettingsFile::GetInstance().SetPath(folder.File("SharedMats.ini"));
        SharedSettingsFile::GetInstance().Load();
    }
    void TearDown() override
    {
        SharedSettingsFile::GetInstance().SetPath(SharedSettingsFile::DefaultPath());
        SharedSettingsFile::GetInstance().Load();
    }
    std::string File() const { return ReadBytes(folder.Native("SharedMats.ini")); }

    TempFolder folder;
};

TEST_F(SharedSettings, FirstStartCreatesAnEmptyFileWithTheDefaults)
{
    // Loading alone creates the file, and the values checked below come from the table's built-in
    // defaults.
    EXPECT_TRUE(Exists(folder.Native("SharedMats.ini")));
    const NetworkSettings& table = GetNetworkSettings();
    EXPECT_FALSE(table.GetBool(NetworkSettings::SharingEnabled));
    EXPECT_FALSE(table.GetBool(NetworkSettings::EnableAutoCheckout));
    EXPECT_TRUE(table.GetBool(NetworkSettings::AllowOfflineEditing));
    EXPECT_TRUE(table.GetBool(NetworkSettings::AutomaticCheckins));
    EXPECT_TRUE(table.GetString(NetworkSettings::NetworkFolder).IsEmpty());
    EXPECT_EQ(table.GetInt(NetworkSettings::State), 0);
}

TEST_F(SharedSettings, StoredStatesAreClampedOnReading)
{
    // The range is 0 to 8: 12 becomes 8 and -3 becomes 0, while 5 and the upper limit 8 are kept.
    const std::pair<const char*, int> cases[] = {{"12", 8}, {"-3", 0}, {"5", 5}, {"8", 8}};
    for (const auto& [stored, expected] : cases)
    {
        // Written behind the table's back, as a hand-edited file would be; the setter clamps too
        // and would hide a missing check on reading.
        WriteBytes(folder.Native("SharedMats.ini"), std::string("[Status]\r\nState=") + stored + "\r\n");
        SharedSettingsFile::GetInstance().Load();
        EXPECT_EQ(GetNetworkSettings().GetInt(NetworkSettings::State), expected) << stored;
    }
}

TEST_F(SharedSettings, OnlyChangedRowsAreWrittenAndALongFolderComesBackWhole)
{
    NetworkSettings copy = GetNetworkSettings();
    // 9 + 300 + 11 = 320 characters, more than the 260 of MAX_PATH, so a read through a buffer of
    // that size would cut it short.
    const CString longFolder = L"//server/" + CString(L'x', 300) + L"/Materials/";
    copy.SetString(NetworkSettings::NetworkFolder, longFolder);
    copy.SetBool(NetworkSettings::SharingEnabled, true);
    copy.SetBool(NetworkSettings::AllowOfflineEditing, true); // unchanged: not written
    SharedSettingsFile::GetInstance().Store(copy);
    const std::string text = File();
    EXPECT_NE(text.find("Sharing Enabled=1"), std::string::npos);
    EXPECT_EQ(text.find("Allow Offline Editing"), std::string::npos);
    EXPECT_EQ(text.find("State"), std::string::npos);

    // Loads again so that the comparison is with what the file holds and not with the copy still
    // in memory.
    SharedSettingsFile::GetInstance().Load();
    EXPECT_EQ(GetNetworkSettings().GetString(NetworkSettings::NetworkFolder), longFolder);
    EXPECT_TRUE(GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled));
}

TEST_F(SharedSettings, SettersMarkOnlyRealChangesAndClamp)
{
    NetworkSettings table;
    // The name is empty already, so setting it to empty is no change.
    table.SetString(NetworkSettings::Username, L"");
    EXPECT_FALSE(table.GetStringRows()[NetworkSettings::Username].changed);
    table.SetString(NetworkSettings::NetworkFolder, L"//a/");
    table.SetInt(NetworkSettings::State, 40);
    EXPECT_EQ(table.GetInt(NetworkSettings::State), 8);
    table.SetInt(NetworkSettings::State, -1);
    EXPECT_EQ(table.GetInt(NetworkSettings::State), 0);
    // The value went 0, 8, 0 and ends where it began, yet the row stays marked: the flag remembers
    // that a change happened and is not worked out from the final value.
    EXPECT_TRUE(table.GetIntRows()[NetworkSettings::State].changed);

    NetworkSettings other;
    // Takes over the flags alone, so a table can be told which rows to write while keeping its own
    // values.
    other.MergeChangedFlags(table);
    EXPECT_TRUE(other.GetStringRows()[NetworkSettings::NetworkFolder].changed);
    EXPECT_FALSE(other.GetStringRows()[NetworkSettings::Username].changed);
    EXPECT_TRUE(other.GetString(NetworkSettings::NetworkFolder).IsEmpty()); // values untouched
}

TEST_F(SharedSettings, SignificantChanges)
{
    NetworkSettings before;
    // Upper case on purpose: the "case only" row below differs from it in nothing else, and the
    // folders are compared without regard to case.
    before.SetString(NetworkSettings::NetworkFolder, L"//SERVER/Share/");
    struct Case
    {
        const char* what;
        void (*edit)(NetworkSettings&);
        bool significant;
    };
    const Case cases[] = {
        {"sharing on", [](NetworkSettings& t) { t.SetBool(NetworkSettings::SharingEnabled, true); }, true},
        {"other folder",
         [](NetworkSettings& t) { t.SetString(NetworkSettings::NetworkFolder, L"//server/other/"); }, true},
        {"case only",
         [](NetworkSettings& t) { t.SetString(NetworkSettings::NetworkFolder, L"//server/share/"); }, false},
        {"user name", [](NetworkSettings& t) { t.SetString(NetworkSettings::Username, L"Pat"); }, false},
        {"switches", [](NetworkSettings& t) { t.SetBool(NetworkSettings::EnableAutoCheckout, true); }, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so that no edit carries over into the next.
        NetworkSettings after = before;
        c.edit(after);
        EXPECT_EQ(NetworkSettings::IsSignificantChange(before, after), c.significant) << c.what;
    }
    NetworkSettings on = before;
    on.SetBool(NetworkSettings::SharingEnabled, true);
    NetworkSettings off = on;
    off.SetBool(NetworkSettings::SharingEnabled, false);
    // Turning sharing on is significant, turning it off is not, so the order of the two arguments
    // matters.
    EXPECT_FALSE(NetworkSettings::IsSignificantChange(on, off));
}

TEST_F(SharedSettings, UserNamesAreTrimmedAndKeptWithinTheCheckoutRecordLimit)
{
    // The length is counted after trimming, from 3 to 30: "  ab  " has six characters but counts
    // as 2 and fails, while " Pat " counts as 3 and passes.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"ab", false}, {L"abc", true}, {L"  ab  ", false}, {L" Pat ", true}, {L"", false},
    };
    for (const auto& [name, valid] : cases)
        EXPECT_EQ(NetworkSettings::IsValidUsername(name), valid) << ToUtf8(CString(name));
    EXPECT_TRUE(NetworkSettings::IsValidUsername(CString(L'a', 30)));
    EXPECT_FALSE(NetworkSettings::IsValidUsername(CString(L'a', 31)));
    // The tab at the end goes as well; the space inside the name stays.
    EXPECT_EQ(NetworkSettings::TrimUsername(L"  Pat Smith \t"), CString(L"Pat Smith"));
}
