/*
 * Tests ParsedFieldRecord, a tagged list of parsed cells and plain values, and the readings that
 * ParseFieldValue makes of a field. Records are stored to memory and loaded back, whole, truncated
 * or with a false count. The rest checks how text and numbers turn into ints and truth values, and
 * in what order visible texts come out.
 */
#include "import/ParsedFieldRecord.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"

#include <gtest/gtest.h>

namespace
{
std::vector<BYTE> Stored(const ParsedFieldRecord& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Store(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The second argument to Load is the largest number of fields these bytes could hold, their size
// divided by the smallest stored field. It lets a false count be refused by comparison.
bool Loads(std::vector<BYTE> bytes, ParsedFieldRecord& record)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    try
    {
        record.Load(ar, bytes.size() / ParseFieldValue::MinStoredBytes);
        return true;
    }
    catch (const CArchiveException&)
    {
        return false;
    }
}
} // namespace

TEST(ParsedFieldRecord, StoresAndLoadsItsFields)
{
    ParsedFieldRecord record;
    record.SetTag(7);
    CParseField cell(L"cell", FromColumn);
    cell.m_text2 = L"second";
    cell.m_extraText = L"extra";
    cell.m_reserved = 9;
    cell.m_column = 4;
    record.AddCell(cell);
    record.AddBool(true);
    record.AddText(L"text");
    record.AddDouble(2.5);
    // An empty record still takes twelve bytes, the same length as the hand-made block in the next
    // test.
    EXPECT_EQ(Stored(ParsedFieldRecord()).size(), 12u);

    ParsedFieldRecord loaded;
    ASSERT_TRUE(Loads(Stored(record), loaded));
    EXPECT_EQ(loaded.GetTag(), 7);
    ASSERT_EQ(loaded.GetCellCount(), 1u);
    EXPECT_EQ(loaded.GetCell(0).m_text2, L"second");
    EXPECT_EQ(loaded.GetCell(0).m_extraText, L"extra");
    EXPECT_EQ(loaded.GetCell(0).m_reserved, 9u);
    // The column was 4 when stored but comes back as -1: unlike the texts and m_reserved, it is
    // not kept.
    EXPECT_EQ(loaded.GetCell(0).m_column, -1);
    // One index runs through all the readings, so they must follow the order in which the values
    // were added. It ends at 4, for the cell and the three values, and stays there when a reading
    // fails at the end. The 2.5 is read as the int 2.
    size_t index = 0;
    bool flag = false;
    CString text;
    int number = 0;
    EXPECT_TRUE(loaded.ReadBool(flag, index) && flag);
    EXPECT_TRUE(loaded.ReadText(text, index) && text == L"text");
    EXPECT_TRUE(loaded.ReadInt(number, index) && number == 2);
    EXPECT_FALSE(loaded.ReadBool(flag, index));
    EXPECT_EQ(index, 4u);
    EXPECT_FALSE(loaded.ReadText(text, index));
    EXPECT_EQ(index, 4u);
}

TEST(ParsedFieldRecord, TruncatedOrOverclaimingBlocksAreRefused)
{
    ParsedFieldRecord record;
    record.AddCell(CParseField(L"abc", FromColumn));
    const std::vector<BYTE> bytes = Stored(record);
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        ParsedFieldRecord loaded;
        EXPECT_FALSE(Loads(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(size)), loaded))
            << size;
    }
    // A count of two billion fields in a dozen bytes is refused before any field is made.
    std::vector<BYTE> huge = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    // Bytes 4 to 7 of the block are a little-endian 0x7FFFFFFF, or 2,147,483,647 fields, while
    // twelve bytes allow at most 12 / MinStoredBytes.
    ParsedFieldRecord loaded;
    EXPECT_FALSE(Loads(huge, loaded));
    EXPECT_EQ(loaded.GetCellCount(), 0u);
}

TEST(ParsedFieldRecord, TextReadingsFollowTheRuntimeRules)
{
    EXPECT_EQ(ParseFieldValue::AsInt(CParseField(L"12abc", 0)), 12);
    EXPECT_EQ(ParseFieldValue::AsInt(CParseField(L"abc", 0)), 0);
    CParseField number;
    // With NumberFlag set the number is read instead of the text, and it is cut toward zero: -2.9
    // gives -2, not -3.
    number.m_number = -2.9;
    number.m_flags = CParseField::NumberFlag;
    EXPECT_EQ(ParseFieldValue::AsInt(number), -2);
    for (const wchar_t* yes : {L"YES", L"Ok", L"-1", L"true", L"1"})
        EXPECT_TRUE(ParseFieldValue::TextIsTrue(yes)) << yes;
    // The whole text has to match, so a trailing space or a bare y is not true, and neither is a
    // number such as 2.
    for (const wchar_t* no : {L"y", L"2", L"yes ", L""})
        EXPECT_FALSE(ParseFieldValue::TextIsTrue(no)) << no;
}

TEST(ParsedFieldRecord, VisibleTextsFollowTheColumnsAndSkipHiddenCells)
{
    ParsedFieldRecord record;
    // The cells are added in column order 3, 1, 2. Column 1 is hidden, so the result is column 2,
    // then column 3.
    for (auto [column, hidden, text] :
         {std::tuple{3, 0u, L"c"}, std::tuple{1, 1u, L"a"}, std::tuple{2, 0u, L"b"}})
    {
        CParseField cell(text, FromColumn);
        cell.m_column = column;
        cell.m_hidden = hidden;
        record.AddCell(cell);
    }
    EXPECT_EQ(record.GetVisibleTexts(), (std::vector<CString>{L"b", L"c"}));
}
