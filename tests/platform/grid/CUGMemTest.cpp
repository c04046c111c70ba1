/*
 * Exercises the in-memory data source through its cell, row, column and sort calls, then the bare
 * base source's refusals and its notification. Cells travel through a short-lived CUGCell on both
 * ways, so the source has to keep its own copy. The grid is sized before anything is put in,
 * because a position outside the current size is refused.
 */
#include "platform/grid/CUGMem.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

CString TextAt(CUGMem& mem, int col, long row)
{
    CUGCell cell;
    // The result is dropped, so a refused position shows up in the caller just as a text that does
    // not match.
    mem.GetCell(col, row, &cell);
    return cell.GetText();
}

void Put(CUGMem& mem, int col, long row, LPCTSTR text, int dataType = UGCELLDATA_STRING)
{
    CUGCell cell;
    cell.SetText(text);
    cell.SetDataType(dataType);
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(mem.SetCell(col, row, &cell), UG_SUCCESS);
}

} // namespace

TEST(CUGMemTest, KeepsCellsAndRefusesOutsideTheGrid)
{
    CUGMem mem;
    mem.SetNumCols(2);
    mem.SetNumRows(3);
    Put(mem, 1, 2, L"last");
    EXPECT_EQ(TextAt(mem, 1, 2), CString(L"last"));
    CUGCell cell;
    // One step past each of the four edges of the 2 by 3 grid.
    for (auto [col, row] : std::vector<std::pair<int, long>>{{-1, 0}, {2, 0}, {0, -1}, {0, 3}})
    {
        EXPECT_EQ(mem.GetCell(col, row, &cell), UG_NA) << col << "," << row;
        EXPECT_EQ(mem.SetCell(col, row, &cell), UG_NA) << col << "," << row;
    }
    EXPECT_EQ(mem.GetCell(0, 0, nullptr), UG_NA);
}

TEST(CUGMemTest, InsertAndDeleteRowsAndColumnsMoveCells)
{
    CUGMem mem;
    mem.SetNumCols(1);
    mem.SetNumRows(2);
    Put(mem, 0, 0, L"a");
    Put(mem, 0, 1, L"b");
    // The new row goes between "a" and "b", so "b" moves from row 1 to row 2. The column inserted
    // at 0 and the deletion of row 0 then bring it to column 1, row 1.
    ASSERT_EQ(mem.InsertRow(1), UG_SUCCESS);
    EXPECT_EQ(TextAt(mem, 0, 2), CString(L"b"));
    ASSERT_EQ(mem.InsertCol(0), UG_SUCCESS);
    EXPECT_EQ(TextAt(mem, 1, 0), CString(L"a"));
    ASSERT_EQ(mem.DeleteRow(0), UG_SUCCESS);
    EXPECT_EQ(mem.GetNumRows(), 2);
    EXPECT_EQ(TextAt(mem, 1, 1), CString(L"b"));
    // A bad row or column number answers UG_ERROR, where a bad cell position answers UG_NA.
    EXPECT_EQ(mem.DeleteRow(5), UG_ERROR);
    EXPECT_EQ(mem.InsertCol(9), UG_ERROR);
}

TEST(CUGMemTest, SortsByDataTypeAndDirection)
{
    CUGMem mem;
    mem.SetNumCols(2);
    mem.SetNumRows(3);
    const wchar_t* numbers[] = {L"10", L"9", L"100"};
    const wchar_t* names[] = {L"b", L"C", L"a"};
    for (long row = 0; row < 3; ++row)
    {
        Put(mem, 0, row, numbers[row], UGCELLDATA_NUMBER);
        Put(mem, 1, row, names[row]);
    }
    int col = 0;
    ASSERT_EQ(mem.SortBy(&col, 1, UG_SORT_ASCENDING), UG_SUCCESS);
    EXPECT_EQ(TextAt(mem, 0, 0), CString(L"9")); // as numbers, not as text
    EXPECT_EQ(TextAt(mem, 0, 2), CString(L"100"));
    EXPECT_EQ(TextAt(mem, 1, 0), CString(L"C")); // rows move whole
    col = 1;
    ASSERT_EQ(mem.SortBy(&col, 1, UG_SORT_DESCENDING), UG_SUCCESS);
    // Case is ignored: by character code "C" would come before "a" and end up last in a descending
    // sort.
    EXPECT_EQ(TextAt(mem, 1, 0), CString(L"C"));
    EXPECT_EQ(TextAt(mem, 1, 2), CString(L"a"));
    col = 5;
    EXPECT_EQ(mem.SortBy(&col, 1, UG_SORT_ASCENDING), UG_ERROR);
}

TEST(CUGMemTest, SortIsStableAndUsesTheGivenEvaluation)
{
    CUGMem mem;
    mem.SetNumCols(2);
    mem.SetNumRows(4);
    const wchar_t* keys[] = {L"x", L"y", L"x", L"y"};
    const wchar_t* order[] = {L"1", L"2", L"3", L"4"};
    for (long row = 0; row < 4; ++row)
    {
        Put(mem, 0, row, keys[row]);
        Put(mem, 1, row, order[row]);
    }
    int calls = 0;
    mem.m_sortEvaluate = [&](CUGCell* a, CUGCell* b, int flags) {
        ++calls;
        // Evaluate knows no direction, so the callback has to turn the sign itself for a
        // descending sort.
        const int result = CUGMem::Evaluate(*a, *b);
        return flags & UG_SORT_DESCENDING ? -result : result;
    };
    int col = 0;
    ASSERT_EQ(mem.SortBy(&col, 1, UG_SORT_DESCENDING), UG_SUCCESS);
    EXPECT_GT(calls, 0);
    // The "y" rows 2 and 4 come before the "x" rows 1 and 3, and equal keys keep their former
    // order.
    const wchar_t* expected[] = {L"2", L"4", L"1", L"3"};
    for (long row = 0; row < 4; ++row)
        EXPECT_EQ(TextAt(mem, 1, row), CString(expected[row])) << row;
}

TEST(CUGDataSourceTest, DefaultsRefuseAndNotifyReachesTheControl)
{
    CUGDataSource source;
    CUGCell cell;
    EXPECT_EQ(source.GetCell(0, 0, &cell), UG_NA);
    EXPECT_EQ(source.SetCell(0, 0, &cell), UG_NA);
    source.NotifyControl(UG_DSNOTIFY_ROWCOUNT, 5); // no control: nothing happens
    long seen = -1;
    source.m_notify = [&](int message, long param) {
        if (message == UG_DSNOTIFY_ROWCOUNT)
            seen = param;
    };
    source.NotifyControl(UG_DSNOTIFY_ROWCOUNT, 5);
    EXPECT_EQ(seen, 5);
}
