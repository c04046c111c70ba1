/*
 * Tests the delimited text export at three levels: quoting and joining single fields, appending
 * column texts from a callback to a row, and writing whole files to a temporary folder. The file
 * tests compare exact bytes, then let Python's csv reader parse the output, so both the byte
 * layout and its meaning to another program are pinned. The encoding switch in MemoryPrefs is
 * turned off before the writes that hold non-ASCII text. The last test stands apart and checks
 * when a path counts as the open project file.
 */
#include "export/DelimitedText.h"
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(DelimitedText, FieldsAreQuotedWhenTheyWouldOtherwiseBeMisread)
{
    struct Case
    {
        const wchar_t* field;
        const wchar_t* delimiter;
        const wchar_t* written;
    };
    // Quoting depends on the delimiter in use: a,b is quoted for a comma and left alone for a
    // semicolon. The text 3/4 is quoted too, though it holds no delimiter, quote or line break. An
    // inner quote is doubled, and an empty field stays empty instead of becoming a pair of quotes.
    const Case cases[] = {
        {L"a,b", L",", L"\"a,b\""},
        {L"3/4", L",", L"\"3/4\""},
        {L"a\"b", L",", L"\"a\"\"b\""},
        {L"abc", L",", L"abc"},
        {L"", L",", L""},
        {L"a,b", L";", L"a,b"},
        {L"a\tb", L"\t", L"\"a\tb\""},
        // A line break would split the row.
        {L"two\nlines", L",", L"\"two\nlines\""},
        {L"cr\rhere", L";", L"\"cr\rhere\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteDelimitedField(c.field, c.delimiter), CString(c.written)) << c.written;
    // The empty middle field keeps its place between two delimiters, so the columns after it do
    // not shift.
    EXPECT_EQ(JoinDelimitedFields({L"x", L"", L"y"}, L","), CString(L"x,,y"));
    EXPECT_EQ(JoinDelimitedFields({}, L","), CString());
}

// The row takes the source's text of each column in the order of the list, after what it held.
TEST(DelimitedText, ColumnTextsAreAppendedInTheListsOrder)
{
    TextRow row{L"first"};
    // Id 12 is listed twice and gives two cells, and the empty text of 99 still takes a cell, so
    // four ids add four cells to the one already held.
    AppendColumnTexts(row, {12, 11, 12, 99},
                      [](int id) { return id == 99 ? CString() : CString(std::to_wstring(id)); });
    EXPECT_EQ(row, (TextRow{L"first", L"12", L"11", L"12", L""}));
    AppendColumnTexts(row, {}, [](int) { return CString(L"never"); });
    EXPECT_EQ(row.size(), 5u);
}

TEST(DelimitedText, SectionsAreFollowedByThreeBlankLines)
{
    TempFolder folder;
    MemoryPrefs prefs;
    const DelimitedTarget target{folder.File("out.csv"), L","};
    ASSERT_TRUE(GridTextExporter::Export(target, {{{L"r1"}, {L"r2"}}, {{L"r3"}}}, prefs));
    // Each section, the last one included, is followed by three lines holding a single space.
    EXPECT_EQ(ReadBytes(folder.Path() / "out.csv"), "r1\r\nr2\r\n \r\n \r\n \r\nr3\r\n \r\n \r\n \r\n");
    ASSERT_TRUE(GridTextExporter::Export(target, {}, prefs));
    // With no sections the file still gets one line with a space, and the earlier content is
    // replaced, not added to.
    EXPECT_EQ(ReadBytes(folder.Path() / "out.csv"), " \r\n");
    prefs.switches[PrefId::ExportAnsiFormat] = false;
    ASSERT_TRUE(WriteDelimitedTextFile(target, {{L"\u00e9t\u00e9", L"\u4e2d"}}, prefs));
    // With the ANSI switch off the file is UTF-8 behind the byte order mark EF BB BF.
    EXPECT_EQ(ReadBytes(folder.Path() / "out.csv"), "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,\xE4\xB8\xAD\r\n");
    // The missing folder is not created for the caller; the write reports false.
    EXPECT_FALSE(WriteDelimitedTextFile({folder.File("missing/out.csv"), L","}, {{L"x"}}, prefs));
}

// Python's csv module reads back every field as it was.
TEST(DelimitedText, PythonCsvReadsBackTheSameFields)
{
    TempFolder folder;
    MemoryPrefs prefs;
    prefs.switches[PrefId::ExportAnsiFormat] = false;
    const TextRows rows = {{L"Material Type", L"Material Name", L"Actual Thick.", L"Notes"},
                           {L"Sheet Good", L"Birch, \"Baltic\"", L"3/4", L"two\nlines"},
                           {L"Labor", L"", L" 1/2", L"\u00e9\u4e2d;x"},
                           {L"Other Items", L"", L"", L"one\r\ntwo"}};
    // The empty newline argument stops Python from translating line ends before the csv reader
    // sees them, and utf-8-sig drops the byte order mark, which would otherwise stick to the first
    // field. The JSON output is plain ASCII, so accented and Chinese letters are compared as
    // escapes.
    const char* script = R"PY(
import csv, sys, json
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))
)PY";
    // A line break inside a field, LF or CR LF, goes out as the file's CR LF, like every line end.
    for (const wchar_t* delimiter : {L",", L";", L"\t"})
    {
        const DelimitedTarget target{folder.File("rows.csv"), delimiter};
        ASSERT_TRUE(WriteDelimitedTextFile(target, rows, prefs));
        const auto run = RunPython(folder, script, {folder.Native("rows.csv"), ToUtf8(CString(delimiter))});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, "[[\"Material Type\", \"Material Name\", \"Actual Thick.\", \"Notes\"], "
                              "[\"Sheet Good\", \"Birch, \\\"Baltic\\\"\", \"3/4\", \"two\\r\\nlines\"], "
                              "[\"Labor\", \"\", \" 1/2\", \"\\u00e9\\u4e2d;x\"], "
                              "[\"Other Items\", \"\", \"\", \"one\\r\\ntwo\"]]\n");
    }
}

TEST(DelimitedText, TheOpenProjectIsRecognisedHoweverItIsSpelled)
{
    TempFolder folder;
    WriteBytes(folder.Path() / "Kitchen.pkd", "x");
    fs::create_directories(folder.Path() / "sub");
    // The link differs in name from the project file, so comparing the path texts alone could not
    // accept it.
    fs::create_symlink(folder.Path() / "Kitchen.pkd", folder.Path() / "link.pkd");
    const CString project = folder.File("Kitchen.pkd");
    EXPECT_TRUE(IsOpenProjectFile(project, project));
    EXPECT_TRUE(IsOpenProjectFile(folder.File("sub/../Kitchen.pkd"), project));
    EXPECT_TRUE(IsOpenProjectFile(folder.File("link.pkd"), project));
    EXPECT_FALSE(IsOpenProjectFile(folder.File("Kitchen.csv"), project));
    EXPECT_FALSE(IsOpenProjectFile(folder.File("Kitchen.csv"), CString()));
}
