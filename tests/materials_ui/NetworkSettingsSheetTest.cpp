/*
 * Exercises the two-page network settings sheet against a NetworkSettings object that the test
 * owns and the sheet edits. Scripted steps fill in the setup page, move to the preferences page
 * and press OK or Cancel, and the test then reads the working object. The cases cover a full edit,
 * refused input while sharing is on, the looser rules while it is off, and the disabled state
 * during a check-out. A scripted prompt provider collects the messages wherever questions are
 * counted.
 */
#include "tests/common/DialogChecks.h"

#include "tests/common/TempFolder.h"

#include "materials/NetworkSettings.h"
#include "materials/ui/NetworkSettingsSheet.h"
#include "materials/ui/SettingsNote.h"
#include "platform/core/DialogIds.h"
#include "platform/core/Prompt.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
using Sheet = Scripted<NetworkSettingsSheet>;

// Sets the text from code and not by key presses, so it does not depend on the field having the
// focus.
void Type(CWnd& page, int id, const CString& text)
{
    page.SetDlgItemText(id, text);
}

CString Caption(CWnd& wnd)
{
    CString caption;
    wnd.GetWindowText(caption);
    return caption;
}
}

TEST(NetworkSettingsSheet, TheUsersChoicesReachTheWorkingCopyOnOk)
{
    TempFolder temp;
    const std::string shared = temp.MakeFolder("share");
    NetworkSettings working;
    Sheet sheet(true, false, working);
    // Setup and preferences are handled in separate steps, so events from the first page are
    // processed before the second is activated.
    sheet.steps = {
        [&](Sheet& s) {
            EXPECT_EQ(Caption(s), CString(L"Shared Materials Settings"));
            EXPECT_FALSE(IsShown(s, ID_APPLY_NOW));
            EXPECT_EQ(TextOf(s, IDHELP), CString(L"Help"));
            EXPECT_EQ(s.GetPage(0)->GetTitle(), CString(L"Network Setup"));
            EXPECT_EQ(s.GetPage(1)->GetTitle(), CString(L"Preferences"));
            NetworkSetupPg& page = s.GetSetupPage();
            EXPECT_FALSE(IsShown(page, SettingsNote::ControlId));
            // Sharing off: the folder and the name wait for the switch.
            EXPECT_FALSE(page.GetDlgItem(NetworkSetupPg::FolderId)->IsWindowEnabled());
            // This one click has two effects checked below: the setting changes in working before
            // OK, and the folder and name fields become enabled.
            Click(page, NetworkSetupPg::EnableId);
            EXPECT_TRUE(working.GetBool(NetworkSettings::SharingEnabled)) << "the switch is taken at once";
            EXPECT_TRUE(page.GetDlgItem(NetworkSetupPg::FolderId)->IsWindowEnabled());
            EXPECT_TRUE(page.GetDlgItem(NetworkSetupPg::UsernameId)->IsWindowEnabled());
            Type(page, NetworkSetupPg::FolderId, FromUtf8(shared));
            // The blanks around the name are deliberate: the check after OK expects them to be
            // still there.
            Type(page, NetworkSetupPg::UsernameId, L"  Pat Lee ");
            ExpectLaidOutWell(s, "network-settings-setup.png");
        },
        [&](Sheet& s) {
            EXPECT_TRUE(s.SetActivePage(1));
            NetworkPrefsPg& page = s.GetPrefsPage();
            // The defaults: offline editing allowed, automatic check-ins.
            EXPECT_EQ(page.IsDlgButtonChecked(NetworkPrefsPg::OfflineEditingId), BST_CHECKED);
            EXPECT_EQ(page.IsDlgButtonChecked(NetworkPrefsPg::AutomaticId), BST_CHECKED);
            EXPECT_EQ(page.IsDlgButtonChecked(NetworkPrefsPg::ManualId), BST_UNCHECKED);
            // One click toggles each check box, so auto check-out ends on and offline editing ends
            // off. Manual is a radio button, and choosing it clears Automatic.
            Click(page, NetworkPrefsPg::AutoCheckoutId);
            Click(page, NetworkPrefsPg::OfflineEditingId);
            Click(page, NetworkPrefsPg::ManualId);
            ExpectLaidOutWell(s, "network-settings-prefs.png");
            Click(s, IDOK);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(working.GetBool(NetworkSettings::SharingEnabled));
    // The folder was typed without a trailing separator and is stored with one.
    EXPECT_EQ(working.GetString(NetworkSettings::NetworkFolder), FromUtf8(shared + "/"));
    // As typed: the editor trims it when it applies the settings.
    EXPECT_EQ(working.GetString(NetworkSettings::Username), CString(L"  Pat Lee "));
    EXPECT_TRUE(working.GetBool(NetworkSettings::EnableAutoCheckout));
    EXPECT_FALSE(working.GetBool(NetworkSettings::AllowOfflineEditing));
    EXPECT_FALSE(working.GetBool(NetworkSettings::AutomaticCheckins));
}

TEST(NetworkSettingsSheet, WhileSharingIsCheckedABadFolderOrNameKeepsTheSheetOpen)
{
    TempFolder temp;
    const std::string shared = temp.MakeFolder("share");
    // Gives the "a file" case a path that exists without being a folder.
    WriteBytes(temp.Native("a file"), "x");
    struct Case
    {
        const char* what;
        CString folder;
        CString name;
        CString message;
    };
    const CString missing = FromUtf8(temp.Native("nowhere"));
    // The folder cases use a valid name, and the name cases a valid folder, so the single expected
    // message can come only from the field under test. " ab " has four characters with its blanks
    // but two without, so its refusal shows that the length is taken after trimming.
    const Case cases[] = {
        {"empty folder", L"", L"Pat", L"Please enter an existing folder name."},
        {"missing folder", missing, L"Pat", missing + L" does not exist."},
        {"a file", FromUtf8(temp.Native("a file")), L"Pat",
         FromUtf8(temp.Native("a file")) + L" is not a folder."},
        {"name of two", FromUtf8(shared), L" ab ", L"The username must be between 3 and 50 characters long."},
        {"name too long", FromUtf8(shared), CString(L'x', 31),
         L"The username must be between 3 and 50 characters long."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CScriptedPromptProvider prompts;
        const CPromptProviderScope scope(&prompts);
        NetworkSettings working;
        // Sharing is switched on in the settings beforehand, so the sheet opens with the checks in
        // force and no step has to click the switch.
        working.SetBool(NetworkSettings::SharingEnabled, true);
        Sheet sheet(true, false, working);
        sheet.steps = {
            [&](Sheet& s) {
                Type(s.GetSetupPage(), NetworkSetupPg::FolderId, c.folder);
                Type(s.GetSetupPage(), NetworkSetupPg::UsernameId, c.name);
                Click(s, IDOK);
            },
            [&](Sheet& s) {
                EXPECT_TRUE(s.IsWindowVisible()) << "the sheet stays";
                const auto questions = prompts.GetQuestions();
                // One press of OK must ask exactly one question.
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_EQ(questions[0].text, c.message);
                Click(s, IDCANCEL);
            },
        };
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        // The name was typed before the refused OK and the sheet was then cancelled, so nothing of
        // it may have reached working.
        EXPECT_EQ(working.GetString(NetworkSettings::Username), CString());
    }
}

TEST(NetworkSettingsSheet, WithoutSharingAnyNameAndNoFolderAreAccepted)
{
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    NetworkSettings working;
    Sheet sheet(true, false, working);
    sheet.steps = {[&](Sheet& s) {
        // Two characters would be too short with sharing on. The folder is left empty as well, so
        // both rules are seen to be lifted together.
        Type(s.GetSetupPage(), NetworkSetupPg::UsernameId, L"ab");
        Click(s, IDOK);
    }};
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(prompts.GetQuestions().empty());
    EXPECT_EQ(working.GetString(NetworkSettings::Username), CString(L"ab"));
    EXPECT_FALSE(working.GetBool(NetworkSettings::SharingEnabled));
}

TEST(NetworkSettingsSheet, CheckedOutTheSheetIsDisabledShowsTheNoteAndOkChangesNothing)
{
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    NetworkSettings working;
    working.SetBool(NetworkSettings::SharingEnabled, true);
    // Clears the marks left by the set-up, so a row that is marked changed at the end can only
    // have been changed through the sheet.
    working.ClearChangedFlags();
    Sheet sheet(false, true, working);
    sheet.steps = {
        [&](Sheet& s) {
            NetworkSetupPg& page = s.GetSetupPage();
            // The page window itself is disabled, which blocks input to the controls on it, while
            // the note on it must still be visible.
            EXPECT_FALSE(page.IsWindowEnabled());
            EXPECT_TRUE(IsShown(page, SettingsNote::ControlId));
            EXPECT_EQ(TextOf(page, SettingsNote::ControlId),
                      CString(L"No changes while you have the shared file checked out."));
            ExpectLaidOutWell(s, "network-settings-checked-out.png");
            EXPECT_TRUE(s.SetActivePage(1));
        },
        [&](Sheet& s) {
            EXPECT_FALSE(s.GetPrefsPage().IsWindowEnabled());
            EXPECT_TRUE(IsShown(s.GetPrefsPage(), SettingsNote::ControlId));
            // OK still works on a disabled sheet and returns IDOK, so the result alone does not
            // tell whether something was edited.
            Click(s, IDOK);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(prompts.GetQuestions().empty());
    // A baseline built with the same single change as working. The lambda is called on the spot so
    // that the result can be const.
    const NetworkSettings untouched = [] {
        NetworkSettings s;
        s.SetBool(NetworkSettings::SharingEnabled, true);
        return s;
    }();
    // Strings are compared by value with the baseline, and the switches below by their changed
    // flags.
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(working.GetString(id), untouched.GetString(id));
    for (const auto& row : working.GetBoolRows())
        EXPECT_FALSE(row.changed) << row.key.GetString();
}
