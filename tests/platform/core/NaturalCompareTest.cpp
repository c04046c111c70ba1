/*
 * Checks StrCmpLogicalW, which orders digit runs by their number and letters without regard to
 * case. One test runs a table of pairs in both directions and expects exactly -1, 0 or 1. The
 * other hands the function to std::sort as a strict less-than.
 */
#include "platform/core/NaturalCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

struct ComparedPair
{
    const wchar_t* a;
    const wchar_t* b;
    int expected;
};

TEST(NaturalCompare, Pairs)
{
    // Digit runs compare by value at whatever length, so 007 equals 7; the runs of more than
    // twenty digits would overflow a 64-bit integer.
    const ComparedPair cases[] = {
        {L"Part 9", L"Part 10", -1},
        {L"Part 10", L"Part 9", 1},
        {L"abc", L"ABC", 0},
        {L"a2b", L"a10a", -1},
        {L"a", L"b", -1},
        {L"", L"", 0},
        {L"", L"a", -1},
        {L"x", L"x1", -1},
        {L"007", L"7", 0},
        {L"007", L"8", -1},
        {L"Shelf 2a", L"Shelf 2B", -1},
        {L"12345678901234567890123", L"12345678901234567890124", -1},
        {L"99999999999999999999999", L"100000000000000000000000", -1},
        {L"-None-", L"Apple", -1},
        {L"_x", L"a", -1},
        {L"9", L"a", -1},
        {L"\u00e9clair", L"f", -1},
        {L"\u00c9clair", L"eclair", 1},
        {L"\u00e9clair", L"\u00c9CLAIR", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.a << "\" vs \"" << c.b << "\"");
        EXPECT_EQ(StrCmpLogicalW(c.a, c.b), c.expected);
        // Swapping the arguments must negate the result, or a sort would have no consistent order.
        EXPECT_EQ(StrCmpLogicalW(c.b, c.a), -c.expected);
    }
    // Null sorts before even an empty string and equals itself.
    EXPECT_EQ(StrCmpLogicalW(nullptr, L""), -1);
    EXPECT_EQ(StrCmpLogicalW(nullptr, nullptr), 0);
}

TEST(NaturalCompare, SortsAListOfNames)
{
    std::vector<std::wstring> names = {L"Side 10", L"side 2", L"Back",           L"Side 1",
                                       L"3/4 Ply", L"12 Ply", L"Drawer front 2", L"drawer Front 11"};
    std::sort(names.begin(), names.end(), [](const std::wstring& x, const std::wstring& y) {
        return StrCmpLogicalW(x.c_str(), y.c_str()) < 0;
    });
    const std::vector<std::wstring> expected = {L"3/4 Ply",         L"12 Ply", L"Back",   L"Drawer front 2",
                                                L"drawer Front 11", L"Side 1", L"side 2", L"Side 10"};
    EXPECT_EQ(names, expected);
}

} // namespace
