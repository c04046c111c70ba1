/*
 * Copies rows to an in-memory clipboard and reads them back, checking both forms the parser places
 * there: tab-separated text for other programs and a named block of bytes for its own paste. It
 * also checks that a paste of another kind or a cut-off block is refused.
 */
#include "import/CClipboardParser.h"
#include "import/IImportClipboard.h"
#include "import/ImportTextDecoding.h"

#include <gtest/gtest.h>

namespace
{
class MemoryClipboard : public IImportClipboard
{
public:
    TextRead ReadUnicodeText(CString& out) override
    {
        out = text;
        return TextRead::Text;
    }
    bool ReadFormat(const CString& name, std::vector<uint8_t>& data) override
    {
        // Another name leaves the caller's data untouched.
        if (name != format)
            return false;
        data = block;
        return true;
    }
    bool HasFormat(const CString& name) override { return !format.IsEmpty() && name == format; }
    bool Place(const CString& placedText, const CString& name, const std::vector<uint8_t>& data) override
    {
        text = placedText;
        format = name;
        block = data;
        return true;
    }

    CString text;
    CString format;
    std::vector<uint8_t> block;
};

// A heading row, then one row for each character that would break plain tab-separated text: a line
// break, a quote and a tab.
std::vector<ParsedFieldRecord> Rows()
{
    std::vector<ParsedFieldRecord> rows;
    AppendTwoTextRow(rows, L"Part #", L"Notes");
    AppendTwoTextRow(rows, L"1", L"two\nlines");
    AppendTwoTextRow(rows, L"2", L"say \"hi\"");
    AppendTwoTextRow(rows, L"3", L"tab\there");
    return rows;
}
} // namespace

TEST(CClipboardParser, CopiedRowsPasteBackAndTheirTextKeepsEachRowWhole)
{
    MemoryClipboard clipboard;
    ASSERT_TRUE(
        CClipboardParser::CopyRowsToClipboard(clipboard, Rows(), true, ClipboardFormatName::MilledParts));
    // A field holding one of these characters is wrapped in quotes and its own quotes are doubled:
    // say "hi" becomes "say ""hi""".
    EXPECT_EQ(clipboard.text,
              L"Part #\tNotes\r\n1\t\"two\nlines\"\r\n2\t\"say \"\"hi\"\"\"\r\n3\t\"tab\there\"\r\n");

    std::vector<ParsedFieldRecord> pasted;
    ASSERT_TRUE(CClipboardParser::GetRowsFromClipboard(clipboard, pasted, ClipboardFormatName::MilledParts));
    // Four rows were copied and three come back, as the heading row is not pasted as data.
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(pasted[0].GetCell(1).m_text, L"two\nlines");
    EXPECT_FALSE(CClipboardParser::GetRowsFromClipboard(clipboard, pasted, ClipboardFormatName::LaborParts));
    // The refused read leaves the rows of the earlier paste in place.
    EXPECT_EQ(pasted.size(), 3u);

    // Tries each length from 0 to one byte short of the whole block.
    for (size_t size = 0; size < clipboard.block.size(); ++size)
    {
        std::vector<ParsedFieldRecord> rows;
        EXPECT_FALSE(CClipboardParser::ReadRowBlock(
            std::vector<uint8_t>(clipboard.block.begin(), clipboard.block.begin() + static_cast<long>(size)),
            rows))
            << size;
    }
}
