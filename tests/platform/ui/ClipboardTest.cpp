/*
 * Text and blocks of bytes are put on the clipboard and read back. Writing goes through an object:
 * Open, then SetText or SetData, then Close. Reading uses static functions and comes after Close.
 * The clipboard is shared by the whole application, so each test writes its own contents before it
 * checks anything.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TEST(Clipboard, UnicodeTextGoesOutAndComesBack)
{
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    // The last character lies beyond U+FFFF and needs two UTF-16 units, so converting one unit per
    // character would break it.
    clipboard.SetText(L"Walnut \u00BD\" \U0001F333");
    ASSERT_TRUE(clipboard.Close());
    CString text;
    ASSERT_TRUE(CClipboard::GetText(text));
    EXPECT_EQ(text, L"Walnut \u00BD\" \U0001F333");
    EXPECT_TRUE(CClipboard::IsFormatAvailable(CF_UNICODETEXT));
}

TEST(Clipboard, RegisteredFormatsTravelAsTheProgramsOwnMimeTypes)
{
    const UINT parts = RegisterClipboardFormat(L"Plankora Parts");
    EXPECT_GE(parts, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(L"plankora parts"), parts) << "the same name gives the same format";
    EXPECT_NE(RegisterClipboardFormat(L"Plankora Materials"), parts);
    // The space becomes a hyphen, and the spelling of the first registration stays although the
    // name was registered again in lower case.
    EXPECT_EQ(GetClipboardMimeType(parts), L"application/x-plankora-Plankora-Parts");

    // The zeros inside would cut the block short if it were handled as text.
    const std::vector<BYTE> block = {0x02, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x7F};
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetData(parts, block.data(), block.size());
    clipboard.SetText(L"2 parts");
    ASSERT_TRUE(clipboard.Close());
    std::vector<BYTE> back;
    ASSERT_TRUE(CClipboard::GetData(parts, back));
    EXPECT_EQ(back, block) << "the block is exactly as long as was given";
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(
        QStringLiteral("application/x-plankora-Plankora-Parts")));
    CString text;
    ASSERT_TRUE(CClipboard::GetText(text));
    EXPECT_EQ(text, L"2 parts");

    // New contents replace all of the old.
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetText(L"only text");
    ASSERT_TRUE(clipboard.Close());
    EXPECT_FALSE(CClipboard::IsFormatAvailable(parts));
    EXPECT_FALSE(CClipboard::GetData(parts, back));
    EXPECT_FALSE(CClipboard::GetData(0xBEEF, back)) << "an unknown format is not there";
}

// The Unicode text format's bytes are UTF-16 little-endian, ended by a zero where there is one.
TEST(Clipboard, UnicodeTextBytesAreReadAsUtf16)
{
    // The array includes its closing zero, so the loop writes that out too, as two zero bytes.
    const char16_t units[] = u"Birch \u00BD\" \U0001F333";
    std::vector<BYTE> bytes;
    for (const char16_t unit : units)
    {
        // Low byte first: U+00BD becomes BD, then 00.
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    bytes.push_back('x'); // past the zero: not text
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetData(CF_UNICODETEXT, bytes.data(), bytes.size());
    ASSERT_TRUE(clipboard.Close());
    CString text;
    ASSERT_TRUE(CClipboard::GetText(text));
    EXPECT_EQ(text, L"Birch \u00BD\" \U0001F333");
}
