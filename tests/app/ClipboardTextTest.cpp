/*
 * Copies a tabbed two-line text and then an empty one to the clipboard and reads both back, so the
 * empty text has to replace the first.
 */
#include "tests/common/UiTestEnvironment.h"

#include "app/ClipboardText.h"
#include "platform/ui/CClipboard.h"

TEST(ClipboardText, CopiedTextIsTheClipboardsUnicodeTextEvenWhenEmpty)
{
    EXPECT_EQ(GetUnicodeTextFormat(), 13u);
    for (const CString& text : {CString(L"Shelf\t24 x 36\r\nGable\t12 x 30"), CString()})
    {
        ASSERT_TRUE(CopyTextToClipboard(text));
        EXPECT_TRUE(IsUnicodeTextOnClipboard());
        // Starts non-empty, so a read that leaves it alone cannot pass for the empty text.
        CString read(L"unchanged");
        ASSERT_TRUE(CClipboard::GetText(read));
        EXPECT_EQ(read, text);
    }
}
