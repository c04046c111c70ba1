/*
 * Checks that a bitmap put on the clipboard either joins the part rows already there or replaces
 * them, depending on one flag. PutRows lays down text and a registered block, PutBitmap adds the
 * picture, and the clipboard is then read back through both CClipboard and Qt.
 */
#include "tests/common/UiTestEnvironment.h"

#include "import/CClipboardParser.h"
#include "import/ui/ClipboardBitmap.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CGdiObject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace
{
// Unequal sides, so that swapped dimensions would be noticed.
constexpr int Width = 5;
constexpr int Height = 3;

void PutRows()
{
    const std::vector<BYTE> block = {1, 0, 0, 0};
    CClipboard clipboard;
    ASSERT_TRUE(clipboard.Open());
    clipboard.SetText(L"1\tSide\r\n");
    clipboard.SetData(RegisterClipboardFormat(ClipboardFormatName::MilledParts), block.data(), block.size());
    ASSERT_TRUE(clipboard.Close());
}
} // namespace

TEST(ClipboardBitmap, ThePictureGoesBesideTheRowsOrAloneWhenEmptiedFirst)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, Width, Height));
    const UINT rows = RegisterClipboardFormat(ClipboardFormatName::MilledParts);
    for (const bool emptyFirst : {false, true})
    {
        // The rows are put anew in both rounds, so the emptying round has something to remove.
        PutRows();
        ASSERT_TRUE(CClipboardParser::PutBitmap(bitmap, emptyFirst)) << emptyFirst;
        EXPECT_TRUE(CClipboard::IsFormatAvailable(CF_BITMAP)) << emptyFirst;
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(Width, Height)) << emptyFirst;
        CString text;
        // Text and block must be found exactly when the clipboard was not emptied first.
        EXPECT_EQ(CClipboard::GetText(text) != FALSE, !emptyFirst) << emptyFirst;
        std::vector<BYTE> block;
        EXPECT_EQ(CClipboard::GetData(rows, block) != FALSE, !emptyFirst) << emptyFirst;
        if (!emptyFirst)
        {
            EXPECT_EQ(text, CString(L"1\tSide\r\n"));
            EXPECT_EQ(block, (std::vector<BYTE>{1, 0, 0, 0}));
        }
    }
}
