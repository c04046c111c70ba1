/*
 * Runs the pinned-edit alert modally once per way of closing it and checks its wording, its
 * buttons and the result. The scripted step makes its checks while DoModal is running and then
 * presses a button, which is what lets the modal call return.
 */
#include "tests/common/DialogChecks.h"

#include "materials/ui/PinnedEditAlert.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
constexpr int PinnedPartText = 227;
}

TEST(PinnedEditAlert, OffersToUnpinWithCancelAsTheDefault)
{
    struct Case
    {
        const char* what;
        int press; // 0: Enter
        int result;
    };
    const Case cases[] = {{"Enter", 0, IDCANCEL}, {"Unpin", IDOK, IDOK}, {"Cancel", IDCANCEL, IDCANCEL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Scripted<PinnedEditAlert> alert(PinnedPartText);
        alert.steps = {[&](auto& d) {
            EXPECT_TRUE(TextOf(d, FHAlert::MessageId)
                            .Find(L"This part appears on at least one pinned layout diagram.") == 0);
            EXPECT_FALSE(IsShown(d, FHAlert::DontRemindId));
            EXPECT_TRUE(IsShown(d, IDCANCEL));
            EXPECT_EQ(TextOf(d, IDOK), CString(L"Unpin Diagram(s)"));
            EXPECT_EQ(TextOf(d, IDCANCEL), CString(L"Cancel"));
            // The default-id answer carries a flag in its high word, so only the low word is
            // compared with the button id.
            EXPECT_EQ(d.GetDefID() & 0xFFFF, static_cast<DWORD>(IDCANCEL));
            // The button that takes the keys once the window is active.
            EXPECT_EQ(WidgetOf(&d)->focusWidget(), WidgetOf(d.GetDlgItem(IDCANCEL)));
            // Enter goes to the focused Cancel button, so a hasty key press must not unpin.
            if (c.press == 0)
            {
                ExpectLaidOutWell(d, "pinned-edit-alert.png");
                QTest::keyClick(WidgetOf(d.GetDlgItem(IDCANCEL)), Qt::Key_Return);
            }
            else
            {
                Click(d, c.press);
            }
        }};
        EXPECT_EQ(alert.DoModal(), c.result);
        EXPECT_FALSE(alert.GetDontRemind());
    }
}
