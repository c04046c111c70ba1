/*
 * Checks how CStdioFile turns text into bytes and back, for 8-bit, UTF-8 and UTF-16LE files. Each
 * test gets its own temporary directory from the fixture and works on one file in it, text.txt.
 * Mostly one side of a check goes through the class and the other through plain binary streams, so
 * the expected values are exact bytes rather than whatever the class itself produces. The tables
 * of cases reuse the same path, which works because each write replaces the old content. Later
 * tests mix line reads, buffer reads, raw reads and seeks on one open file, which have to agree on
 * a single byte position.
 */
#include "platform/core/CException.h"
#include "platform/core/CStdioFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class FileTextTest : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running. m_dir is set only after the
    // directory exists, so it stays empty if creation fails.
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and afterwards it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "pk-text-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // With an error code a failed removal is not thrown out of TearDown, and it does not fail
        // the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    CString Path() const { return CString((m_dir / "text.txt").wstring()); }

    void WriteBytes(const std::string& bytes) const
    {
        // The temporary stream truncates the file on opening and closes at the end of this
        // statement, so the bytes are in place before a CStdioFile opens the path. Binary mode
        // keeps CR and LF as given.
        std::ofstream((m_dir / "text.txt").string(), std::ios::binary) << bytes;
    }
    std::string ReadBytes() const
    {
        std::ifstream in((m_dir / "text.txt").string(), std::ios::binary);
        // The bytes are copied up to the end of the stream, not up to a zero, because UTF-16
        // content has zero bytes in it.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<CString> ReadLines(UINT flags) const
    {
        CStdioFile file(Path(), CFile::modeRead | flags);
        std::vector<CString> lines;
        CString line;
        // A blank line still counts as a successful read, so the loop ends at the end of the file
        // and not at the first empty line.
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }
    // Writes the text through the class and returns the resulting bytes. modeCreate without
    // modeNoTruncate empties the file first, so no content of an earlier case is left over.
    std::string Written(UINT flags, const wchar_t* text) const
    {
        {
            CStdioFile file(Path(), CFile::modeCreate | CFile::modeWrite | flags);
            file.WriteString(text);
            file.Close();
        }
        return ReadBytes();
    }

    fs::path m_dir;
};

using Lines = std::vector<CString>;
} // namespace

TEST_F(FileTextTest, WritingTurnsLineFeedsIntoCrLfInEachEncoding)
{
    struct Case
    {
        UINT flags;
        const wchar_t* text;
        std::string bytes;
    };
    // The mark depends on the encoding and not on the text, so even an empty UTF-8 text gives
    // three bytes. U+1F332 becomes a surrogate pair in UTF-16: 0x1F332 - 0x10000 = 0xF332, its
    // upper ten bits 0x3C give D83C and its lower ten bits 0x332 give DF32, stored low byte first
    // as 3C D8 32 DF. Strings with zero bytes need the explicit length, here 2 + 2 + 4 + 4 = 12. A
    // literal is split after \xBF or \xFE when the next letter would be read as another hex digit.
    const Case cases[] = {
        {CFile::typeUtf8, L" \n", "\xEF\xBB\xBF \r\n"},
        {CFile::typeUtf8, L"", "\xEF\xBB\xBF"},
        {CFile::typeUtf8, L"\u00E9\U0001F332", "\xEF\xBB\xBF\xC3\xA9\xF0\x9F\x8C\xB2"},
        {0, L"a\nb\n", "a\r\nb\r\n"},
        {CFile::typeText, L"\u00E9\u00FF", "\xE9\xFF"},
        {CFile::typeBinary, L"a\nb", "a\nb"},
        {CFile::typeDetectMark, L"a\n", "a\r\n"}, // an 8-bit file has no mark to write
        {CFile::typeDetectMark | CFile::typeUtf8, L"a",
         "\xEF\xBB\xBF"
         "a"},
        {CFile::typeUnicode, L"a\n\U0001F332",
         std::string("\xFF\xFE"
                     "a\0\r\0\n\0\x3C\xD8\x32\xDF",
                     12)},
    };
    for (const Case& c : cases)
    {
        // Names the failing case in the output, with the flags in hex.
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << CString(c.text).GetString());
        EXPECT_EQ(Written(c.flags, c.text), c.bytes);
    }
}

// An 8-bit file can hold code points up to U+00FF only. A higher one raises CFileException, and
// what came before it in the same call is kept.
TEST_F(FileTextTest, EightBitWritingStopsAtACharacterAboveFF)
{
    {
        CStdioFile file(Path(), CFile::modeCreate | CFile::modeWrite);
        try
        {
            // U+00FF still fits in one byte. U+20AC does not, so neither it nor "after" may reach
            // the file.
            file.WriteString(L"ok\u00FF\u20ACafter");
            FAIL() << "wrote a character above U+00FF as one byte";
        }
        catch (CFileException& e)
        {
            // The error code is the errno value for a character that cannot be encoded, and the
            // exception also carries the path of the file.
            EXPECT_EQ(e.m_lOsError, EILSEQ);
            EXPECT_EQ(e.m_strFileName, Path());
        }
        // The file can still be closed normally after the exception. It has to be closed before
        // the bytes are compared, so that the text accepted before the failure is on disk.
        file.Close();
    }
    EXPECT_EQ(ReadBytes(), "ok\xFF");
}

TEST_F(FileTextTest, ReadingSplitsAtLineFeedsAndKeepsLoneCarriageReturns)
{
    struct Case
    {
        std::string bytes;
        UINT flags;
        Lines lines;
    };
    // A last line without a line feed still counts, but a final line feed does not start another,
    // empty line: "last\n" is one line and "\n\n" is two. In text mode a CR is dropped only
    // directly before an LF, and in binary mode it is kept even there. A UTF-16 mark wins over
    // typeUtf8, as the 14-byte case shows, and a mark is never returned as part of a line.
    const Case cases[] = {
        {"\xEF\xBB\xBFx\r\n\r\ny", CFile::typeUtf8, {L"x", L"", L"y"}},
        {"a\rb\r", 0, {L"a\rb\r"}},
        {"one\ntwo\r\nthree", 0, {L"one", L"two", L"three"}},
        {"last\n", 0, {L"last"}},
        {"", 0, {}},
        {"\n\n", 0, {L"", L""}},
        {"\x80\xE9", 0, {L"\u0080\u00E9"}},               // 8-bit: each byte is its own code point
        {"\xEF\xBB", 0, {L"\u00EF\u00BB"}},               // too short for a mark
        {"caf\xC3\xA9", CFile::typeUtf8, {L"caf\u00E9"}}, // UTF-8 without a mark
        {"\xEF\xBB\xBF", CFile::typeUtf8, {}},
        {std::string("\xFF\xFEh\0i\0\r\0\n\0\x3C\xD8\x32\xDF", 14), CFile::typeUtf8, {L"hi", L"\U0001F332"}},
        {std::string("\xFF\xFEz\0\n\0", 6), CFile::typeUnicode, {L"z"}},
        {"a\r\nb", CFile::typeBinary, {L"a\r", L"b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " case of " << c.bytes.size() << " bytes");
        WriteBytes(c.bytes);
        EXPECT_EQ(ReadLines(c.flags), c.lines);
    }
}

// Sends enough text through both encodings to need many buffer fills, so that characters and line
// ends fall across the edges of the buffer.
TEST_F(FileTextTest, LongLinesAndManyLinesRoundTrip)
{
    std::vector<CString> lines;
    // The run of letters is 0 to 96 long, so lines start at ever different offsets. The two
    // characters at the end take 2 and 3 bytes in UTF-8 and 2 bytes each in UTF-16.
    for (int i = 0; i < 2000; ++i)
        lines.push_back(CString(static_cast<wchar_t>(L'a' + i % 26), i % 97) + L"\u00E9\u4E2D");
    // One line longer than the 65536-byte read buffer, so it has to be put together from several
    // fills.
    lines.push_back(CString(L'q', 200000));
    // modeCreate empties the file for the second encoding. The lines hold no CR or LF of their
    // own, so they must come back exactly as they were.
    for (UINT flags : {CFile::typeUtf8, CFile::typeUnicode})
    {
        {
            CStdioFile file(Path(), CFile::modeCreate | CFile::modeWrite | flags);
            for (const CString& line : lines)
                file.WriteString(line + L"\n");
            file.Close();
        }
        EXPECT_EQ(ReadLines(flags), lines);
    }
}

TEST_F(FileTextTest, AppendingToATextFileAddsNoSecondMark)
{
    // Leaves six bytes: the three of the mark, then "a", CR and LF.
    Written(CFile::typeUtf8, L"a\n");
    {
        // modeNoTruncate keeps the existing content although modeCreate is given. The mark belongs
        // only at the start of an empty file, so this second open must not write one.
        CStdioFile file(Path(),
                        CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeUtf8);
        file.SeekToEnd();
        file.WriteString(L"b\n");
        // Position and length count bytes in the file, not characters: 6 from before plus "b", CR
        // and LF make 9. Both must be right before Close, even if text is still waiting in a
        // buffer.
        EXPECT_EQ(file.GetPosition(), 9u);
        EXPECT_EQ(file.GetLength(), 9u);
        file.Close();
    }
    EXPECT_EQ(ReadBytes(), "\xEF\xBB\xBF"
                           "a\r\nb\r\n");
}

// Read has to go on at the byte after the last line, wherever the line reader's own buffering has
// left the underlying file.
TEST_F(FileTextTest, RawReadsFollowLineReads)
{
    WriteBytes("first\nsecond\n");
    CStdioFile file(Path(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"first");
    // "first" and its line feed are six bytes. Bytes read ahead must not show in the position.
    EXPECT_EQ(file.GetPosition(), 6u);
    char raw[3] = {};
    EXPECT_EQ(file.Read(raw, 3), 3u);
    EXPECT_EQ(std::string(raw, 3), "sec");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"ond");
    // A failed read at the end also clears the string, so the previous line does not linger in it.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

// The buffer form of ReadString keeps the line end as a single "\n" and returns a long line in
// pieces, without losing characters between calls.
TEST_F(FileTextTest, BufferReadsKeepTheLineFeedAndSplitLongLines)
{
    struct Case
    {
        std::string bytes;
        UINT flags;
        // Counts the terminating zero, so a piece holds at most size - 1 characters.
        UINT size; // of the caller's buffer
        Lines pieces;
    };
    // With size 4, "abcdef\nxy\n" comes as "abc", "def", "\n" and "xy\n": the line feed that no
    // longer fits is a piece of its own. A CR LF pair is never split into two pieces. A cut-off
    // UTF-8 sequence or an odd last UTF-16 byte becomes U+FFFD, and the broken sequence does not
    // swallow the CR after it. U+1F332 fits in a buffer of 2 because wchar_t holds a whole code
    // point here.
    const Case cases[] = {
        {"one\r\ntwo", 0, 80, {L"one\n", L"two"}},
        {"a\rb\r", 0, 80, {L"a\rb\r"}},
        {"abcdef\nxy\n", 0, 4, {L"abc", L"def", L"\n", L"xy\n"}},
        {"abc\r\n", 0, 4, {L"abc", L"\n"}},
        {"a\r\nb", CFile::typeBinary, 80, {L"a\r\n", L"b"}},
        {"\xEF\xBB\xBF\xC3\xA9t\xC3\r\n", CFile::typeUtf8, 80, {L"\u00E9t\uFFFD\n"}},
        {"\xF0\x9F\x8C\xB2!", CFile::typeUtf8, 2, {L"\U0001F332", L"!"}},
        {std::string("\xFF\xFEh\0\r\0\n\0\x3C\xD8\x32\xDFz", 13),
         CFile::typeUtf8,
         80,
         {L"h\n", L"\U0001F332\uFFFD"}},
        {"", 0, 80, {}},
        {"x", 0, 1, {L"", L"", L""}}, // no room: the reader learns only that the file goes on
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " case of " << c.bytes.size() << " bytes");
        WriteBytes(c.bytes);
        CStdioFile file(Path(), CFile::modeRead | c.flags);
        std::vector<wchar_t> buffer(c.size);
        Lines pieces;
        // Allows one piece more than expected, so that a surplus piece is noticed while a reader
        // that makes no progress cannot loop for ever.
        while (pieces.size() < c.pieces.size() + 1 && file.ReadString(buffer.data(), c.size))
            pieces.push_back(CString(buffer.data()));
        // With room for the terminator only, no call consumes anything and the end is never
        // reached, so the extra piece is cut off before comparing.
        if (c.size == 1)
            pieces.resize(std::min(pieces.size(), c.pieces.size()));
        EXPECT_EQ(pieces, c.pieces);
    }

    // Buffer and whole-line reads share one position.
    WriteBytes("first\r\nsecond\r\nthird");
    CStdioFile file(Path(), CFile::modeRead);
    wchar_t buffer[4];
    // Room for three characters, so this stops inside "first" and the next whole-line read returns
    // just the rest, "st".
    ASSERT_NE(file.ReadString(buffer, 4), nullptr);
    EXPECT_STREQ(buffer, L"fir");
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"st");
    ASSERT_NE(file.ReadString(buffer, 4), nullptr);
    EXPECT_STREQ(buffer, L"sec");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"ond");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, L"third");
    // At the end the result is null and the buffer is set to an empty string.
    EXPECT_EQ(file.ReadString(buffer, 4), nullptr);
    EXPECT_STREQ(buffer, L"");
}

// With typeDetectMark the first bytes of the file decide the encoding, and the other type flags
// are a fallback for files without a mark.
TEST_F(FileTextTest, ADetectedMarkPicksTheEncodingAndOnlyAnUnmarkedFileKeepsTheFlags)
{
    struct Case
    {
        std::string bytes;
        UINT flags; // besides typeDetectMark
        CStdioFile::Encoding encoding;
        Lines lines;
    };
    // The third case asks for UTF-16 but has a UTF-8 mark, and the mark wins. Two bytes of a
    // three-byte mark, or one of a two-byte mark, are ordinary 8-bit text. An empty file falls
    // back to the flags too.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         0,
         CStdioFile::encodingUtf8,
         {L"caf\u00E9"}},
        {std::string("\xFF\xFEh\0i\0\n\0\x3C\xD8\x32\xDF", 12),
         0,
         CStdioFile::encodingUtf16LE,
         {L"hi", L"\U0001F332"}},
        {"\xEF\xBB\xBFx", CFile::typeUnicode, CStdioFile::encodingUtf8, {L"x"}},
        {"caf\xE9", 0, CStdioFile::encodingAnsi, {L"caf\u00E9"}},
        {"\xEF\xBB", 0, CStdioFile::encodingAnsi, {L"\u00EF\u00BB"}}, // too short for a mark
        {"\xFF", 0, CStdioFile::encodingAnsi, {L"\u00FF"}},
        {"caf\xC3\xA9", CFile::typeUtf8, CStdioFile::encodingUtf8, {L"caf\u00E9"}},
        {"", 0, CStdioFile::encodingAnsi, {}},
        {"\xEF\xBB\xBF", 0, CStdioFile::encodingUtf8, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " case of " << c.bytes.size() << " bytes");
        WriteBytes(c.bytes);
        CStdioFile file(Path(), CFile::modeRead | CFile::typeDetectMark | c.flags);
        // The encoding is known as soon as the file is open, before anything is read.
        EXPECT_EQ(file.GetEncoding(), c.encoding);
        Lines lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }

    // Text added to a marked file takes the encoding its mark gave.
    WriteBytes(std::string("\xFF\xFE"
                           "a\0\r\0\n\0",
                           8));
    {
        // No encoding flag is given, so the UTF-16 form of the new text can come only from the
        // mark. The 8 bytes grow by 2 for U+00E9 and 4 for CR LF, to 14, with no second mark.
        CStdioFile file(Path(), CFile::modeReadWrite | CFile::typeDetectMark);
        file.SeekToEnd();
        file.WriteString(L"\u00E9\n");
        file.Close();
    }
    EXPECT_EQ(ReadBytes(), std::string("\xFF\xFE"
                                       "a\0\r\0\n\0\xE9\0\r\0\n\0",
                                       14));
}

TEST_F(FileTextTest, AnyLineEndSplitsAtLoneCarriageReturnsAndTellsWhatEndedEachLine)
{
    using End = CStdioFile::LineEnd;
    struct Case
    {
        std::string bytes;
        UINT flags;
        Lines lines;
        std::vector<End> ends;
    };
    // A CR as the last byte of the read buffer, its LF the first of the next fill.
    const std::string split = std::string(65535, 'x') + "\r\ny";
    // A CR directly followed by an LF is one line end, so "\r\n\r" is two lines and "a\r\rb" has a
    // blank line in the middle. This also holds with typeBinary once typeAnyLineEnd is set. In the
    // split case the CR is byte 65536, so the reader must look into the next fill before it can
    // tell CR from CR LF.
    const Case cases[] = {
        {"a\rb\r", CFile::typeAnyLineEnd, {L"a", L"b"}, {End::lineEndCr, End::lineEndCr}},
        {"a\r\nb\nc",
         CFile::typeAnyLineEnd,
         {L"a", L"b", L"c"},
         {End::lineEndCrLf, End::lineEndLf, End::lineEndNone}},
        {"a\r\rb",
         CFile::typeAnyLineEnd,
         {L"a", L"", L"b"},
         {End::lineEndCr, End::lineEndCr, End::lineEndNone}},
        {"\r\n\r", CFile::typeAnyLineEnd, {L"", L""}, {End::lineEndCrLf, End::lineEndCr}},
        {"a\r\nb",
         CFile::typeAnyLineEnd | CFile::typeBinary,
         {L"a", L"b"},
         {End::lineEndCrLf, End::lineEndNone}},
        {std::string("\xFF\xFE"
                     "a\0\r\0b\0\r\0\n\0\r\0",
                     14),
         CFile::typeAnyLineEnd | CFile::typeDetectMark,
         {L"a", L"b", L""},
         {End::lineEndCr, End::lineEndCrLf, End::lineEndCr}},
        {"\xEF\xBB\xBF\xC3\xA9\r\xC3\xA9",
         CFile::typeAnyLineEnd | CFile::typeUtf8,
         {L"\u00E9", L"\u00E9"},
         {End::lineEndCr, End::lineEndNone}},
        {split, CFile::typeAnyLineEnd, {CString(L'x', 65535), L"y"}, {End::lineEndCrLf, End::lineEndNone}},
        // Without the flag a lone CR stays in its line.
        {"a\rb\r\nc\n", 0, {L"a\rb", L"c"}, {End::lineEndCrLf, End::lineEndLf}},
        {"a\r\n", CFile::typeBinary, {L"a\r"}, {End::lineEndLf}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " case of " << c.bytes.size() << " bytes");
        WriteBytes(c.bytes);
        CStdioFile file(Path(), CFile::modeRead | c.flags);
        Lines lines;
        std::vector<End> ends;
        CString line;
        while (file.ReadString(line))
        {
            lines.push_back(line);
            // GetLineEnd tells about the latest ReadString, so it has to be asked before the next
            // line is read.
            ends.push_back(file.GetLineEnd());
        }
        // The failed read at the end resets the value, so the end of the last line does not
        // remain.
        EXPECT_EQ(file.GetLineEnd(), End::lineEndNone);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(ends, c.ends);
    }

    // The buffer form ends a piece at a lone CR too, with one "\n" for any line end.
    WriteBytes("a\rb\r\nc");
    CStdioFile file(Path(), CFile::modeRead | CFile::typeAnyLineEnd);
    wchar_t buffer[8];
    Lines pieces;
    while (file.ReadString(buffer, 8))
        pieces.push_back(CString(buffer));
    EXPECT_EQ(pieces, (Lines{L"a\n", L"b\n", L"c"}));
}
