/*
 * Runs wildcard searches over a small temporary folder and compares the names found, including
 * their order. A search starts with FindFile; each FindNextFile then loads one entry and tells
 * whether another follows, so the entry must be used even when the call returns false.
 */
#include "platform/core/CFileFind.h"
#include "platform/core/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class FileFindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pk-find-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // The names mix letter case, a missing extension and a longer one that begins with pkf.
        // Each file holds its own name as text, which makes c.txt 5 bytes long.
        for (const char* name : {"a.pkf", "B.PKF", "c.txt", "d", "e.pkfx"})
            std::ofstream((m_dir / name).string()) << name;
        fs::create_directory(m_dir / "sub.pkf");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    std::vector<CString> Find(const CString& pattern, bool skipDots = true)
    {
        std::vector<CString> names;
        CFileFind finder;
        BOOL more = finder.FindFile(pattern);
        while (more)
        {
            // False here means the entry just loaded is the last one, so the body still runs for
            // it.
            more = finder.FindNextFile();
            if (skipDots && finder.IsDots())
                continue;
            names.push_back(finder.GetFileName() + (finder.IsDirectory() ? L"/" : L""));
        }
        return names;
    }

    CString Folder() const { return CString(m_dir.wstring()); }
    fs::path m_dir;
};
} // namespace

TEST_F(FileFindTest, PatternsMatchIgnoringCase)
{
    using Names = std::vector<CString>;
    // Results come sorted by character code, so the capital B stands before a.
    EXPECT_EQ(Find(Folder() + L"/*.pkf"), (Names{L"B.PKF", L"a.pkf", L"sub.pkf/"}));
    EXPECT_EQ(Find(Folder() + L"\\?.TXT"), (Names{L"c.txt"}));
    // "*.*" also matches "d", which has no dot.
    EXPECT_EQ(Find(Folder() + L"/*.*"), (Names{L"B.PKF", L"a.pkf", L"c.txt", L"d", L"e.pkfx", L"sub.pkf/"}));
    EXPECT_EQ(Find(Folder() + L"/d.*"), (Names{L"d"}));
    // Six entries made by SetUp plus the two dot entries.
    EXPECT_EQ(Find(Folder() + L"/*", false).size(), 8u); // with "." and ".."
    EXPECT_TRUE(Find(Folder() + L"/*.dxf").empty());
    EXPECT_TRUE(Find(Folder() + L"/missing/*").empty());
}

TEST_F(FileFindTest, ReportsPathLengthAndTime)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(Folder() + L"/c.txt"));
    EXPECT_FALSE(finder.FindNextFile()); // the only match is also the last
    EXPECT_EQ(finder.GetFilePath(), NormalizeSeparators(Folder()) + L"/c.txt");
    EXPECT_EQ(finder.GetFileTitle(), L"c");
    EXPECT_EQ(finder.GetLength(), 5u);
    CTime when;
    EXPECT_TRUE(finder.GetLastWriteTime(when));
    std::time_t expected = 0;
    ASSERT_TRUE(GetFileLastWriteTime(Folder() + L"/c.txt", expected));
    EXPECT_EQ(when.GetTime(), expected);
    EXPECT_FALSE(finder.IsDirectory());
}
