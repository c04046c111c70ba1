/*
 * Checks the mapping from a column index to its letter name, including its limits and refused
 * input.
 */
#include "foundation/ColumnLetterTable.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

TEST(ColumnLetterTable, NamesInOrder)
{
    // Counting has no zero digit: Z is 26, AA is 27, and ZZ is 26 + 26 * 26 = 702. Past ZZZ,
    // 18278, the plain number is used.
    const std::pair<int, const wchar_t*> table[] = {
        {0, L""},     {1, L"A"},     {26, L"Z"},     {27, L"AA"},    {52, L"AZ"},     {53, L"BA"},
        {702, L"ZZ"}, {703, L"AAA"}, {1351, L"AYY"}, {1352, L"AYZ"}, {18278, L"ZZZ"}, {18279, L"18279"}};
    for (const auto& [index, name] : table)
        EXPECT_EQ(ColumnLetterTable::GetName(index), CString(name)) << index;
}

TEST(ColumnLetterTable, NoTwoIndexesShareAName)
{
    std::set<std::wstring> names;
    for (int index = 1; index <= 2000; ++index)
        EXPECT_TRUE(names.insert(ColumnLetterTable::GetName(index).str()).second) << index;
}

TEST(ColumnLetterTable, ANegativeIndexIsRefused)
{
    EXPECT_THROW(ColumnLetterTable::GetName(-1), std::invalid_argument);
}
