#include "tests/printing/PrintingFakes.h"

#include "printing/WordWrapper.h"

#include <gtest/gtest.h>

using namespace printing_test;

namespace
{
struct WrapCase
{
    const wchar_t* text;
    int width;
    const wchar_t* wrapped;
    int lines;
};

// Characters are 10 units wide.
const WrapCase Cases[] = {{L"", 100, L"", 1},
                          {L"", 0, L"", 1},
                          {L"aaa bbb", 80, L"aaa bbb", 1},
                          {L"aaa bbb", 50, L"aaa \nbbb", 2},
                          // A word longer than the line breaks inside, on lines of its own.
                          {L"abcdefghij", 35, L"abc\ndef\nghi\nj", 4},
                          {L"xx abcdefgh", 40, L"xx \nabcd\nefgh", 3},
                          // A zero width takes one character a line instead of hanging.
                          {L"abc", 0, L"a\nb\nc", 3},
                          // A single character wider than the line stands alone on it.
                          {L"a b", 5, L"a \nb", 2},
                          {L"w", 5, L"w", 1}};

TEST(WordWrapper, WrapsIntoTheWidthAndEnds)
{
    FakeDriver driver;
    for (const WrapCase& c : Cases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        const auto result = Printing::WordWrapper(driver, IDeviceDriver::GridFont).Wrap(c.text, c.width);
        EXPECT_EQ(std::wstring(result.text.GetString()), std::wstring(c.wrapped));
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.height, c.lines * driver.GetFontHeight(IDeviceDriver::GridFont));
    }
}
} // namespace
