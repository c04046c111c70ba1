/*
 * Checks three modal dialogs about a shared file, first one by one and then through
 * DialogSharedFilePrompts, which turns their results into answers for its caller. The
 * single-dialog tests hand over a script that runs inside DoModal, checks the controls and presses
 * the closing button. The last test cannot reach the dialogs, since they are made inside the
 * prompts object, so it arranges each button press before it asks the question. A recurring rule
 * is that cancelling discards what was ticked or chosen.
 */
#include "tests/common/DialogChecks.h"

#include "materials/ui/CheckoutRequiredDlg.h"
#include "materials/ui/DialogSharedFilePrompts.h"
#include "materials/ui/NetworkStatusPromptDlg.h"
#include "materials/ui/OfflineReintegrationDlg.h"

#include <QTimer>

#include <gtest/gtest.h>

TEST(CheckoutRequired, ShowsItsTextsAndAnswersTheBoxOnlyOnOk)
{
    struct Case
    {
        bool tick;
        int button;
        bool autoCheckout;
    };
    // The third case is the telling one: the box is ticked, but Cancel closes the dialog, so
    // GetAutoCheckout must still be false.
    for (const Case c : {Case{true, IDOK, true}, Case{false, IDOK, false}, Case{true, IDCANCEL, false}})
    {
        Scripted<CheckoutRequiredDlg> dialog;
        dialog.steps = {[&](auto& d) {
            EXPECT_EQ(TextOf(d, IDOK), CString(L"Check out shared file for editing"));
            EXPECT_EQ(TextOf(d, IDCANCEL), CString(L"Cancel editing"));
            EXPECT_EQ(TextOf(d, CheckoutRequiredDlg::AutoCheckoutId),
                      CString(L"Automatically check out shared file in the future"));
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Checkout Required"));
            if (c.tick)
                Click(d, CheckoutRequiredDlg::AutoCheckoutId);
            if (c.button == IDOK)
                ExpectLaidOutWell(d, "checkout-required.png");
            // This press ends the modal loop, so it has to come after the checks that read the
            // controls.
            Click(d, c.button);
        }};
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_EQ(dialog.GetAutoCheckout(), c.autoCheckout);
    }
}

TEST(NetworkStatusPrompt, OneOrTwoButtonsEachEndingTheDialogItsWay)
{
    NetworkStatusPromptTexts two;
    two.caption = L"Cancel Current Checkout";
    two.status = L"Checked out by Pat on 12/16/2026 at 4:10 PM";
    two.detail =
        L"If you cancel this checkout, the user listed above will not be able to check in current edits.";
    two.firstButton = L"Yes, cancel the checkout";
    two.secondButton = L"Wait, don't do anything";
    // Caption and first button stay empty here, which selects the default caption and hides the
    // first button.
    NetworkStatusPromptTexts one;
    one.status = L"Current";
    one.secondButton = L"OK";

    struct Case
    {
        const NetworkStatusPromptTexts* texts;
        int press;
        int result;
        const char* picture;
    };
    // The second button gives IDCANCEL in both layouts, so the lone OK button of the one-button
    // form also ends with IDCANCEL and not IDOK.
    const Case cases[] = {
        {&two, NetworkStatusPromptDlg::FirstButtonId, IDOK, "network-status-two-buttons.png"},
        {&two, NetworkStatusPromptDlg::SecondButtonId, IDCANCEL, nullptr},
        {&one, NetworkStatusPromptDlg::SecondButtonId, IDCANCEL, "network-status-one-button.png"},
    };
    for (const Case& c : cases)
    {
        Scripted<NetworkStatusPromptDlg> dialog(*c.texts);
        dialog.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, c.texts->caption.IsEmpty() ? CString(L"Shared Raw Materials File Status")
                                                          : c.texts->caption);
            EXPECT_EQ(TextOf(d, NetworkStatusPromptDlg::StatusLabelId),
                      CString(L"Current shared file status:"));
            EXPECT_EQ(TextOf(d, NetworkStatusPromptDlg::StatusId), c.texts->status);
            // An empty text is what hides the first button; the second one has to be visible in
            // both layouts.
            EXPECT_EQ(IsShown(d, NetworkStatusPromptDlg::FirstButtonId), !c.texts->firstButton.IsEmpty());
            EXPECT_TRUE(IsShown(d, NetworkStatusPromptDlg::SecondButtonId));
            if (c.picture)
                ExpectLaidOutWell(d, c.picture);
            Click(d, c.press);
        }};
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST(OfflineReintegration, OkAnswersTheCheckedChoiceAndCancelAlwaysRemainsOffline)
{
    struct Case
    {
        int choose; // 0: leave the first choice
        int button;
        int answer;
    };
    // Control ids and answers are separate values: clicking ReplaceMasterId has to come back as
    // ReplaceMaster. The last case picks that choice and then cancels, and the answer falls back
    // to RemainOffline.
    const Case cases[] = {
        {0, IDOK, OfflineReintegrationDlg::DiscardOfflineEdits},
        {OfflineReintegrationDlg::ReplaceMasterId, IDOK, OfflineReintegrationDlg::ReplaceMaster},
        {OfflineReintegrationDlg::RemainOfflineId, IDOK, OfflineReintegrationDlg::RemainOffline},
        {0, IDCANCEL, OfflineReintegrationDlg::RemainOffline},
        {OfflineReintegrationDlg::ReplaceMasterId, IDCANCEL, OfflineReintegrationDlg::RemainOffline},
    };
    for (const Case& c : cases)
    {
        Scripted<OfflineReintegrationDlg> dialog;
        dialog.steps = {[&](auto& d) {
            // The first choice is checked before anything is clicked, so a plain OK answers
            // DiscardOfflineEdits.
            EXPECT_EQ(d.IsDlgButtonChecked(OfflineReintegrationDlg::ReplaceLocalId), BST_CHECKED);
            EXPECT_EQ(TextOf(d, OfflineReintegrationDlg::RemainOfflineId), CString(L"Remain offline."));
            if (c.choose)
            {
                Click(d, c.choose);
                // The choices exclude each other, so picking another one has to clear the first.
                EXPECT_EQ(d.IsDlgButtonChecked(OfflineReintegrationDlg::ReplaceLocalId), BST_UNCHECKED);
            }
            if (c.choose == 0 && c.button == IDOK)
                ExpectLaidOutWell(d, "offline-reintegration.png");
            Click(d, c.button);
        }};
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_EQ(dialog.GetAnswer(), c.answer);
    }
}

TEST(DialogSharedFilePrompts, PutTheQuestionsThroughTheDialogs)
{
    DialogSharedFilePrompts prompts;
    // The press is arranged before the question because AskCheckoutRequired does not return until
    // its dialog is closed. The callback ticks the box in the open dialog, ahead of the button
    // press.
    PressInNextDialog(QStringLiteral("Check out shared file for editing"), [](QWidget* modal) {
        Tick(modal, QStringLiteral("Automatically check out shared file in the future"));
    });
    CheckoutPromptAnswer answer = prompts.AskCheckoutRequired();
    EXPECT_TRUE(answer.checkOut);
    EXPECT_TRUE(answer.autoCheckout);

    // Cancelled with the box ticked: no automatic check-out.
    PressInNextDialog(QStringLiteral("Cancel editing"), [](QWidget* modal) {
        Tick(modal, QStringLiteral("Automatically check out shared file in the future"));
    });
    answer = prompts.AskCheckoutRequired();
    EXPECT_FALSE(answer.checkOut);
    EXPECT_FALSE(answer.autoCheckout);

    NetworkStatusPromptTexts texts;
    texts.firstButton = L"Yes";
    texts.secondButton = L"No";
    // The two button results become a bool here: the first button gives true and the second false.
    PressInNextDialog(QStringLiteral("Yes"));
    EXPECT_TRUE(prompts.ShowNetworkStatus(texts));
    PressInNextDialog(QStringLiteral("No"));
    EXPECT_FALSE(prompts.ShowNetworkStatus(texts));

    // The same choice is made twice, closed by Cancel and then by OK. Only OK lets it through;
    // Cancel answers RemainOffline.
    PressInNextDialog(QStringLiteral("Cancel"), [](QWidget* modal) {
        Tick(modal, QStringLiteral("Replace the shared file with my local (offline) file."));
    });
    EXPECT_EQ(prompts.AskOfflineReintegration(), OfflineReintegrationDlg::RemainOffline);
    PressInNextDialog(QStringLiteral("OK"), [](QWidget* modal) {
        Tick(modal, QStringLiteral("Replace the shared file with my local (offline) file."));
    });
    EXPECT_EQ(prompts.AskOfflineReintegration(), OfflineReintegrationDlg::ReplaceMaster);
}
