/*
 * Checks how text goes to disk and comes back through FileServices. Two tables drive the
 * parameterised tests: one writes over an old file and compares raw bytes, the other reads given
 * bytes and compares the lines added to a list. The plain tests after them join both directions
 * and cover failures, where the old file or the caller's list has to stay as it was. Raw bytes are
 * compared on the writing side because a reader would hide the encoding mark and the exact line
 * ends.
 */
#include "Vaultkeep/FileServices.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using vaultkeep::FileServices;

namespace
{

// The UTF-8 byte order mark. It decides how a file is read: bytes after it are decoded as UTF-8,
// while a file without it is taken as one character per byte.
const std::string kBom = "\xEF\xBB\xBF";

struct WriteCase
{
    const char* name;
    // A callable instead of plain data, because the cases pick different overloads: a list of
    // lines, one text, or the path alone.
    std::function<bool(const FileServices&, const CString&)> write;
    std::string bytes;
};

class TextWriteTest : public testing::TestWithParam<WriteCase>
{
};

TEST_P(TextWriteTest, WritesExactBytes)
{
    TempFolder folder;
    const std::string path = folder.Native("out.txt");
    // The old contents outlast the expected bytes of each case, so a write that did not cut the
    // file off would leave a tail and break the comparison.
    WriteBytes(path, "previous contents that are longer than any case");
    ASSERT_TRUE(GetParam().write(FileServices(), FromUtf8(path)));
    EXPECT_EQ(ReadBytes(path), GetParam().bytes);
}

// A literal ends at its first zero character here, so the cases with zeros inside build a CString
// with an explicit length instead.
std::vector<CString> Lines(std::initializer_list<const wchar_t*> lines)
{
    return std::vector<CString>(lines.begin(), lines.end());
}

// A list gets CR LF after each element, and an empty list still gives one line holding a space. A
// single text gets no line end of its own.
INSTANTIATE_TEST_SUITE_P(
    FileServices, TextWriteTest,
    testing::Values(
        WriteCase{
            "UnicodeEmptyListIsOneSpaceLine",
            [](const FileServices& fs, const CString& p) { return fs.CreateUnicodeTextFile(p, Lines({})); },
            kBom + " \r\n"},
        WriteCase{"UnicodeLinesEndWithCrLf",
                  [](const FileServices& fs, const CString& p) {
                      return fs.CreateUnicodeTextFile(p, Lines({L"a", L"", L"b"}));
                  },
                  kBom + "a\r\n\r\nb\r\n"},
        WriteCase{"UnicodeTextGetsNoLineEndAdded",
                  [](const FileServices& fs, const CString& p) {
                      return fs.CreateUnicodeTextFile(p, CString(L"x\ny"));
                  },
                  kBom + "x\r\ny"},
        WriteCase{"UnicodeTextKeepsEveryCharacter",
                  [](const FileServices& fs, const CString& p) {
                      // A line feed is expanded without regard to the character before it, so CR
                      // LF in the text comes out as CR CR LF. The three characters ahead of it
                      // take 2, 3 and 4 bytes in UTF-8.
                      return fs.CreateUnicodeTextFile(p, CString(L"\u00E9\u20AC\U0001F600\r\n"));
                  },
                  kBom + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\r\n"},
        WriteCase{"UnicodePathAloneIsTheMarkOnly",
                  [](const FileServices& fs, const CString& p) { return fs.CreateUnicodeTextFile(p); }, kBom},
        WriteCase{"AnsiLines",
                  [](const FileServices& fs, const CString& p) {
                      return fs.CreateAnsiTextFile(p, Lines({L"a", L"b"}));
                  },
                  "a\r\nb\r\n"},
        WriteCase{
            "AnsiEmptyList",
            [](const FileServices& fs, const CString& p) { return fs.CreateAnsiTextFile(p, Lines({})); },
            " \r\n"},
        WriteCase{"AnsiTextIsOneBytePerCharacter",
                  [](const FileServices& fs, const CString& p) {
                      // Values up to 0xFF become the byte of the same value, so both letters take
                      // one byte where UTF-8 would need two.
                      return fs.CreateAnsiTextFile(p, CString(L"\u00E9\u00FF\n"));
                  },
                  "\xE9\xFF\r\n"},
        WriteCase{"ZeroCharactersAreWrittenToo",
                  [](const FileServices& fs, const CString& p) {
                      // The length 4 keeps what follows the zero. The line feed becomes two bytes,
                      // hence the five expected ones, which need an explicit length for the same
                      // reason.
                      return fs.CreateUnicodeTextFile(p, CString(L"a\0b\n", 4));
                  },
                  kBom + std::string("a\0b\r\n", 5)},
        WriteCase{"AnsiZeroCharacter",
                  [](const FileServices& fs, const CString& p) {
                      return fs.CreateAnsiTextFile(p, CString(L"\0c", 2));
                  },
                  std::string("\0c", 2)}),
    [](const testing::TestParamInfo<WriteCase>& p) { return std::string(p.param.name); });

struct ReadCase
{
    const char* name;
    std::string bytes;
    std::vector<CString> lines; // after the element that was there before
};

class TextReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(TextReadTest, AppendsLines)
{
    TempFolder folder;
    const std::string path = folder.Native("in.txt");
    WriteBytes(path, GetParam().bytes);
    // The element already in the list shows that reading appends and does not clear.
    std::vector<CString> lines{CString(L"before")};
    ASSERT_TRUE(FileServices().ReadTextFile(FromUtf8(path), lines));
    std::vector<CString> expected{CString(L"before")};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    EXPECT_EQ(lines, expected);
}

// LF, CR LF and a lone CR end a line, and a line end at the end of the file adds no empty line.
// Empty lines between CR LF pairs are kept, but a line made of carriage returns alone gives
// nothing, so "a\r\n\r\r\nb" is two lines. Two of the three mark bytes, or a UTF-16 mark, count as
// ordinary 8-bit text. Some literals are split in two because a letter such as b right after \xFF
// would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    FileServices, TextReadTest,
    testing::Values(
        ReadCase{"LoneCarriageReturnsSplitLines", "a\rb\r", Lines({L"a", L"b"})},
        ReadCase{"EmptyLineBetweenCrLfIsKept", kBom + "x\r\n\r\ny", Lines({L"x", L"", L"y"})},
        ReadCase{"TwoMarkBytesAreEightBitText", "\xEF\xBB", Lines({L"\u00EF\u00BB"})},
        ReadCase{"LastLineEndDoesNotAddALine", "a\r\nb\r\n", Lines({L"a", L"b"})},
        ReadCase{"LineFeedsAlone", "a\nb", Lines({L"a", L"b"})},
        ReadCase{"EightBitBytesAreLatin1", "caf\xE9", Lines({L"caf\u00E9"})},
        ReadCase{"Utf8AfterTheMark", kBom + "caf\xC3\xA9 \xE2\x82\xAC", Lines({L"caf\u00E9 \u20AC"})},
        ReadCase{"InvalidUtf8IsReplacedNotDropped",
                 kBom + "a\xFF"
                        "b",
                 Lines({L"a\uFFFDb"})},
        ReadCase{"EmptyFileHasNoLines", "", Lines({})}, ReadCase{"MarkAloneHasNoLines", kBom, Lines({})},
        ReadCase{"EmptyLinesOnly", "\r\n\r\n", Lines({L"", L""})},
        ReadCase{"LineOfOnlyCarriageReturnsVanishes", "a\r\n\r\r\nb", Lines({L"a", L"b"})},
        ReadCase{"EveryKindOfLineEndInOneFile", "a\rb\r\nc\n\r\rlast\r", Lines({L"a", L"b", L"c", L"last"})},
        ReadCase{"Utf16MarkIsEightBitText",
                 "\xFF\xFE"
                 "a",
                 Lines({L"\u00FF\u00FEa"})}),
    [](const testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

// The characters stay at or below 0xFF so that the 8-bit file can hold them as well. The reader is
// not told the encoding and has to find it from the mark.
TEST(FileServicesText, LinesRoundTripInBothEncodings)
{
    TempFolder folder;
    const FileServices fs;
    const std::vector<CString> lines =
        Lines({L"first", L"", L"  indented\ttab", L"Fa\u00E7ade \u00BD\"", L"last"});
    for (const bool unicode : {true, false})
    {
        const CString path = folder.File(unicode ? "u.txt" : "a.txt");
        ASSERT_TRUE(unicode ? fs.CreateUnicodeTextFile(path, lines) : fs.CreateAnsiTextFile(path, lines));
        std::vector<CString> read;
        ASSERT_TRUE(fs.ReadTextFile(path, read));
        EXPECT_EQ(read, lines) << (unicode ? "UTF-8" : "8-bit");
    }
}

// U+0100 is the first value that no longer fits in a byte, and it sits in the second line, after a
// valid one. The old file survives only if the failure is found before its contents are touched.
TEST(FileServicesText, AnsiCharacterOutOfRangeFailsAndKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.Native("a.txt");
    WriteBytes(path, "old\r\n");
    const FileServices fs;
    EXPECT_FALSE(fs.CreateAnsiTextFile(FromUtf8(path), CString(L"price \u20AC")));
    EXPECT_FALSE(fs.CreateAnsiTextFile(FromUtf8(path), Lines({L"ok", L"\u0100"})));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(FileServicesText, MissingFileAndFolderFailWithTheListUnchanged)
{
    TempFolder folder;
    folder.MakeFolder("sub");
    const FileServices fs;
    std::vector<CString> lines{CString(L"kept")};
    EXPECT_FALSE(fs.ReadTextFile(folder.File("missing.txt"), lines));
    EXPECT_FALSE(fs.ReadTextFile(folder.File("sub"), lines));
    EXPECT_EQ(lines, Lines({L"kept"}));
    EXPECT_FALSE(fs.CreateUnicodeTextFile(folder.File("no/such/folder.txt"), Lines({L"x"})));
    EXPECT_FALSE(fs.CreateAnsiTextFile(folder.File("sub"), CString(L"x")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Native("sub")));
}

TEST(FileServicesText, UnwritableFolderFails)
{
    TempFolder folder;
    std::string target;
    if (::geteuid() != 0)
    {
        target = folder.MakeFolder("readonly") + "/x.txt";
        ::chmod(folder.Native("readonly").c_str(), 0555);
    }
    else
    {
        // Permission bits do not stop the superuser; the process file system does.
        if (!std::filesystem::is_directory("/proc/self"))
            GTEST_SKIP() << "no folder that the superuser cannot write";
        target = "/proc/self/vaultkeep-test.txt";
    }
    const FileServices fs;
    EXPECT_FALSE(fs.CreateUnicodeTextFile(FromUtf8(target), Lines({L"x"})));
    EXPECT_FALSE(fs.CreateAnsiTextFile(FromUtf8(target), CString(L"x")));
    EXPECT_FALSE(fs.CreateUnicodeTextFile(FromUtf8(target)));
    EXPECT_FALSE(Exists(target));
}

// The second object reads after the first call has returned, so the read would fail if the file
// were still held in a way that shuts others out. A file with just the mark has no lines.
TEST(FileServicesText, EmptyingAFileLeavesItOpenToOthers)
{
    TempFolder folder;
    const std::string path = folder.Native("log.txt");
    WriteBytes(path, kBom + "lots of old text\r\n");
    ASSERT_TRUE(FileServices().CreateUnicodeTextFile(FromUtf8(path)));
    EXPECT_EQ(ReadBytes(path), kBom);
    std::vector<CString> lines;
    EXPECT_TRUE(FileServices().ReadTextFile(FromUtf8(path), lines));
    EXPECT_TRUE(lines.empty());
}

} // namespace
