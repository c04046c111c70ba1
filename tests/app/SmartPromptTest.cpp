/*
 * Runs the prompt once per case through a scripted step that reads its texts, may tick the box and
 * then closes it by OK or Cancel. The answer and the box are read from the prompt object after
 * DoModal has returned.
 */
#include "tests/common/DialogChecks.h"

#include "app/SmartPrompt.h"

#include <gtest/gtest.h>

TEST(SmartPrompt, ShowsItsTextsAndTellsTheBoxOnlyAfterOk)
{
    struct Case
    {
        int messageId;
        const wchar_t* shown;
        bool tick;
        int button;
        bool checked;
    };
    // A message id other than 0 wins over the literal text: 235 shows "Alert" although the same
    // sentence is set each time. The last case ticks the box and cancels, and GetChecked must
    // still be false.
    const Case cases[] = {
        {0, L"Export the take-off list as well?", true, IDOK, true},
        {0, L"Export the take-off list as well?", false, IDOK, false},
        {235, L"Alert", true, IDCANCEL, false},
    };
    for (const Case& c : cases)
    {
        Scripted<SmartPrompt> prompt;
        prompt.SetMessageText(L"Export the take-off list as well?");
        prompt.SetMessageTextId(c.messageId);
        prompt.SetTitleTextId(235);
        prompt.SetCheckTextId(4140);
        // The step runs inside DoModal, so its reference to the loop's case is still valid.
        prompt.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Alert"));
            EXPECT_EQ(TextOf(d, SmartPrompt::MessageId), CString(c.shown));
            EXPECT_EQ(TextOf(d, SmartPrompt::CheckId), CString(L"Don't remind me again"));
            EXPECT_EQ(TextOf(d, SmartPrompt::HelpId), CString(L"Help"));
            EXPECT_EQ(TextOf(d, IDOK), CString(L"OK"));
            EXPECT_EQ(TextOf(d, IDCANCEL), CString(L"Cancel"));
            if (c.tick)
                Click(d, SmartPrompt::CheckId);
            if (c.button == IDOK)
            {
                ExpectLaidOutWell(d, "smart_prompt.png");
                Click(d, IDOK);
            }
            else
                d.EndDialog(IDCANCEL);
        }};
        EXPECT_EQ(prompt.DoModal(), c.button);
        EXPECT_EQ(prompt.GetChecked(), c.checked);
    }
}
