/*
 * Runs the conflict resolution dialog modally and checks which choices it offers, how it words
 * them and which one it returns. Each test turns a set of flags into options, lets Scripted play
 * its steps inside DoModal, and reads the outcome from the dialog object afterwards. The first
 * test walks a table of option sets and accepts the preselected choice. The second picks each
 * offered choice in turn and tries to dismiss the dialog before pressing OK.
 */
#include "tests/common/DialogChecks.h"

#include "materials_sync/ui/ConflictResolutionDlg.h"
#include "platform/core/DialogIds.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Dialog = Scripted<ConflictResolutionDlg>;

// The flags are positional and easy to swap. For example, the "unlocking" case passes true, false,
// true, false, false, true, true, false: missing items, with lock and check-out offered and the
// project already locked.
ConflictResolutionOptions Options(bool missing, bool pinned, bool lock, bool close, bool unpin, bool checkOut,
                                  bool keepLocked, bool component)
{
    ConflictResolutionOptions o;
    o.hasMissingItems = missing;
    o.hasPinnedConflicts = pinned;
    o.offerLock = lock;
    o.offerClose = close;
    o.offerUnpin = unpin;
    o.offerCheckOut = checkOut;
    o.keepLocked = keepLocked;
    o.loadingComponent = component;
    return o;
}

const CString Intro = L"Conflicts exist between this project and the raw materials database.\n\n";
// Ends with a blank line, unlike Pinned, because Pinned follows it when both kinds of conflict
// exist. A description with missing items alone therefore still ends in two newlines.
const CString Missing =
    L"  * Some parts or project settings specify materials that are not in the raw materials file.\n\n";
const CString Pinned =
    L"  * Some pinned diagrams refer to materials that have been edited in the raw materials file.";
const CString Lock = L"Lock the project and leave it open.";
// Takes the place of Lock when keepLocked is set, but the choice code stays ConflictChoice::Lock.
// CancelLoading stands in for Close in the same way when a component is being loaded.
const CString KeepLocked = L"Keep the project locked.";
const CString Close = L"Close the project file.";
const CString CancelLoading = L"Cancel loading this Component.";
const CString Unpin = L"Un-pin the problematic diagrams.";
const CString CheckOut = L"Attempt to check out the shared raw materials file and add the missing items.";
const CString Offline =
    L"Switch to \"working offline\" and add the missing items to your local raw materials file.";
}

TEST(ConflictResolutionDlg, OffersTheChoicesInOrderOnThePoolOfButtons)
{
    struct Case
    {
        const char* what;
        ConflictResolutionOptions options;
        CString description;
        // shown and codes run in parallel: entry i of both belongs to radio button i of the pool,
        // so the two must have equal length.
        std::vector<CString> shown;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"every choice",
         Options(false, true, true, true, true, true, false, false),
         Intro + Pinned,
         {Lock, Close, Unpin, CheckOut, Offline},
         {ConflictChoice::Lock, ConflictChoice::Close, ConflictChoice::Unpin, ConflictChoice::CheckOut,
          ConflictChoice::WorkOffline}},
        {"unlocking",
         Options(true, false, true, false, false, true, true, false),
         Intro + Missing,
         {KeepLocked, CheckOut, Offline},
         {ConflictChoice::Lock, ConflictChoice::CheckOut, ConflictChoice::WorkOffline}},
        {"component",
         Options(true, false, false, true, false, false, false, true),
         Intro + Missing,
         {CancelLoading, Offline},
         {ConflictChoice::Close, ConflictChoice::WorkOffline}},
        {"offline only",
         Options(true, true, false, false, false, false, false, false),
         Intro + Missing + Pinned,
         {Offline},
         {ConflictChoice::WorkOffline}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Dialog dialog(c.options);
        dialog.steps = {[&](Dialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Materials Conflict Resolution"));
            EXPECT_EQ(TextOf(d, ConflictResolutionDlg::PromptId),
                      CString(L"How would you like to resolve these conflicts?"));
            EXPECT_EQ(TextOf(d, ConflictResolutionDlg::DescriptionId), c.description);
            EXPECT_EQ(TextOf(d, IDHELP), CString(L"Help"));
            // There is no Cancel button at all, so the user has to settle on one of the offered
            // choices.
            EXPECT_EQ(d.GetDlgItem(IDCANCEL), nullptr);
            size_t i = 0;
            for (const int radio : ConflictResolutionDlg::RadioPool)
            {
                // Offered choices fill the pool from the front without gaps, and the remaining
                // buttons must be hidden. With three choices, buttons 0 to 2 are shown and the
                // rest are not.
                if (i < c.shown.size())
                {
                    EXPECT_TRUE(IsShown(d, radio)) << radio;
                    EXPECT_EQ(TextOf(d, radio), c.shown[i]);
                    EXPECT_EQ(d.IsDlgButtonChecked(radio), i == 0 ? BST_CHECKED : BST_UNCHECKED);
                    EXPECT_EQ(d.GetOffered()[i], std::make_pair(c.codes[i], radio));
                }
                else
                {
                    EXPECT_FALSE(IsShown(d, radio)) << radio;
                }
                ++i;
            }
            // The layout is checked at both extremes of the table, five choices and one.
            if (c.shown.size() == 5)
                ExpectLaidOutWell(d, "conflict-resolution-every-choice.png");
            if (c.shown.size() == 1)
                ExpectLaidOutWell(d, "conflict-resolution-offline-only.png");
            // OK is pressed without touching a radio button, so the result shows what was
            // preselected.
            Click(d, IDOK);
        }};
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetChoice(), c.codes.front()) << "the first offered choice is checked";
    }
}

TEST(ConflictResolutionDlg, OkTakesTheCheckedChoiceAndNothingCancelsIt)
{
    // No lock is offered, which leaves four choices: close, un-pin, check out and work offline.
    // The loop bound below must match that number.
    const ConflictResolutionOptions options = Options(false, true, false, true, true, true, false, false);
    for (size_t pick = 0; pick < 4; ++pick)
    {
        Dialog dialog(options);
        dialog.steps = {
            [&](Dialog& d) {
                // GetOffered pairs a choice code with its radio button's ID: second is what gets
                // clicked, first is what GetChoice must return after OK.
                Click(d, d.GetOffered()[pick].second);
                // Escape and the close box are ignored.
                QTest::keyClick(WidgetOf(&d), Qt::Key_Escape);
            },
            [&](Dialog& d) { WidgetOf(&d)->close(); },
            [&](Dialog& d) {
                EXPECT_TRUE(d.IsWindowVisible());
                Click(d, IDOK);
            },
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetChoice(), dialog.GetOffered()[pick].first);
    }
}
