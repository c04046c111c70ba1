/*
 * Checks the reading and writing of INI files through the private profile functions. The fixture
 * gives each test a temporary folder and helpers that put raw bytes on disk and read them back, so
 * the tests can compare both the values returned and the exact file contents. Reading covers the
 * syntax rules, text encodings, buffer limits and integers. Writing covers single entries and
 * whole sections, refused input, failed replacements and concurrent threads. Throughout, a write
 * may change only what it names, and a write that is refused or fails must leave the file as it
 * was.
 */
#include "platform/core/PrivateProfile.h"

#include "platform/core/AtomicFileWriter.h"
#include "platform/core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// Each test works in a folder of its own, which is deleted with its contents afterwards, so no
// test sees another's files.
class Profile : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/pk_profile_XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::wstring Path(const char* name) const { return FromUtf8(m_folder + "/" + name).str(); }
    void WriteBytes(const char* name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the caller goes on. Binary mode keeps line ends exactly as given.
        std::ofstream(m_folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const char* name) const
    {
        std::ifstream in(m_folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Reads one value and also checks that the returned count is the index of the terminator. The
    // buffer is filled with # so that a missing terminator shows, and has one character more than
    // the function is told of, so the check stays in range even for a count equal to size.
    static std::wstring Get(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                            const wchar_t* def = L"<default>", DWORD size = 255)
    {
        std::vector<wchar_t> buffer(size + 1, L'#');
        const DWORD n = GetPrivateProfileStringW(section, key, def, buffer.data(), size, file.c_str());
        EXPECT_EQ(buffer[n], L'\0');
        return std::wstring(buffer.data(), n);
    }

    std::string m_folder;
};

// Encodes text as UTF-16 bytes in either byte order, with or without a byte-order mark, as test
// data and as expected file contents.
std::string Utf16(const std::wstring& text, bool bigEndian = false, bool withMark = true)
{
    std::string bytes;
    if (withMark)
        bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : ToUtf16(CString(text)))
    {
        const char low = static_cast<char>(u & 0xFF);
        const char high = static_cast<char>(u >> 8);
        // Bytes are added one by one because plain letters have a zero byte, at which a C string
        // would end.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

TEST_F(Profile, ReadsTheSystemsWay)
{
    // The text mixes CR LF, LF and lone CR line ends, and repeats both a key and a section in
    // different case.
    const std::string body = "; comment=not a key\r\n"
                             "top=outside any section\r\n"
                             "[Prefs]\r\n"
                             "  Name  =   Shop  Owner  \r\n"
                             "Quoted=\"  padded  \"\r\n"
                             "Single='x'\r\n"
                             "Half=\"open\r\n"
                             "Mixed=\"a'\r\n"
                             "Empty=\r\n"
                             "NoEquals\r\n"
                             "Eq=a=b\r\n"
                             "name=second wins never\r\n"
                             "[ Other ]\n"
                             "key=lf line end\r"
                             "cr=old mac\n"
                             "[prefs]\n"
                             "Late=in a repeated section\n";
    WriteBytes("a.ini", body);
    const std::wstring f = Path("a.ini");
    struct Case
    {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* expected;
    };
    // The first match wins: the second name line is ignored, and Late cannot be reached because
    // only the first of the two Prefs sections is searched. Case and outer blanks do not matter in
    // names. One matching pair of quotes is removed from a value, while a single or mismatched
    // quote stays. A line without an equals sign counts as no key.
    const Case cases[] = {
        {L"Prefs", L"Name", L"Shop  Owner"},
        {L"PREFS", L"name", L"Shop  Owner"},
        {L" Prefs ", L" NAME ", L"Shop  Owner"},
        {L"Prefs", L"Quoted", L"  padded  "},
        {L"Prefs", L"Single", L"x"},
        {L"Prefs", L"Half", L"\"open"},
        {L"Prefs", L"Mixed", L"\"a'"},
        {L"Prefs", L"Empty", L""},
        {L"Prefs", L"NoEquals", L"<default>"},
        {L"Prefs", L"Eq", L"a=b"},
        {L"Prefs", L"; comment", L"<default>"},
        {L"Prefs", L"top", L"<default>"},
        {L"Prefs", L"Late", L"<default>"},
        {L"Other", L"key", L"lf line end"},
        {L"other", L"CR", L"old mac"},
        {L"Missing", L"Name", L"<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(f, c.section, c.key), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(Get(Path("none.ini"), L"Prefs", L"Name"), L"<default>");
    // A null default reads as empty text, and a given default loses its trailing blanks.
    EXPECT_EQ(Get(f, L"Prefs", L"Missing", nullptr), L"");
    EXPECT_EQ(Get(f, L"Prefs", L"Missing", L"trailing   "), L"trailing");
    // The negative default comes back as its unsigned bit pattern, 4294967293.
    EXPECT_EQ(GetPrivateProfileIntW(L"Prefs", L"Missing", -3, f.c_str()), static_cast<UINT>(-3));
}

TEST_F(Profile, Encodings)
{
    const std::wstring text = L"[Lang]\r\nName=Fran\u00e7ais \u20ac\r\n";
    WriteBytes("utf8.ini", ToUtf8(CString(text)));
    WriteBytes("bom.ini", "\xEF\xBB\xBF" + ToUtf8(CString(text)));
    WriteBytes("utf16.ini", Utf16(text));
    WriteBytes("utf16be.ini", Utf16(text, true));
    WriteBytes("utf16nomark.ini", Utf16(text, false, false));
    // The literal is split after \xE7 because the following a is a hex digit and would become part
    // of the escape.
    WriteBytes("cp1252.ini", std::string("[Lang]\r\nName=Fran\xE7"
                                         "ais \x80\r\n"));
    const char* files[] = {"utf8.ini",    "bom.ini",         "utf16.ini",
                           "utf16be.ini", "utf16nomark.ini", "cp1252.ini"};
    for (const char* name : files)
        EXPECT_EQ(Get(Path(name), L"Lang", L"Name"), L"Fran\u00e7ais \u20ac") << name;

    // A write keeps each file's encoding.
    for (const char* name : files)
        ASSERT_TRUE(WritePrivateProfileStringW(L"Lang", L"Other", L"\u00e9t\u00e9", Path(name).c_str()))
            << name;
    // Comparing raw bytes shows that the new line was written in the file's own encoding and that
    // the text before it did not change.
    EXPECT_EQ(ReadBytes("utf8.ini"), ToUtf8(CString(text + L"Other=\u00e9t\u00e9\r\n")));
    EXPECT_EQ(ReadBytes("bom.ini"), "\xEF\xBB\xBF" + ToUtf8(CString(text + L"Other=\u00e9t\u00e9\r\n")));
    EXPECT_EQ(ReadBytes("utf16.ini"), Utf16(text + L"Other=\u00e9t\u00e9\r\n"));
    EXPECT_EQ(ReadBytes("utf16be.ini"), Utf16(text + L"Other=\u00e9t\u00e9\r\n", true));
    EXPECT_EQ(ReadBytes("utf16nomark.ini"), Utf16(text + L"Other=\u00e9t\u00e9\r\n", false, false));
    EXPECT_EQ(ReadBytes("cp1252.ini"), std::string("[Lang]\r\nName=Fran\xE7"
                                                   "ais \x80\r\nOther=\xE9t\xE9\r\n"));

    // A character the code page has no byte for turns the file into UTF-8 rather than losing it.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Lang", L"Greek", L"\u03a9", Path("cp1252.ini").c_str()));
    EXPECT_EQ(Get(Path("cp1252.ini"), L"Lang", L"Greek"), L"\u03a9");
    // The old characters were converted together with the new one, so the file is not a mix of two
    // encodings.
    EXPECT_EQ(Get(Path("cp1252.ini"), L"Lang", L"Name"), L"Fran\u00e7ais \u20ac");

    // A new file is UTF-8 with CR LF line ends.
    ASSERT_TRUE(WritePrivateProfileStringW(L"New", L"K", L"\u00fc", Path("new.ini").c_str()));
    EXPECT_EQ(ReadBytes("new.ini"), "[New]\r\nK=\xC3\xBC\r\n");
}

TEST_F(Profile, BufferLimits)
{
    const std::wstring longValue(300, L'x');
    WriteBytes("b.ini", "[L]\nLong=" + std::string(300, 'x') + "\n[S]\nA=1\nBB=2\nCCC=3\n[T]\n[U]\n");
    const std::wstring f = Path("b.ini");
    // The size includes the terminator: 255 leaves room for 254 characters, and a size of 1 for
    // none. A default value is cut in the same way.
    EXPECT_EQ(Get(f, L"L", L"Long", L"", 255), std::wstring(254, L'x'));
    EXPECT_EQ(Get(f, L"L", L"Long", L"", 1024), longValue);
    EXPECT_EQ(Get(f, L"L", L"Long", L"", 1), L"");
    EXPECT_EQ(Get(f, L"S", L"Missing", L"abcdef", 4), L"abc");

    wchar_t buffer[64];
    // With no room at all or no buffer, the result is 0.
    EXPECT_EQ(GetPrivateProfileStringW(L"S", L"A", L"", buffer, 0, f.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileStringW(L"S", L"A", L"", nullptr, 10, f.c_str()), 0u);

    // Key and section lists: terminated names, a final terminator, cut to size - 2.
    DWORD n = GetPrivateProfileStringW(L"S", nullptr, L"", buffer, 64, f.c_str());
    // The names with their terminators take 2 + 3 + 4 = 9 characters. The count leaves out the
    // final terminator, so the next line compares n + 1.
    EXPECT_EQ(n, 9u);
    EXPECT_EQ(std::wstring(buffer, n + 1), std::wstring(L"A\0BB\0CCC\0", 10));
    // Both sizes are below the 10 characters needed. Size 6 keeps 4, A and BB with one terminator
    // between them; size 9 keeps 7 and cuts CCC to CC. Two terminators follow in each case.
    for (DWORD size : {6u, 9u})
    {
        n = GetPrivateProfileStringW(L"S", nullptr, L"", buffer, size, f.c_str());
        EXPECT_EQ(n, size - 2);
        EXPECT_EQ(std::wstring(buffer, size),
                  std::wstring(L"A\0BB\0CCC\0", size - 2) + std::wstring(2, L'\0'));
    }
    n = GetPrivateProfileSectionNamesW(buffer, 64, f.c_str());
    // Sections without entries are listed too.
    EXPECT_EQ(std::wstring(buffer, n + 1), std::wstring(L"L\0S\0T\0U\0", 9));
    n = GetPrivateProfileStringW(L"T", nullptr, L"", buffer, 64, f.c_str());
    EXPECT_EQ(n, 0u);
    // An empty list still ends in two terminators, so a caller that walks the names stops at once.
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_EQ(buffer[1], L'\0');
    n = GetPrivateProfileSectionW(L"S", buffer, 64, f.c_str());
    // BB=2 and CCC=3 with their terminators take 5 + 6 = 11 characters, so the compare starts 11
    // before the end and also takes in the final terminator.
    EXPECT_EQ(std::wstring(buffer + n - 11, 12), std::wstring(L"BB=2\0CCC=3\0\0", 12));
}

TEST_F(Profile, Integers)
{
    WriteBytes("i.ini", "[N]\nA=42\nB= -17 \nC=12abc\nD=abc\nE=\nF=4294967295\nG=\"7\"\n");
    const std::wstring f = Path("i.ini");
    struct Case
    {
        const wchar_t* key;
        UINT expected;
    };
    // The default of 99 is used for a missing key and for an empty value, but text without a
    // leading number gives 0. Negative values wrap to unsigned, the full 32-bit range is accepted,
    // and quotes are removed before the number is read.
    const Case cases[] = {{L"A", 42}, {L"B", static_cast<UINT>(-17)},
                          {L"C", 12}, {L"D", 0},
                          {L"E", 99}, {L"F", 4294967295u},
                          {L"G", 7},  {L"Missing", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileIntW(L"N", c.key, 99, f.c_str()), c.expected) << c.key;
}

TEST_F(Profile, WritesChangeOneEntryAndKeepTheRest)
{
    const std::string original = "; settings\r\n"
                                 "[Print Options]\r\n"
                                 "Margin = 0.5\r\n"
                                 "  Landscape=1\r\n"
                                 "\r\n"
                                 "[Colors]\r\n"
                                 "Grid=808080\r\n";
    WriteBytes("w.ini", original);
    const std::wstring f = Path("w.ini");

    // The entry is found without regard to case, and its line is then rewritten with the caller's
    // spelling and without the old indent.
    ASSERT_TRUE(WritePrivateProfileStringW(L"print options", L"LANDSCAPE", L"0", f.c_str()));
    EXPECT_EQ(ReadBytes("w.ini"), "; settings\r\n[Print Options]\r\nMargin = 0.5\r\nLANDSCAPE=0\r\n\r\n"
                                  "[Colors]\r\nGrid=808080\r\n");
    // A new key goes after the section's last entry, ahead of the blank line that separates it
    // from the next section. A new section goes at the end of the file.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Print Options", L"Copies", L"2", f.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Labels Settings", L"Rows", L"10", f.c_str()));
    EXPECT_EQ(ReadBytes("w.ini"),
              "; settings\r\n[Print Options]\r\nMargin = 0.5\r\nLANDSCAPE=0\r\nCopies=2\r\n\r\n"
              "[Colors]\r\nGrid=808080\r\n[Labels Settings]\r\nRows=10\r\n");
    EXPECT_EQ(Get(f, L"Print Options", L"Copies"), L"2");

    // A null value deletes the key, a null key the section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Print Options", L"Margin", nullptr, f.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"Colors", nullptr, nullptr, f.c_str()));
    // Deleting from a section that does not exist succeeds and must not create that section.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Nothing", L"here", nullptr, f.c_str()));
    EXPECT_EQ(ReadBytes("w.ini"), "; settings\r\n[Print Options]\r\nLANDSCAPE=0\r\nCopies=2\r\n\r\n"
                                  "[Labels Settings]\r\nRows=10\r\n");
    EXPECT_EQ(Get(f, L"Colors", L"Grid"), L"<default>");

    // Round trip of awkward values.
    for (const wchar_t* value : {L"", L"a=b", L"'quoted'", L"; not a comment", L"[x]", L"\u20ac 5"})
    {
        ASSERT_TRUE(WritePrivateProfileStringW(L"Round", L"Value", value, f.c_str()));
        // Reading removes a matching pair of quotes, so only the quoted value comes back changed.
        // A semicolon or bracket after the equals sign is plain text.
        const std::wstring expected = (value[0] == L'\'') ? L"quoted" : value;
        EXPECT_EQ(Get(f, L"Round", L"Value"), expected);
    }
}

TEST_F(Profile, RefusesWhatWouldBreakTheFile)
{
    const std::wstring f = Path("r.ini");
    WriteBytes("r.ini", "[S]\nK=1\n");
    const std::string before = ReadBytes("r.ini");
    struct Case
    {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Each case would change how the file is read back. A line break in a value would start a
    // section of its own, an equals sign would split the key early, a closing bracket would end
    // the header early, and a key starting with a bracket or semicolon would read as a header or a
    // comment. A null section or blank key names nothing.
    const Case cases[] = {
        {L"S", L"K", L"1\r\n[Evil]\r\nX=2"},
        {L"S", L"A=B", L"1"},
        {L"S\nT", L"K", L"1"},
        {L"S]x", L"K", L"1"},
        {L"S", L"[K]", L"1"},
        {L"S", L";K", L"1"},
        {nullptr, L"K", L"1"},
        {L"S", L"  ", L"1"},
    };
    for (const auto& c : cases)
    {
        // Cleared so that a code left by the previous case cannot satisfy the check.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, f.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(ReadBytes("r.ini"), before);

    // A folder that does not exist is not created, and nothing is reported as written.
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"K", L"1", Path("missing/x.ini").c_str()));
}

TEST_F(Profile, UnreadableFileIsNeverReplaced)
{
    // Far larger than any settings file: refused for reading, so never replaced by a write.
    WriteBytes("huge.ini", "[S]\nKeep=this\n");
    const std::string path = m_folder + "/huge.ini";
    // Extends the file to 65 MiB without having to write the added bytes.
    ASSERT_EQ(truncate(path.c_str(), 65 * 1024 * 1024), 0);
    EXPECT_EQ(Get(Path("huge.ini"), L"S", L"Keep"), L"<default>");
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"New", L"1", Path("huge.ini").c_str()));
    // An unchanged size shows that the refused write did not put a small new file in its place.
    EXPECT_EQ(std::filesystem::file_size(path), 65u * 1024 * 1024);
}

TEST_F(Profile, FailedWriteKeepsTheOldFile)
{
    WriteBytes("f.ini", "[S]\nK=old\n");
    // The hook makes the write fail with EIO at the last step, before the new contents take the
    // old file's place. It stays set for later writes until it is cleared.
    AtomicFileWriter::SetBeforeRenameHookForTesting([](const CString&) { return EIO; });
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"K", L"new", Path("f.ini").c_str()));
    AtomicFileWriter::SetBeforeRenameHookForTesting({});
    EXPECT_EQ(ReadBytes("f.ini"), "[S]\nK=old\n");
    EXPECT_EQ(Get(Path("f.ini"), L"S", L"K"), L"old");
}

TEST_F(Profile, SeesChangesMadeByOthersAndGarbage)
{
    const std::wstring f = Path("c.ini");
    WriteBytes("c.ini", "[S]\nK=1\n");
    EXPECT_EQ(Get(f, L"S", L"K"), L"1");
    WriteBytes("c.ini", "[S]\nK=22\n");
    // A value remembered from the first read would still be 1 here.
    EXPECT_EQ(Get(f, L"S", L"K"), L"22");

    // Garbage and odd bytes read as whatever text they hold, never crash.
    std::string garbage;
    // 7919 is odd, so each run of 256 steps yields every byte value once; 4096 steps cover them
    // all 16 times, including zeros, line ends and brackets.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) & 0xFF);
    WriteBytes("g.ini", garbage);
    Get(Path("g.ini"), L"S", L"K");
    Get(Path("g.ini"), nullptr, nullptr);
    // After the value v come a lone high surrogate, D800, and a single left-over byte; together
    // they read as one replacement character. The length is taken from sizeof because the text
    // contains zero bytes.
    static const char odd16[] = "\xFF\xFE[\0S\0]\0\n\0K\0=\0v\0\x00\xD8\x41";
    WriteBytes("odd16.ini", std::string(odd16, sizeof odd16 - 1));
    EXPECT_EQ(Get(Path("odd16.ini"), L"S", L"K"), L"v\uFFFD");
    EXPECT_TRUE(WritePrivateProfileStringW(L"S", L"K", L"w", Path("g.ini").c_str()));
    EXPECT_EQ(Get(Path("g.ini"), L"S", L"K"), L"w");
    // A folder is not a file.
    EXPECT_EQ(Get(FromUtf8(m_folder).str(), L"S", L"K"), L"<default>");
    EXPECT_FALSE(WritePrivateProfileStringW(L"S", L"K", L"w", FromUtf8(m_folder).str().c_str()));
}

TEST_F(Profile, ConcurrentWritersLoseNothing)
{
    const std::wstring f = Path("t.ini");
    std::vector<std::thread> threads;
    // Each thread takes its own copy of t, because the loop changes the variable while the threads
    // run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
            {
                const std::wstring key = L"K" + std::to_wstring(t) + L"_" + std::to_wstring(i);
                // All threads add to the same section of one file. Since a write replaces the file
                // as a whole, two writes that start from the same old contents would lose one of
                // the keys unless they take turns.
                WritePrivateProfileStringW(L"S", key.c_str(), std::to_wstring(i).c_str(), f.c_str());
            }
        });
    // All writers must be done before the entries are counted.
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
        {
            const std::wstring key = L"K" + std::to_wstring(t) + L"_" + std::to_wstring(i);
            // The default of -1 matches none of the expected 0 to 9, so a lost key shows as a
            // failure.
            EXPECT_EQ(GetPrivateProfileIntW(L"S", key.c_str(), -1, f.c_str()), static_cast<UINT>(i));
        }
}

} // namespace

namespace
{
// A UTF-16 file without a byte-order mark stays readable, with every entry, whatever is written
// into it.
TEST_F(Profile, UnmarkedUtf16KeepsEveryEntryAfterAWrite)
{
    const std::wstring text = L"[Names]\r\nFirst=Ann\r\nSecond=Bob\r\n";
    // Plain letters in UTF-16LE have a zero as every second byte, which hints at the encoding. The
    // first value has no zero bytes, and the second has them in the low byte, where big-endian
    // text would have them.
    const std::wstring values[] = {
        L"\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059"
        L"\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059\u65e5\u672c\u8a9e\u306e\u540d\u524d\u3067\u3059",
        L"\u0100\u0200\u0300\u0400\u0500\u0600\u0700\u0800\u0900\u0a00",
        L"plain",
    };
    for (const std::wstring& value : values)
    {
        // The file is built anew for each value, so a mark added in one round cannot help the
        // next.
        WriteBytes("nomark.ini", Utf16(text, false, false));
        ASSERT_TRUE(
            WritePrivateProfileStringW(L"Names", L"Third", value.c_str(), Path("nomark.ini").c_str()));
        EXPECT_EQ(Get(Path("nomark.ini"), L"Names", L"First"), L"Ann");
        EXPECT_EQ(Get(Path("nomark.ini"), L"Names", L"Second"), L"Bob");
        EXPECT_EQ(Get(Path("nomark.ini"), L"Names", L"Third"), value);
        // Still UTF-16LE; the mark is added only where the text would not be known without it.
        const std::string written = ReadBytes("nomark.ini");
        const std::wstring all = text + L"Third=" + value + L"\r\n";
        EXPECT_TRUE(written == Utf16(all, false, false) || written == Utf16(all, false, true));
    }
    // The last value is plain text, which needs no mark, so none may have been added.
    EXPECT_EQ(ReadBytes("nomark.ini"), Utf16(text + L"Third=plain\r\n", false, false));
}

// 8-bit text that a write leaves valid UTF-8 would be read as UTF-8 next time.
TEST_F(Profile, EightBitTextKeepsItsCharactersWhenAWriteLeavesValidUtf8)
{
    // C3 A9 alone would be valid UTF-8 for one character, but the lone E9 in B is not, so the
    // whole file reads as 8-bit text and A has two characters. Overwriting B removes the only byte
    // that showed this.
    WriteBytes("cp1252.ini", std::string("[S]\r\nA=\xC3\xA9\r\nB=\xE9\r\n"));
    ASSERT_EQ(Get(Path("cp1252.ini"), L"S", L"A"), L"\u00c3\u00a9");
    ASSERT_TRUE(WritePrivateProfileStringW(L"S", L"B", L"x", Path("cp1252.ini").c_str()));
    EXPECT_EQ(Get(Path("cp1252.ini"), L"S", L"A"), L"\u00c3\u00a9");
    EXPECT_EQ(Get(Path("cp1252.ini"), L"S", L"B"), L"x");
}
} // namespace

TEST_F(Profile, SectionWritesReplaceTheSectionsEntriesAndKeepTheRest)
{
    WriteBytes("s.ini", "; settings\n"
                        "[Print Options]\n"
                        "Margin = 0.5\n"
                        "; old note\n"
                        "Landscape=1\n"
                        "\n"
                        "[Colors]\n"
                        "Grid=808080\n"
                        "[print options]\n"
                        "Ignored=1\n");
    const std::wstring f = Path("s.ini");
    // The literal's own terminator follows the last \0 and ends the list. The section is matched
    // without regard to case or outer blanks, and its header keeps the old spelling. Old entries
    // and the note between them go, while the blank line after them stays.
    ASSERT_TRUE(
        WritePrivateProfileSectionW(L" PRINT OPTIONS ", L"Copies=2\0Landscape = 0\0Title=a=b\0", f.c_str()));
    // An empty list leaves a section with only its header.
    ASSERT_TRUE(WritePrivateProfileSectionW(L"Labels", L"\0", f.c_str()));
    // The file's line ends are kept, keys are trimmed and values stored as given; the later
    // section of the same name is left alone.
    EXPECT_EQ(ReadBytes("s.ini"), "; settings\n[Print Options]\nCopies=2\nLandscape= 0\nTitle=a=b\n\n"
                                  "[Colors]\nGrid=808080\n[print options]\nIgnored=1\n[Labels]\n");
    EXPECT_EQ(Get(f, L"Print Options", L"Margin"), L"<default>");
    EXPECT_EQ(Get(f, L"Print Options", L"Title"), L"a=b");
    // The file holds a blank before the 0, which reading trims.
    EXPECT_EQ(Get(f, L"Print Options", L"Landscape"), L"0");

    // Several sections in one write, into a new file: UTF-8 with CR LF, in the order given.
    const CString fresh(Path("fresh.ini"));
    ASSERT_TRUE(WriteProfileSections(
        fresh, {{L"B", {{L"x", L"1"}, {L"y", L"\u20ac"}}}, {L"A", {{L"z", L""}}}, {L"b", {{L"w", L"2"}}}}));
    // B and b name the same section, so the later list replaces the earlier one: x and y are gone,
    // and the header keeps its first spelling and place.
    EXPECT_EQ(ReadBytes("fresh.ini"), "[B]\r\nw=2\r\n[A]\r\nz=\r\n");

    ASSERT_TRUE(WriteProfileSections(fresh, {{L"B", {{L"x", L"1"}, {L"y", L"\u20ac"}}}}));
    // Only the named section is replaced, in its old place; A is not in the call and stays.
    EXPECT_EQ(ReadBytes("fresh.ini"), "[B]\r\nx=1\r\ny=\xE2\x82\xAC\r\n[A]\r\nz=\r\n");
}

TEST_F(Profile, SectionWritesRefuseWhatWouldBreakTheFileAndWriteNothing)
{
    WriteBytes("r.ini", "[S]\nK=1\n");
    const std::wstring f = Path("r.ini");
    struct Case
    {
        const wchar_t* section;
        std::wstring entries; // terminated entries, as the call takes them
    };
    // The explicit lengths keep the embedded terminator in each string, and c_str() adds the
    // second one that ends the list. An entry needs an equals sign and a key, and the key and
    // section rules are those for single writes.
    const Case cases[] = {
        {L"S", std::wstring(L"K=1\r\n[Evil]\0", 12)},
        {L"S", std::wstring(L"no equals sign\0", 15)},
        {L"S", std::wstring(L"=1\0", 3)},
        {L"S", std::wstring(L"[K]=1\0", 6)},
        {L"S", std::wstring(L";K=1\0", 5)},
        {L"S]x", std::wstring(L"K=1\0", 4)},
        {L"S\nT", std::wstring(L"K=1\0", 4)},
        {nullptr, std::wstring(L"K=1\0", 4)},
    };
    for (const auto& c : cases)
    {
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileSectionW(c.section, c.entries.c_str(), f.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    // A null list is refused, unlike a null value in the single-entry call, which deletes.
    EXPECT_FALSE(WritePrivateProfileSectionW(L"S", nullptr, f.c_str()));

    // One refused entry in a later section stops the whole write.
    EXPECT_FALSE(WriteProfileSections(CString(f), {{L"S", {{L"K", L"2"}}}, {L"T", {{L"A", L"1\n2"}}}}));
    // K is still 1, although its own section was valid: nothing is written until each section has
    // passed the checks.
    EXPECT_EQ(ReadBytes("r.ini"), "[S]\nK=1\n");

    // A failed replacement keeps the old file.
    AtomicFileWriter::SetBeforeRenameHookForTesting([](const CString&) { return EIO; });
    EXPECT_FALSE(WriteProfileSections(CString(f), {{L"S", {{L"K", L"2"}}}}));
    AtomicFileWriter::SetBeforeRenameHookForTesting({});
    // The caller gets the cause of the failed replacement, the hook's EIO translated to a system
    // error code.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ErrnoToLastError(EIO)));
    EXPECT_EQ(ReadBytes("r.ini"), "[S]\nK=1\n");
    EXPECT_EQ(Get(f, L"S", L"K"), L"1");
}
