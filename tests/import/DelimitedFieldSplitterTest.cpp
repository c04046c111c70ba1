/*
 * Checks how imported text becomes records: bytes are decoded to text, text is cut into lines, and
 * lines are split into fields by a delimiter and quoting rules. The cases are mostly tables of an
 * input and the exact fields, lines or line numbers expected from it. They cover quotes that span
 * lines or never close, fields that are too long, and the headings and example values drawn from
 * the first lines.
 */
#include "import/DelimitedFieldSplitter.h"
#include "import/ImportTextDecoding.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace
{
std::vector<CString> Texts(const ParsedFieldRecord& record)
{
    std::vector<CString> texts;
    for (const CParseField& cell : record.GetCells())
        texts.push_back(cell.m_text);
    return texts;
}
} // namespace

TEST(DelimitedFieldSplitter, CutsLinesByTheQuotingRule)
{
    struct Case
    {
        const wchar_t* delimiter;
        bool stripAfterAt;
        const wchar_t* line;
        std::vector<CString> fields;
    };
    // A quote matters only at the start of a field, so 12" board keeps its quote. An opening quote
    // that never closes becomes an ordinary character and its line is cut at each delimiter again.
    // Blanks around a field go, as does a pair of single quotes, even inside double ones. With
    // stripAfterAt the field ends before the @, and "name @ 12" keeps the blank in front of it:
    // "name ".
    const Case cases[] = {
        {L",", false, L"a,\"b, c\",d", {L"a", L"b, c", L"d"}},
        {L",", false, L"\"say \"\"hi\"\"\",x", {L"say \"hi\"", L"x"}},
        {L";", false, L"\"a;b\";c", {L"a;b", L"c"}},
        {L"\t", false, L"\"a\tb\"\tc", {L"a\tb", L"c"}},
        {L"|", false, L"x|y|", {L"x", L"y", L""}},
        {L",", false, L"", {L""}},
        {L",", false, L"no delimiter", {L"no delimiter"}},
        {L",", false, L" 'quoted' ,\"'both'\"", {L"quoted", L"both"}},
        {L",", false, L"\"never closed, still,cut", {L"\"never closed", L"still", L"cut"}},
        {L",", true, L"name @ 12,b@c", {L"name ", L"b"}},
        {L",", false, L"  padded  ,\t", {L"padded", L""}},
        {L",", false, L"12\" board,3/4\"", {L"12\" board", L"3/4\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(SplitDelimitedLine({c.delimiter, c.stripAfterAt}, c.line)), c.fields) << c.line;
}

TEST(DelimitedFieldSplitter, KeepsTheFirst255CharactersOfAField)
{
    const CString longField(L'x', 300);
    const ParsedFieldRecord record = SplitDelimitedLine({L",", false}, longField + L",b");
    // The 45 characters over the limit are dropped and do not spill into a field of their own, so
    // "b" is still the second one.
    ASSERT_EQ(record.GetCellCount(), 2u);
    EXPECT_EQ(record.GetCell(0).m_text.GetLength(), MaxImportFieldLength);
}

TEST(DelimitedFieldSplitter, AQuotedLineBreakJoinsLinesIntoOneRecord)
{
    const std::vector<CString> lines{L"a,\"two", L"lines\",b", L"c,d", L"\"unclosed,e"};
    const std::vector<SourceRecord> records = SplitSourceLines({L",", false}, lines);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(Texts(records[0].fields), (std::vector<CString>{L"a", L"two\nlines", L"b"}));
    EXPECT_EQ(records[1].lineNumber, 3);
    EXPECT_EQ(Texts(records[2].fields), (std::vector<CString>{L"\"unclosed", L"e"}));
    EXPECT_EQ(records[2].lineNumber, 4);
}

// A quote left open at its line's end joins later lines only when it closes at a field's end;
// otherwise it is an ordinary character and no later record is taken in.
TEST(DelimitedFieldSplitter, AnOpenQuoteTakesInNoLaterRecords)
{
    struct Case
    {
        const char* what;
        std::vector<CString> lines;
        std::vector<std::vector<CString>> records;
        std::vector<int> lineNumbers;
    };
    const Case cases[] = {
        {"a quote inside a later field",
         {L"2,\"Toe kick,4", L"3,Door 24\" wide,2"},
         {{L"2", L"\"Toe kick", L"4"}, {L"3", L"Door 24\" wide", L"2"}},
         {1, 2}},
        {"a later field that opens a quote",
         {L"1,\"open,2", L"3,x,4", L"5,\"Shelf\",6"},
         {{L"1", L"\"open", L"2"}, {L"3", L"x", L"4"}, {L"5", L"Shelf", L"6"}},
         {1, 2, 3}},
        {"a quoted line break that closes at the field's end",
         {L"1,\"Toe kick", L"24\"\" long\" ,2", L"3,x"},
         {{L"1", L"Toe kick\n24\" long", L"2"}, {L"3", L"x"}},
         {1, 3}},
        {"a quoted line break closing at the line's end",
         {L"1,\"first", L"", L"last\"", L"2,y"},
         {{L"1", L"first\n\nlast"}, {L"2", L"y"}},
         {1, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<SourceRecord> records = SplitSourceLines({L",", false}, c.lines);
        std::vector<std::vector<CString>> texts;
        std::vector<int> numbers;
        for (const SourceRecord& record : records)
        {
            texts.push_back(Texts(record.fields));
            numbers.push_back(record.lineNumber);
        }
        EXPECT_EQ(texts, c.records);
        EXPECT_EQ(numbers, c.lineNumbers);
    }
}

TEST(DelimitedFieldSplitter, HeaderIsAsWideAsTheWidestLineWithTheFirstExampleBelow)
{
    std::vector<CString> header;
    std::vector<CString> examples;
    // The third line has three fields, so the heading gets an empty third name. Each example is
    // the first value in its column that is not empty: "1" and "x" come from the second line, "2"
    // from the third.
    ReadHeaderAndExamples({L",", false}, {L"A,B", L"1,,x", L",2,y"}, header, examples);
    EXPECT_EQ(header, (std::vector<CString>{L"A", L"B", L""}));
    EXPECT_EQ(examples, (std::vector<CString>{L"1", L"2", L"x"}));
    // Reading no lines must also clear the headings left by the call before.
    ReadHeaderAndExamples({L",", false}, {}, header, examples);
    EXPECT_TRUE(header.empty());
}

TEST(ImportTextDecoding, ReadsEveryEncodingAndLineEnd)
{
    struct Case
    {
        std::string bytes;
        std::vector<CString> lines;
    };
    // A byte order mark decides the encoding where there is one; without it, zero bytes between
    // the characters mark UTF-16, and other bytes that are not UTF-8 are read as Windows-1252. The
    // literals are split after the marks because a hex escape would swallow a following "a". The s
    // suffix and the explicit length of 10 keep the zero bytes, at which a plain literal would
    // end.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a,\xC3\xA9\r\nb\r\n",
         {L"a,\u00e9", L"b"}},
        {"a\nb\n\n", {L"a", L"b", L""}},
        {"a\rb", {L"a", L"b"}},
        // Lone CR line ends: the empty piece between two is no line, so later line numbers hold.
        {"a\r\rb\r\r\rc\r", {L"a", L"b", L"c"}},
        {"x\r\n\r\ny", {L"x", L"", L"y"}},
        {"\xFF\xFE"
         "a\0\r\0\n\0\xE9\0"s,
         {L"a", L"\u00e9"}},
        {"\xFE\xFF\0a\0\n\0b"s, {L"a", L"b"}},
        {std::string("a\0,\0b\0\r\0\n\0", 10), {L"a,b"}},
        {"caf\xE9 \x93quoted\x94", {L"caf\u00e9 \u201cquoted\u201d"}},
        {"", {}},
    };
    // A line end that closes the text starts no further line, so "b\r\n" gives one line, while an
    // empty text gives none at all.
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextLines(DecodeImportText(c.bytes)), c.lines) << c.bytes;
}
