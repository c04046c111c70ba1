/*
 * Runs the alert dialog with a scripted step that reads its texts, sets the check box and closes
 * it. The step runs inside DoModal, and the results are read after it returns. Together the cases
 * show that the check box counts when the dialog ends with OK.
 */
#include "tests/common/DialogChecks.h"

#include "foundation/ui/FHAlert.h"

#include <gtest/gtest.h>

TEST(FHAlert, ShowsTheMessageAndTellsTheBoxOnlyAfterOk)
{
    struct Case
    {
        bool tick;
        int button;
        bool dontRemind;
    };
    // The third case ticks the box and then cancels, so GetDontRemind must still be false.
    for (const Case c : {Case{true, IDOK, true}, Case{false, IDOK, false}, Case{true, IDCANCEL, false}})
    {
        Scripted<FHAlert> alert(CString(L"The following component project is Locked:\nKitchen.pkd"));
        alert.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Alert"));
            EXPECT_EQ(TextOf(d, FHAlert::MessageId),
                      CString(L"The following component project is Locked:\nKitchen.pkd"));
            EXPECT_EQ(TextOf(d, FHAlert::DontRemindId), CString(L"Don't remind me again"));
            EXPECT_EQ(TextOf(d, IDOK), CString(L"OK"));
            EXPECT_FALSE(IsShown(d, IDCANCEL));
            if (c.tick)
                Click(d, FHAlert::DontRemindId);
            if (c.button == IDOK)
            {
                ExpectLaidOutWell(d, "alert.png");
                Click(d, IDOK);
            }
            else
            {
                // The cancel button is hidden, so the dialog is ended directly with the cancel
                // code.
                d.EndDialog(IDCANCEL);
            }
        }};
        EXPECT_EQ(alert.DoModal(), c.button);
        EXPECT_EQ(alert.GetDontRemind(), c.dontRemind);
    }
}
