/*
 * Checks the backup folder dialog in its save, restore and reduced forms, and the prompt class
 * that wraps it. The first two tests drive the dialog through Scripted steps, with real folders
 * and files in a TempFolder where the input is validated. Refusals are caught by a scripted prompt
 * provider, which must be in place before DoModal. The last test goes through
 * BackupFolderDialogPrompt, which creates its own dialog, so the buttons are pressed by
 * PressInNextDialog instead.
 */
#include "tests/common/DialogChecks.h"

#include "tests/common/TempFolder.h"

#include "materials/ui/CMatBackupDlg.h"
#include "platform/core/Prompt.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
using Dialog = Scripted<CMatBackupDlg>;
}

TEST(MatBackupDlg, EachModeHasItsTexts)
{
    struct Case
    {
        bool save;
        bool reduced;
        const wchar_t* caption;
        const wchar_t* prompt;
        const wchar_t* ok;
        // Serves as the name of the saved picture and also as the trace label, so it should be
        // unique to each case.
        const char* picture;
    };
    const Case cases[] = {
        {true, false, L"Raw Materials Backup", L"Folder to save a backup copy in:", L"Save",
         "backup-save.png"},
        {false, false, L"Raw Materials Restore", L"Folder to restore from:", L"Restore",
         "backup-restore.png"},
        {true, true, L"Save Raw Materials Database for Plankora Sprig", L"Folder to save in:", L"Save",
         "backup-reduced.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        Dialog dialog(c.save, c.reduced);
        // The folder is set before DoModal and must appear in the edit field unchanged, separator
        // included.
        dialog.SetFolder(L"/srv/shop/backups/");
        dialog.steps = {[&](Dialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(c.caption));
            EXPECT_EQ(TextOf(d, CMatBackupDlg::PromptId), CString(c.prompt));
            EXPECT_EQ(TextOf(d, IDOK), CString(c.ok));
            EXPECT_EQ(TextOf(d, IDCANCEL), CString(L"Cancel"));
            EXPECT_EQ(TextOf(d, CMatBackupDlg::HelpId), CString(L"Help"));
            EXPECT_EQ(TextOf(d, CMatBackupDlg::FolderId), CString(L"/srv/shop/backups/"));
            ExpectLaidOutWell(d, c.picture);
            Click(d, IDCANCEL);
        }};
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST(MatBackupDlg, OkTakesOnlyAnExistingFolderAndEndsItWithASeparator)
{
    TempFolder temp;
    const CString folder = FromUtf8(temp.MakeFolder("backups"));
    // A real file, so that one case names something that exists but is not a folder.
    WriteBytes(temp.Native("notes.txt"), "x");
    const CString file = FromUtf8(temp.Native("notes.txt"));
    const CString missing = FromUtf8(temp.Native("gone"));
    struct Case
    {
        CString typed;
        CString refusal; // empty: accepted
    };
    // The first two cases differ only in the trailing separator and must give the same result, so
    // one is added when absent and never doubled. Three blanks are treated as no name at all.
    const Case cases[] = {
        {folder, L""},
        {folder + L"/", L""},
        {L"   ", L"Please enter an existing folder name."},
        {missing, missing + L" does not exist."},
        {file, file + L" is not a folder."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed.GetString());
        CScriptedPromptProvider prompts;
        // Questions go to prompts while this scope lives. It is declared after prompts and so is
        // destroyed first.
        const CPromptProviderScope scope(&prompts);
        Dialog dialog(true, false);
        dialog.SetFolder(L"");
        dialog.steps = {
            [&](Dialog& d) {
                d.SetDlgItemText(CMatBackupDlg::FolderId, c.typed);
                Click(d, IDOK);
            },
            [&](Dialog& d) {
                // This step is meant for refused input only. An accepted folder should have ended
                // the dialog at OK, so arriving here with an empty refusal is a failure.
                ASSERT_FALSE(c.refusal.IsEmpty());
                EXPECT_TRUE(d.IsWindowVisible());
                const auto questions = prompts.GetQuestions();
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_EQ(questions[0].text, c.refusal);
                Click(d, IDCANCEL);
            },
        };
        const INT_PTR result = dialog.DoModal();
        // The outcome is told apart by the result: IDOK with a normalised folder and no question
        // asked, or IDCANCEL from the second step.
        if (c.refusal.IsEmpty())
        {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.GetFolder(), folder + L"/");
            EXPECT_TRUE(prompts.GetQuestions().empty());
        }
        else
        {
            EXPECT_EQ(result, IDCANCEL);
        }
    }
}

TEST(BackupFolderDialogPrompt, AnswersTheChosenFolderAndLeavesItAloneOnCancel)
{
    TempFolder temp;
    const CString folder = FromUtf8(temp.MakeFolder("backups")) + L"/";
    BackupFolderDialogPrompt prompt;
    // chosen is both input and output. It starts with a value here so that an unwanted change on
    // Cancel would show.
    CString chosen = folder;
    // Arranged ahead of the call, because ChooseFolder does not return until its dialog has been
    // answered.
    PressInNextDialog(QStringLiteral("Cancel"));
    EXPECT_FALSE(prompt.ChooseFolder(false, false, chosen));
    EXPECT_EQ(chosen, folder);

    chosen = L"";
    // The path is entered without a trailing separator, yet the expected answer has one, just as
    // when the dialog is used directly.
    PressInNextDialog(QStringLiteral("Save"), [&](QWidget* modal) {
        for (auto* edit : modal->findChildren<QLineEdit*>())
            edit->setText(QString::fromStdString(temp.Native("backups")));
    });
    EXPECT_TRUE(prompt.ChooseFolder(true, false, chosen));
    EXPECT_EQ(chosen, folder);
}
