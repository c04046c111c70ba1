/*
 * Starts the whole program, runs its import, clipboard capture and materials editing commands, and
 * judges them by the milled parts in the document, the questions asked and the dialogs that came
 * up. A modal dialog holds up the command that opens it, so a NextDialog has to exist before the
 * command runs or the posted messages are delivered; it then cancels the dialog from a timer.
 * Questions go to a scripted provider, which is put in place before the program starts. Import
 * formats are saved through the running program's storage and outlive that run, so a later program
 * can use them.
 */
#include "tests/common/UiTestEnvironment.h"

#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/CPlankoraApp.h"
#include "app/ViewMgr.h"
#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "grids/ui/CUGRowMode.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "import/PartsTargetFields.h"
#include "import/ui/CImportWizardDlg.h"
#include "materials/MaterialsBase.h"
#include "materials/NMCategory.h"
#include "materials_edit/ui/CAdjustInventoryDlg.h"
#include "materials_edit/ui/CNomSizesDlg.h"
#include "materials_edit/ui/CVendorsDlg.h"
#include "platform/commandbars/CXTPControlComboBox.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/QtWnd.h"
#include "shell/CommandIds.h"
#include "shell/ViewType.h"
#include "tests/app/RunningProgram.h"
#include "tests/common/TempFolder.h"
#include "ui_resources/UIResources.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{
constexpr const wchar_t* FormatName = L"Cabinets";
// The values stand in StoreFormat's column order: description Side, 2 copies, thickness 0.75,
// width 12, length 30. It is one row and so one imported part, whatever its copies.
constexpr const char* PartLine = "Side,2,0.75,12,30\n";

// Watches for a modal dialog of the class while a command runs; when one comes up it is noted, looked
// at and cancelled, as a person who only looked would do. Other modal windows (a progress) are left
// alone.
template <class Dialog>
class NextDialog
{
public:
    // Watching begins at construction, so the object is created just before the command whose
    // dialog it should catch.
    explicit NextDialog(std::function<void(Dialog&)> look = {}) : m_state(std::make_shared<State>())
    {
        m_state->look = std::move(look);
        Poll(m_state);
    }
    // Ends the watch if no dialog came. A timer may still be pending then; it finds `done` set and
    // stops, instead of cancelling a dialog that a later step opens.
    ~NextDialog() { m_state->done = true; }
    NextDialog(const NextDialog&) = delete;
    NextDialog& operator=(const NextDialog&) = delete;

    bool Seen() const { return m_state->seen; }

private:
    // Shared between the watcher and its pending timer callback, which may fire after the watcher
    // has been destroyed. The callback's own pointer keeps the state alive until then.
    struct State
    {
        bool seen = false;
        // Set both when a dialog was handled and when the watcher is destroyed; `seen` is set only
        // in the first case.
        bool done = false;
        std::function<void(Dialog&)> look;
    };

    // Each call arms one timer, and its callback arms the next, until `done` is set. The callbacks
    // also run inside a modal dialog's own event loop, which is how the dialog is reached while
    // the command that opened it is still waiting.
    static void Poll(std::shared_ptr<State> state)
    {
        QTimer::singleShot(1, [state] {
            if (state->done)
                return;
            // A modal window of another class fails the cast and the polling goes on, so a
            // progress window shown ahead of the wizard does not end the watch.
            if (auto* dialog = dynamic_cast<Dialog*>(pkui::FindWindow(QApplication::activeModalWidget())))
            {
                state->seen = true;
                // Set before `look` runs, and the callback returns without polling again: one
                // watcher handles one dialog, and a second dialog needs a watcher of its own.
                state->done = true;
                if (state->look)
                    state->look(*dialog);
                // Comes after `look`, which therefore sees the dialog still open. Ending it lets
                // the waiting command return to the test.
                dialog->EndDialog(IDCANCEL);
                return;
            }
            Poll(state);
        });
    }

    std::shared_ptr<State> m_state;
};

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes the line ends exactly as given. The stream closes when the function
    // returns, so the file is complete before the program reads it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A stored parts format of the columns description, copies, thickness, width, length from the
// first column on, in the program's own format storage.
void StoreFormat(const CString& name, const CString& delimiter = L",", unsigned firstColumn = 0)
{
    // The storage is there only while a program is running, so callers start one first. A failed
    // assertion here marks the test as failed but leaves only this function.
    const auto storage = ImportServiceRegistry::Instance().GetFormatStorage();
    ASSERT_NE(storage, nullptr) << "the main window installs the format storage";
    auto format = std::make_shared<PartsImportFormat>(BuildMilledTargetFields());
    ImportOptions options;
    options.delimiter = delimiter;
    // The name travels in the options, because the save call below is given nothing but the
    // format.
    options.name = name;
    format->SetOptions(options);
    const int fields[] = {PartsTargetField::Description, PartsTargetField::Copies,
                          PartsTargetField::Thickness, PartsTargetField::Width, PartsTargetField::Length};
    // Columns count from 0. With `firstColumn` 0 the fields take columns 0 to 4; with 2 the
    // description is read from column 2, the copies from 3 and the length from 6.
    for (unsigned column = 0; column < std::size(fields); ++column)
    {
        const auto& field = format->GetFieldMap().at(fields[column]);
        field->SetColumn(firstColumn + column);
        // The field is to take its value from the column just set, not from a default.
        field->SetUseDefault(false);
        field->SetEnabled(true);
    }
    ASSERT_TRUE(storage->SavePartsFormatAs(*format));
}

// Counts the entries in the part list, not their copies: a part with 2 copies counts as 1. An
// active document of another type, or none, gives 0, the same as an empty project.
size_t MilledPartCount(CFrameWnd* frame)
{
    auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument());
    return doc != nullptr ? doc->GetProject().GetMilledParts().GetParts().size() : 0;
}

bool AnyQuestionHas(const CScriptedPromptProvider& prompts, const wchar_t* text)
{
    // The text may stand anywhere in a question. Find gives 0 for a match at the very start and a
    // negative value for none, hence the comparison with 0.
    for (const auto& question : prompts.GetQuestions())
        if (question.text.Find(text) >= 0)
            return true;
    return false;
}

// The program started with a command line, as a person starts it from a shell.
struct ProgramWithArguments
{
    // The arguments must be in place before InitInstance. The import they ask for waits for the
    // posted messages, which leaves a test time to set preferences and a watcher first.
    explicit ProgramWithArguments(std::vector<CString> arguments)
    {
        app.m_arguments = std::move(arguments);
        started = app.InitInstance() != FALSE;
        frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    }
    ~ProgramWithArguments()
    {
        if (AfxGetMainWnd() != nullptr)
        {
            // An import leaves the document changed; clearing the flag keeps the closing window
            // from asking whether to save.
            if (auto* doc = dynamic_cast<CProjectDoc*>(frame->GetActiveDocument()))
                doc->SetModifiedFlag(FALSE);
            frame->SendMessage(WM_CLOSE);
        }
        // Runs even when the start gave no main window, in which case the closing above is
        // skipped.
        app.ExitInstance();
    }
    CPlankoraApp app;
    bool started = false;
    CMainFrame* frame = nullptr;
};
} // namespace

TEST(CommandLineImport, EachSwitchChoosesBetweenTheWizardAndAStoredFormat)
{
    TempFolder folder;
    const std::filesystem::path csv = folder.Path() / "parts.csv";
    WriteFile(csv, PartLine);
    const CString file(csv.wstring().c_str());
    {
        // The format is stored through a first run's storage, as a person saves one in the wizard.
        RunningProgram program;
        ASSERT_TRUE(program.started);
        // The enclosing block ends this program before the cases start their own; the format stays
        // in the storage for them to find.
        StoreFormat(FormatName);
    }
    const struct
    {
        std::vector<CString> arguments;
        // The most recently used format, which matters only with /s: with "Cabinets" the file is
        // imported directly, with an empty name the wizard opens. The last case has a recent
        // format but no /s, and still gets the wizard.
        const wchar_t* recentFormat;
        // With /i and a format name the wizard is skipped, but adding /W brings it back although
        // the format is named. The switches are given in both lower and upper case.
        bool wizard;
        // The wizard is cancelled; a stored format imports the file's one part.
        bool imports;
    } cases[] = {
        {{file}, L"", true, false},
        {{L"/i", file, FormatName}, L"", false, true},
        {{L"/I", L"/W", file, FormatName}, L"", true, false},
        {{L"/s", file}, FormatName, false, true},
        {{L"/s", file}, L"", true, false},
        {{file}, FormatName, true, false},
    };
    for (const auto& c : cases)
    {
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        ProgramWithArguments program(c.arguments);
        ASSERT_TRUE(program.started);
        // Set after the start but before the messages are delivered, so the value is there when
        // the import looks for it.
        ImportPrefs::SetString(PrefId::ImportMRUTextFilter, c.recentFormat);
        NextDialog<CImportWizardDlg> wizard;
        // The import happens inside this call. A wizard opened by it is cancelled by the watcher,
        // so the call returns and the results can be checked.
        DeliverPostedMessages();
        const std::string name = ToUtf8(c.arguments.front()) + " " + ToUtf8(c.arguments.back());
        EXPECT_EQ(wizard.Seen(), c.wizard) << name;
        EXPECT_EQ(MilledPartCount(program.frame), c.imports ? 1u : 0u) << name;
        EXPECT_EQ(program.app.GetCommandLineInfo().GetFlags(), 0u) << "the import runs once";
        // An import in one case must not leave an undo step for the next: the third case follows
        // an importing one and expects nothing to undo.
        EXPECT_EQ(GetCmdHistory().CanUndo(), c.imports) << name << ": the import is one undoable step";
    }
}

TEST(CommandLineImport, AFileOrAStoredFormatThatCannotBeReadIsReportedAndNothingIsImported)
{
    TempFolder folder;
    const std::filesystem::path csv = folder.Path() / "parts.csv";
    WriteFile(csv, PartLine);
    const CString file(csv.wstring().c_str());
    CString broken;
    {
        RunningProgram program;
        ASSERT_TRUE(program.started);
        // Only the path is asked for; nothing is saved. The file itself is written below, once
        // this program has ended.
        broken = ImportServiceRegistry::Instance().GetFormatStorage()->PathOf(
            L"Broken", ImportFormatStorageSvc::PartsExtension);
    }
    // The formats' folder may not exist yet when no format has been saved. If it does exist, the
    // call changes nothing.
    std::filesystem::create_directories(std::filesystem::path(broken.GetString()).parent_path());
    // The file exists but holds no format, which makes "Broken" differ from "Nowhere", for which
    // there is no file at all.
    WriteFile(std::filesystem::path(broken.GetString()), "not a format");
    const struct
    {
        std::vector<CString> arguments;
        // Part of the question expected for the case; null means that no question may be asked.
        const wchar_t* message;
    } cases[] = {
        {{(folder.Path() / "missing.csv").wstring().c_str()}, L"There was a problem reading the file."},
        {{L"/i", file, L"Broken"}, L"There was a problem reading the import filter information."},
        // A format that was never stored is not reported (the stored formats' own rule).
        {{L"/i", file, L"Nowhere"}, nullptr},
    };
    for (const auto& c : cases)
    {
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        ProgramWithArguments program(c.arguments);
        ASSERT_TRUE(program.started);
        NextDialog<CImportWizardDlg> wizard;
        DeliverPostedMessages();
        const std::string name = ToUtf8(c.arguments.back());
        // A failed import must not fall back to the wizard either.
        EXPECT_FALSE(wizard.Seen()) << name;
        EXPECT_EQ(MilledPartCount(program.frame), 0u) << name;
        if (c.message != nullptr)
            EXPECT_TRUE(AnyQuestionHas(prompts, c.message)) << name;
        else
            EXPECT_TRUE(prompts.GetQuestions().empty()) << name;
    }
}

TEST(ImportCommands, TheImportCommandsOpenTheWizardOverTheirSource)
{
    TempFolder folder;
    const std::filesystem::path csv = folder.Path() / "parts.csv";
    WriteFile(csv, PartLine);
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    for (UINT command : {CmdId::ImportParts, CmdId::ImportMaterials, CmdId::ViewMaterialsImportLog})
        EXPECT_TRUE(program.State(command).m_bEnabled) << command;

    for (UINT command : {CmdId::ImportParts, CmdId::ImportMaterials})
    {
        // Made anew for each command, since a watcher is finished after its first dialog.
        NextDialog<CImportWizardDlg> wizard;
        // The file dialog comes up inside Run, so its answer is queued beforehand, one for each
        // command.
        CFileDialog::ScriptAnswers({CString(csv.wstring().c_str())});
        program.Run(command);
        EXPECT_TRUE(wizard.Seen()) << command;
    }
    EXPECT_EQ(MilledPartCount(program.frame), 0u) << "the cancelled wizards imported nothing";

    QGuiApplication::clipboard()->clear();
    // Lets the program hear of the clipboard change before the command's state is asked for; the
    // same is done after each later change.
    QCoreApplication::processEvents();
    EXPECT_FALSE(program.State(CmdId::ImportFromClipboard).m_bEnabled) << "nothing to import";
    QGuiApplication::clipboard()->setText(QStringLiteral("Side,2,0.75,12,30"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(program.State(CmdId::ImportFromClipboard).m_bEnabled);
    NextDialog<CImportWizardDlg> wizard;
    program.Run(CmdId::ImportFromClipboard);
    EXPECT_TRUE(wizard.Seen());
}

TEST(ImportCommands, TheMaterialsImportLogIsShownOrItsAbsenceSaid)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    TempFolder folder;
    // Points the program's data folder at a new, empty one, so there is no log to find. Appending
    // the empty path gives the folder's name a trailing separator.
    UserPrefsBase::GetInstance()->SetString(PrefId::FolderAppDataPath,
                                            CString((folder.Path() / "").wstring().c_str()));
    program.Run(CmdId::ViewMaterialsImportLog);
    EXPECT_TRUE(AnyQuestionHas(prompts, L"No import log file is available."));
}

TEST(ClipboardCapture, TheCaptureBarChoosesAFormatAndCapturesWithIt)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    StoreFormat(FormatName);
    // The parts grid's own rows as text: part number, sub-assembly, then the five columns.
    constexpr unsigned GridDescriptionColumn = 2;
    // Copied grid rows are separated by tabs, and two columns precede the description, so the five
    // fields are read from columns 2 to 6.
    StoreFormat(L"Grid Rows", L"\t", GridDescriptionColumn);
    // Comes after both formats are saved, so that the chooser examined next can list them.
    program.view->GetManager()->GetClipboardCaptureMgr()->Refresh();
    CXTPControlComboBox* chooser = program.frame->GetImportFormatChooser();
    ASSERT_NE(chooser, nullptr);
    // Other tests of this program may have stored formats of their own in the same folder.
    EXPECT_GE(chooser->FindStringExact(-1, FormatName), 0);
    EXPECT_GE(chooser->FindStringExact(-1, L"Grid Rows"), 0);
    EXPECT_TRUE(chooser->GetEnabled());

    // Without a chosen format the capture says what is missing and imports nothing.
    chooser->SetCurSel(-1);
    QGuiApplication::clipboard()->setText(QStringLiteral("Side,2,0.75,12,30"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(program.State(CmdId::CaptureClipboardNow).m_bEnabled);
    program.Run(CmdId::CaptureClipboardNow);
    // Exactly one question, the one about the missing format, since the provider was created for
    // this test.
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_EQ(MilledPartCount(program.frame), 0u);

    // Selecting the entry and running ImportFilter together stand for a person's pick in the list.
    // The clipboard still holds the Side row, so the capture that was refused before now works.
    chooser->SetCurSel(chooser->FindStringExact(-1, FormatName));
    program.Run(CmdId::ImportFilter);
    program.Run(CmdId::CaptureClipboardNow);
    EXPECT_EQ(MilledPartCount(program.frame), 1u) << "captured with the chosen format";

    // Automatic capture: checked while on, and every new text on the clipboard is imported.
    EXPECT_EQ(program.State(CmdId::AutoCapture).m_nCheck, 0);
    // Switching on does not import what is already on the clipboard: the count goes from 1 to 2
    // with the new Top row below, where capturing Side again would have made it 3.
    program.Run(CmdId::AutoCapture);
    EXPECT_EQ(program.State(CmdId::AutoCapture).m_nCheck, 1);
    EXPECT_FALSE(program.State(CmdId::CaptureClipboardNow).m_bEnabled) << "it captures by itself";
    EXPECT_FALSE(program.State(CmdId::ImportFromClipboard).m_bEnabled);
    QGuiApplication::clipboard()->setText(QStringLiteral("Top,1,0.75,14,36"));
    QCoreApplication::processEvents();
    EXPECT_EQ(MilledPartCount(program.frame), 2u);
    // The program's own rows on the clipboard are for pasting, not for capturing, though their
    // text fits the chosen format: the same text from elsewhere is captured.
    chooser->SetCurSel(chooser->FindStringExact(-1, L"Grid Rows"));
    program.Run(CmdId::ImportFilter);
    auto& parts = static_cast<CUGRowMode&>(program.view->GetGrid(ViewType::Parts));
    // Row 0 is to be the only one selected, so that Copy takes one row and the later capture adds
    // exactly one part.
    parts.ClearSelections();
    parts.SelectWholeRow(0);
    program.Run(CmdId::Copy);
    QCoreApplication::processEvents();
    EXPECT_EQ(MilledPartCount(program.frame), 2u) << "copied rows were captured again";
    EXPECT_EQ(program.State(CmdId::AutoCapture).m_nCheck, 1);
    // Read before setText, which replaces the clipboard's contents with plain text alone. The
    // words are the same as the copied row's, yet now they are captured and the count goes from 2
    // to 3.
    const QString copied = QGuiApplication::clipboard()->text();
    QGuiApplication::clipboard()->setText(copied);
    QCoreApplication::processEvents();
    EXPECT_EQ(MilledPartCount(program.frame), 3u) << "plain text of the same rows is captured";
    program.Run(CmdId::AutoCapture);
    EXPECT_EQ(program.State(CmdId::AutoCapture).m_nCheck, 0);

    // The two switches of the bar follow their preferences.
    for (const auto& [command, pref] : {std::pair{CmdId::PlaySounds, PrefId::ImportPlaySoundsOnCapture},
                                        std::pair{CmdId::ShowSummary, PrefId::ImportShowSummaryOnCapture}})
    {
        // The second argument is the value taken when the preference has not been stored. If
        // `before` is true, one run must leave the preference false and the check mark 0.
        const bool before = ImportPrefs::GetBool(pref, true);
        EXPECT_TRUE(program.State(command).m_bEnabled) << command;
        program.Run(command);
        EXPECT_NE(ImportPrefs::GetBool(pref, true), before) << command;
        EXPECT_EQ(program.State(command).m_nCheck, before ? 0 : 1) << command;
        // A second run puts the preference back for the tests that follow.
        program.Run(command);
    }

    // What a person sees: the capture bar with its list of stored formats, on a window wide enough
    // for all three bars in their row.
    QWidget* window = pkui::GetWidget(program.frame);
    window->resize(1600, 500);
    // The bars are updated for the new size and the pending events handled before the picture is
    // taken.
    program.view->UpdateCommandBars();
    QCoreApplication::processEvents();
    // The test checks only that the picture could be saved; how it looks is for a person to judge.
    EXPECT_TRUE(window->grab().save(QStringLiteral(PK_TEST_BINARY_DIR "/main-window-capture-bar.png")));
}

TEST(MaterialsEditCommands, TheEditingDialogsOpenFromTheirCommands)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    for (UINT command : {CmdId::AdjustInventory, CmdId::NominalSizes, CmdId::Vendors, CmdId::InsertCategory})
        EXPECT_TRUE(program.State(command).m_bEnabled) << command;
    // Both lists are in the shared grid font, as the program's other grids.
    const int gridPixels =
        static_cast<int>(std::abs(UIResources::Instance()->GetGridFont().m_logFont.lfHeight));
    // A font height can be negative, which is why its absolute value was taken. It must be above 0
    // because a Qt font sized in points reports a pixel size of -1.
    ASSERT_GT(gridPixels, 0);
    std::vector<int> listPixels;
    // Takes either dialog class and runs while the dialog is open, when its grid still has a
    // widget to ask for the font.
    const auto lookAtList = [&listPixels](auto& dialog) {
        listPixels.push_back(pkui::GetWidget(&dialog.GetGrid())->font().pixelSize());
    };
    {
        NextDialog<CNomSizesDlg> dialog(lookAtList);
        program.Run(CmdId::NominalSizes);
        EXPECT_TRUE(dialog.Seen());
    }
    {
        NextDialog<CVendorsDlg> dialog(lookAtList);
        program.Run(CmdId::Vendors);
        EXPECT_TRUE(dialog.Seen());
    }
    // Comparing the whole list also shows that each dialog was looked at once: one that did not
    // open would leave the list short.
    EXPECT_EQ(listPixels, (std::vector<int>{gridPixels, gridPixels}));
    {
        // The adjustment books a locked project's bills: the lock made for it goes again on Cancel.
        auto* doc = program.Document();
        ASSERT_NE(doc, nullptr);
        // The project has to start unlocked, or the same check after the cancelled dialog would
        // say nothing about the lock being taken off again.
        ASSERT_EQ(doc->GetProject().IsLocked(), 0);
        NextDialog<CAdjustInventoryDlg> dialog;
        program.Run(CmdId::AdjustInventory);
        EXPECT_TRUE(dialog.Seen());
        EXPECT_EQ(doc->GetProject().IsLocked(), 0);
    }
}

TEST(MaterialsEditCommands, InsertNewCategoryAddsANumberedNewCategoryOnTheRawMaterialsTab)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    RunningProgram program;
    ASSERT_TRUE(program.started);
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    // The database may already hold a "New" category, so the expected names depend on it: without
    // one, the two runs give "New" and "New (1)"; with one, "New (1)" and "New (2)".
    const bool hadNew = database->FindCategory(L"New") != nullptr;
    program.Run(CmdId::InsertCategory);
    // The command also brings the raw-materials tab to the front, whichever tab was shown before.
    EXPECT_EQ(program.view->GetMainTab(), ViewType::RawMaterials);
    const CString second = hadNew ? L"New (1)" : L"New";
    const CString third = hadNew ? L"New (2)" : L"New (1)";
    ASSERT_NE(database->FindCategory(second), nullptr);
    program.Run(CmdId::InsertCategory);
    EXPECT_NE(database->FindCategory(third), nullptr) << "a second new category is numbered";
}
