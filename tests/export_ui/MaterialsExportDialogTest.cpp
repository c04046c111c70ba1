// The raw-materials export's dialog and command: what the dialog shows and answers, the
// preferences it keeps, and the file the command writes, read back by Python's csv module.
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PythonScript.h"
#include "tests/common/StubViewMgr.h"

#include "export/ui/MaterialsExportCommand.h"
#include "export/ui/RawMaterialsExportDlg.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "shell/ViewFactoryRegistry.h"
#include "tests/export_ui/ExportMessageIds.h"

#include <gtest/gtest.h>

#include <optional>

using materialsExport::MaterialsExportCommand;
using materialsExport::RawMaterialsExportDlg;

namespace
{
constexpr int NameField = 12;
constexpr int NotesField = 61;
constexpr int LaborBit = 8;
// Kinds are single bits, so several can be joined into one number: sheet goods and labor together
// are 1 | 8 = 9.
constexpr int SheetGoodsBit = 1;
// The fake lists no banding.
constexpr int BandingBit = 16;

class RecordingViewMgr : public StubViewMgr
{
public:
    void CommitEdits() override { ++commits; }
    // Notes the question first, so asked tells whether the command got as far as the file dialog,
    // whatever the answer was.
    bool AskFileName(bool save, int type, int folderPrefId, CString& path) override
    {
        asked.push_back({save, type, folderPrefId});
        if (!answer)
            return false;
        path = *answer;
        return true;
    }
    int ShowResourceMessage(int textId, UINT) override
    {
        messages.push_back(textId);
        return IDOK;
    }

    struct Question
    {
        bool save;
        int type;
        int folderPrefId;
    };
    // Empty means that no file is chosen. The cancel test clears it again between its two halves.
    std::optional<CString> answer;
    std::vector<Question> asked;
    std::vector<int> messages;
    int commits = 0;
};

// Items whose names and notes are what a spreadsheet reader finds hardest.
class ItemIterator : public FlatIterator
{
public:
    // The two lists run in parallel and must be equally long: the end is judged by the names
    // alone, so a shorter notes list would be read past its end.
    ItemIterator(std::vector<CString> names, std::vector<CString> notes)
        : m_names(std::move(names)), m_notes(std::move(notes))
    {
    }

protected:
    bool AtEnd() const override { return m_at >= m_names.size(); }
    void Advance() override { ++m_at; }
    // Reads at the current position and must not be called once AtEnd is true. A field that is
    // neither name nor notes gives an empty text.
    CString ItemFieldText(int fieldId) const override
    {
        if (fieldId == NameField)
            return m_names[m_at];
        if (fieldId == NotesField)
            return m_notes[m_at];
        return CString();
    }

private:
    std::vector<CString> m_names;
    std::vector<CString> m_notes;
    size_t m_at = 0;
};

// Makes a new iterator at each call, which matters because one is used up by a single walk and the
// first command test builds the rows twice. A kind it does not know gives nullptr, which the last
// test uses as a kind that cannot be listed.
MaterialsCsvExport::IteratorFactory Iterators()
{
    return [](int kind) -> std::unique_ptr<IteratorStrategy> {
        // The three names hold a comma, quotes and a letter outside ASCII, and the first note
        // holds a line break, so each needs correct quoting or encoding to come back whole.
        if (kind == LaborBit)
            return std::make_unique<ItemIterator>(
                std::vector<CString>{L"Assembly, final", L"Sand \"fine\"", L"Bürke 3/4"},
                std::vector<CString>{L"two\r\nlines", L"", L"ok"});
        if (kind == SheetGoodsBit)
            return std::make_unique<ItemIterator>(std::vector<CString>{L"Birch"}, std::vector<CString>{L"x"});
        return nullptr;
    };
}

// Sets the box to the wanted state whatever it was before, where a click would turn it over.
void Check(CWnd& d, int id, bool on)
{
    d.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}
} // namespace

// Opens with given settings, tries OK with no kind ticked, then corrects the choice and closes
// with a second OK in the same run.
TEST(RawMaterialsExportDialog, ShowsTheSettingsAndRefusesOkWithNoKind)
{
    Scripted<RawMaterialsExportDlg> dialog;
    MaterialsExportSettings given;
    // 2 | 8 | 32 is 42, so the boxes at 1, 3 and 5 open ticked and those at 0, 2 and 4 clear.
    given.kinds = 2 | 8 | 32;
    given.includeHeader = false;
    given.decimalInches = true;
    // Has to come before DoModal, since the first thing the step does is compare the controls with
    // these settings.
    dialog.Init(given);
    // Set inside the step but checked after DoModal, once the dialog is gone and can no longer be
    // asked.
    bool stayedOpen = false;
    dialog.steps = {[&](auto& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"Raw Materials Database Export"));
        EXPECT_EQ(TextOf(d, RawMaterialsExportDlg::BandingId), CString(L"Banding"));
        EXPECT_EQ(TextOf(d, RawMaterialsExportDlg::DecimalInchesId),
                  CString(L"Format inches using decimals during export"));
        // Box i belongs to bit 1 << i. For i = 3 the bit is 8 and 42 & 8 is not zero, so the box
        // must be ticked; for i = 2 the bit is 4, 42 & 4 is zero and it must be clear.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.IsDlgButtonChecked(RawMaterialsExportDlg::KindIds[i]) == BST_CHECKED,
                      (given.kinds & (1 << i)) != 0)
                << i;
        EXPECT_EQ(d.IsDlgButtonChecked(RawMaterialsExportDlg::HeaderId), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(RawMaterialsExportDlg::DecimalInchesId), BST_CHECKED);
        ExpectLaidOutWell(d, "raw-materials-export.png");
        for (int id : RawMaterialsExportDlg::KindIds)
            Check(d, id, false);
        CScriptedPromptProvider prompts({IDOK});
        {
            // The scripted answers stand in for the message box during this one click; without
            // them OK would open a real prompt and wait. The scope ends before the second OK,
            // which should raise no question.
            const CPromptProviderScope scope(&prompts);
            Click(d, IDOK);
        }
        const auto questions = prompts.GetQuestions();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, CString(L"Please select at least one material type to export."));
        // The refusal must leave the dialog open, so that the user can tick a kind and go on.
        stayedOpen = d.IsWindowVisible() != FALSE;
        // The header and decimal boxes are turned to the opposite of what was given, so the
        // settings read afterwards cannot be the initial ones handed back.
        Check(d, RawMaterialsExportDlg::SheetGoodsId, true);
        Check(d, RawMaterialsExportDlg::LaborId, true);
        Check(d, RawMaterialsExportDlg::HeaderId, true);
        Check(d, RawMaterialsExportDlg::DecimalInchesId, false);
        Click(d, IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    const MaterialsExportSettings chosen = dialog.GetSettings();
    EXPECT_EQ(chosen.kinds, SheetGoodsBit | LaborBit);
    EXPECT_TRUE(chosen.includeHeader);
    EXPECT_FALSE(chosen.decimalInches);
}

class MaterialsExportCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 63 is 1 + 2 + 4 + 8 + 16 + 32, all six kinds. The tests tick fewer, so a saved choice
        // can be told from this starting value.
        prefs.integers[PrefId::ExportRMTypes] = 63;
        prefs.switches[PrefId::ExportRMHeader] = true;
        prefs.switches[PrefId::ExportDecimalInches] = true;
        // UTF-8 with a byte-order mark, so every character reaches the reader.
        prefs.switches[PrefId::ExportAnsiFormat] = false;
    }
    // ScriptDialog replaces the view in a registry shared by the whole program, with a lambda that
    // holds this fixture. Registering the usual view again keeps a later test from calling into a
    // fixture that no longer exists.
    void TearDown() override { materialsExport::RegisterMaterialsExportView(); }

    // The dialog the command opens, driven: the kinds ticked, then OK or Cancel.
    void ScriptDialog(int kinds, bool header, UINT button)
    {
        // Nothing opens yet: the command asks the registry for the view when it runs, so this has
        // to be called before Run. The values are copied into the lambda, as the arguments are
        // gone by then.
        ViewFactoryRegistry::GetInstance().Register(
            materialsExport::IMaterialsExportView::FactoryName, [this, kinds, header, button](CWnd*) {
                auto dialog = std::make_shared<Scripted<RawMaterialsExportDlg>>();
                dialog->steps = {[this, kinds, header, button](auto& d) {
                    ++opened;
                    // All six boxes are set, on or off, so the kinds kept in the preferences do
                    // not mix with the ones the test wants.
                    for (int i = 0; i < 6; ++i)
                        Check(d, RawMaterialsExportDlg::KindIds[i], (kinds & (1 << i)) != 0);
                    Check(d, RawMaterialsExportDlg::HeaderId, header);
                    Click(d, button);
                }};
                // The factory's result is the general view interface, so the dialog is cast to
                // that base while the shared pointer keeps it alive.
                return std::static_pointer_cast<fhvm::IView>(dialog);
            });
    }

    FakePrefs prefs;
    RecordingViewMgr viewMgr;
    TempFolder folder;
    // Counts the dialogs that were driven, which shows that the command used the registered view.
    int opened = 0;
};

// The program has no help viewer: Help is there, with its text, but cannot be pressed.
TEST(RawMaterialsExportDialog, HelpIsShownButCannotBePressed)
{
    Scripted<RawMaterialsExportDlg> dialog;
    dialog.steps = {[](auto& d) {
        ExpectHelpShownButDisabled(d, RawMaterialsExportDlg::HelpId);
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The file is checked in two ways: field by field against the rows the command builds, and by
// fixed names that do not depend on the command.
TEST_F(MaterialsExportCommandTest, ChosenKindsReachTheFileAndPythonReadsBackTheSameFields)
{
    ScriptDialog(LaborBit, true, IDOK);
    viewMgr.answer = folder.File("materials.csv");
    MaterialsExportCommand command(&viewMgr, Iterators(), prefs);
    command.Run();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(viewMgr.commits, 1);
    ASSERT_EQ(viewMgr.asked.size(), 1u);
    EXPECT_TRUE(viewMgr.asked[0].save);
    EXPECT_EQ(viewMgr.asked[0].type, 0);
    EXPECT_EQ(viewMgr.asked[0].folderPrefId, PrefId::FolderExport);
    EXPECT_EQ(viewMgr.messages, std::vector<int>{SucceededText});
    // The choices are kept for the next export.
    EXPECT_EQ(prefs.integers[PrefId::ExportRMTypes], LaborBit);
    EXPECT_TRUE(prefs.switches[PrefId::ExportRMHeader]);

    // Builds the rows again with the same kinds, from fresh iterators. The header setting is left
    // at its default, which includes the header, as the count of four rows shows.
    MaterialsExportSettings settings;
    settings.kinds = LaborBit;
    const TextRows expected = command.BuildRows(settings);
    const auto read = ReadCsvWithPython(folder, ToUtf8(*viewMgr.answer));
    // Both counts stop the test on a mismatch, because the loop indexes the two tables side by
    // side.
    ASSERT_EQ(read.size(), expected.size());
    ASSERT_EQ(read.size(), 4u); // the header and three labor items, no sheet good
    for (size_t r = 0; r < expected.size(); ++r)
    {
        // Holds for the header and the item rows alike: the columns are the same, even where a
        // labor item has nothing to put in them.
        ASSERT_EQ(read[r].size(), 36u) << r;
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(read[r][c], ToUtf8(expected[r][c])) << r << "," << c;
    }
    // Row 0 is the header, so the items start at row 1, and the name stands in column 1. These
    // fixed texts would catch an error that the file and BuildRows had in common.
    EXPECT_EQ(read[1][1], "Assembly, final");
    EXPECT_EQ(read[2][1], "Sand \"fine\"");
    EXPECT_EQ(read[3][1], "Bürke 3/4");
}

TEST_F(MaterialsExportCommandTest, CancelWritesNothingSaysNothingAndKeepsThePreferences)
{
    // The dialog is set to one kind and no header before Cancel, both different from the
    // preferences. That these still say 63 and true below shows that the changes were dropped.
    ScriptDialog(SheetGoodsBit, false, IDCANCEL);
    // An answer is waiting, so a command that went on after Cancel would write this file and be
    // caught by the last check of this half.
    viewMgr.answer = folder.File("never.csv");
    MaterialsExportCommand(&viewMgr, Iterators(), prefs).Run();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(viewMgr.asked.empty());
    EXPECT_TRUE(viewMgr.messages.empty());
    EXPECT_EQ(prefs.integers[PrefId::ExportRMTypes], 63);
    EXPECT_TRUE(prefs.switches[PrefId::ExportRMHeader]);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "never.csv"));

    // No file chosen: the settings are kept, nothing is written or said.
    ScriptDialog(SheetGoodsBit, false, IDOK);
    viewMgr.answer.reset();
    MaterialsExportCommand(&viewMgr, Iterators(), prefs).Run();
    // The recorder is the same as in the first half, where nothing was asked, so this one question
    // belongs to the second run.
    EXPECT_EQ(viewMgr.asked.size(), 1u);
    EXPECT_TRUE(viewMgr.messages.empty());
    // The dialog was confirmed, so its kinds replace the 63 even though the file dialog after it
    // was cancelled.
    EXPECT_EQ(prefs.integers[PrefId::ExportRMTypes], SheetGoodsBit);
}

TEST_F(MaterialsExportCommandTest, AFileThatCannotBeWrittenIsReportedAsAFailure)
{
    ScriptDialog(LaborBit, true, IDOK);
    // The folder in the path does not exist, so opening the file fails after all questions were
    // answered.
    viewMgr.answer = folder.File("missing-folder/materials.csv");
    MaterialsExportCommand(&viewMgr, Iterators(), prefs).Run();
    EXPECT_EQ(viewMgr.messages, std::vector<int>{FailedText});
}

TEST_F(MaterialsExportCommandTest, AChosenKindThatCannotBeListedIsReportedAsAFailure)
{
    // A file of the labor alone would pass for both kinds.
    ScriptDialog(LaborBit | BandingBit, true, IDOK);
    // The place is writable, so the failure can come only from the banding kind, for which the
    // factory returns nullptr.
    viewMgr.answer = folder.File("materials.csv");
    MaterialsExportCommand(&viewMgr, Iterators(), prefs).Run();
    EXPECT_EQ(viewMgr.messages, std::vector<int>{FailedText});
    // The labor rows could be listed, yet no partial file may be left that looks like a full
    // export.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "materials.csv"));
}
