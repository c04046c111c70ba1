/*
 * Drives the import dialogs as a user would and checks what they hand back. A test fills the steps
 * of a scripted dialog, then calls Show or DoModal, which runs them while the dialog is open;
 * afterwards it reads the resulting format, options or name. The wizards work on a few lines held
 * in memory and store their formats in a temporary folder. Prompts go to a scripted provider, so
 * questions can be counted instead of waiting for an answer. The wizard entry points and the
 * mapping grid are also driven through their Qt widgets.
 */
#include "tests/common/DialogChecks.h"
#include "tests/common/TempFolder.h"

#include "import/ImportFormatStorageSvc.h"
#include "import/ImportServiceRegistry.h"
#include "import/ImportWizardViewMgr.h"
#include "import/MaterialImportFields.h"
#include "import/PartsTargetFields.h"
#include "import/PendingMaterialImports.h"
#include "import/RawImportSource.h"
#include "import/ui/AdvancedImportSettingsDlg.h"
#include "import/ui/CImportWizardDlg.h"
#include "import/ui/CNewFormatNameDlg.h"
#include "import/ui/ImportColMapPg.h"
#include "import/ui/ImportConfirmDlg.h"
#include "import/ui/ImportTypePg.h"
#include "import/ui/ImportWizards.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Wizard = Scripted<CImportWizardDlg>;

// An import source whose lines are given at construction, so Read has nothing to fetch and
// succeeds at once.
class LinesSource : public RawImportSource
{
public:
    explicit LinesSource(std::vector<CString> lines) { m_lines = std::move(lines); }
    bool Read() override { return true; }
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return L"test lines"; }
    // Nothing is remembered here: the name passed in comes back unchanged, and the setter drops
    // its argument.
    CString GetRecentFormatName(const CString& name) const override { return name; }
    void SetRecentFormatName(const CString&) override {}
    CString GetDefaultDelimiter() const override { return L","; }
};

// A heading line and two parts. Counted from 0, Width is column 3 and Length column 4, the numbers
// that the mapping tests expect.
std::shared_ptr<LinesSource> PartsSource()
{
    return std::make_shared<LinesSource>(
        std::vector<CString>{L"Description,Qty,Thick,Width,Length", L"Side,2,3/4,12,30", L"Top,1,3/4,20,30"});
}

// A control that does not exist counts as disabled, so an EXPECT_FALSE on this also passes for a
// missing control.
bool IsWindowEnabledOf(CWnd& dialog, int id)
{
    CWnd* wnd = dialog.GetDlgItem(id);
    return wnd && wnd->IsWindowEnabled();
}

// Finds the grid row of a target field by its id, so that tests do not depend on the order of the
// rows. Gives -1 when the page has no such row; check for that before using the result as a row.
long RowOf(ImportColMapPg& page, int fieldId)
{
    const auto& rows = page.GetSource().GetRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->GetId() == fieldId)
            return static_cast<long>(i);
    return -1;
}

// Sets a cell directly, without opening its drop list. The cell is read first so that just its
// text changes.
void Choose(ImportColMapPg& page, int col, long row, const CString& text)
{
    CUGCell cell;
    page.GetGrid().GetCell(col, row, &cell);
    cell.SetText(text);
    page.GetGrid().SetCell(col, row, &cell);
}

// Member order matters: folder is built before storage, which takes its path, and prompts before
// promptScope, which points to it. Destruction runs the other way round.
class ImportDialogsTest : public ::testing::Test
{
protected:
    ImportDialogsTest() : storage(folder.Folder()) {}

    TempFolder folder;
    ImportFormatStorageSvc storage;
    CScriptedPromptProvider prompts;
    CPromptProviderScope promptScope{&prompts};
};
} // namespace

// Ticking the header row turns the first line into column names. Width is then mapped by name and
// copies get a default value, and the finished format must hold both.
TEST_F(ImportDialogsTest, ThePartsWizardMapsColumnsAndFinishes)
{
    auto wizard = std::make_shared<Wizard>();
    ImportWizardViewMgrParts mgr(PartsSource(), wizard, storage);
    wizard->steps = {[&](Wizard& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"Parts Import Wizard"));
        EXPECT_EQ(d.GetTabs().GetItemCount(), 1);
        EXPECT_TRUE(IsShown(d, CImportWizardDlg::AdvancedId));
        EXPECT_FALSE(IsShown(d, ImportColMapPg::MilledId));
        // Mapping by name needs headings, so the button stays disabled until the header box is
        // ticked below.
        EXPECT_FALSE(IsWindowEnabledOf(d, CImportWizardDlg::AutoMapId));
        EXPECT_FALSE(IsWindowEnabledOf(d, CImportWizardDlg::SaveChangesId));

        Click(d, CImportWizardDlg::HeaderRowId);
        EXPECT_TRUE(IsWindowEnabledOf(d, CImportWizardDlg::AutoMapId));
        ImportColMapPg& page = *d.GetMappingPage();
        const long width = RowOf(page, PartsTargetField::Width);
        ASSERT_GE(width, 0);
        Choose(page, CImpWizGDM::ImportColumn, width, L"Width");
        // With the headings taken off, the example comes from the first part, "Side,2,3/4,12,30",
        // whose fourth value is 12.
        EXPECT_EQ(page.GetGrid().QuickGetText(CImpWizGDM::ExampleColumn, width), CString(L"12"));
        const long copies = RowOf(page, PartsTargetField::Copies);
        Choose(page, CImpWizGDM::DefaultColumn, copies, L"1");
        ExpectLaidOutWell(d, "parts-wizard.png");
        Click(d, IDOK);
    }};
    ASSERT_TRUE(mgr.Show());
    const auto& fields = mgr.GetFormat()->GetFieldMap();
    EXPECT_TRUE(mgr.GetFormat()->GetOptions().headerRow);
    EXPECT_FALSE(fields.at(PartsTargetField::Width)->UsesDefault());
    EXPECT_EQ(fields.at(PartsTargetField::Width)->GetColumn(), 3u);
    EXPECT_EQ(fields.at(PartsTargetField::Copies)->GetDefaultText(), CString(L"1"));
}

// With no column mapped, OK asks one question and does not finish. The second step then cancels,
// so Show gives false.
TEST_F(ImportDialogsTest, FinishWithNothingToImportStaysOpenOnTheMappingTab)
{
    auto wizard = std::make_shared<Wizard>();
    ImportWizardViewMgrParts mgr(PartsSource(), wizard, storage);
    wizard->steps = {[&](Wizard& d) {
                         Click(d, IDOK);
                         ASSERT_EQ(prompts.GetQuestions().size(), 1u);
                         EXPECT_NE(prompts.GetQuestions()[0].text.Find(L"there is nothing to import"), -1);
                     },
                     [&](Wizard& d) { Click(d, IDCANCEL); }};
    EXPECT_FALSE(mgr.Show());
}

// Goes through both tabs of the materials wizard: the kinds left ticked decide which rows the
// mapping shows, and the import method decides which boxes of the second tab can be used.
TEST_F(ImportDialogsTest, TheMaterialsWizardFiltersKindsAndEditsTheMethod)
{
    auto wizard = std::make_shared<Wizard>();
    ImportWizardViewMgrMaterials mgr(PartsSource(), wizard, storage, {L"Acme", L"Bolt Supply"});
    wizard->steps = {[&](Wizard& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"Materials Import Wizard"));
        EXPECT_EQ(d.GetTabs().GetItemCount(), 2);
        EXPECT_EQ(d.GetTabs().GetItemText(1), CString(L"Import Method"));
        EXPECT_FALSE(IsShown(d, CImportWizardDlg::AdvancedId));
        ImportColMapPg& page = *d.GetMappingPage();
        ExpectLaidOutWell(page, "materials-wizard-mapping.png");
        // Clicking these three takes them away and leaves labor, as the options confirm after the
        // wizard closes.
        for (int id : {ImportColMapPg::MilledId, ImportColMapPg::BandingId, ImportColMapPg::OtherItemsId})
            Click(page, id);
        // Labor alone: type, name, cost, markup, the taxes and notes.
        EXPECT_EQ(page.GetSource().GetRows().size(), 7u);
        // The header box is not ticked in this test, so the column is chosen by its number and not
        // by a heading. Row 1 is the name.
        Choose(page, CImpWizGDM::ImportColumn, 1, L"Column 1");

        d.ShowTab(CImportWizardDlg::MethodTab);
        ImportTypePg& method = *d.GetMethodPage();
        EXPECT_TRUE(IsWindowEnabledOf(method, ImportTypePg::MatchVendorId));
        EXPECT_FALSE(IsWindowEnabledOf(method, ImportTypePg::LaborId));
        // Merge and Replace exclude each other, and each has its own boxes: matching by vendor
        // goes with Merge, the material kinds with Replace.
        Click(method, ImportTypePg::ReplaceId);
        EXPECT_EQ(method.IsDlgButtonChecked(ImportTypePg::MergeId), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_FALSE(IsWindowEnabledOf(method, ImportTypePg::MatchVendorId));
        EXPECT_TRUE(IsWindowEnabledOf(method, ImportTypePg::LaborId));
        EXPECT_FALSE(IsWindowEnabledOf(method, ImportTypePg::VendorListId));
        Click(method, ImportTypePg::LaborId);
        // The vendor list waits for this box; Replace alone does not enable it.
        Click(method, ImportTypePg::OnlyVendorId);
        EXPECT_TRUE(IsWindowEnabledOf(method, ImportTypePg::VendorListId));
        ExpectLaidOutWell(d, "materials-wizard.png");
        ExpectLaidOutWell(method, "materials-wizard-method.png");
        Click(d, IDOK);
    }};
    ASSERT_TRUE(mgr.Show());
    const MaterialsImportOptions& options = mgr.GetFormat()->GetMaterialsOptions();
    EXPECT_EQ(options.columnKinds, MaterialFieldKind::Labor);
    EXPECT_EQ(options.method, MaterialsImportOptions::Replace);
    EXPECT_EQ(options.materialTypes, MaterialKindBit::Labor);
    EXPECT_TRUE(options.onlyThisVendor);
    // No vendor was picked in the list, so the first of the two names given to the wizard is
    // taken.
    EXPECT_EQ(options.vendor, CString(L"Acme"));
}

// Saving takes effect at once. The wizard is cancelled afterwards, yet the format is in the
// storage and counts as chosen.
TEST_F(ImportDialogsTest, SaveAsNewFilterAsksANameAndListsIt)
{
    auto wizard = std::make_shared<Wizard>();
    // Stands in for the name dialog, which would otherwise open on top of the wizard. Returning
    // true accepts the name.
    wizard->SetNameAsker([](CString& name) {
        name = L"Cut list";
        return true;
    });
    ImportWizardViewMgrParts mgr(PartsSource(), wizard, storage);
    wizard->steps = {[&](Wizard& d) {
        Click(d, CImportWizardDlg::SaveAsId);
        // Saving gives the wizard a stored format to write to, so "save changes" becomes
        // available.
        EXPECT_TRUE(IsWindowEnabledOf(d, CImportWizardDlg::SaveChangesId));
        auto* list = static_cast<CComboBox*>(d.GetDlgItem(CImportWizardDlg::FormatListId));
        ASSERT_EQ(list->GetCount(), 1);
        CString name;
        list->GetLBText(list->GetCurSel(), name);
        EXPECT_EQ(name, CString(L"Cut list"));
        Click(d, IDCANCEL);
    }};
    EXPECT_FALSE(mgr.Show());
    EXPECT_TRUE(mgr.WasFormatChosen());
    EXPECT_TRUE(storage.LoadPartsFormat(L"Cut list", true));
}

// The boxes are read back in both directions: skipZeroCopies starts ticked and ends false, while
// the two clicked next end true. The DXF options have no click here and must pass through the
// dialog unchanged.
TEST_F(ImportDialogsTest, TheAdvancedSettingsReadBackEveryBoxAndKeepTheDxfOptions)
{
    PartsImportAdvancedOptions advanced;
    advanced.skipZeroCopies = true;
    advanced.dxfAllowed = true;
    advanced.includeDxfIfAvailable = true;
    Scripted<AdvancedImportSettingsDlg> dialog(advanced, false);
    dialog.steps = {[&](auto& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString(L"Advanced Import Settings"));
        EXPECT_EQ(d.IsDlgButtonChecked(AdvancedImportSettingsDlg::SkipZeroId),
                  static_cast<UINT>(BST_CHECKED));
        ExpectLaidOutWell(d, "advanced-settings.png");
        Click(d, AdvancedImportSettingsDlg::SkipZeroId);
        Click(d, AdvancedImportSettingsDlg::StripAtId);
        Click(d, AdvancedImportSettingsDlg::AddBackId);
        Click(d, IDOK);
    }};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.GetAdvancedOptions().skipZeroCopies);
    EXPECT_TRUE(dialog.GetAdvancedOptions().addBackBandingThickness);
    EXPECT_TRUE(dialog.GetStripAfterAt());
    EXPECT_TRUE(dialog.GetAdvancedOptions().dxfAllowed);
    EXPECT_TRUE(dialog.GetAdvancedOptions().includeDxfIfAvailable);
}

// An empty name is accepted with OK, so a caller of this dialog has to deal with an empty string
// itself.
TEST_F(ImportDialogsTest, TheNameDialogGivesWhatWasTypedEvenNothing)
{
    for (const wchar_t* typed : {L"Supplier list", L""})
    {
        Scripted<CNewFormatNameDlg> dialog;
        dialog.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"New Import Filter"));
            d.SetDlgItemText(CNewFormatNameDlg::NameId, typed);
            ExpectLaidOutWell(d, "new-filter-name.png");
            Click(d, IDOK);
        }};
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetName(), CString(typed));
    }
}

TEST_F(ImportDialogsTest, TheConfirmationShowsTheSummaryAndTheLogOnlyWhenThereIsOne)
{
    const auto log = folder.Path() / "MATIMPLOG.TXT";
    const CString summary = L"Imported 3 items:\nSheet Goods (1), Dimensioned Lumber (1), Rough Lumber (0),\n"
                            L"Banding (0), Labor (1), Other Items (0).\n\nResults will be MERGED into your "
                            L"current materials database.";
    // The round without a log must come first, because the file written in the second round stays
    // in the folder.
    for (const bool exists : {false, true})
    {
        // The temporary stream is closed at the end of this statement, so the log is complete
        // before the dialog opens.
        if (exists)
            std::ofstream(log) << "log";
        // A new provider for each round starts the count of questions at 0. It is declared before
        // the scope that points to it, so it outlives that scope.
        CScriptedPromptProvider answers;
        const CPromptProviderScope scope(&answers);
        std::vector<CString> opened;
        Scripted<ImportConfirmDlg> dialog(summary, FromUtf8(log.string()));
        // Records the path instead of starting a program. Details must either open the log once or
        // ask one question, not both.
        dialog.SetFileOpener([&](const CString& path) {
            opened.push_back(path);
            return true;
        });
        dialog.steps = {[&](auto& d) {
            EXPECT_EQ(TextOf(d, ImportConfirmDlg::SummaryId), summary);
            ExpectLaidOutWell(d, "confirm-import.png");
            Click(d, ImportConfirmDlg::DetailsId);
            EXPECT_EQ(answers.GetQuestions().size(), exists ? 0u : 1u);
            EXPECT_EQ(opened.size(), exists ? 1u : 0u);
            Click(d, IDCANCEL);
        }};
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// Runs the real entry points, which find the format storage through the registry. Finish gives the
// format that was started from, and Cancel gives null.
TEST_F(ImportDialogsTest, TheWizardEntryPointsGiveTheFinishedFormatOrNoneWhenCancelled)
{
    auto registered = std::make_shared<ImportFormatStorageSvc>(folder.Folder("Filters"));
    ImportServiceRegistry::Instance().SetFormatStorage(registered);
    // The registry outlives this test, so the storage is taken out again in a destructor, which
    // also runs when an ASSERT returns early.
    struct Unregister
    {
        ~Unregister() { ImportServiceRegistry::Instance().SetFormatStorage(nullptr); }
    } unregister;
    auto stored = registered->NewPartsFormat(L",");
    ImportOptions options = stored->GetOptions();
    options.name = L"Shop";
    options.headerRow = true;
    stored->SetOptions(options);
    stored->GetFieldMap().at(PartsTargetField::Width)->SetUseDefault(false);
    // A column that differs from 0 shows that the wizard really started from the stored format.
    stored->GetFieldMap().at(PartsTargetField::Width)->SetColumn(3);
    ASSERT_TRUE(registered->SavePartsFormatAs(*stored));
    const auto source = PartsSource();

    struct Case
    {
        const char* button;
        bool finished;
    };
    for (const Case& c : {Case{"Finish", true}, Case{"Cancel", false}})
    {
        // Starts as true so that the EXPECT_FALSE below proves the call has written to it.
        bool chosen = true;
        // The button press has to be arranged beforehand, since the wizard call does not return
        // until its dialog is closed.
        PressInNextDialog(QString::fromLatin1(c.button));
        const auto format = RunPartsImportWizard(*source, L"Shop", chosen);
        ASSERT_EQ(format != nullptr, c.finished) << c.button;
        EXPECT_FALSE(chosen);
        if (format)
        {
            EXPECT_EQ(format->GetOptions().name, CString(L"Shop"));
            EXPECT_TRUE(format->GetOptions().headerRow);
            EXPECT_EQ(format->GetFieldMap().at(PartsTargetField::Width)->GetColumn(), 3u);
        }
    }
    PressInNextDialog(QStringLiteral("Cancel"));
    EXPECT_EQ(RunMaterialsImportWizard(*source, {L"Acme"}), nullptr);
}

namespace
{
// The grid's Qt widget as a table view, or null when it is of another kind. The two helpers below
// use it without a check, so a test should check it once first.
QTableView* MappingView(ImportColMapPg& page)
{
    return qobject_cast<QTableView*>(pkui::GetWidget(&page.GetGrid()));
}

// An open cell carries its drop list as the index widget of the current cell. Null means that no
// list is open there, which is how the test tells whether a key or click worked.
QComboBox* OpenList(ImportColMapPg& page)
{
    QTableView* view = MappingView(page);
    return qobject_cast<QComboBox*>(view->indexWidget(view->currentIndex()));
}

// visualRect gives viewport coordinates, so the point must be used with view->viewport() and not
// with the view itself.
QPoint CellCentre(ImportColMapPg& page, int col, long row)
{
    QTableView* view = MappingView(page);
    return view->visualRect(view->model()->index(static_cast<int>(row), col)).center();
}
} // namespace

// The Import Column cells are drop lists of the file's columns and "<Skip this item>", opened by
// a click, a double click, Space, Alt+Down and typing; the choice is the mapping.
TEST_F(ImportDialogsTest, TheImportColumnCellsOpenByMouseAndKeyboard)
{
    auto wizard = std::make_shared<Wizard>();
    ImportWizardViewMgrParts mgr(PartsSource(), wizard, storage);
    // Kept apart from the step because a failed ASSERT returns from this lambda alone; the step
    // can then still close the wizard.
    const auto mapByHand = [&](Wizard& d) {
        Click(d, CImportWizardDlg::HeaderRowId);
        ImportColMapPg& page = *d.GetMappingPage();
        QTableView* view = MappingView(page);
        ASSERT_NE(view, nullptr);
        const long description = RowOf(page, PartsTargetField::Description);
        const long width = RowOf(page, PartsTargetField::Width);
        const long length = RowOf(page, PartsTargetField::Length);
        const long thick = RowOf(page, PartsTargetField::Thickness);
        // RowOf gives -1 for a missing row, so the smallest of the four tells whether all were
        // found.
        ASSERT_GE(std::min({description, width, length, thick}), 0);

        // A click unfolds the list: "<Skip this item>" and the file's columns.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(page, CImpWizGDM::ImportColumn, description));
        QComboBox* list = OpenList(page);
        ASSERT_NE(list, nullptr) << "a click opens the cell";
        EXPECT_TRUE(list->view()->isVisible());
        const QStringList expected{QStringLiteral("<Skip this item>"),
                                   QStringLiteral("Description"),
                                   QStringLiteral("Qty"),
                                   QStringLiteral("Thick"),
                                   QStringLiteral("Width"),
                                   QStringLiteral("Length")};
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, expected);
        list->hidePopup();
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Return);
        // The choice reaches the grid through posted messages. They must be delivered before the
        // example cell is read.
        DeliverPostedMessages();
        EXPECT_EQ(page.GetGrid().QuickGetText(CImpWizGDM::ExampleColumn, description), CString(L"Side"));

        // Typing picks the line it begins; Return takes it.
        page.GetGrid().GotoCell(CImpWizGDM::ImportColumn, width);
        // "Width" is the one line that begins with W.
        QTest::keyClicks(view, QStringLiteral("W"));
        ASSERT_NE(OpenList(page), nullptr) << "typing opens the cell";
        EXPECT_EQ(OpenList(page)->currentText(), QStringLiteral("Width"));
        QTest::keyClick(OpenList(page), Qt::Key_Return);
        DeliverPostedMessages();

        // Alt+Down and Space unfold it; a double click opens it.
        page.GetGrid().GotoCell(CImpWizGDM::ImportColumn, length);
        QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
        ASSERT_NE(OpenList(page), nullptr) << "Alt+Down opens the cell";
        EXPECT_TRUE(OpenList(page)->view()->isVisible());
        OpenList(page)->hidePopup();
        OpenList(page)->setCurrentIndex(OpenList(page)->findText(QStringLiteral("Length")));
        QTest::keyClick(OpenList(page), Qt::Key_Return);
        DeliverPostedMessages();
        page.GetGrid().GotoCell(CImpWizGDM::ImportColumn, thick);
        QTest::keyClick(view, Qt::Key_Space);
        ASSERT_NE(OpenList(page), nullptr) << "Space opens the cell";
        OpenList(page)->hidePopup();
        // Escape closes the cell without a choice, so that the double click below has a closed
        // cell to open.
        QTest::keyClick(OpenList(page), Qt::Key_Escape);
        DeliverPostedMessages();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           CellCentre(page, CImpWizGDM::ImportColumn, thick));
        ASSERT_NE(OpenList(page), nullptr) << "a double click opens the cell";
        OpenList(page)->hidePopup();
        // Skipping leaves the thickness without a column, which the finished format reports as
        // using its default.
        OpenList(page)->setCurrentIndex(0);
        QTest::keyClick(OpenList(page), Qt::Key_Return);
        DeliverPostedMessages();
        EXPECT_EQ(page.GetGrid().QuickGetText(CImpWizGDM::ImportColumn, thick), CString(L"<Skip this item>"));
        ExpectLaidOutWell(d, "parts-wizard-mapped.png");
    };
    // A failed step cancels, so that the test ends instead of waiting on the open wizard.
    wizard->steps = {[&](Wizard& d) {
        mapByHand(d);
        if (HasFailure())
            d.EndDialog(IDCANCEL);
        else
            Click(d, IDOK);
    }};
    ASSERT_TRUE(mgr.Show());
    const auto& fields = mgr.GetFormat()->GetFieldMap();
    EXPECT_EQ(fields.at(PartsTargetField::Description)->GetColumn(), 0u);
    EXPECT_FALSE(fields.at(PartsTargetField::Description)->UsesDefault());
    EXPECT_EQ(fields.at(PartsTargetField::Width)->GetColumn(), 3u);
    EXPECT_EQ(fields.at(PartsTargetField::Length)->GetColumn(), 4u);
    EXPECT_TRUE(fields.at(PartsTargetField::Thickness)->UsesDefault());
}

// "First row has headers" belongs to the format: saved with it, ticked again when the wizard
// starts from it, and off for a format saved without it.
TEST_F(ImportDialogsTest, TheHeaderRowBoxIsRememberedWithTheFormat)
{
    // A first wizard saves the format and is cancelled; a second one on the same storage selects
    // it by name and notes the state of its boxes.
    for (const bool headers : {true, false})
    {
        const CString name = headers ? L"With headers" : L"Without headers";
        auto first = std::make_shared<Wizard>();
        first->SetNameAsker([name](CString& chosen) {
            chosen = name;
            return true;
        });
        ImportWizardViewMgrParts saving(PartsSource(), first, storage);
        first->steps = {[&](Wizard& d) {
            if (headers)
                Click(d, CImportWizardDlg::HeaderRowId);
            Click(d, CImportWizardDlg::SaveAsId);
            Click(d, IDCANCEL);
        }};
        saving.Show();
        auto second = std::make_shared<Wizard>();
        // Both start as the opposite of what is expected, so the checks fail if the step does not
        // run.
        bool ticked = !headers;
        bool autoMap = !headers;
        ImportWizardViewMgrParts reopened(PartsSource(), second, storage);
        second->steps = {[&](Wizard& d) {
            auto* list = static_cast<CComboBox*>(d.GetDlgItem(CImportWizardDlg::FormatListId));
            // The storage already holds both formats in the second round, so the line is found by
            // name and not by position.
            list->SetCurSel(list->FindStringExact(-1, name));
            // SetCurSel does not send CBN_SELCHANGE, so the notification that a user's choice
            // would cause is sent by hand. Without it the wizard would not load the format.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CImportWizardDlg::FormatListId, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list->m_hWnd));
            ticked = d.IsDlgButtonChecked(CImportWizardDlg::HeaderRowId) == BST_CHECKED;
            autoMap = IsWindowEnabledOf(d, CImportWizardDlg::AutoMapId);
            Click(d, IDCANCEL);
        }};
        reopened.Show();
        // The length of the name tells which round failed: 12 for "With headers", 15 for "Without
        // headers".
        EXPECT_EQ(ticked, headers) << name.str().size();
        EXPECT_EQ(autoMap, headers);
        EXPECT_EQ(storage.LoadPartsFormat(name, true)->GetOptions().headerRow, headers);
    }
}
