/*
 * Tests the text forms in which grid rows are copied. The private form must bring every cell back,
 * hidden ones included, and is refused as a whole when damaged. The plain form holds the displayed
 * cells in display order, and a splitter turns spreadsheet text into rows and cells. Two sample
 * records with tabs, line breaks, a backslash and empty cells serve the first three tests.
 */
#include "grids/GridRowRecord.h"

#include <gtest/gtest.h>

namespace
{
CParseField Cell(const wchar_t* text, int column)
{
    CParseField cell;
    cell.m_text = text;
    cell.m_flags = CParseField::TextFlag;
    cell.m_column = column;
    // A column of -1 means the cell is not displayed, and the hidden flag is set to agree with it.
    cell.m_hidden = column < 0 ? 1 : 0;
    return cell;
}

std::vector<GridRowRecord> Sample()
{
    GridRowRecord a;
    a.tag = 0;
    // The cells stand in storage order while their column numbers give the display order, here 0,
    // 2, hidden, 1. The tab, line break and backslash are characters the private form has to
    // escape.
    a.cells = {Cell(L"1", 0), Cell(L"Side\tpanel", 2), Cell(L"note\r\nline two \\ end", -1), Cell(L"", 1)};
    GridRowRecord b;
    b.tag = 2;
    b.cells = {Cell(L"2", 0), Cell(L"Top", 2), Cell(L"", -1), Cell(L"x", 1)};
    return {a, b};
}
} // namespace

TEST(GridRowRecordTest, ThePrivateFormRoundTripsEveryCell)
{
    const std::vector<GridRowRecord> records = Sample();
    std::vector<GridRowRecord> back;
    ASSERT_TRUE(GridRecordText::FromPrivate(GridRecordText::ToPrivate(records), back));
    ASSERT_EQ(back.size(), records.size());
    for (size_t r = 0; r < records.size(); ++r)
    {
        EXPECT_EQ(back[r].tag, records[r].tag);
        // The sizes are asserted before the loop, because the indexing below relies on them.
        ASSERT_EQ(back[r].cells.size(), records[r].cells.size());
        for (size_t c = 0; c < records[r].cells.size(); ++c)
        {
            EXPECT_EQ(back[r].cells[c].m_text, records[r].cells[c].m_text) << r << "," << c;
            EXPECT_EQ(back[r].cells[c].m_hidden, records[r].cells[c].m_hidden) << r << "," << c;
        }
    }
}

TEST(GridRowRecordTest, DamagedPrivateTextIsRefusedWhole)
{
    const CString good = GridRecordText::ToPrivate(Sample());
    // The second text promises two records and holds none. Most of the others spoil one detail of
    // an otherwise complete record.
    const CString cases[] = {
        CString(),
        CString(L"PKGRIDROWS\t2\n"),
        good.Left(good.GetLength() - 1),                   // cut off inside the last line
        good.Left(good.Find(L"\n") + 3),                   // cut off inside the first record
        CString(L"PKGRIDROWS\t1\nx\t0\ta\n"),              // a tag that is no number
        CString(L"PKGRIDROWS\t1\n0\t0\n"),                 // a column without its text
        CString(L"PKGRIDROWS\t1\n0\t-7\ta\n"),             // a column below -1
        CString(L"PKGRIDROWS\t1\n0\t0\tbad\\qescape\n"),   // an unknown escape
        CString(L"PKGRIDROWS\t1\n0\t0\ttrailing\\\n"),     // an escape cut off
        CString(L"PKGRIDROWS\t1\n0\t99999999999999\ta\n"), // a number too long
    };
    for (const CString& text : cases)
    {
        // The output starts with two records, so a reader that cleared or partly filled it before
        // failing would be noticed.
        std::vector<GridRowRecord> records = Sample();
        EXPECT_FALSE(GridRecordText::FromPrivate(text, records)) << text.str().size();
        EXPECT_EQ(records.size(), 2u) << "a refused text leaves the records alone";
    }
}

TEST(GridRowRecordTest, TextShowsTheDisplayedCellsInDisplayOrder)
{
    const CString text = GridRecordText::ToText(Sample());
    // The cells are put in column order, so the empty cell of column 1 comes before "Side panel"
    // of column 2. The tab inside that text becomes a space, since it would otherwise start a new
    // cell, and the hidden note is left out.
    EXPECT_EQ(text, CString(L"1\t\tSide panel\r\n2\tx\tTop\r\n"));
}

TEST(GridRowRecordTest, SpreadsheetTextSplitsIntoRowsAndCells)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::vector<CString>> rows;
    };
    // Blank lines give no row, but a line of two tabs gives three empty cells. A quote counts as
    // quoting only at the start of a cell and when it is closed: 5" board and an unclosed quote
    // keep their marks, while a doubled quote inside a quoted cell becomes one.
    const Case cases[] = {
        {L"a\tb\r\nc\td\r\n", {{L"a", L"b"}, {L"c", L"d"}}},
        {L"a\tb\nc\td", {{L"a", L"b"}, {L"c", L"d"}}},
        {L"\r\n\r\na\r\n\r\n", {{L"a"}}},
        {L"\"x\ty\"\t\"say \"\"hi\"\"\"\r\n", {{L"x\ty", L"say \"hi\""}}},
        {L"\"two\r\nlines\"\tz\r\n", {{L"two\r\nlines", L"z"}}},
        {L"5\" board\t2\r\n", {{L"5\" board", L"2"}}},
        {L"\"open quote\tq\r\n", {{L"\"open quote", L"q"}}},
        {L"\t\t\r\n", {{L"", L"", L""}}},
        {L"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridRecordText::SplitText(c.text), c.rows) << CString(c.text).str().size();
}
